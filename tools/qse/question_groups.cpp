// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/question_groups.h"

#include <sstream>

#include "quiz/cipher.h"
#include "quiz/question_file.h"

namespace {

// Where a line of the file is not what the game shows of it, what the
// author should know; empty where it is. The cipher shifts a line by its
// length, so a line the game reads only in part (up to a NUL) is
// deciphered otherwise as well.
std::string shown_otherwise(const std::string& in_file, const std::string& shown, bool after_bom) {
    if (shown == in_file) return "";
    const std::string shows = shown.size() <= 60 ? ": the game shows \"" + shown + "\"" : "";
    if (after_bom) return "the byte-order mark before this line is part of its text for the game" + shows;
    const size_t nul = in_file.find('\0');
    if (nul != std::string::npos)
        return "the game reads this line only up to its NUL character at column " + std::to_string(nul + 1) +
               ", and deciphers that part otherwise" + shows;
    return "the game shows this line otherwise than the file holds it" + shows;
}

}  // namespace

file_groups read_groups(const std::string& data, question_form form) {
    file_groups r;
    question_text text = split_lines(data);
    if (form == question_form::detect) {
        std::string why;
        form = detect_form(text, why);
        r.notes.push_back(std::string("read as ") + (form == question_form::plain ? "plain text" : "an enciphered file") +
                          ": " + why);
    }
    // The reader is given what the game reads: an enciphered file byte for
    // byte, its byte-order mark included; a plain file as encode writes it
    // for the game, without one.
    const bool plain = form == question_form::plain;
    for (const std::string& n : line_end_notes(text, plain))
        if (n.find("CR LF") == std::string::npos) r.notes.push_back(n);
    if (!plain) text = decipher_text(text);
    std::vector<std::string> lines;
    for (const text_line& l : text.lines) lines.push_back(l.text);
    const std::string enciphered = plain ? join_lines(encipher_text(text)) : data;
    const bool bom_read = !plain && text.had_bom;
    std::istringstream in(enciphered);
    question_file_trace reading;
    question_reader reader(in, &reading);
    reader.read_first_line();
    while (!in.fail()) {
        const long first = reading.line;
        const question_stage& read = reader.read_stage();
        r.stage_lines.push_back(static_cast<int>(first));
        const int stage = static_cast<int>(r.stage_sizes.size()) + 1;
        r.stage_sizes.push_back(read.qs_in_stage);
        for (int g = 0; g < read.qs_in_stage; ++g) {
            question_group q;
            q.stage = stage;
            q.line = static_cast<int>(reading.question_line[g]);
            // The texts as the game shows them, and a word on each line of
            // the file that it shows otherwise.
            for (int i = 0; i < 5; ++i) {
                q.texts[i] = i == 0 ? read.qs[g].q : read.qs[g].ans[i - 1];
                const int at = q.line + i;
                const std::string why = shown_otherwise(lines[static_cast<size_t>(at - 1)], q.texts[i], bom_read && at == 1);
                if (!why.empty()) r.shown_otherwise.push_back({at, why});
            }
            r.groups.push_back(q);
        }
        if (reading.cut_group_line > 0)
            r.not_played.push_back({static_cast<int>(reading.cut_group_line),
                                    "the file ends inside this question group, which the game drops"});
    }
    if (reading.unplayed_line > 0)
        r.not_played.push_back({static_cast<int>(reading.unplayed_line),
                                "the lines from here make no whole question group: the game plays no stage of them"});
    if (text.mark_line > 0 && text.after_mark.find_first_not_of(" \t\r\n\x1a") != std::string::npos)
        r.not_played.push_back({text.mark_line, "the game reads nothing after the end-of-file mark here"});
    return r;
}

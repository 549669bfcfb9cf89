#include "tools/qse/question_groups.h"

#include <sstream>

#include "quiz/cipher.h"
#include "quiz/question_file.h"

file_groups read_groups(const std::string& data, question_form form) {
    file_groups r;
    question_text text = split_lines(data);
    for (const std::string& n : line_end_notes(text, true))
        if (n.find("CR LF") == std::string::npos) r.notes.push_back(n);
    if (form == question_form::detect) {
        std::string why;
        form = detect_form(text, why);
        r.notes.push_back(std::string("read as ") + (form == question_form::plain ? "plain text" : "an enciphered file") +
                          ": " + why);
    }
    if (form == question_form::enciphered) text = decipher_text(text);
    std::vector<std::string> lines;
    std::string enciphered;
    for (const text_line& l : text.lines) {
        lines.push_back(l.text);
        enciphered += encipher(l.text) + "\n";
    }
    std::istringstream in(enciphered);
    question_file_trace reading;
    question_reader reader(in, &reading);
    reader.read_first_line();
    while (!in.fail()) {
        const long first = reading.line;
        reader.read_stage();
        r.stage_lines.push_back(static_cast<int>(first));
        const int stage = static_cast<int>(r.stage_sizes.size()) + 1;
        r.stage_sizes.push_back(qs_in_stage);
        for (int g = 0; g < qs_in_stage; ++g) {
            question_group q;
            q.stage = stage;
            q.line = static_cast<int>(reading.question_line[g]);
            // The texts as the file holds them: the game cuts a line past its
            // limit, but no window shows that much anyway.
            for (int i = 0; i < 5; ++i) q.texts[i] = lines[static_cast<size_t>(q.line - 1 + i)];
            r.groups.push_back(q);
        }
        if (reading.cut_group_line > 0)
            r.not_played.push_back({static_cast<int>(reading.cut_group_line),
                                    "the file ends inside this question group, which the game drops"});
    }
    release_questions();
    if (reading.unplayed_line > 0)
        r.not_played.push_back({static_cast<int>(reading.unplayed_line),
                                "the lines from here make no whole question group: the game plays no stage of them"});
    if (text.mark_line > 0 && text.after_mark.find_first_not_of(" \t\r\n\x1a") != std::string::npos)
        r.not_played.push_back({text.mark_line, "the game reads nothing after the end-of-file mark here"});
    return r;
}

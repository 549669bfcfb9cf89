// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/text_formats.h"

#include <algorithm>
#include <cctype>

#include "import/plain_text.h"

namespace {

// Whether s[i] begins an HTML tag: "<" then a letter, "/" or "!".
bool tag_at(const std::string& s, size_t i) {
    return s[i] == '<' && i + 1 < s.size() &&
           (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '/' || s[i + 1] == '!');
}

// Drops a space at the start, after another space or at the end; tabs and line breaks stay as they
// are.
std::string single_blanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (!(c == ' ' && (out.empty() || out.back() == ' '))) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string html_as_plain(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A tag that is never closed by ">" falls through and stays as text.
        if (tag_at(s, i)) {
            const size_t end = s.find('>', i);
            if (end != std::string::npos) {
                // Inline tags join their words, the others part them.
                const std::string name = s.substr(i + 1, std::min(end, s.find_first_of(" />", i + 2)) - i - 1);
                // The search for the name's end began past its first character, so the slash of a
                // closing tag belongs to the name ("/b"), while the one in "br/" ends it.
                static const char* const inline_tags[] = {"b", "/b", "i", "/i", "em", "/em", "strong", "/strong",
                                                          "u", "/u", "span", "/span", "sub", "/sub", "sup", "/sup"};
                bool in_line = false;
                for (const char* t : inline_tags) in_line = in_line || name == t;
                if (!in_line) out += ' ';
                // Only a superscript directly after some text can get a "^"; at the start or after
                // a blank there is nothing to raise.
                if (name == "sup" && !out.empty() && out.back() != ' ') {
                    // 2^3 and m^2 keep their meaning; 1st and 2nd are words.
                    const size_t close = s.find("</sup>", end);
                    const std::string raised = close == std::string::npos ? "" : s.substr(end + 1, close - end - 1);
                    // Two letters or more are an ordinal's ending, as in 1st; a single letter is
                    // an exponent, so x with a raised n becomes x^n.
                    const bool letters = raised.size() > 1 && std::all_of(raised.begin(), raised.end(), [](char c) {
                                             return std::isalpha(static_cast<unsigned char>(c));
                                         });
                    if (!raised.empty() && !letters) out += '^';
                }
                // Leaves i on the ">", which the loop's own step then passes.
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    // References are decoded last, so that one standing for "<" cannot begin a tag above.
    return decode_html_entities(single_blanks(out));
}

std::string markdown_as_plain(const std::string& s) {
    std::string t = s;
    // The double marks must go first: a pass for "*" would pair the first star of "**bold**" with
    // the third and leave "*bold*". Each pass works on what the one before it left.
    for (const std::string mark : {"**", "__", "*", "_", "`"}) {
        std::string out;
        size_t i = 0;
        while (i < t.size()) {
            const size_t open = t.find(mark, i);
            if (open == std::string::npos) break;
            const size_t after = open + mark.size();
            const bool word_before = open > 0 && std::isalnum(static_cast<unsigned char>(t[open - 1]));
            // A mark opens only when no blank follows it, and at least one character must stand
            // before its close. So "2 * 3 * 4" keeps its stars.
            const size_t close = after < t.size() && t[after] != ' ' ? t.find(mark, after + 1) : std::string::npos;
            const bool word_after = close != std::string::npos && close + mark.size() < t.size() &&
                                    std::isalnum(static_cast<unsigned char>(t[close + mark.size()]));
            // Underscores inside a word are the word's own.
            if (close == std::string::npos || t[close - 1] == ' ' ||
                (mark[0] == '_' && (word_before || word_after))) {
                // The mark stays as text and the search goes on right after it, so the next mark
                // may still open a pair. This is how "snake_case_name" comes through whole.
                out.append(t, i, after - i);
                i = after;
                continue;
            }
            // Copies what stands before the pair and what stands inside it, leaving out both
            // marks.
            out.append(t, i, open - i);
            out.append(t, after, close - after);
            i = close + mark.size();
        }
        // The rest after the last mark, or the whole text when the mark does not occur.
        out.append(t, std::min(i, t.size()), std::string::npos);
        t = out;
    }
    return html_as_plain(t);
}

// Works on a lower-cased copy, so tags and the file marker match in any case. The first kind found
// in the order below wins: a text with a picture and a video gives "a video".
std::string media_in(const std::string& html) {
    std::string t;
    for (char c : html) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t.find("<video") != std::string::npos) return "a video";
    if (t.find("<audio") != std::string::npos) return "a sound";
    if (t.find("<img") != std::string::npos) return "a picture";
    if (t.find("<object") != std::string::npos || t.find("<embed") != std::string::npos) return "a picture or a film";
    const size_t file = t.find("@@pluginfile@@");
    if (file != std::string::npos) {
        // The name ends at a quote, a blank or an angle bracket; without one it runs to the end of
        // the text.
        const std::string name = t.substr(file, t.find_first_of("\" '<> ", file) - file);
        for (const char* ext : {".mp3", ".wav", ".ogg", ".m4a"})
            if (name.find(ext) != std::string::npos) return "a sound";
        for (const char* ext : {".mp4", ".webm", ".mov"})
            if (name.find(ext) != std::string::npos) return "a video";
        // A file with none of these extensions counts as a picture.
        return "a picture";
    }
    return "";
}

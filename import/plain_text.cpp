// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text rules, the same for the tools and the page: what the game
// draws is kept, the rule table (plain_text_rules.h) says what the rest
// folds to, and whatever is left without a plain form is refused. Of Unicode
// it asks the host only normalisation and names (unicode_forms.h).
#include "import/plain_text.h"

#include <cstdio>

#include "graphics/glyphs.h"
#include "import/plain_text_rules.h"
#include "import/unicode_forms.h"

namespace {

bool printable_ascii(char32_t c) { return c >= 32 && c < 127; }

// C0 and C1 controls, which the hosts' strings may not carry (a NUL ends
// the browser's); those with a fold (next line) are folded first.
bool control_character(char32_t c) { return c < 32 || (c >= 0x7F && c < 0xA0); }

// The code point of well-formed UTF-8 at i, i moved past it; -1 (i left)
// where the bytes are no UTF-8: a stray trail byte, an overlong form, a
// surrogate, past U+10FFFF, or a sequence cut short.
long next_code_point(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned b = byte(i);
    if (b < 0x80) return static_cast<long>(s[i++] & 0x7F);
    int trail;
    unsigned low = 0x80, high = 0xBF;  // what the first trail byte may be
    unsigned long c;
    if (b >= 0xC2 && b <= 0xDF) {
        trail = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        trail = 2;
        c = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        trail = 3;
        c = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k <= trail; ++k) {
        const unsigned t = byte(i + k);
        if (i + k >= s.size() || t < (k == 1 ? low : 0x80) || t > (k == 1 ? high : 0xBF)) return -1;
        c = (c << 6) | (t & 0x3F);
    }
    i += trail + 1;
    return static_cast<long>(c);
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <size_t n>
bool in_ranges(const code_range (&ranges)[n], char32_t c) {
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (ranges[mid].last < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < n && ranges[lo].first <= c;
}

const char* fold_of(char32_t c) {
    size_t lo = 0, hi = sizeof plain_folds / sizeof plain_folds[0];
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (plain_folds[mid].code < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < sizeof plain_folds / sizeof plain_folds[0] && plain_folds[lo].code == c ? plain_folds[lo].plain
                                                                                        : nullptr;
}

// The plain form of a character neither kept nor folded by name: its
// decomposition, the marks on its letters dropped and each part folded, if
// that leaves printable ASCII.
bool decomposed_plain_form(char32_t c, std::string& plain) {
    const std::string parts = decomposed_character(c);
    for (size_t i = 0; i < parts.size();) {
        const long p = next_code_point(parts, i);
        if (p < 0) return false;
        const char32_t part = static_cast<char32_t>(p);
        if (printable_ascii(part)) {
            plain += static_cast<char>(part);
        } else if (in_ranges(dropped_marks, part)) {
            continue;
        } else if (const char* folded = fold_of(part)) {
            plain += folded;
        } else {
            return false;
        }
    }
    return true;
}

// "'α' (U+03B1 GREEK SMALL LETTER ALPHA)", or for a control character
// "control character U+0007".
std::string described(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (control_character(c)) return std::string("control character ") + code;
    std::string shown;
    append_utf8(shown, c);
    const std::string name = character_name(c);
    return "'" + shown + "' (" + code + (name.empty() ? "" : " " + name) + ")";
}

// The text in NFC, a piece at a time between NULs (which the host's strings
// may end at, and which are refused as control characters after).
std::string composed(const std::string& utf8) {
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t nul = utf8.find('\0', from);
        out += composed_text(utf8.substr(from, nul == std::string::npos ? std::string::npos : nul - from));
        if (nul == std::string::npos) return out;
        out += '\0';
        from = nul + 1;
    }
}

}  // namespace

plain_text_result to_plain_text(const std::string& utf8) {
    plain_text_result r;
    // Ill-formed UTF-8 is most often a file saved in another encoding.
    bool ascii = true;
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const long c = next_code_point(utf8, i);
        if (c < 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "byte 0x%02X is not UTF-8 (save the file as UTF-8 text)",
                          static_cast<unsigned char>(utf8[at]));
            r.why = buf;
            return r;
        }
        if (!printable_ascii(static_cast<char32_t>(c))) ascii = false;
    }
    if (ascii) {
        r.text = utf8;
        r.ok = true;
        return r;
    }
    const std::string text = composed(utf8);
    for (size_t i = 0; i < text.size();) {
        const long code = next_code_point(text, i);
        if (code < 0) {
            r.why = "the text's composed form is no UTF-8 (the host's normalisation failed)";
            return r;
        }
        const char32_t c = static_cast<char32_t>(code);
        if (printable_ascii(c)) {
            r.text += static_cast<char>(c);
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            // A line break inside a field (CR LF as one) becomes one blank.
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            ++r.changed;
            r.text += ' ';
            continue;
        }
        // Invisible formatting (direction marks, zero-width characters, a
        // soft hyphen) shows nothing and goes.
        if (in_ranges(invisible_characters, c)) {
            ++r.changed;
            ++r.invisible;
            continue;
        }
        // A letter or symbol the game draws stays as it is written.
        if (font_draws(c)) {
            append_utf8(r.text, c);
            continue;
        }
        ++r.changed;
        // A space of another width is a blank.
        if (in_ranges(other_spaces, c)) {
            ++r.invisible;
            r.text += ' ';
            continue;
        }
        std::string plain;
        if (const char* folded = fold_of(c)) {
            plain = folded;
        } else if (control_character(c) || !decomposed_plain_form(c, plain)) {
            r.why = described(c) + " has no plain form the game can show";
            return r;
        }
        r.text += plain;
    }
    r.ok = true;
    return r;
}

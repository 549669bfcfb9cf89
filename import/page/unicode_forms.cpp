// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode normalisation for the plain-text rules, from the browser's
// String.prototype.normalize; the browser has no names of characters.
#include "import/unicode_forms.h"

#include <emscripten.h>

namespace {

// The text normalised to form ("NFC", "NFKD") into out: the length, or -1
// when it does not fit. (The script is no C++: clang-format leaves it as
// it stands.)
// clang-format off
EM_JS(int, page_normalize, (const char* source, const char* form, char* out, int size), {
    const text = UTF8ToString(source).normalize(UTF8ToString(form));
    if (lengthBytesUTF8(text) + 1 > size) return -1;
    return stringToUTF8(text, out, size);
});
// clang-format on

std::string normalized(const std::string& utf8, const char* form) {
    // NFKD makes at most 18 characters of one (U+FDFA), NFC never more bytes.
    std::string out(utf8.size() * 18 + 16, '\0');
    const int n = page_normalize(utf8.c_str(), form, &out[0], static_cast<int>(out.size()));
    if (n < 0) return utf8;
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string utf8_of(char32_t c) {
    std::string out;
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
    return out;
}

}  // namespace

std::string composed_text(const std::string& utf8) { return normalized(utf8, "NFC"); }

std::string decomposed_character(char32_t c) { return normalized(utf8_of(c), "NFKD"); }

std::string character_name(char32_t) { return ""; }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"

namespace {

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at p (1 to 4), or 0. p[i] is read
// only while i < avail and every byte before it was a continuation byte, so a
// NUL (never a continuation byte) ends the reading.
int sequence_length(const unsigned char* p, size_t avail, char32_t& c) {
    unsigned char b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    int n;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        c = b & 0x1F;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        c = b & 0x0F;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        c = b & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    for (int i = 1; i < n; ++i) {
        if (static_cast<size_t>(i) >= avail || !continuation(p[i])) return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

char32_t read_at(const char*& p, size_t avail) {
    if (avail == 0) return 0;
    char32_t c;
    int n = sequence_length(reinterpret_cast<const unsigned char*>(p), avail, c);
    if (n == 0) {
        ++p;
        return replacement_code_point;
    }
    p += n;
    return c;
}

}  // namespace

char32_t next_code_point(const char*& p) {
    if (*p == '\0') return 0;
    // The NUL stops the reading of a sequence before it runs past the string.
    return read_at(p, 4);
}

char32_t next_code_point(const char*& p, const char* end) {
    if (p >= end) return 0;
    return read_at(p, static_cast<size_t>(end - p));
}

bool valid_utf8(const std::string& text, size_t* bad_at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        int n = sequence_length(bytes + i, text.size() - i, c);
        if (n == 0) {
            if (bad_at) *bad_at = i;
            return false;
        }
        i += static_cast<size_t>(n);
    }
    return true;
}

size_t code_point_count(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    size_t count = 0;
    while (p < end) {
        next_code_point(p, end);
        ++count;
    }
    return count;
}

void append_utf8(std::string& text, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement_code_point;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of UTF-8 that every text of the game goes through: the
// question files, the drawing and measuring of text, the words for a screen
// reader. A file of the old alphabet is ASCII, and each of its bytes reads as
// itself.
#pragma once

#include <cstddef>
#include <string>

// What a byte that starts no well-formed sequence reads as.
constexpr char32_t replacement_code_point = 0xFFFD;

// The code point at p, moving p past it. A byte that does not start a
// well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, beyond U+10FFFF, a sequence cut short) reads as one
// replacement_code_point and p moves one byte, so the bytes after it are read
// afresh. The form without end stops at the string's NUL, which no sequence
// takes as one of its bytes; p never moves past end (or the NUL), and at end
// the result is 0 and p stays.
char32_t next_code_point(const char*& p);
char32_t next_code_point(const char*& p, const char* end);

// Whether text is well-formed UTF-8; if not, bad_at (when given) gets the
// offset of the first byte that starts no well-formed sequence.
bool valid_utf8(const std::string& text, size_t* bad_at = nullptr);

// The number of code points in text, as next_code_point reads them.
size_t code_point_count(const std::string& text);

// text with the UTF-8 form of c added (a surrogate or a value beyond U+10FFFF
// adds the replacement code point).
void append_utf8(std::string& text, char32_t c);

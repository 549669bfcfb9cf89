// SPDX-License-Identifier: GPL-3.0-or-later
// The one UTF-8 reader: well-formed text reads as written, every malformed
// byte as one replacement, and no read goes past the text's end.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char32_t R = replacement_code_point;

std::vector<char32_t> read_range(const std::string& s) {
    std::vector<char32_t> out;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p < end) {
        const char* before = p;
        out.push_back(next_code_point(p, end));
        EXPECT_GT(p, before);
        EXPECT_LE(p, end);
    }
    return out;
}

}  // namespace

TEST(Utf8, ReadsEachSequenceAsOneCodePointAndEachBadByteAsOneReplacement) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> code_points;
        bool valid;
        size_t bad_at;
    };
    const Case cases[] = {
        {"ascii", "Ab 1?", {'A', 'b', ' ', '1', '?'}, true, 0},
        {"empty", "", {}, true, 0},
        {"two bytes", "a\xc3\xb1o", {'a', 0xF1, 'o'}, true, 0},
        {"three bytes", "\xe2\x82\xac", {0x20AC}, true, 0},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600}, true, 0},
        {"highest", "\xf4\x8f\xbf\xbf", {0x10FFFF}, true, 0},
        {"stray continuation", "a\x80z", {'a', R, 'z'}, false, 1},
        {"latin-1 byte", "Z\xfcrich", {'Z', R, 'r', 'i', 'c', 'h'}, false, 1},
        {"cut short", "x\xe2\x82", {'x', R, R}, false, 1},
        {"cut by ascii",
         "\xc3"
         "A",
         {R, 'A'},
         false,
         0},
        {"overlong slash", "\xc0\xaf", {R, R}, false, 0},
        {"overlong three", "\xe0\x80\xaf", {R, R, R}, false, 0},
        {"surrogate", "\xed\xa0\x80", {R, R, R}, false, 0},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}, false, 0},
        {"f5 and ff", "\xf5\xff", {R, R}, false, 0},
        {"nul inside", std::string("a\0b", 3), {'a', 0, 'b'}, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_range(c.bytes), c.code_points) << c.name;
        size_t bad_at = 12345;
        EXPECT_EQ(valid_utf8(c.bytes, &bad_at), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_EQ(bad_at, c.bad_at) << c.name;
        }
        EXPECT_EQ(code_point_count(c.bytes), c.code_points.size()) << c.name;
    }
}

TEST(Utf8, TheNulTerminatedFormStopsAtTheNulInsideASequence) {
    // Each text ends with a sequence cut by its NUL; the bytes past the NUL
    // would make it whole, and must not be read.
    const char texts[][6] = {"\xc3\0\xa9", "\xe2\x82\0\xac", "\xf0\x9f\x98\0\x80"};
    for (const char* text : texts) {
        const char* p = text;
        std::vector<char32_t> got;
        while (char32_t c = next_code_point(p)) got.push_back(c);
        EXPECT_EQ(p, text + std::strlen(text));
        EXPECT_EQ(got, std::vector<char32_t>(std::strlen(text), R));
        EXPECT_EQ(next_code_point(p), 0u);
        EXPECT_EQ(p, text + std::strlen(text));
    }
    const char* p = "\xc3\xa9t\xc3\xa9";
    EXPECT_EQ(next_code_point(p), 0xE9u);
    EXPECT_EQ(next_code_point(p), U't');
    EXPECT_EQ(next_code_point(p), 0xE9u);
    EXPECT_EQ(next_code_point(p), 0u);
}

TEST(Utf8, WritesWhatItReads) {
    for (char32_t c : {char32_t{0x41}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                       char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string s;
        append_utf8(s, c);
        EXPECT_TRUE(valid_utf8(s)) << std::hex << c;
        EXPECT_EQ(read_range(s), std::vector<char32_t>{c}) << std::hex << c;
    }
    std::string bad;
    append_utf8(bad, 0xD800);
    append_utf8(bad, 0x110000);
    EXPECT_EQ(bad, "\xef\xbf\xbd\xef\xbf\xbd");
}

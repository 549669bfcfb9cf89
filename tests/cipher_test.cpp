// SPDX-License-Identifier: GPL-3.0-or-later
// The question file's cipher: every line comes back exactly, whatever it holds.
#include "quiz/cipher.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

TEST(Cipher, AlphabetHas71DistinctCharactersOfTheRightKinds) {
    const std::string a = k;
    ASSERT_EQ(a.size(), 71u);
    EXPECT_EQ(std::set<char>(a.begin(), a.end()).size(), 71u);
    int letters = 0, digits = 0, blanks = 0;
    for (char ch : a) {
        if (std::isalpha(static_cast<unsigned char>(ch))) ++letters;
        else if (std::isdigit(static_cast<unsigned char>(ch))) ++digits;
        else if (ch == ' ') ++blanks;
        else EXPECT_TRUE(std::ispunct(static_cast<unsigned char>(ch))) << ch;
    }
    EXPECT_EQ(letters, 52);
    EXPECT_EQ(digits, 10);
    EXPECT_EQ(blanks, 1);
    EXPECT_EQ(a.find('"'), std::string::npos);
}

TEST(Cipher, RoundTripsLinesOfEveryLengthWithForeignCharacters) {
    // Lengths 0 to 300 cover every starting offset several times over; the
    // lines mix alphabet characters with ones outside it (tab, quote, #, é).
    const std::string pool = std::string(k) + "\t\"#\xc3\xa9~";
    for (std::size_t len = 0; len <= 300; ++len) {
        std::string plain;
        for (std::size_t i = 0; i < len; ++i) plain += pool[(i * 37 + len) % pool.size()];
        const std::string enc = encipher(plain);
        ASSERT_EQ(enc.size(), plain.size());
        EXPECT_EQ(decipher(enc), plain) << "length " << len;
        // The in-place versions used by the game agree with the string ones.
        std::string buf = enc;
        decipher_line(&buf[0]);
        EXPECT_EQ(buf, plain);
        buf = plain;
        encipher_line(&buf[0]);
        EXPECT_EQ(buf, enc);
    }
}

TEST(Cipher, ForeignCharactersPassThroughAndKeepTheOffset) {
    EXPECT_EQ(encipher(""), "");
    EXPECT_EQ(decipher(""), "");
    EXPECT_EQ(encipher("\"#\t~"), "\"#\t~");
    // A foreign character between two letters does not move the offset: the
    // letter after it is shifted by the letter before it (as the game's own
    // files were written).
    EXPECT_EQ(encipher("ab#c"), ":W#7");
    EXPECT_EQ(decipher(":W#7"), "ab#c");
}

TEST(Cipher, OffsetDependsOnlyOnLengthModulo71) {
    const std::string a = k;
    // Offset 0 for lengths 0 and 71: the first character maps to itself.
    std::string line71(71, a[5]);
    EXPECT_EQ(encipher(line71)[0], a[5]);
    // Length 1: offset 1.
    EXPECT_EQ(encipher(std::string(1, a[5]))[0], a[6]);
    // Lines beginning alike but of different lengths start differently,
    // unless the lengths differ by a multiple of 71.
    EXPECT_NE(encipher("What is")[0], encipher("What is it")[0]);
    EXPECT_EQ(encipher("W" + std::string(9, 'x'))[0], encipher("W" + std::string(80, 'y'))[0]);
}

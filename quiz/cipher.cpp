// SPDX-License-Identifier: GPL-3.0-or-later
// The question file's running substitution. Each line is enciphered on its
// own: the first character of the alphabet is shifted by the line's length,
// every later one by the alphabet position of the enciphered character before
// it. Characters outside the alphabet pass through and leave the offset alone.
#include "quiz/cipher.h"

#include <cstring>

// The 52 letters, the ten digits, the blank and . , ? ! ' - : ; in the
// game's own order. Question files are enciphered with exactly this string:
// changing it makes every existing question file unreadable.
const char* const k =
    "hAB1Dxod6IEni;PSZmj-0ew'Tgp7YN?rMzWsClROF.Jk3UHGyfbaK8,:X! 4vqtQcuV2L59";

namespace {

int alphabet_length() { return static_cast<int>(std::strlen(k)); }

// Position of ch in the alphabet, or -1. The null character is never in it
// (strchr would otherwise find the terminator).
int find_in_alphabet(char ch) {
    if (ch == '\0') return -1;
    const char* hit = std::strchr(k, ch);
    return hit ? static_cast<int>(hit - k) : -1;
}

void decipher_span(char* s, std::size_t len) {
    const int n = alphabet_length();
    int kp = static_cast<int>(len % static_cast<std::size_t>(n));
    for (std::size_t c = 0; c < len; ++c) {
        const int i = find_in_alphabet(s[c]);
        if (i < 0) continue;
        int d = i - kp;
        if (d < 0) d += n;
        s[c] = k[d];
        kp = i;
    }
}

void encipher_span(char* s, std::size_t len) {
    const int n = alphabet_length();
    int kp = static_cast<int>(len % static_cast<std::size_t>(n));
    for (std::size_t c = 0; c < len; ++c) {
        const int j = find_in_alphabet(s[c]);
        if (j < 0) continue;
        const int e = (j + kp) % n;
        s[c] = k[e];
        kp = e;
    }
}

}  // namespace

void decipher_line(char* line) { decipher_span(line, std::strlen(line)); }

void encipher_line(char* line) { encipher_span(line, std::strlen(line)); }

std::string encipher(const std::string& plain) {
    std::string out = plain;
    encipher_span(&out[0], out.size());
    return out;
}

std::string decipher(const std::string& cipher) {
    std::string out = cipher;
    decipher_span(&out[0], out.size());
    return out;
}

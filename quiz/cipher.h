// SPDX-License-Identifier: GPL-3.0-or-later
// The running substitution that every line of the question file is
// enciphered with. The alphabet is part of the file format: the game and the
// authoring tools both take it from here.
#pragma once

#include <string>

extern const char* const k;  // the cipher alphabet, 71 distinct characters

// Deciphers / enciphers one line in place (the line's length is kept).
void decipher_line(char* line);
void encipher_line(char* line);
std::string encipher(const std::string& plain);
std::string decipher(const std::string& cipher);

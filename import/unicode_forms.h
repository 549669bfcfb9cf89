// SPDX-License-Identifier: GPL-3.0-or-later
// What the plain-text rules (plain_text.cpp) ask of the host's Unicode
// data: normalisation and names. ICU gives them to the tools
// (unicode_forms.cpp), the browser to the page (page/unicode_forms.cpp);
// every rule of what the game keeps, folds and refuses is the rule table's,
// the same on both.
#pragma once

#include <string>

// Well-formed UTF-8 without a NUL in its canonical composition (NFC): a
// letter and its combining mark made the one letter. The text as it is when
// the host cannot compose it.
std::string composed_text(const std::string& utf8);

// The compatibility decomposition (NFKD) of one code point, as UTF-8:
// "ﬁ" -> "fi", "é" -> "e" and its combining acute. The character itself
// when it has none.
std::string decomposed_character(char32_t c);

// The character's Unicode name ("GREEK SMALL LETTER ALPHA"), or "" where the
// host has no names or the code point has none.
std::string character_name(char32_t c);

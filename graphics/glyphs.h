// SPDX-License-Identifier: GPL-3.0-or-later
// Which characters the game's stroked fonts draw: what the question checker
// and the import ask before they keep a letter as written.
#pragma once

// Whether both stroked fonts have a glyph for code point c: the printable
// ASCII characters and the letters and symbols composed beyond them. A
// control character, a code point they lack and the replacement for a byte
// that is not UTF-8 are not drawn.
bool font_draws(char32_t c);

// SPDX-License-Identifier: GPL-3.0-or-later
// Text from other programs (UTF-8) turned into what the game can show: the
// printable ASCII characters and the accented letters and symbols its fonts
// draw (graphics/glyphs.h), kept as written, a letter with a combining mark
// made the one letter (NFC). A character outside them becomes its plain form
// where it has one (ŵ -> w, ﬁ -> fi, a thin space -> a space, line breaks
// and tabs -> a space); invisible ones (a soft hyphen, a zero-width space,
// direction marks) go. Anything else is refused, and said.
#pragma once

#include <string>

struct plain_text_result {
    std::string text;   // the game's text, when ok
    int changed = 0;    // characters given their plain form (invisible ones included); kept ones are not
    int invisible = 0;  // of them, invisible formatting characters removed and odd spaces made blanks
    bool ok = false;
    std::string why;    // when not ok: which character, as a phrase
};

// UTF-8 in, the game's characters out.
plain_text_result to_plain_text(const std::string& utf8);

// Decodes HTML character references (&amp; &eacute; &#039; &#x2019;) into
// UTF-8; a reference it does not know stays as it is.
std::string decode_html_entities(const std::string& html);

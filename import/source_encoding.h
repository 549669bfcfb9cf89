// SPDX-License-Identifier: GPL-3.0-or-later
// The character encoding of a source an author brings: UTF-8 with or
// without a byte-order mark, UTF-16 (what Excel's "Unicode text" writes) or
// Windows-1252 (an older Excel's "CSV"), found out from the bytes or named,
// and turned into UTF-8 for the readers.
#pragma once

#include <string>

struct decoded_source {
    std::string utf8;      // the text, without its byte-order mark
    std::string encoding;  // as said to the author: "UTF-8", "UTF-16 (little-endian)", "Windows-1252", ...
    bool ok = false;
    std::string why;  // when not ok
};

// The names --encoding takes: "utf-8", "utf-16", "utf-16le", "utf-16be",
// "windows-1252" (case ignored; "cp1252" too). Whether name is one of them.
bool known_source_encoding(const std::string& name);
extern const char* const source_encoding_names;  // "utf-8, utf-16, utf-16le, utf-16be or windows-1252"

// Decodes bytes in the named encoding, or with name empty finds it out: a
// byte-order mark says UTF-8 or UTF-16; without one, a NUL in every other
// byte is UTF-16; bytes that are not UTF-8 where no UTF-8 beyond ASCII
// stands are Windows-1252. A file of UTF-8 with a few stray bytes stays
// UTF-8, so that the rows with them are named rather than every accent
// read wrongly.
decoded_source decode_source(const std::string& bytes, const std::string& name);

// SPDX-License-Identifier: GPL-3.0-or-later
// The text formats quiz programs keep a question's text in (Moodle's html,
// moodle_auto_format and markdown), turned into the plain text a player
// reads: tags, Markdown's emphasis and character references taken off.
#pragma once

#include <string>

// HTML: its tags go (each a blank, so that a line break parts its words,
// but the inline ones such as <b> join theirs) and its character references
// are decoded. A "<" that begins no tag ("3 < 4") stays. A superscript keeps
// its meaning as "^" (2<sup>3</sup> is 2^3, m<sup>2</sup> m^2), but an
// ordinal's letters join their number (1<sup>st</sup> is 1st); a subscript
// joins its word (H<sub>2</sub>O is H2O).
std::string html_as_plain(const std::string& html);

// What a text in html shows that the game cannot: "a picture", "a sound", "a
// video" (its <img>, <audio>, <video>, <object> or <embed>, or a file of
// Moodle's @@PLUGINFILE@@ by its extension); "" when none.
std::string media_in(const std::string& html);

// Markdown's emphasis ("**bold**", "*italic*", "__", "_") and code marks
// taken off, with the tags and references Markdown lets through.
std::string markdown_as_plain(const std::string& markdown);

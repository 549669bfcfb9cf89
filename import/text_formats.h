// SPDX-License-Identifier: GPL-3.0-or-later
// The text formats quiz programs keep a question's text in (Moodle's html,
// moodle_auto_format and markdown), turned into the plain text a player
// reads: tags, Markdown's emphasis and character references taken off.
#pragma once

#include <string>

// HTML: its tags go (each a blank, so that a line break parts its words,
// but the inline ones such as <b> join theirs) and its character references
// are decoded. A "<" that begins no tag ("3 < 4") stays.
std::string html_as_plain(const std::string& html);

// Markdown's emphasis ("**bold**", "*italic*", "__", "_") and code marks
// taken off, with the tags and references Markdown lets through.
std::string markdown_as_plain(const std::string& markdown);

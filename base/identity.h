// SPDX-License-Identifier: GPL-3.0-or-later
// The game's fixed strings.
#pragma once

extern const char* const title;
extern const char* const program_name;
extern const char* const copyright;
extern const char* const version;
extern const char* const bonus_name[6];

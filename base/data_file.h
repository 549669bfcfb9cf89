// SPDX-License-Identifier: GPL-3.0-or-later
// Which names the game reads as data files.
#pragma once

// Whether name (after symbolic links) is an ordinary file. Anything else in
// a data file's place (a directory, a named pipe, a device such as
// /dev/zero) is treated as a missing file: opening a pipe would wait for a
// writer that never comes, and a device may never end.
bool is_data_file(const char* name);

// A data file that is there could not be opened. When that was for want of
// memory (the stream's buffer, the C library's record of the open file), the
// program ends as every failed allocation ends it, with the new-handler's
// memory report; for any other reason the file counts as missing.
void check_open_failed();

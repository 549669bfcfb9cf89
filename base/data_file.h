// Which names the game reads as data files.
#pragma once

// Whether name (after symbolic links) is an ordinary file. Anything else in
// a data file's place (a directory, a named pipe, a device such as
// /dev/zero) is treated as a missing file: opening a pipe would wait for a
// writer that never comes, and a device may never end.
bool is_data_file(const char* name);

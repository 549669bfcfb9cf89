// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a private working directory for the files the
// game reads by name, and the emulated PC in graphics mode with a player who
// keeps pressing Return, so that every screen ends.
#pragma once

#include <cstddef>
#include <cstdint>

// Makes a fresh temporary directory current (once per process).
void fuzz_enter_work_dir();

// Writes data to the named file in the current directory.
void fuzz_write_file(const char* name, const uint8_t* data, size_t size);

// Enters graphics mode on the headless host (once per process) and keys
// Return every few polls from now on.
void fuzz_open_screen();

// SPDX-License-Identifier: GPL-3.0-or-later
// The fatal report of a failed allocation, and deleting through a pointer.
#pragma once

#include <cstddef>
#include <new>

class bitmap;
class picture;
class noise;

void check_alloc(void* ptr);  // ends the program with exit code 5 on null

// The memory report of check_alloc and exit code 5, graphics mode left
// first. It asks for no memory of its own.
[[noreturn]] void out_of_memory();

// From now on every allocation that fails, of the game's objects or of the
// library's strings, streams and containers, ends the program with that
// report (the new-handler); creations with new (std::nothrow) still give null.
// Puts aside the memory that the report's way out needs (or ends with the
// report when there is none).
void report_every_failed_allocation();

// Memory for new (std::nothrow): null when there is none, never the report,
// so that a picture or a tune the game can do without is simply left out;
// the objects that cannot be missed go to check_alloc. The program's nothrow
// operator new (assets/nothrow_new.cpp, or a test's stand-in) is this. It
// is inline, as those files are linked after the layers they stand on.
inline void* allocate_without_report(std::size_t size) noexcept {
    std::new_handler handler = std::set_new_handler(nullptr);
    void* p = nullptr;
    try {
        p = ::operator new(size);
    } catch (...) {
        p = nullptr;
    }
    std::set_new_handler(handler);
    return p;
}

void del(bitmap*& ptr);
void del(picture*& ptr);
void del(noise*& ptr);

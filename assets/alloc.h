// The fatal report of a failed allocation, and deleting through a pointer.
#pragma once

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

void del(bitmap*& ptr);
void del(picture*& ptr);
void del(noise*& ptr);

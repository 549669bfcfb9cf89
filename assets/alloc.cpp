// SPDX-License-Identifier: GPL-3.0-or-later
// check_alloc, the same report for every other allocation that fails, and
// the three del overloads.
#include "assets/alloc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/exit_codes.h"
#include "graphics/bitmap.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "platform/host.h"
#include "sound/noise.h"

namespace {

// The stack the program declares for itself, as the old one did; the report
// gives what is left of it.
constexpr unsigned long declared_stack = 64000;

// Where the stack began, near enough: an address in the frame of the
// program's static initialisation, which runs on the main thread's stack.
uintptr_t stack_origin = 0;
struct note_stack_origin {
    note_stack_origin() {
        volatile char here = 0;
        stack_origin = reinterpret_cast<uintptr_t>(&here);
    }
} noted;

// The free stack: the declared stack less what is in use now.
unsigned long stack_available() {
    volatile char here = 0;
    uintptr_t now = reinterpret_cast<uintptr_t>(&here);
    unsigned long used = stack_origin > now ? stack_origin - now : 0;
    return used < declared_stack ? declared_stack - used : 0;
}

// The memory still to be had, from the kernel's estimate of available memory,
// at most what a 32-bit figure holds. Read without stdio, which would want
// memory for its buffer.
unsigned long heap_left() {
    char text[4096];
    ssize_t n = -1;
    int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
    }
    if (n <= 0) return 0;
    text[n] = 0;
    unsigned long long kb = 0;
    if (const char* line = std::strstr(text, "MemAvailable:")) std::sscanf(line, "MemAvailable: %llu kB", &kb);
    unsigned long long bytes = kb * 1024;
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFul : static_cast<unsigned long>(bytes);
}

// Room for the way out. Leaving graphics mode goes through SDL and the X
// library, which ask for memory of their own on the way (some 4 KB); in a
// shortage that lasts, nothing would be left for them, and the X library
// would end the program with its own message instead of the report. So
// memory is put aside at start-up, touched so that it is really had, and
// given back first thing when memory runs out. Blocks of 64 KB stay in the
// C library's heap, where the next small requests find them.
constexpr std::size_t reserve_blocks = 4;
constexpr std::size_t reserve_block_bytes = 64 * 1024;
void* reserve[reserve_blocks] = {};

void give_back_reserve() {
    for (void*& block : reserve) {
        std::free(block);
        block = nullptr;
    }
}

}  // namespace

void out_of_memory() {
    // Whatever leaving graphics mode or ending the program asks for may fail
    // in its turn and come back here: then the report is written as it
    // stands and the program ends at once.
    static int depth = 0;
    ++depth;
    if (depth == 1) {
        give_back_reserve();
        // A signal from here on (the display's closing may hang in the X
        // library) ends the program with the same code.
        host::fatal_path_begun(exit_no_memory);
        host::memory_ran_out();
        close_screen();
    }
    char report[160];
    std::snprintf(report, sizeof report, "check_alloc() Not enough memory.\n\t Stack available = %lu\t Heap left = %lu\n",
                  stack_available(), heap_left());
    std::fputs(report, stderr);
    std::fflush(stderr);
    if (depth > 1) _exit(exit_no_memory);
    std::exit(exit_no_memory);
}

void check_alloc(void* ptr) {
    if (!ptr) out_of_memory();
}

void report_every_failed_allocation() {
    std::set_new_handler(out_of_memory);
    for (void*& block : reserve) {
        if (block) continue;
        block = std::malloc(reserve_block_bytes);
        if (!block) out_of_memory();
        std::memset(block, 0, reserve_block_bytes);
    }
}

namespace {

// The pointer is null before the destructor runs, so that nothing the
// destructor does can reach the object through it again.
template <class T>
void delete_and_clear(T*& ptr) {
    T* p = ptr;
    ptr = nullptr;
    delete p;
}

}  // namespace

void del(bitmap*& ptr) { delete_and_clear(ptr); }
void del(picture*& ptr) { delete_and_clear(ptr); }
void del(noise*& ptr) { delete_and_clear(ptr); }

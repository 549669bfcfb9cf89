// check_alloc and the three del overloads.
#include "assets/alloc.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/exit_codes.h"
#include "graphics/bitmap.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "sound/noise.h"

namespace {

// Where the stack began, near enough: an address in the frame of the
// program's static initialisation, which runs on the main thread's stack.
uintptr_t stack_origin = 0;
struct note_stack_origin {
    note_stack_origin() {
        volatile char here = 0;
        stack_origin = reinterpret_cast<uintptr_t>(&here);
    }
} noted;

// The free stack: the stack limit less what is in use, at most 65535 as the
// old report's 16-bit figure allows.
unsigned long stack_available() {
    volatile char here = 0;
    uintptr_t now = reinterpret_cast<uintptr_t>(&here);
    unsigned long used = stack_origin > now ? stack_origin - now : 0;
    rlimit limit{};
    unsigned long total = 8ul << 20;
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        total = limit.rlim_cur;
    unsigned long left = total > used ? total - used : 0;
    return left > 65535 ? 65535 : left;
}

// The memory still to be had, from the kernel's estimate of available memory,
// at most what a 32-bit figure holds.
unsigned long heap_left() {
    unsigned long long kb = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) break;
        std::fclose(f);
    }
    unsigned long long bytes = kb * 1024;
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFul : static_cast<unsigned long>(bytes);
}

}  // namespace

void check_alloc(void* ptr) {
    if (ptr) return;
    close_screen();
    std::fputs("check_alloc() Not enough memory.\n", stderr);
    std::fprintf(stderr, "\t Stack available = %lu\t Heap left = %lu\n", stack_available(), heap_left());
    std::fflush(stderr);
    std::exit(exit_no_memory);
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

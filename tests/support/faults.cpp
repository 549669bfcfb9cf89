// SPDX-License-Identifier: GPL-3.0-or-later
// The faults of the test flavour of the headless host. Test programs link
// this file in the place of the program's own registration of the graphics
// driver and fonts and its new (std::nothrow), it hooks the scripted host's
// reset and poll, and every request for memory of the process comes here
// because this file replaces malloc and its kin; the game and the plain host
// know nothing of it.
#include "tests/support/faults.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "assets/alloc.h"
#include "graphics/bgi.h"
#include "tests/support/next_malloc.h"
#include "tests/support/scripted_host.h"

namespace headless {

fault_switches faults;
bool disk_full = false;
int64_t time_limit_us = int64_t(6) * 3600 * 1000000;  // six hours of game time

namespace {

long allocation_count = 0;
long failing_allocation = 0;  // absolute count at which new yields null
long memory_count = 0;
long failing_memory = 0;  // absolute count at which a request for memory fails

bool allocation_fails() {
    ++allocation_count;
    return failing_allocation != 0 && allocation_count == failing_allocation;
}

}  // namespace

void fail_allocation(long n) { failing_allocation = n > 0 ? allocation_count + n : 0; }
long allocations() { return allocation_count; }

}  // namespace headless

namespace {

// After reset(): every fault off.
void clear_faults() {
    headless::faults = headless::fault_switches();
    headless::disk_full = false;
    headless::allocation_count = 0;
    headless::failing_allocation = 0;
    headless::memory_count = 0;
    headless::failing_memory = 0;
}

// The limit is checked where the poll would pass it, before the poll's input
// and hook.
void check_time_limit() {
    if (headless::now_us() + headless::poll_step_us > headless::time_limit_us) {
        std::fprintf(stderr, "headless: virtual time limit passed; the script never ended the program\n");
        std::_Exit(99);
    }
}

// The test programs link this file as objects, so this always runs.
struct hooks_installed {
    hooks_installed() {
        headless::after_reset = clear_faults;
        headless::before_poll = check_time_limit;
    }
} installed;

}  // namespace

// ---- Stand-ins for the program's own registration and nothrow new ---------
// Test programs link these in the place of graphics/registration.cpp and
// assets/nothrow_new.cpp, which the game and the tools link.

int registerbgidriver(const void* driver) {
    if (headless::faults.register_driver) return gr_invalid_driver;
    return linked_driver_number(driver);
}

int registerbgifont(const void* font) {
    if (font == small_font_data && headless::faults.small_font) return gr_invalid_font;
    if (font == triplex_font_data && headless::faults.triplex_font) return gr_invalid_font;
    return linked_font_number(font);
}

// Every object of the game is created with new (std::nothrow), so a test can
// make any one of them fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (headless::allocation_fails()) return nullptr;
    return allocate_without_report(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (headless::allocation_fails()) return nullptr;
    return allocate_without_report(size);
}

// ---- Memory itself ---------------------------------------------------------
// malloc, calloc and realloc of the whole process (the C library's own
// calls too: a stream's FILE, a buffer) are replaced here and passed on to
// the ones they stand in front of (the C library's, or the sanitizer's);
// operator new and delete go through them, as the library's own do. So any
// one request for memory, of the game or of the library for it, can fail.
namespace headless {

void fail_memory(long n) { failing_memory = n > 0 ? memory_count + n : 0; }
long memory_requests() { return memory_count; }

// Called by the replaced malloc, calloc and realloc below.
bool memory_fails() {
    ++memory_count;
    if (failing_memory == 0 || memory_count != failing_memory) return false;
    errno = ENOMEM;
    return true;
}

}  // namespace headless

extern "C" {

void* malloc(std::size_t size) {
    if (!next.look_up()) return next.bootstrap_alloc(size);
    if (headless::memory_fails()) return nullptr;
    return next.malloc(size);
}

void* calloc(std::size_t n, std::size_t size) {
    if (!next.look_up()) return next.bootstrap_calloc(n, size);
    if (headless::memory_fails()) return nullptr;
    return next.calloc(n, size);
}

void* realloc(void* p, std::size_t size) {
    if (next.owns(p) || !next.look_up()) return next.move_out_of_bootstrap(p, size);
    if (size != 0 && headless::memory_fails()) return nullptr;
    return next.realloc(p, size);
}

void free(void* p) {
    if (!p || next.owns(p)) return;
    if (next.look_up()) next.free(p);
}

}  // extern "C"

// The library's operator new, in its standard form: ask for the memory, and
// while there is none, call the program's new-handler, or throw when it has
// none.
void* operator new(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// ---- The disk -------------------------------------------------------------
// write is replaced here too and passed on to the one it stands in front of;
// with the disk full, a write into an ordinary file fails as the system's
// would.
extern "C" ssize_t write(int fd, const void* data, std::size_t size) {
    static ssize_t (*next_write)(int, const void*, std::size_t) =
        reinterpret_cast<ssize_t (*)(int, const void*, std::size_t)>(dlsym(RTLD_NEXT, "write"));
    struct stat st;
    if (headless::disk_full && size > 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        errno = ENOSPC;
        return -1;
    }
    return next_write(fd, data, size);
}

// The faults of the test flavour of the headless host. The linker routes the
// game's calls of the functions below through these wrappers (--wrap, set by
// tarnwick_test_host), and the nothrow allocations come here because this
// file replaces them; the game and the plain host know nothing of it.
#include "tests/support/faults.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "graphics/bgi.h"
#include "platform/headless.h"

namespace headless {

fault_switches faults;
int64_t time_limit_us = int64_t(6) * 3600 * 1000000;  // six hours of game time

namespace {

long allocation_count = 0;
long failing_allocation = 0;  // absolute count at which new yields null

bool allocation_fails() {
    ++allocation_count;
    return failing_allocation != 0 && allocation_count == failing_allocation;
}

}  // namespace

void fail_allocation(long n) { failing_allocation = n > 0 ? allocation_count + n : 0; }
long allocations() { return allocation_count; }

}  // namespace headless

// The wrapped functions by their linker names: headless::reset(),
// host::poll(), registerbgidriver(const void*), registerbgifont(const void*).
extern "C" {

void __real__ZN8headless5resetEv();
void __wrap__ZN8headless5resetEv() {
    __real__ZN8headless5resetEv();
    headless::faults = headless::fault_switches();
    headless::allocation_count = 0;
    headless::failing_allocation = 0;
}

// The limit is checked where the poll would pass it, before the poll's input
// and hook.
void __real__ZN4host4pollEv();
void __wrap__ZN4host4pollEv() {
    if (headless::now_us() + headless::poll_step_us > headless::time_limit_us) {
        std::fprintf(stderr, "headless: virtual time limit passed; the script never ended the program\n");
        std::_Exit(99);
    }
    __real__ZN4host4pollEv();
}

int __real__Z17registerbgidriverPKv(const void* driver);
int __wrap__Z17registerbgidriverPKv(const void* driver) {
    if (headless::faults.register_driver) return gr_invalid_driver;
    return __real__Z17registerbgidriverPKv(driver);
}

int __real__Z15registerbgifontPKv(const void* font);
int __wrap__Z15registerbgifontPKv(const void* font) {
    if (font == small_font_data && headless::faults.small_font) return gr_invalid_font;
    if (font == triplex_font_data && headless::faults.triplex_font) return gr_invalid_font;
    return __real__Z15registerbgifontPKv(font);
}

}  // extern "C"

// Every object of the game is created with new (std::nothrow); counting them
// here lets a test make any one of them fail.
// They take their memory from the ordinary operator new, so that every delete
// matches its allocation (the sanitizers check that).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (headless::allocation_fails()) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (headless::allocation_fails()) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

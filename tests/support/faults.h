// SPDX-License-Identifier: GPL-3.0-or-later
// The test flavour of the headless host: faults a healthy machine never
// shows, and a limit of virtual time. Only test programs link it (the
// library tarnwick_test_host); it reaches the game and the host through the
// linker (--wrap), so nothing that ships carries any of it. headless::reset()
// switches every fault off.
#pragma once

#include <cstdint>

namespace headless {

// Registering the driver, the small font or the triplex font fails.
struct fault_switches {
    bool register_driver = false;
    bool small_font = false;
    bool triplex_font = false;
};
extern fault_switches faults;

// The n-th allocation through new (std::nothrow) from now on (1 = the next)
// yields null; 0 switches the fault off.
void fail_allocation(long n);
// Allocations through new (std::nothrow) counted since reset().
long allocations();

// The n-th request for memory from now on (1 = the next) fails: malloc,
// calloc or realloc of the whole process, of the C library's own too, and
// operator new, which goes through malloc and then calls the new-handler.
// 0 switches the fault off. Requests are counted since reset().
void fail_memory(long n);
long memory_requests();

// A full disk: while set, every write into an ordinary file fails with
// ENOSPC, as on a disk with no block left (writes to a terminal, a pipe or
// a socket go through as ever, so a test still reports).
extern bool disk_full;

// A safety net: when virtual time passes this, the program is ended with
// exit code 99 and a message, so a test whose script went wrong cannot hang.
extern int64_t time_limit_us;

}  // namespace headless

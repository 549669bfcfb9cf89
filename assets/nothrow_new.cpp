// SPDX-License-Identifier: GPL-3.0-or-later
// The program's new (std::nothrow), for objects and arrays alike. Built
// apart from the assets library and linked into every program but the
// tests, which link a stand-in that can make any one of them fail
// (tests/support/faults.cpp).
#include <new>

#include "assets/alloc.h"

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate_without_report(size); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate_without_report(size); }

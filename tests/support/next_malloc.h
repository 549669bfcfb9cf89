// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's malloc and its kin (or the sanitizer's), found behind a
// program's own replacement of them: the test flavour's faults
// (tests/support/faults.cpp) and the shortage of memory preloaded into the
// real binary (tests/program/memory_shortage.cpp). While they are looked up,
// dlsym's own requests are served from a small block of this file's, never
// given back.
#pragma once

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The lookup runs before the sanitizer's own start-up is done (its first
// request for memory comes from there), when the memory it checks accesses
// against is not there yet: the allocator's functions are never checked, and
// the allocator is constant-initialised, so nothing resets it once in use.
#if defined(__clang__) || defined(__GNUC__)
#define TARNWICK_BEFORE_SANITIZER __attribute__((no_sanitize("address")))
#else
#define TARNWICK_BEFORE_SANITIZER
#endif

namespace {

struct next_allocator {
    void* (*malloc)(std::size_t) = nullptr;
    void* (*calloc)(std::size_t, std::size_t) = nullptr;
    void* (*realloc)(void*, std::size_t) = nullptr;
    void* (*memalign)(std::size_t, std::size_t) = nullptr;
    void (*free)(void*) = nullptr;

    alignas(std::max_align_t) char bootstrap[16384] = {};
    std::size_t bootstrap_used = 0;
    bool looking_up = false;

    // True once the functions are found; false while they are being looked
    // up (a request then is the lookup's own).
    TARNWICK_BEFORE_SANITIZER bool look_up() {
        if (free) return true;
        if (looking_up) return false;
        looking_up = true;
        malloc = reinterpret_cast<void* (*)(std::size_t)>(dlsym(RTLD_NEXT, "malloc"));
        calloc = reinterpret_cast<void* (*)(std::size_t, std::size_t)>(dlsym(RTLD_NEXT, "calloc"));
        realloc = reinterpret_cast<void* (*)(void*, std::size_t)>(dlsym(RTLD_NEXT, "realloc"));
        memalign = reinterpret_cast<void* (*)(std::size_t, std::size_t)>(dlsym(RTLD_NEXT, "memalign"));
        free = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "free"));
        looking_up = false;
        return free != nullptr;
    }

    TARNWICK_BEFORE_SANITIZER bool owns(const void* p) const {
        return p >= static_cast<const void*>(bootstrap) && p < static_cast<const void*>(bootstrap + sizeof bootstrap);
    }

    TARNWICK_BEFORE_SANITIZER void* bootstrap_alloc(std::size_t size) {
        const std::size_t align = alignof(std::max_align_t);
        const std::size_t at = (bootstrap_used + align - 1) / align * align;
        if (at + size > sizeof bootstrap) return nullptr;
        bootstrap_used = at + size;
        return bootstrap + at;
    }

    TARNWICK_BEFORE_SANITIZER void* bootstrap_calloc(std::size_t n, std::size_t size) {
        void* p = size != 0 && n > SIZE_MAX / size ? nullptr : bootstrap_alloc(n * size);
        if (p) std::memset(p, 0, n * size);
        return p;
    }

    // realloc of a block of the bootstrap's (or before the lookup): a new
    // block of the program's malloc, or of the bootstrap's, with the old
    // bytes moved over.
    TARNWICK_BEFORE_SANITIZER void* move_out_of_bootstrap(void* p, std::size_t size) {
        void* q = look_up() ? std::malloc(size) : bootstrap_alloc(size);
        if (q && p)
            std::memcpy(q, p, std::min(size, sizeof bootstrap - std::size_t(static_cast<char*>(p) - bootstrap)));
        return q;
    }
};

next_allocator next;

}  // namespace

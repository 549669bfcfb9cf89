// SPDX-License-Identifier: GPL-3.0-or-later
// A shortage of memory for the real binary, preloaded by the shortage test:
//   TARNWICK_SHORTAGE_FROM=N TARNWICK_SHORTAGE_LOG=FILE LD_PRELOAD=libmemory_shortage.so tarnwick
// From the N-th request for memory on (malloc, calloc, realloc and the
// aligned forms, of the whole process), the heap cannot grow any more: a
// request succeeds only where memory given back since makes room for it, as
// in a real shortage, where what a program frees can be had again but
// nothing more. With TARNWICK_SHORTAGE_STRICT=1 even that cannot: every
// request from the N-th on is refused. Without N it only counts.
//
// FILE gets, through its first 8 bytes (a shared mapping, so the test can
// read it while the program runs), the number of requests so far; and after
// them, one line for each request refused: "refused <n> game" when the
// request came from the game itself (the program and the C and C++
// libraries it calls) while its new-handler stands, so that the memory
// report must follow; "refused <n> spare" when the game asked with the
// handler set aside (new (std::nothrow): a picture or a tune it can do
// without); "refused <n> theirs" when SDL, the X libraries or another
// library asked for it; "leaving graphics mode" when the program closes its
// window (SDL_DestroyWindow) or cuts its connection to the X server
// (shutdown); with TARNWICK_SHORTAGE_TRACE set, "game <n>"
// for every request of the game's; with TARNWICK_SHORTAGE_STACKS set, the
// call stack of every refused request of the game's after its line; and at
// an ending through exit, "after <bytes>": what was had after the game's
// first refusal.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/support/next_malloc.h"

namespace {

// The state of the shortage.
long shortage_from = 0;                  // 0: none, only counting
bool trace = false;                      // note every request of the game's
bool stacks = false;                     // the call stack of each of the game's refused
bool strict = false;                     // nothing given back can be had again
std::atomic<long> requests{0};
std::atomic<long long> in_use{0};        // bytes of the live blocks
std::atomic<long long> ceiling{-1};      // the heap's size once the shortage began
volatile long* shared_count = nullptr;   // the count, for the test to read
int log_fd = -1;
bool ready = false;                      // set up, and backtraces work

thread_local bool inside = false;        // the shim's own work asks for nothing

size_t block_size(void* p) { return p ? malloc_usable_size(p) : 0; }

// Whether the request being refused came from the game: every frame of its
// call stack in the program itself or in the C, C++ and compiler libraries,
// none in SDL, the X libraries or anything else.
bool from_the_game() {
    void* frames[64];
    int n = backtrace(frames, 64);
    for (int i = 0; i < n; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        const char* name = std::strrchr(info.dli_fname, '/');
        name = name ? name + 1 : info.dli_fname;
        if (std::strncmp(name, "lib", 3) != 0 && std::strncmp(name, "ld-", 3) != 0) continue;  // the program
        if (std::strncmp(name, "libc.so", 7) == 0 || std::strncmp(name, "libstdc++.so", 12) == 0 ||
            std::strncmp(name, "libgcc_s.so", 11) == 0 || std::strncmp(name, "libm.so", 7) == 0 ||
            std::strncmp(name, "libmemory_shortage.so", 21) == 0)
            continue;
        return false;
    }
    return true;
}

std::atomic<long long> asked_after_game{-1};  // bytes asked for after the game's first refusal

void note_refused(long n) {
    if (log_fd < 0) return;
    char line[64];
    const char* kind = !from_the_game() ? "theirs" : std::get_new_handler() ? "game" : "spare";
    if (kind[0] == 'g') {
        long long none = -1;
        asked_after_game.compare_exchange_strong(none, 0);
    }
    int len = std::snprintf(line, sizeof line, "refused %ld %s\n", n, kind);
    if (len > 0) (void)!write(log_fd, line, size_t(len));
    if (stacks && kind[0] != 't') {
        // Where the game asked, for a look into a run (written without
        // asking for memory).
        void* frames[32];
        backtrace_symbols_fd(frames, backtrace(frames, 32), log_fd);
    }
}

// Counts a request; true when it is one the shortage applies to.
bool counted() {
    if (!ready || inside) return false;
    const long n = ++requests;
    if (shared_count) *shared_count = n;
    if (trace && log_fd >= 0) {
        inside = true;
        if (from_the_game()) {
            char line[32];
            int len = std::snprintf(line, sizeof line, "game %ld\n", n);
            if (len > 0) (void)!write(log_fd, line, size_t(len));
        }
        inside = false;
    }
    if (shortage_from == 0 || n < shortage_from) return false;
    long long none = -1;
    ceiling.compare_exchange_strong(none, in_use.load());
    return true;
}

// A block just had: kept when the heap has room for it, else given back
// and refused.
void* admit(void* p, bool applies) {
    if (!p) return p;
    const long long size = (long long)block_size(p);
    if (asked_after_game.load() >= 0) asked_after_game += size;
    if (applies && (strict || in_use.load() + size > ceiling.load())) {
        inside = true;
        next.free(p);
        note_refused(requests.load());
        inside = false;
        errno = ENOMEM;
        return nullptr;
    }
    in_use += size;
    return p;
}

struct set_up {
    set_up() {
        if (!next.look_up()) return;
        inside = true;
        void* warm[4];
        backtrace(warm, 4);  // loads the unwinder now, not inside a refused request
        if (const char* from = std::getenv("TARNWICK_SHORTAGE_FROM")) shortage_from = std::atol(from);
        trace = std::getenv("TARNWICK_SHORTAGE_TRACE") != nullptr;
        stacks = std::getenv("TARNWICK_SHORTAGE_STACKS") != nullptr;
        const char* refuse_all = std::getenv("TARNWICK_SHORTAGE_STRICT");
        strict = refuse_all && refuse_all[0] == '1';
        if (const char* log = std::getenv("TARNWICK_SHORTAGE_LOG")) {
            log_fd = open(log, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (log_fd >= 0 && ftruncate(log_fd, 8) == 0) {
                void* m = mmap(nullptr, 8, PROT_READ | PROT_WRITE, MAP_SHARED, log_fd, 0);
                if (m != MAP_FAILED) shared_count = static_cast<volatile long*>(m);
                lseek(log_fd, 8, SEEK_SET);
            }
        }
        inside = false;
        ready = true;
    }
    ~set_up() {
        if (log_fd < 0 || asked_after_game.load() < 0) return;
        char line[96];
        int len = std::snprintf(line, sizeof line, "after %lld\n", asked_after_game.load());
        if (len > 0) (void)!write(log_fd, line, size_t(len));
    }
} shim_set_up;

}  // namespace

extern "C" {

void* malloc(size_t size) {
    if (!next.look_up()) return next.bootstrap_alloc(size);
    const bool applies = counted();
    return admit(next.malloc(size), applies);
}

void* calloc(size_t n, size_t size) {
    if (!next.look_up()) return next.bootstrap_calloc(n, size);
    const bool applies = counted();
    return admit(next.calloc(n, size), applies);
}

void free(void* p) {
    if (!p || next.owns(p)) return;
    if (!next.look_up()) return;
    in_use -= (long long)block_size(p);
    next.free(p);
}

void* realloc(void* p, size_t size) {
    if (next.owns(p) || !next.look_up()) return next.move_out_of_bootstrap(p, size);
    if (!p) return malloc(size);
    if (size == 0) {
        free(p);
        return nullptr;
    }
    const bool applies = counted();
    const long long before = (long long)block_size(p);
    if (applies) {
        // Room for the new size counts what the old block gives back.
        if (strict || in_use.load() - before + (long long)size > ceiling.load()) {
            inside = true;
            note_refused(requests.load());
            inside = false;
            errno = ENOMEM;
            return nullptr;
        }
    }
    void* q = next.realloc(p, size);
    if (q) in_use += (long long)block_size(q) - before;
    return q;
}

void* memalign(size_t align, size_t size) {
    if (!next.look_up()) return nullptr;
    const bool applies = counted();
    return admit(next.memalign(align, size), applies);
}

void* aligned_alloc(size_t align, size_t size) { return memalign(align, size); }

// The window closed, or the connection to the X server cut: the program is
// leaving graphics mode, which in the test's drive only the memory report
// does.
void note_leaving() {
    if (log_fd < 0) return;
    inside = true;
    static const char line[] = "leaving graphics mode\n";
    (void)!write(log_fd, line, sizeof line - 1);
    inside = false;
}

void SDL_DestroyWindow(void* window) {
    note_leaving();
    static auto next = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_DestroyWindow"));
    if (next) next(window);
}

int shutdown(int fd, int how) {
    note_leaving();
    static auto next = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "shutdown"));
    return next ? next(fd, how) : -1;
}

int posix_memalign(void** out, size_t align, size_t size) {
    void* p = memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) { return memalign(size_t(sysconf(_SC_PAGESIZE)), size); }

void* pvalloc(size_t size) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return memalign(page, (size + page - 1) / page * page);
}

}  // extern "C"

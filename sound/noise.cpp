// SPDX-License-Identifier: GPL-3.0-or-later
// Tune files: whitespace-separated decimal integers, one speaker step each.
#include "sound/noise.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pc.h"
#include "sound/timing.h"

namespace {

// Reads a tune file the way formatted input reads int values: white space is
// skipped, then an optional sign and decimal digits make one value; a value
// that does not fit in 32 bits, or text that is not a number, fails the read.
//
// Only regular files are read, and never more bytes than the file held when
// it was opened, so a pipe, a device or a file that keeps growing cannot hold
// the game up; a value fails as soon as it overflows, so a file of endless
// digits is not read to its end.
struct tune_reader {
    int fd = -1;
    long long left = 0;  // bytes still to be read from the file
    unsigned char buffer[4096];
    int at = 0, filled = 0;
    bool failed = false;

    explicit tune_reader(const char* file_name) {
        if (!file_name) return;
        fd = ::open(file_name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fd = -1;
            return;
        }
        left = st.st_size;
    }
    ~tune_reader() {
        if (fd >= 0) ::close(fd);
    }

    // The next byte, or -1 at the end of the file.
    int peek() {
        if (at == filled) {
            at = filled = 0;
            if (fd < 0 || left <= 0) return -1;
            long long want = left < (long long)sizeof buffer ? left : (long long)sizeof buffer;
            ssize_t n;
            do {
                n = ::read(fd, buffer, size_t(want));
            } while (n < 0 && errno == EINTR);
            if (n <= 0) {
                left = 0;
                return -1;
            }
            left -= n;
            filled = int(n);
        }
        return buffer[at];
    }
    void next() { ++at; }

    static bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // One value; false once the file has no further integer.
    bool read(int32_t& value) {
        if (failed || fd < 0) return failed = true, false;
        int c = peek();
        while (c >= 0 && is_space(c)) {
            next();
            c = peek();
        }
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            next();
            c = peek();
        }
        if (c < '0' || c > '9') return failed = true, false;
        long long magnitude = 0;
        const long long limit = negative ? 2147483648LL : 2147483647LL;
        while (c >= '0' && c <= '9') {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > limit) return failed = true, false;
            next();
            c = peek();
        }
        value = int32_t(negative ? -magnitude : magnitude);
        return true;
    }
};

}  // namespace

noise::noise(const char* file_name) {
    // The reader lives on the stack: reading a tune allocates nothing.
    tune_reader in(file_name);
    int32_t f = 0;
    bool ok = in.read(f);
    int t = 0;
    while (t < noise::max_steps && ok) {
        frequency[t] = int16_t(uint16_t(uint32_t(f)));  // the low 16 bits
        ok = in.read(f);
        ++t;
    }
    duration = int16_t(t);
}

void noise::play() {
    // The speaker is not stopped between steps: equal steps sound as one tone.
    for (int t = 0; t < duration; ++t) {
        if (frequency[t] == 0)
            pc::nosound();
        else
            pc::sound(uint16_t(frequency[t]));
        vx_delay(10);
    }
    pc::nosound();
}

noise::~noise() {}

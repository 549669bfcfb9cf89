// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host: a PC without a screen for tools and tests. This is
// what every program on it shares: the virtual clock, the display that opens
// and closes, and what the game showed, played and said, read back. How time
// moves on at a poll, and what a program is told of its path and its
// environment, is the flavour's: platform/headless/plain_host.cpp for the
// tools, tests/support/scripted_host.cpp for tests and scripted runs.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace headless {

int64_t poll_step_us = 1000;
uint32_t calendar_epoch = 1000000000u;
std::vector<tone_change> speaker_log;
bool display_available = true;
std::vector<std::string> said;
std::vector<speech_call> speech_log;
int64_t speech_us_per_byte = 60000;
int64_t speech_ends_us = 0;
bool game_running = false;
bool letters_wanted = false;
int display_opens = 0, display_closes = 0;

namespace {

int64_t virtual_us = 0;
bool graphics_open = false;

}  // namespace

int64_t now_us() { return virtual_us; }
void set_now_us(int64_t t) { virtual_us = t; }

int64_t tick_start_us(uint32_t n) {
    // The first microsecond at which clock() reads n.
    int64_t t = int64_t(std::floor(double(n) * 1e6 / pc::ticks_per_second));
    while (uint32_t(double(t) * pc::ticks_per_second / 1e6) < n) ++t;
    while (t > 0 && uint32_t(double(t - 1) * pc::ticks_per_second / 1e6) >= n) --t;
    return t;
}

uint8_t pixel(int x, int y) {
    if (x < 0 || x >= pc::vga_columns || y < 0 || y >= pc::vga_rows) return 0;
    return pc::vga[y][x];
}

int count_colour(int left, int top, int right, int bottom, int c) {
    // Places outside VGA memory read as colour 0, as pixel() has them.
    const long width = long(right) - left + 1, height = long(bottom) - top + 1;
    if (width <= 0 || height <= 0) return 0;
    const int x0 = left < 0 ? 0 : left, x1 = right >= pc::vga_columns ? pc::vga_columns - 1 : right;
    const int y0 = top < 0 ? 0 : top, y1 = bottom >= pc::vga_rows ? pc::vga_rows - 1 : bottom;
    long n = 0, inside = 0;
    if (x0 <= x1 && y0 <= y1) {
        // Scenario players count a few thousand pixels at every poll of a
        // whole game: a plain loop over each row that the compiler can widen.
        const int want = c;
        for (int y = y0; y <= y1; ++y) {
            const uint8_t* row = pc::vga[y];
            int m = 0;
            for (int x = x0; x <= x1; ++x) m += int(row[x]) == want;
            n += m;
        }
        inside = long(x1 - x0 + 1) * (y1 - y0 + 1);
    }
    if (c == 0) n += width * height - inside;
    return int(n);
}

bool write_png(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, pc::vga_columns, pc::vga_shown_rows, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(pc::vga_columns * 3);
    for (int y = 0; y < pc::vga_shown_rows; ++y) {
        for (int x = 0; x < pc::vga_columns; ++x) pc::colour_rgb(pc::vga[y][x], &row[x * 3]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool display_is_open() { return graphics_open; }

}  // namespace headless

namespace host {

// Virtual time moves only by polls, the same way every run.
void idle_until(int64_t) {}

int64_t now_us() { return headless::now_us(); }

uint32_t calendar_seconds() { return headless::calendar_epoch + uint32_t(headless::now_us() / 1000000); }

bool open_display() {
    if (!headless::display_available) return false;
    headless::graphics_open = true;
    ++headless::display_opens;
    return true;
}

void close_display() {
    if (!headless::graphics_open) return;
    headless::graphics_open = false;
    ++headless::display_closes;
}

bool display_open() { return headless::graphics_open; }

void memory_ran_out() {}  // closing the display asks for nothing here

void speaker(unsigned frequency) { headless::speaker_log.push_back({headless::now_us(), frequency}); }

void say(const char* words) { headless::said.push_back(words); }

void speak(const char* words, const char* language) {
    const int64_t now = headless::now_us();
    headless::speech_log.push_back({now, words, language, false});
    const int64_t from = headless::speech_ends_us > now ? headless::speech_ends_us : now;
    headless::speech_ends_us = from + int64_t(std::char_traits<char>::length(words)) * headless::speech_us_per_byte;
}

bool speaking() { return headless::now_us() < headless::speech_ends_us; }

void stop_speaking() {
    headless::speech_log.push_back({headless::now_us(), "", "", true});
    headless::speech_ends_us = 0;
}

void game_under_way(bool running) { headless::game_running = running; }

void letters_wanted(bool wanted) { headless::letters_wanted = wanted; }

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real host for the window tests: it shows a known
// picture, writes what the window should show to a PPM file, and reports on
// standard output every key and mouse count it receives, or with "commands"
// every command the game's get_command makes of them (its menus' way of
// waiting). It ends on Escape, or as the real program does when the window
// is closed or it is signalled.
//
//   host_probe <expected.ppm> [commands]
#include <cstdio>
#include <cstdlib>

#include <cstring>

#include "input/commands.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace {

// Colour bars, a one-pixel checkerboard (any blurring or uneven scaling
// shows in it), single pixels at the corners and a colour of its own.
void draw_picture() {
    pc::vga_reset();
    pc::dac[pc::palette_entry[5]][0] = 25;  // palette entry 5 made kharki
    pc::dac[pc::palette_entry[5]][1] = 35;
    pc::dac[pc::palette_entry[5]][2] = 10;
    for (int y = 0; y < pc::vga_shown_rows; ++y)
        for (int x = 0; x < pc::vga_columns; ++x) {
            int c = x / 40;
            if (y >= 200 && y < 280 && x >= 200 && x < 440) c = ((x + y) & 1) ? 15 : 0;
            pc::vga[y][x] = uint8_t(c);
        }
    pc::vga[0][0] = 15;
    pc::vga[479][639] = 9;
    pc::vga[0][639] = 12;
    pc::vga[479][0] = 14;
    for (int y = 480; y < pc::vga_rows; ++y)
        for (int x = 0; x < pc::vga_columns; ++x) pc::vga[y][x] = 15;  // never shown
    pc::vga_touched();
}

bool write_expected(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", pc::vga_columns, pc::vga_shown_rows);
    for (int y = 0; y < pc::vga_shown_rows; ++y)
        for (int x = 0; x < pc::vga_columns; ++x) {
            uint8_t rgb[3];
            pc::colour_rgb(pc::vga[y][x], rgb);
            std::fwrite(rgb, 1, 3, f);
        }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool commands = argc == 3 && std::strcmp(argv[2], "commands") == 0;
    if (argc != 2 && !commands) {
        std::fprintf(stderr, "usage: host_probe <expected.ppm> [commands]\n");
        return 2;
    }
    if (!host::open_display()) {
        std::fprintf(stderr, "no display\n");
        return 12;
    }
    draw_picture();
    if (!write_expected(argv[1])) return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    if (commands) {
        flush_commands();
        for (;;) {
            char c;
            command com = get_command(&c);
            if (com != None || c) std::printf("command %d character %d\n", int(com), int(c));
            std::fflush(stdout);
            if (com == Exit) {
                host::close_display();
                return 0;
            }
        }
    }
    for (;;) {
        while (pc::kbhit()) {
            int c = pc::getch();
            if (c == 0)
                std::printf("key 0 %d\n", pc::getch());
            else
                std::printf("key %d\n", c);
            if (c == 27) {
                host::close_display();
                return 0;
            }
        }
        pc::mouse_regs in, out;
        for (int b = 0; b < 2; ++b) {
            in.ax = 5;
            in.bx = uint16_t(b);
            pc::int33(in, out);
            if (out.bx) std::printf("press %d %d\n", b, out.bx);
        }
        in.ax = 11;
        pc::int33(in, out);
        if (out.cx || out.dx) std::printf("motion %d %d\n", int16_t(out.cx), int16_t(out.dx));
        std::fflush(stdout);
    }
}

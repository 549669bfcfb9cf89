// SPDX-License-Identifier: GPL-3.0-or-later
// Graphics mode, the game's palette and single pixels.
#include "graphics/screen.h"

#include <cstdio>
#include <cstdlib>

#include "base/exit_codes.h"
#include "base/identity.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace {

const char* const vga_line = "This program requires standard VGA graphics.\n";

void problem_line() {
    std::fprintf(stderr, "A graphics problem has occured. Sorry - unable to run the program %s\n",
                 program_name);
}

// Writes the error line and the key line, waits for a key, ends the program.
// Nothing between the failure and here waits or polls, so a signal from the
// failure on ends the program with the same code.
[[noreturn]] void fail(const char* heading, int code, int exit_code) {
    host::fatal_path_begun(exit_code);
    std::fprintf(stderr, "%s%s\n", heading, grapherrormsg(code));
    std::fputs("Press any key to exit. ", stderr);
    std::fflush(stderr);
    pc::getch();
    std::exit(exit_code);
}

}  // namespace

screen::screen() {
    int result = registerbgidriver(egavga_driver);
    if (result < 0) {
        std::fputs(vga_line, stderr);
        problem_line();
        fail("'Registerbgidriver' error number : ", result, exit_driver);
    }
    int driver = detect, mode = 0;
    initgraph(&driver, &mode, "");
    result = graphresult();
    if (result != gr_ok) {
        close_screen();
        std::fputs(vga_line, stderr);
        problem_line();
        fail("'Initgraph' Graphics error : ", result, exit_no_display);
    }
    result = registerbgifont(small_font_data);
    if (result < 0) {
        close_screen();
        problem_line();
        fail("'Registerbgifont' Graphics error : ", result, exit_small_font);
    }
    result = registerbgifont(triplex_font_data);
    if (result < 0) {
        close_screen();
        problem_line();
        fail("'Registerbgifont' Graphics error : ", result, exit_triplex_font);
    }
    cleardevice();
    set_palette();
}

screen::~screen() { close_screen(); }

void screen::set_palette() {
    palettetype p;
    getpalette(&p);
    for (int i = 0; i < 16; ++i)
        setrgbpalette(p.colors[i], game_palette[i][0], game_palette[i][1], game_palette[i][2]);
}

void close_screen() { closegraph(); }

// The old program wrote the pixel through the VGA's bit-mask register in
// write mode 2; in our VGA memory a pixel is one byte, so this is one store.
// x and n are the caller's to keep in range; any row of the 64 KB window may
// be written, and nothing outside it ever is.
void plot_pixel(int x, int y, int n) {
    if (x < 0 || x >= pc::vga_columns || y < 0 || y >= pc::vga_rows) return;
    pc::vga[y][x] = uint8_t(n & 15);
    pc::vga_touched();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The PC the game was written for, as far as the game sees it: VGA memory and
// its palette, the BIOS key buffer, the mouse driver's counters, the speaker,
// the 18.2 Hz tick clock, calendar time and the C library's random numbers.
//
// The state lives here once. A host (the SDL window or the headless test host,
// chosen at link time) feeds it with input and shows it; see host.h.
//
// The services keep their old names inside namespace pc, so that they never
// clash with the C library's clock(), time() and rand().
#pragma once

#include <cstdint>

namespace pc {

// ---- VGA -------------------------------------------------------------------
// 640 columns by 819 rows of colour numbers: the whole 64 KB window at A000h.
// Rows 0 to 479 are shown; rows below are written and never seen.
constexpr int vga_columns = 640;
constexpr int vga_rows = 819;
constexpr int vga_shown_rows = 480;

extern uint8_t vga[vga_rows][vga_columns];

// The 16 palette entries, each selecting one of 256 DAC registers, and the
// DAC registers themselves as 6-bit levels (0 to 63).
extern uint8_t palette_entry[16];
extern uint8_t dac[256][3];

// Puts memory and palette into the state of a freshly switched-on VGA
// (screen all colour 0, the EGA-compatible palette mapping, default DAC).
void vga_reset();

// Drawing code calls this after changing VGA memory or the DAC, so that a
// host knows the picture must be shown again.
void vga_touched();
bool vga_take_touched();  // returns and clears the flag (hosts only)

// A 6-bit DAC level widened to 8 bits: (c << 2) | (c >> 4).
inline uint8_t widen_level(uint8_t c) { return uint8_t((c << 2) | (c >> 4)); }

// The 8-bit RGB of colour number n (0 to 15) through palette and DAC.
void colour_rgb(int n, uint8_t rgb[3]);

// ---- Keyboard ----------------------------------------------------------------
// The BIOS buffer: at most 15 strokes, first in first out; more are dropped.
// A stroke is either an ordinary character code (1 to 255) or an extended key,
// which getch() returns as 0 followed by its scan code.
constexpr int key_buffer_size = 15;
void push_key(int code);           // an ordinary key, code 1 to 255
void push_extended_key(int scan);  // an extended key by scan code
void clear_keys();

bool kbhit();  // a key is waiting (polls the host)
int getch();   // next code, waiting for one; in text mode reads the terminal

// ---- Mouse driver (interrupt 33h) ---------------------------------------------
struct mouse_regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};
// What the interrupt vector of 33h points at: null without a driver, else the
// first byte of the handler's code (0xCF, a bare IRET, means no handler).
const uint8_t* mouse_vector();
// Calls the driver: functions 0 (reset), 5 (press counts), 11 (motion).
void int33(const mouse_regs& in, mouse_regs& out);

// Hosts feed the driver with these.
void set_mouse_installed(bool installed);
void mouse_press(int button);  // 0 left, 1 right
void mouse_motion(int dx_mickeys, int dy_mickeys);
void mouse_clear();

// ---- Pointing ------------------------------------------------------------------
// Where the player points on the shown 640 x 480 screen, from a host with a
// visible pointer or a touch screen (the web page): the pointer's place as
// it moves, and the place of a tap or a left click. The game's selectors
// take the hand to the line pointed at. The desktop's pointerless mouse never
// points.
void point_at(int x, int y);   // the pointer stands at (x, y)
void choose_at(int x, int y);  // a tap or a left click at (x, y)
struct pointing {
    bool moved = false;  // the pointer came to (x, y) since the last take
    bool chose = false;  // a tap or click at (chose_x, chose_y) since then
    int16_t x = 0, y = 0, chose_x = 0, chose_y = 0;
};
pointing take_pointing();  // what happened since the last take, then forgotten
void clear_pointing();

// ---- Speaker -------------------------------------------------------------------
void sound(unsigned frequency);  // below 19 Hz: ignored
void nosound();
unsigned speaker_tone();  // 0 when silent

// ---- Clock, calendar, random numbers ------------------------------------------
constexpr double ticks_per_second = 18.2;
constexpr int64_t tick_us = int64_t(1e6 / ticks_per_second);  // one tick, 54945 us to the microsecond below
uint32_t clock();  // ticks since start (polls the host)
uint32_t time();   // calendar time in whole seconds
int rand();        // 0 to 32767, evenly spread
void srand(unsigned seed);

}  // namespace pc

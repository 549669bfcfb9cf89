// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated PC's state and the services that behave the same on every host.
#include "platform/pc.h"

#include <cstring>

#include "platform/host.h"

namespace pc {

uint8_t vga[vga_rows][vga_columns];
uint8_t palette_entry[16];
uint8_t dac[256][3];

namespace {

bool touched = true;

// The VGA BIOS's default DAC for the registers the EGA palette selects; the
// rest start black. Entry i of the EGA palette selects register
// 0..5, 20, 7, 56..63.
const uint8_t ega_entry[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
const uint8_t ega_rgb[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// Key buffer: each stroke is (code, scan); code 0 means an extended key.
struct stroke {
    uint8_t code, scan;
};
stroke keys[key_buffer_size];
int key_head = 0, key_count = 0;
int pending_scan = -1;  // second read of an extended key

// Mouse driver counters.
bool installed = false;
const uint8_t handler_code[1] = {0xCB};  // anything but a bare IRET
long presses[2] = {0, 0};
long motion_x = 0, motion_y = 0;

unsigned tone = 0;
uint32_t seed = 1;

// Whether the last call into the PC was a read of the clock, what it read,
// and how many reads in a row have seen that tick with nothing else in
// between. The first read of a wait often falls in the tick in which the
// wait before it ended (the steps of a tune, the letters of a typed text):
// it must count that tick as its start, or each wait would last a tick too
// long. From the third read on it is a busy wait, which can see nothing new
// before the next tick begins.
bool spinning_on_clock = false;
uint32_t last_tick = 0;
int same_tick_reads = 0;

int16_t clamp16(long v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return int16_t(v);
}

}  // namespace

void vga_reset() {
    std::memset(vga, 0, sizeof vga);
    std::memcpy(palette_entry, ega_entry, sizeof palette_entry);
    std::memset(dac, 0, sizeof dac);
    for (int i = 0; i < 16; ++i) std::memcpy(dac[ega_entry[i]], ega_rgb[i], 3);
    touched = true;
}

void vga_touched() { touched = true; }

bool vga_take_touched() {
    bool t = touched;
    touched = false;
    return t;
}

void colour_rgb(int n, uint8_t rgb[3]) {
    const uint8_t* level = dac[palette_entry[n & 15]];
    for (int c = 0; c < 3; ++c) rgb[c] = widen_level(level[c] & 63);
}

void push_key(int code) {
    if (key_count == key_buffer_size || code <= 0 || code > 255) return;
    keys[(key_head + key_count++) % key_buffer_size] = {uint8_t(code), 0};
}

void push_extended_key(int scan) {
    if (key_count == key_buffer_size) return;
    keys[(key_head + key_count++) % key_buffer_size] = {0, uint8_t(scan)};
}

void clear_keys() {
    key_head = key_count = 0;
    pending_scan = -1;
}

bool kbhit() {
    spinning_on_clock = false;
    host::poll();
    return pending_scan >= 0 || key_count > 0;
}

int getch() {
    spinning_on_clock = false;
    if (!host::display_open()) return host::text_mode_getch();
    while (pending_scan < 0 && key_count == 0) host::poll();
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    stroke k = keys[key_head];
    key_head = (key_head + 1) % key_buffer_size;
    --key_count;
    if (k.code == 0) pending_scan = k.scan;
    return k.code;
}

const uint8_t* mouse_vector() { return installed ? handler_code : nullptr; }

void int33(const mouse_regs& in, mouse_regs& out) {
    spinning_on_clock = false;
    host::poll();
    out = in;
    if (!installed) return;
    switch (in.ax) {
        case 0:
            out.ax = 0xFFFF;
            out.bx = 2;
            presses[0] = presses[1] = 0;
            motion_x = motion_y = 0;
            break;
        case 5: {
            int b = in.bx == 1 ? 1 : 0;
            out.bx = uint16_t(presses[b] > 65535 ? 65535 : presses[b]);
            presses[b] = 0;
            break;
        }
        case 11:
            out.cx = uint16_t(clamp16(motion_x));
            out.dx = uint16_t(clamp16(motion_y));
            motion_x = motion_y = 0;
            break;
        default:
            break;
    }
}

void set_mouse_installed(bool on) {
    installed = on;
    mouse_clear();
}

void mouse_press(int button) {
    if (installed && (button == 0 || button == 1)) ++presses[button];
}

void mouse_motion(int dx, int dy) {
    if (!installed) return;
    motion_x += dx;
    motion_y += dy;
}

void mouse_clear() {
    presses[0] = presses[1] = 0;
    motion_x = motion_y = 0;
}

namespace {
pointing pointed;

int16_t on_screen(int v, int limit) { return int16_t(v < 0 ? 0 : v >= limit ? limit - 1 : v); }
}  // namespace

void point_at(int x, int y) {
    pointed.moved = true;
    pointed.x = on_screen(x, vga_columns);
    pointed.y = on_screen(y, vga_shown_rows);
}

void choose_at(int x, int y) {
    pointed.chose = true;
    pointed.chose_x = on_screen(x, vga_columns);
    pointed.chose_y = on_screen(y, vga_shown_rows);
}

pointing take_pointing() {
    pointing p = pointed;
    pointed.moved = pointed.chose = false;
    return p;
}

void clear_pointing() { pointed.moved = pointed.chose = false; }

void sound(unsigned frequency) {
    if (frequency < 19) return;
    frequency &= 0xFFFF;
    if (frequency == tone) return;
    tone = frequency;
    host::speaker(tone);
}

void nosound() {
    if (tone == 0) return;
    tone = 0;
    host::speaker(0);
}

unsigned speaker_tone() { return tone; }

namespace {

uint32_t tick_at(int64_t us) { return uint32_t(double(us) * ticks_per_second / 1e6); }

// The first microsecond of tick n.
int64_t tick_start(uint32_t n) {
    int64_t t = int64_t(double(n) * 1e6 / ticks_per_second);
    while (tick_at(t) < n) ++t;
    return t;
}

}  // namespace

uint32_t clock() {
    host::poll();
    uint32_t now = tick_at(host::now_us());
    if (!spinning_on_clock || now != last_tick) same_tick_reads = 0;
    if (++same_tick_reads >= 3) {
        host::idle_until(tick_start(now + 1));
        now = tick_at(host::now_us());
        if (now != last_tick) same_tick_reads = 1;  // else woken early: still waiting
    }
    spinning_on_clock = true;
    last_tick = now;
    return now;
}

uint32_t time() { return host::calendar_seconds(); }

// A 32-bit linear congruential generator; its bits 16 to 30 are spread evenly
// over 0 to 32767.
int rand() {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) & 0x7FFF);
}

void srand(unsigned s) { seed = s; }

}  // namespace pc

// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads through the browser's Gamepad API, as keys of the old keyboard by
// the rules every host shares (platform/gamepad_rules.h). The browser has no
// events for buttons and sticks, only their state: the host looks at the
// pads from its poll and its waits, at most every few milliseconds, and the
// changes become keys. A pad plugged in or pulled out is simply there or not
// at the next look.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gamepad_rules.h"
#include "platform/host.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_parts.h"

namespace {

using gamepad::pad_button;

// Often enough that the shortest press is seen (the browser itself reads
// the pads about as often as it draws), seldom enough to cost nothing.
constexpr int64_t look_every_us = 8000;

gamepad::polled_pads pads;
int64_t next_look_us = 0;

// The buttons of the browser's "standard" layout that mean something.
struct standard_button {
    int index;
    pad_button button;
};
constexpr standard_button standard_buttons[] = {
    {0, pad_button::a},          {1, pad_button::b},           {8, pad_button::back},
    {9, pad_button::start},      {12, pad_button::dpad_up},    {13, pad_button::dpad_down},
    {14, pad_button::dpad_left}, {15, pad_button::dpad_right}, {3, pad_button::y},
};

int stick_value(double v) {
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

}  // namespace

namespace web_host {

void gamepad_poll(int64_t now_us) {
    if (now_us >= next_look_us) {
        next_look_us = now_us + look_every_us;
        page_look_at_pads();  // the page calls web_pad for every pad it knows
    }
    gamepad::polled_repeat(pads, now_us);
}

int64_t gamepad_next_us() {
    if (!gamepad::polled_any_present(pads)) return INT64_MAX;
    return std::min(next_look_us, gamepad::repeat_next_us(pads.repeat));
}

}  // namespace web_host

extern "C" {

// One pad as the page saw it: present or not, bit n of buttons for button n
// of the standard layout held, its left stick from -1 to 1 (up and left
// negative).
EMSCRIPTEN_KEEPALIVE void web_pad(int index, int present, int buttons, double x, double y) {
    unsigned held = 0;
    for (const standard_button& b : standard_buttons)
        if (buttons & (1 << b.index)) held |= gamepad::button_bit(b.button);
    gamepad::polled_look(pads, index, present != 0, held, stick_value(x), stick_value(y), host::now_us());
}

}  // extern "C"

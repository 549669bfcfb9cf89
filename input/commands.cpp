// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and mouse gestures into commands.
#include "input/commands.h"

#include "input/selector.h"
#include "platform/pc.h"
#include "sound/timing.h"

int16_t mouse_present = 0;
int16_t was_moving = 0;
int16_t last_other_key = 0;

namespace {

// Mouse driver functions and how far the mouse must move within the sampling
// window to count as a gesture (more than this many mickeys).
constexpr uint16_t reset_driver = 0, button_presses = 5, motion_counters = 11;
constexpr int16_t motion_threshold = 4;
constexpr long pause_after_move_ms = 170;
constexpr long sampling_window_ms = 25;

pc::mouse_regs call_mouse(uint16_t function, uint16_t bx = 0) {
    pc::mouse_regs in, out;
    in.ax = function;
    in.bx = bx;
    pc::int33(in, out);
    return out;
}

}  // namespace

command get_command(char* character) {
    if (character) *character = 0;
    last_other_key = 0;

    // A key that means a command ends the poll at once: no mouse, no waiting.
    if (pc::kbhit()) {
        int code = pc::getch();
        if (code == 0) {
            int scan = pc::getch();
            if (scan == 80) return Up;  // the down arrow moves the hand down
            if (scan == 75) return Left;
            if (scan == 77) return Right;
            if (scan == 72) return Down;
            last_other_key = extended_key(scan);
        } else {
            if (code == 27) return Exit;
            if (code == 13) return Enter;
            if (code >= 32 && code <= 126) {
                if (character) *character = char(code);
            } else {
                last_other_key = int16_t(code);
            }
        }
    }

    // Pointing (the page's pointer and taps) takes the hand of the shown
    // selector to the line pointed at; a tap or a click chooses the line it
    // lands on, or where no line is, whatever the hand is on, as a click does.
    const pc::pointing p = pc::take_pointing();
    selector* const s = selector::shown;
    if (p.chose) {
        if (s != nullptr) s->point_near(p.chose_x, p.chose_y);
        return Enter;
    }
    if (p.moved && s != nullptr) s->point_near(p.x, p.y);

    if (mouse_present == 0) return None;

    // Each later test overrides the earlier ones: right beats left, motion
    // beats both buttons, across beats up and down.
    command result = None;
    if (call_mouse(button_presses, 0).bx > 0) result = Enter;
    if (call_mouse(button_presses, 1).bx > 0) result = Exit;
    if (was_moving == 1) {
        // Let a gesture finish before the next one is sampled.
        vx_delay(pause_after_move_ms);
        was_moving = 0;
    }
    call_mouse(motion_counters);  // forget the motion gathered before now
    vx_delay(sampling_window_ms);
    pc::mouse_regs motion = call_mouse(motion_counters);
    int16_t across = int16_t(motion.cx), down = int16_t(motion.dx);
    if (down < -motion_threshold) {
        was_moving = 1;
        result = Down;
    } else if (down > motion_threshold) {
        was_moving = 1;
        result = Up;
    }
    if (across < -motion_threshold) {
        was_moving = 1;
        result = Left;
    } else if (across > motion_threshold) {
        was_moving = 1;
        result = Right;
    }
    return result;
}

void flush_commands() {
    while (pc::kbhit()) pc::getch();
    pc::clear_pointing();
    mouse_present = 0;
    // No vector, or one that points at a bare IRET, means no driver at all.
    const uint8_t* handler = pc::mouse_vector();
    if (handler == nullptr || *handler == 0xCF) return;
    if (call_mouse(reset_driver).ax == 0xFFFF) mouse_present = 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads through SDL's game controller API, as keys of the old keyboard
// (the rules are in gamepad_map.h): every controller SDL knows is opened
// when it is plugged in, before or while the game runs, and closed when it
// is pulled out.
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/gamepad_map.h"
#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

namespace {

using sdl_pad::pad_direction;

struct pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    int stick_x = 0, stick_y = 0;
    pad_direction stick = pad_direction::none;
};

// More than enough for one sofa; a ninth controller is not opened.
constexpr int max_pads = 8;
pad pads[max_pads];
sdl_pad::pad_repeat repeat;
bool started = false;

// Each controller's D-pad and stick are sources of their own.
int dpad_source(SDL_JoystickID id) { return int(id) * 2; }
int stick_source(SDL_JoystickID id) { return int(id) * 2 + 1; }

pad* find(SDL_JoystickID id) {
    for (pad& p : pads)
        if (p.controller && p.id == id) return &p;
    return nullptr;
}

void push_direction(pad_direction d) { pc::push_extended_key(sdl_pad::direction_scan(d)); }

void press(pad_direction d, int source) {
    push_direction(d);
    sdl_pad::repeat_press(repeat, d, source, host::now_us());
}

void plugged_in(int device_index) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || find(id)) return;  // already open (SDL announces some twice)
    for (pad& p : pads) {
        if (p.controller) continue;
        p = pad();
        p.controller = SDL_GameControllerOpen(device_index);
        if (!p.controller) return;
        p.id = id;
        return;
    }
}

void pulled_out(SDL_JoystickID id) {
    pad* p = find(id);
    if (!p) return;
    sdl_pad::repeat_release_source(repeat, dpad_source(id));
    sdl_pad::repeat_release_source(repeat, stick_source(id));
    SDL_GameControllerClose(p->controller);
    *p = pad();
}

void button(const SDL_ControllerButtonEvent& b, bool down) {
    if (!find(b.which)) return;
    const SDL_GameControllerButton which = SDL_GameControllerButton(b.button);
    const pad_direction d = sdl_pad::button_direction(which);
    if (d != pad_direction::none) {
        if (down)
            press(d, dpad_source(b.which));
        else
            sdl_pad::repeat_release(repeat, d, dpad_source(b.which));
        return;
    }
    if (down) gamepad::push_button(sdl_pad::pad_button_of(which));  // once per press: no repeat
}

void axis(const SDL_ControllerAxisEvent& a) {
    pad* p = find(a.which);
    if (!p) return;
    if (a.axis == SDL_CONTROLLER_AXIS_LEFTX)
        p->stick_x = a.value;
    else if (a.axis == SDL_CONTROLLER_AXIS_LEFTY)
        p->stick_y = a.value;
    else
        return;
    const pad_direction now = sdl_pad::stick_direction(p->stick_x, p->stick_y, p->stick);
    if (now == p->stick) return;
    if (p->stick != pad_direction::none) sdl_pad::repeat_release(repeat, p->stick, stick_source(p->id));
    p->stick = now;
    if (now != pad_direction::none) press(now, stick_source(p->id));
}

}  // namespace

void gamepad_start() {
    if (started) return;
    // Without the subsystem (a system without joystick support) the game
    // simply has no gamepads. The controllers already plugged in are
    // announced as events, like those plugged in later.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    repeat = sdl_pad::pad_repeat();
}

void gamepad_stop() {
    if (!started) return;
    for (pad& p : pads) {
        if (p.controller) SDL_GameControllerClose(p.controller);
        p = pad();
    }
    repeat = sdl_pad::pad_repeat();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

void gamepad_event(const SDL_Event& e) {
    if (!started) return;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: plugged_in(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: pulled_out(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: button(e.cbutton, true); break;
        case SDL_CONTROLLERBUTTONUP: button(e.cbutton, false); break;
        case SDL_CONTROLLERAXISMOTION: axis(e.caxis); break;
        default: break;
    }
}

void gamepad_repeat(int64_t now_us) {
    const pad_direction d = sdl_pad::repeat_due(repeat, now_us);
    if (d != pad_direction::none) push_direction(d);
}

int64_t gamepad_next_repeat_us() { return sdl_pad::repeat_next_us(repeat); }

bool gamepad_plugged_in() { return started && SDL_NumJoysticks() > 0; }

}  // namespace sdl_host

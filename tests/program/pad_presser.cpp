// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad preloaded into a program on the real host, for the window's
// gamepad test: as soon as the program starts SDL's game controllers, SDL's
// virtual joystick is plugged in, and it presses A for 40 ms two seconds
// later, the D-pad's down for 30 ms at three seconds and B for 30 ms at
// four, as short as a quick thumb.
#include <SDL.h>
#include <dlfcn.h>

namespace {

SDL_Joystick* pad = nullptr;
Uint32 plugged_in_ms = 0;

void update(void*) {
    if (!pad) return;
    const Uint32 t = SDL_GetTicks() - plugged_in_ms;
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, t >= 2000 && t < 2040);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, t >= 3000 && t < 3030);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, t >= 4000 && t < 4030);
}

}  // namespace

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    static auto real = reinterpret_cast<int (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    const int r = real(flags);
    if (r == 0 && (flags & SDL_INIT_GAMECONTROLLER) && !pad) {
        SDL_VirtualJoystickDesc d = {};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        d.Update = update;
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&d));
        plugged_in_ms = SDL_GetTicks();
    }
    return r;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad preloaded into a program on the real host: as soon as the
// program starts SDL's game controllers, SDL's virtual joystick is plugged
// in, a pad with every button and axis. For the window's gamepad test
// (libpad_presser.so) it presses A for 40 ms two seconds later, the D-pad's
// down for 30 ms at three seconds and B for 30 ms at four, as short as a
// quick thumb. Built with PAD_AT_REST for the benchmarks
// (bench/libvirtual_pad.so), it is left at rest, and the unchanged game sees
// a player's pad and idles as it does with one:
//   LD_PRELOAD=build/bench/libvirtual_pad.so build/game/tarnwick
#include <SDL.h>
#include <dlfcn.h>

namespace {

#ifdef PAD_AT_REST
constexpr bool presses = false;
#else
constexpr bool presses = true;
#endif

bool plugged_in = false;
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
    if (r == 0 && (flags & SDL_INIT_GAMECONTROLLER) && !plugged_in) {
        SDL_VirtualJoystickDesc d = {};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = presses ? "test pad" : "benchmark pad";
        plugged_in = true;
        if (presses) {
            d.Update = update;
            pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&d));
            plugged_in_ms = SDL_GetTicks();
        } else {
            SDL_JoystickAttachVirtualEx(&d);
        }
    }
    return r;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad for the benchmarks, preloaded into the unchanged game binary: as
// soon as the game starts SDL's game controllers, SDL's virtual joystick is
// plugged in, a pad with every button and axis, left at rest. The game sees
// it as a player's pad and idles as it does with one.
//   LD_PRELOAD=build/bench/libvirtual_pad.so build/game/tarnwick
#include <SDL.h>
#include <dlfcn.h>

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    static auto real = reinterpret_cast<int (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    const int r = real(flags);
    if (r == 0 && (flags & SDL_INIT_GAMECONTROLLER)) {
        SDL_VirtualJoystickDesc d = {};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "benchmark pad";
        SDL_JoystickAttachVirtualEx(&d);
    }
    return r;
}

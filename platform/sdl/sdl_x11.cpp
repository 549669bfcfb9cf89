// SPDX-License-Identifier: GPL-3.0-or-later
// What the host asks of the X server itself, on the connection SDL's window
// info gives: whether a window manager runs that makes windows full screen,
// where the pointer is on the whole display, and putting it somewhere else.
// Where SDL draws through anything but X, none of this is there and the host
// does without it.
//
// No X error ends the game. Xlib's own handler ends the program at the first
// error, and an answer can name a window that is gone by the time it is
// asked about (a window manager that ended, or ends between two questions);
// the host's handler notes the error and the game plays on.
#include <SDL_syswm.h>
#include <sys/socket.h>
#include <poll.h>

#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

Display* display = nullptr;  // null: SDL does not draw through X
Window x_window = 0;
unsigned long errors = 0;

int note_error(Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

// The window a property of the X window w names, or 0.
Window window_property(Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, w, property, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && items == 1)
        named = Window(reinterpret_cast<unsigned long*>(data)[0]);
    if (data) XFree(data);
    return named;
}

}  // namespace

// SDL sets its own handler when its video starts, which hands every error on
// to Xlib's; this one takes its place from then on.
void x11_video_started() { XSetErrorHandler(note_error); }

void x11_start(SDL_Window* window) {
    display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    x_window = info.info.x11.window;
}

void x11_stop() { display = nullptr; }

bool x11_cut_connection() {
    if (!display) return false;
    shutdown(ConnectionNumber(display), SHUT_RDWR);
    display = nullptr;
    return true;
}

bool x11_running() { return display != nullptr; }

// A running manager names a window of its own on the root window, and the
// same window on itself. A name left by one that ended names a window that
// is gone or is another's: no manager then, as on a bare server.
bool x11_manager_makes_full_screen() {
    if (!display) return true;  // not X: SDL's full screen is the system's
    const unsigned long errors_before = errors;
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window own = window_property(root, check);
    if (own == 0 || window_property(own, check) != own || errors != errors_before) return false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &items, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32)
        for (unsigned long i = 0; i < items && !found; ++i)
            found = Atom(reinterpret_cast<unsigned long*>(data)[i]) == full;
    if (data) XFree(data);
    return found && errors == errors_before;
}

bool x11_pointer(int* window_x, int* window_y, int* root_x, int* root_y) {
    if (!display) return false;
    Window root, child;
    unsigned int buttons;
    return XQueryPointer(display, x_window, &root, &child, root_x, root_y, window_x, window_y, &buttons) == True;
}

bool x11_warp(int root_x, int root_y, int* after_x, int* after_y) {
    if (!display) return false;
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, root_x, root_y);
    // Where the pointer is now (the answer comes after the warp's), which a
    // server that refuses warps leaves where it was.
    int wx, wy;
    return x11_pointer(&wx, &wy, after_x, after_y);
}

bool x11_wait(int ms) {
    if (!display) {
        SDL_Delay(Uint32(ms));
        return false;
    }
    XFlush(display);
    // Events the X library has read already (with the answer to a question)
    // are no longer on the connection.
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd p = {ConnectionNumber(display), POLLIN, 0};
    return ::poll(&p, 1, ms) != 0;
}

#else

bool x11_wait(int ms) {
    SDL_Delay(Uint32(ms));
    return false;
}
void x11_video_started() {}
void x11_start(SDL_Window*) {}
void x11_stop() {}
bool x11_running() { return false; }
bool x11_cut_connection() { return false; }
bool x11_manager_makes_full_screen() { return true; }
bool x11_pointer(int*, int*, int*, int*) { return false; }
bool x11_warp(int, int, int*, int*) { return false; }

#endif

}  // namespace sdl_host

#include "engine/render/NativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Kept apart from the rest of the window code: Xlib's headers define macros
// (None, Bool, Status, ...) that clash with ordinary names.
#if defined(BRINDLECOVE_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define BRINDLECOVE_ASK_X11 1
#endif

namespace engine {

WindowPoints NativeWindowSize(SDL_Window* window) {
#ifdef BRINDLECOVE_ASK_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 && a.height > 0)
            return {a.width, a.height};
    }
#endif
    WindowPoints p;
    SDL_GetWindowSize(window, &p.width, &p.height);
    return p;
}

bool HasWindowManager(SDL_Window* window) {
#ifdef BRINDLECOVE_ASK_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A running window manager names its check window on the root window.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine

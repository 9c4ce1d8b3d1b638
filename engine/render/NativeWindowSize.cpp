#include "engine/render/NativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Kept apart from the rest of the window code: Xlib's headers define macros
// (None, Bool, Status, ...) that clash with ordinary names.
#if defined(BRINDLECOVE_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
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

}  // namespace engine

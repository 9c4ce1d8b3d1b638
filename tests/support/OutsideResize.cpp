#include "tests/support/OutsideResize.h"

#include <SDL.h>
#include <SDL_syswm.h>

// Apart from the tests themselves: Xlib's headers define macros (None, Bool,
// Status, ...) that clash with ordinary names.
#if defined(BRINDLECOVE_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define BRINDLECOVE_ASK_X11 1
#endif

bool ResizeFromOutside(SDL_Window* window, int width, int height) {
#ifdef BRINDLECOVE_ASK_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XResizeWindow(info.info.x11.display, info.info.x11.window, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
        XSync(info.info.x11.display, 0);
        return true;
    }
#endif
    (void)window;
    (void)width;
    (void)height;
    return false;
}

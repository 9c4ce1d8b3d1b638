#pragma once
// The size the windowing system really gave a window, asked of the windowing
// system itself. SDL's own record can be wrong: under X11, a window manager
// that does not grant a requested size (or a full screen, or no window
// manager at all) sends no event, and SDL keeps the size it asked for.
struct SDL_Window;

namespace engine {

struct WindowPoints {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const WindowPoints&) const = default;
};

// The window's size in points; SDL's record where the windowing system
// cannot be asked (Wayland, where SDL's record follows the compositor).
WindowPoints NativeWindowSize(SDL_Window* window);

// False when the window runs on an X display with no window manager (a bare
// virtual display): nothing there answers a full-screen request, and SDL
// waits for the answer each time. True wherever it cannot be asked.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine

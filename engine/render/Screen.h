#pragma once
// The display and the window as the game controls them: size, resolutions and
// the window mode. With a window open these act on it; headless they are
// remembered (and reported back), so settings screens and tests behave the
// same everywhere. (The custom pointer cursor is engine::Cursor, drawn by the
// UI; the window hides the system cursor while it shows.)
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, Windowed };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    constexpr bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    // The drawable size in pixels (the renderer's output).
    static int Width();
    static int Height();
    // The display's current mode.
    static Resolution CurrentResolution();
    static TextureSize DisplaySize();
    // Modes the display offers, largest first, without duplicates.
    static std::vector<Resolution> Resolutions();
    static void SetResolution(int width, int height, FullScreenMode mode);
    static FullScreenMode GetFullScreenMode();
    static void SetFullScreenMode(FullScreenMode mode);

    // The rendering resolution of the world, worked out against `native` (the
    // display size it was chosen for). The window keeps its size: the world is
    // drawn at the same fraction of the window's drawable size and stretched
    // over it, while the UI stays at full size. A resolution at or above the
    // native size (or none) renders at full size.
    static void SetRenderResolution(int width, int height, TextureSize native);
    static TextureSize RenderResolution();
    // The world's render size on an output of `output` pixels: each axis scaled
    // by resolution / native, rounded half to even, at least 1, at most `output`.
    static TextureSize WorldRenderSize(TextureSize output);

    // Implemented by the window backend.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual Resolution CurrentResolution() const = 0;
        virtual std::vector<Resolution> Resolutions() const = 0;
        virtual void SetResolution(int width, int height, FullScreenMode mode) = 0;
        virtual FullScreenMode GetFullScreenMode() const = 0;
    };
    // For the process, like the window behind it; nullptr: headless again.
    static void SetBackend(Backend* backend);
};

// What one engine's headless screen remembers.
struct ScreenState {
    Resolution display{1920, 1080, 60};
    Resolution window{1920, 1080, 60};
    FullScreenMode mode = FullScreenMode::FullScreenWindow;
    TextureSize renderResolution{};  // {0,0}: full size
    TextureSize renderNative{};
};

}  // namespace engine

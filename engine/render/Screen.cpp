/*
 * Reports and changes display settings through the installed Backend, or through the engine's
 * ScreenState when there is none. SetResolution writes both, so the last requested size and mode
 * are still known after SetBackend(nullptr). The world's render resolution lives only in
 * ScreenState, and WorldRenderSize turns it into a size for a given output.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/HostServices.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
ScreenState& Headless() { return HostServices::Instance().screen; }

// Returns a reference so that SetBackend can assign through it. The pointer is not owned: a
// backend must stay alive until it is replaced.
Screen::Backend*& Active() {
    static Screen::Backend* backend = nullptr;  // per process, like the window
    return backend;
}
}  // namespace

int Screen::Width() { return Renderer::Instance().OutputSize().width; }
int Screen::Height() { return Renderer::Instance().OutputSize().height; }

Resolution Screen::CurrentResolution() { return Active() ? Active()->CurrentResolution() : Headless().display; }

TextureSize Screen::DisplaySize() {
    Resolution r = CurrentResolution();
    return {r.width, r.height};
}

std::vector<Resolution> Screen::Resolutions() {
    if (Active()) return Active()->Resolutions();
    return {{1920, 1080, 60}, {1600, 900, 60}, {1366, 768, 60}, {1280, 720, 60}};
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    Headless().window = {width, height, 60};
    Headless().mode = mode;
    if (Active()) Active()->SetResolution(width, height, mode);
}

FullScreenMode Screen::GetFullScreenMode() { return Active() ? Active()->GetFullScreenMode() : Headless().mode; }

void Screen::SetFullScreenMode(FullScreenMode mode) {
    // Keeps the size last given to SetResolution, or 1920x1080 before the first call.
    Resolution w = Headless().window;
    SetResolution(w.width, w.height, mode);
}

void Screen::SetRenderResolution(int width, int height, TextureSize native) {
    // Zero or less is stored as 1, not as "full size"; pass at least the native size to get full
    // size back.
    Headless().renderResolution = {std::max(1, width), std::max(1, height)};
    Headless().renderNative = native;
}

TextureSize Screen::RenderResolution() { return Headless().renderResolution; }

TextureSize Screen::WorldRenderSize(TextureSize output) {
    const ScreenState& s = Headless();
    auto axis = [](int out, int resolution, int native) {
        // Each axis is decided alone, and the initial zeros leave the output unscaled.
        if (resolution <= 0 || native <= 0 || resolution >= native) return out;
        // An output of 5 at 1 / 2 gives 2.5, rounded to 2; an output of 1 at 1 / 4 rounds to 0 and
        // is clamped to 1.
        double v = std::nearbyint(static_cast<double>(out) * resolution / native);
        return std::clamp(static_cast<int>(v), 1, std::max(1, out));
    };
    return {axis(output.width, s.renderResolution.width, s.renderNative.width),
            axis(output.height, s.renderResolution.height, s.renderNative.height)};
}

void Screen::SetBackend(Backend* backend) { Active() = backend; }

}  // namespace engine

#pragma once
// The SDL2 window backend: the window, its SDL renderer (accelerated when the
// driver offers one, software otherwise), input events into the engine,
// focus and quit into the application, window modes and resolutions for
// Screen, the system cursor hidden while the UI draws a custom one, and frame
// pacing by vertical sync and Display's frame-rate target.
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class InputState;
class Application;

struct WindowOptions {
    std::string title = "Brindlecove";
    int width = 1600;
    int height = 900;
    FullScreenMode mode = FullScreenMode::Windowed;
};

class GameWindow final : public Screen::Backend {
public:
    // Null, with the reason logged as a warning, when no window can be made
    // (no display, no video driver).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options);
    ~GameWindow() override;

    SdlRenderer& GetRenderer() { return *renderer_; }

    // Feeds this frame's SDL events to `input` and `app`. Call after
    // InputState::BeginFrame, i.e. inside the frame before the game reads input.
    void PumpEvents(InputState& input, Application& app);
    // Sleeps so frames keep to Display::TargetFrameRate when set (vertical
    // sync paces on its own). `frameStart` is SDL_GetPerformanceCounter's
    // reading at the start of the frame.
    void Pace(std::uint64_t frameStart);
    // The high-resolution counter Pace measures with.
    static std::uint64_t Counter();

    // Screen::Backend
    Resolution CurrentResolution() const override;
    std::vector<Resolution> Resolutions() const override;
    void SetResolution(int width, int height, FullScreenMode mode) override;
    FullScreenMode GetFullScreenMode() const override { return mode_; }

private:
    GameWindow() = default;
    void ApplyVSync();
    Vec2 ToPixels(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool systemCursorShown_ = true;
    FullScreenMode mode_ = FullScreenMode::Windowed;
    bool vsync_ = true;
    Subscription displayChanged_;
};

}  // namespace engine

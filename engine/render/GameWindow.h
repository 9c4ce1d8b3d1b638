#pragma once
// The SDL2 window backend: the window, its SDL renderer (accelerated when the
// driver offers one, software otherwise), input events into the engine,
// focus and quit into the application, window modes and resolutions for
// Screen, the system cursor hidden while the UI draws a custom one, and frame
// pacing by vertical sync and Display's frame-rate target.
//
// The game draws to, and maps the pointer from, the renderer's output size,
// which follows SDL's record of the window. When the window manager does not
// grant a size or a full screen (or there is none to ask), SDL's record keeps
// the size asked for; so after every change, and every few seconds besides,
// the window compares SDL's record with the size the windowing system reports
// and, once that has settled, brings SDL in line (leaving a full screen that
// was never granted for a window of the size it really has).
//
// Where the SDL renderer draws in software (SDL's own, or OpenGL on a software
// rasteriser), the game draws with the offscreen backend's faster rasteriser
// instead and the window only shows the finished image.
//
// Pacing: with a frame-rate target the loop sleeps to it. With vertical sync
// and no target, presenting waits for the display; a display that does not
// (a virtual one, software drawing) is noticed within half a second and then
// paced to its refresh rate by sleeping, so a still screen never spins.
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

    Renderer& GetRenderer() { return own_ ? static_cast<Renderer&>(*own_) : *renderer_; }
    SDL_Window* Native() const { return window_; }

    // Feeds this frame's SDL events to `input` and `app`. Call after
    // InputState::BeginFrame, i.e. inside the frame before the game reads input.
    void PumpEvents(InputState& input, Application& app);
    // Sleeps so frames keep to Display::TargetFrameRate when set, or to the
    // refresh rate when vertical sync is wanted but the display does not wait.
    // `frameStart` is Counter's reading at the start of the frame.
    void Pace(std::uint64_t frameStart);
    // The high-resolution counter Pace measures with.
    static std::uint64_t Counter();
    // Applies the current engine's vertical sync now and on every change. The
    // window opens before the engine, so the app calls this once it exists.
    void FollowDisplay();
    // Hands a web address to the system browser (SDL starts it directly, with
    // no shell in between); false, with the reason logged, when it could not.
    // Application::OpenURL checks the address before it gets here.
    bool OpenURL(const std::string& url);

    // Screen::Backend
    Resolution CurrentResolution() const override;
    std::vector<Resolution> Resolutions() const override;
    void SetResolution(int width, int height, FullScreenMode mode) override;
    FullScreenMode GetFullScreenMode() const override { return mode_; }

    // Whether frames are being paced by sleeping (no target and a display
    // that does not wait for vertical sync counts as one).
    bool PacesBySleeping() const;

private:
    GameWindow() = default;
    void ApplyVSync();
    Vec2 ToPixels(int x, int y) const;
    // Compares SDL's record of the window with the real size (see the top).
    void KeepSizeInStep();
    void WatchSize();
    double RefreshPeriod() const;
    void NoteFrameStart(std::uint64_t frameStart);
    void ShowImage(const std::uint32_t* rgba, TextureSize size);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    // The game's own rasteriser when SDL's draws in software, and the
    // streaming texture its image goes through.
    std::unique_ptr<SoftwareRenderer> own_;
    SDL_Texture* image_ = nullptr;
    TextureSize imageSize_{};
    bool systemCursorShown_ = true;
    FullScreenMode mode_ = FullScreenMode::Windowed;
    bool vsync_ = true;
    Subscription displayChanged_;

    // Size watch, in SDL_GetTicks64 milliseconds.
    std::uint64_t watchFrom_ = 0;   // a change was asked for or reported then
    std::uint64_t nextCheck_ = 0;   // the routine check after that
    std::uint64_t stableSince_ = 0;
    int realWidth_ = 0, realHeight_ = 0;

    // Pacing.
    bool vsyncGranted_ = false;      // the renderer took the vertical sync flag
    bool vsyncWaits_ = false;        // and presenting has been seen to wait
    int vsyncSamples_ = 0;
    double vsyncSampleTime_ = 0.0;   // seconds over vsyncSamples_ frames
    std::uint64_t lastFrameStart_ = 0;
    double deadline_ = 0.0;          // seconds on the performance counter
};

}  // namespace engine

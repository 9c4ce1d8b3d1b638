#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/app/Display.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/render/NativeWindowSize.h"
#include "engine/ui/Cursor.h"

namespace engine {

namespace {
Key FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0) return Key::Digit0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// The size watch, in milliseconds: how long after a change the window keeps
// looking, how long a window manager may take before its answer counts, how
// long the real size must hold still, and the routine check's interval.
constexpr std::uint64_t kWatchMs = 2000;
constexpr std::uint64_t kGraceMs = 250;
constexpr std::uint64_t kStableMs = 100;
constexpr std::uint64_t kRoutineCheckMs = 2000;

// Frames timed before deciding whether presenting waits for vertical sync.
constexpr int kVSyncSamples = 30;

double Seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether `renderer` draws on the processor: SDL's software renderer, or
// OpenGL on a software rasteriser (a machine or virtual display without a GPU).
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Whether the machine has a graphics device OpenGL could draw with. Without
// one (a server or a virtual display) OpenGL would run on a software
// rasteriser, so the window skips it: making its context and copying each
// frame through it cost more than the game's own rasteriser and a plain
// window surface.
bool HasGraphicsDevice() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// SDL's software renderer, its window surface kept off OpenGL too.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool VSyncFlag(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::uint32_t WindowFlags(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen: return SDL_WINDOW_FULLSCREEN;
        case FullScreenMode::FullScreenWindow: return SDL_WINDOW_FULLSCREEN_DESKTOP;
        case FullScreenMode::Windowed: return 0;
    }
    return 0;
}
}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("[Window] no video driver: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->mode_ = options.mode;
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | WindowFlags(options.mode);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        Log::Warning(std::string("[Window] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->vsync_ = Display::VSync();
    if (!HasGraphicsDevice()) {
        w->sdlRenderer_ = CreateSoftwareRenderer(w->window_);
    } else {
        std::uint32_t rflags =
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (w->vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
        if (!w->sdlRenderer_) {
            Log::Warning(std::string("[Window] no accelerated renderer (") + SDL_GetError() + "); drawing in software");
            w->sdlRenderer_ = CreateSoftwareRenderer(w->window_);
        }
    }
    if (!w->sdlRenderer_) {
        Log::Warning(std::string("[Window] cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, "window");
    if (DrawsInSoftware(w->sdlRenderer_)) {
        // OpenGL on a software rasteriser runs every frame's copy through its
        // shader pipeline; SDL's software renderer hands the image to the
        // window system directly.
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(w->sdlRenderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
            if (SDL_Renderer* soft = CreateSoftwareRenderer(w->window_)) {
                w->renderer_.reset();
                SDL_DestroyRenderer(w->sdlRenderer_);
                w->sdlRenderer_ = soft;
                w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, "window");
            }
        }
        TextureSize out = w->renderer_->OutputSize();
        w->own_ = std::make_unique<SoftwareRenderer>(out);
        GameWindow* self = w.get();
        w->own_->SetPresenter([self](const std::uint32_t* rgba, TextureSize size) { self->ShowImage(rgba, size); });
        Log::Info("[Window] The display draws in software; the game draws with its own rasteriser.");
    }
    w->vsyncGranted_ = w->vsync_ && VSyncFlag(w->sdlRenderer_);
    w->vsyncWaits_ = w->vsyncGranted_;  // until seen otherwise
    w->WatchSize();
    SDL_StartTextInput();
    return w;
}

GameWindow::~GameWindow() {
    own_.reset();
    if (image_) SDL_DestroyTexture(image_);
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning(std::string("[Window] could not open the web address: ") + SDL_GetError());
    return false;
}

void GameWindow::FollowDisplay() {
    displayChanged_ = Display::Changed().Add([this] { ApplyVSync(); });
    ApplyVSync();
}

void GameWindow::ApplyVSync() {
    bool want = Display::VSync();
    if (want == vsync_) return;
    if (SDL_RenderSetVSync(sdlRenderer_, want ? 1 : 0) != 0)
        Log::Warning(std::string("[Window] cannot change vertical sync: ") + SDL_GetError());
    vsync_ = want;
    vsyncGranted_ = want && VSyncFlag(sdlRenderer_);
    vsyncWaits_ = vsyncGranted_;
    vsyncSamples_ = 0;
    vsyncSampleTime_ = 0.0;
}

Vec2 GameWindow::ToPixels(int x, int y) const {
    // Events come in window points; the drawing is in pixels (they differ on high-DPI screens).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    return {x * float(pw) / std::max(ww, 1), y * float(ph) / std::max(wh, 1)};
}

void GameWindow::PumpEvents(InputState& input, Application& app) {
    bool custom = Cursor::IsCustom() && Cursor::Visible();
    if (custom == systemCursorShown_) {
        SDL_ShowCursor(custom ? SDL_DISABLE : SDL_ENABLE);
        systemCursorShown_ = !custom;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: app.Quit(); break;
            case SDL_MOUSEMOTION: input.OnPointerMove(ToPixels(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
                input.OnPointerMove(ToPixels(e.button.x, e.button.y));
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) input.OnButton(MouseButton::Left, down);
                if (e.button.button == SDL_BUTTON_RIGHT) input.OnButton(MouseButton::Right, down);
                if (e.button.button == SDL_BUTTON_MIDDLE) input.OnButton(MouseButton::Middle, down);
                break;
            }
            case SDL_MOUSEWHEEL: input.OnWheel(e.wheel.preciseY); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                Key k = FromScancode(e.key.keysym.scancode);
                if (k != Key::Unknown) input.OnKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT: input.OnTextInput(e.text.text); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TextureSize s = renderer_->OutputSize();
                Vec2 p{e.tfinger.x * s.width, e.tfinger.y * s.height};
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                input.OnTouch(static_cast<int>(e.tfinger.fingerId), p, phase);
                break;
            }
            // Target contents (or, on a device reset, every texture) are gone.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: GetRenderer().NoteTargetsLost(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL reports the size it asked for as readily as the one it got.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: WatchSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.OnFocusLost();
                        app.SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetFocus(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED: app.SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: app.SetPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    KeepSizeInStep();
    if (own_) own_->Resize(renderer_->OutputSize());
}

void GameWindow::ShowImage(const std::uint32_t* rgba, TextureSize size) {
    if (!image_ || !(imageSize_ == size)) {
        if (image_) SDL_DestroyTexture(image_);
        // ABGR8888 is R, G, B, A in memory on little-endian: the rasteriser's own layout.
        image_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, size.width,
                                   size.height);
        imageSize_ = size;
        if (!image_) {
            Log::Warning(std::string("[Window] cannot show the frame: ") + SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(image_, nullptr, rgba, size.width * 4);
    SDL_RenderCopy(sdlRenderer_, image_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

void GameWindow::WatchSize() {
    watchFrom_ = SDL_GetTicks64();
    stableSince_ = watchFrom_;
}

void GameWindow::KeepSizeInStep() {
    std::uint64_t now = SDL_GetTicks64();
    if (now - watchFrom_ >= kWatchMs && now < nextCheck_) return;
    nextCheck_ = now + kRoutineCheckMs;
    WindowPoints real = NativeWindowSize(window_);
    if (real.width != realWidth_ || real.height != realHeight_) {
        realWidth_ = real.width;
        realHeight_ = real.height;
        stableSince_ = now;
        return;
    }
    if (now - watchFrom_ < kGraceMs || now - stableSince_ < kStableMs) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (real.width <= 0 || real.height <= 0) return;
    // A full-screen window covered by hand (no window manager) has no SDL flag.
    const bool sdlFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    const bool full = sdlFull || mode_ == FullScreenMode::FullScreenWindow;
    // SDL's record can match a full screen the window system resized (it sent
    // an event), so a full screen is also judged by whether it covers the display.
    SDL_DisplayMode d{};
    const bool covers = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &d) != 0 ||
                        (real.width >= d.w && real.height >= d.h);
    if (w == real.width && h == real.height && (!full || covers)) return;
    if (w == real.width && h == real.height)
        Log::Warning(fmt::format("[Window] The window is {}x{}, not the full screen asked for; drawing at {}x{}.",
                                 real.width, real.height, real.width, real.height));
    else
        Log::Warning(fmt::format("[Window] The window is {}x{}, not the {}x{} asked for (the window manager did not "
                                 "grant it); drawing at {}x{}.",
                                 real.width, real.height, w, h, real.width, real.height));
    // A full screen that was never granted becomes the window it really is.
    if (full) {
        if (sdlFull) SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        mode_ = FullScreenMode::Windowed;
    }
    SDL_SetWindowSize(window_, real.width, real.height);
    WatchSize();
}

std::uint64_t GameWindow::Counter() { return SDL_GetPerformanceCounter(); }

double GameWindow::RefreshPeriod() const {
    SDL_DisplayMode m{};
    int rate = SDL_GetWindowDisplayMode(window_, &m) == 0 ? m.refresh_rate : 0;
    if (rate <= 0 && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) == 0)
        rate = m.refresh_rate;
    return 1.0 / (rate > 0 ? rate : 60);
}

bool GameWindow::PacesBySleeping() const {
    return Display::TargetFrameRate() > 0 || (vsync_ && !vsyncWaits_);
}

// While vertical sync is trusted, frame starts come a refresh apart. Much
// faster than that means presenting does not wait, and the sleep takes over.
void GameWindow::NoteFrameStart(std::uint64_t frameStart) {
    std::uint64_t last = std::exchange(lastFrameStart_, frameStart);
    if (!vsync_ || !vsyncWaits_ || Display::TargetFrameRate() > 0 || last == 0 || frameStart <= last) return;
    vsyncSampleTime_ += Seconds(frameStart - last);
    if (++vsyncSamples_ < kVSyncSamples) return;
    double average = vsyncSampleTime_ / vsyncSamples_;
    vsyncSamples_ = 0;
    vsyncSampleTime_ = 0.0;
    if (average >= 0.5 * RefreshPeriod()) return;
    vsyncWaits_ = false;
    Log::Info(fmt::format("[Window] The display does not wait for vertical sync; frames are paced to {:.0f} per "
                          "second by sleeping.",
                          1.0 / RefreshPeriod()));
}

void GameWindow::Pace(std::uint64_t frameStart) {
    NoteFrameStart(frameStart);
    int target = Display::TargetFrameRate();
    double period = target > 0 ? 1.0 / target : (vsync_ && !vsyncWaits_ ? RefreshPeriod() : 0.0);
    if (period <= 0.0) {
        deadline_ = 0.0;
        return;
    }
    // Frames end a period apart on average; a frame that ran late starts the
    // count again instead of hurrying the ones after it.
    double start = Seconds(frameStart);
    if (deadline_ <= 0.0 || start > deadline_ + period) deadline_ = start;
    deadline_ += period;
    double now = Seconds(SDL_GetPerformanceCounter());
    if (deadline_ > now)
        std::this_thread::sleep_for(std::chrono::duration<double>(deadline_ - now));
    else if (now - deadline_ > period)
        deadline_ = now;
}

Resolution GameWindow::CurrentResolution() const {
    SDL_DisplayMode m{};
    int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(index, &m) != 0) return {};
    return {m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
}

std::vector<Resolution> GameWindow::Resolutions() const {
    std::vector<Resolution> out;
    int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(index); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(index, i, &m) != 0) continue;
        Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width > b.width;
        if (a.height != b.height) return a.height > b.height;
        return a.refreshRate > b.refreshRate;
    });
    return out;
}

void GameWindow::SetResolution(int width, int height, FullScreenMode mode) {
    if (mode == FullScreenMode::ExclusiveFullScreen) {
        SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
        int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetClosestDisplayMode(index, &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
    }
    // With no window manager nothing answers a full-screen request (SDL waits
    // for the answer, and again when it leaves full screen at exit): a
    // full-screen window is then a borderless window over the whole display,
    // which the display applies at once.
    const bool coverByHand = mode == FullScreenMode::FullScreenWindow && !HasWindowManager(window_);
    const FullScreenMode sdlMode = coverByHand ? FullScreenMode::Windowed : mode;
    // A change that changes nothing is skipped: SDL waits for the window
    // system to answer each one, and no answer comes for a no-op.
    constexpr std::uint32_t kFullScreenFlags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    if ((SDL_GetWindowFlags(window_) & kFullScreenFlags) != WindowFlags(sdlMode) &&
        SDL_SetWindowFullscreen(window_, WindowFlags(sdlMode)) != 0)
        Log::Warning(std::string("[Window] cannot change the window mode: ") + SDL_GetError());
    const bool bordered = (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) == 0;
    if (bordered == coverByHand) SDL_SetWindowBordered(window_, coverByHand ? SDL_FALSE : SDL_TRUE);
    if (coverByHand) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
    } else if (mode == FullScreenMode::Windowed) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != width || h != height) {
            SDL_SetWindowSize(window_, width, height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    mode_ = mode;
    WatchSize();
}

}  // namespace engine

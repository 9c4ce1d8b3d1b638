// The window backend on a private virtual display: whatever size or mode is
// asked for, whether the windowing system grants it or not, and whatever size
// it imposes of its own accord, the game draws to the size the window really
// has and a click lands where the button is drawn. Skipped when no virtual
// display can be started.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/render/GameWindow.h"
#include "engine/render/NativeWindowSize.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/OutsideResize.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace engine;

// The X and D-Bus client libraries SDL loads keep allocations past SDL_Quit
// and are unloaded before the leak check can name them; what they allocate
// while a window is open is theirs, not the game's.
class DisplayLibraryLeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    DisplayLibraryLeaksIgnored() { __lsan_disable(); }
    ~DisplayLibraryLeaksIgnored() { __lsan_enable(); }
#else
    DisplayLibraryLeaksIgnored() = default;
#endif
    DisplayLibraryLeaksIgnored(const DisplayLibraryLeaksIgnored&) = delete;
    DisplayLibraryLeaksIgnored& operator=(const DisplayLibraryLeaksIgnored&) = delete;
};

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.Ok()) GTEST_SKIP() << "no virtual display: " << display_.Why();
        leaksIgnored_ = std::make_unique<DisplayLibraryLeaksIgnored>();
        window_ = GameWindow::Open({"Brindlecove test", 1280, 720, FullScreenMode::Windowed});
        if (!window_) GTEST_SKIP() << "no window on the virtual display";
        Renderer::Install(&window_->GetRenderer());
        Screen::SetBackend(window_.get());
        EngineOptions options;
        options.dataDir = data_.Path();
        engine_ = std::make_unique<Engine>(std::move(options));
        pump_ = engine_->PointerPhase().Add([this] { window_->PumpEvents(engine_->Input(), engine_->App()); });

        // Anchored to the bottom-right corner: drawn for the wrong size, it
        // leaves the window or moves away from the corner.
        Canvas* canvas = Widgets::CreateCanvas("Canvas");
        Button* button = Widgets::CreateButton("Corner", canvas->gameObject(), {0, 0}, {240, 160}, "Here");
        RectTransform* rt = RectTransform::Of(button->gameObject());
        rt->SetAnchors({1, 0}, {1, 0});
        rt->pivot = {1, 0};
        rt->SetAnchoredPosition({0, 0});
        clicked_ = button->onClick.Add([this] { ++clicks; });
    }
    void TearDown() override {
        clicked_.Reset();
        pump_.Reset();
        engine_.reset();
        Screen::SetBackend(nullptr);
        Renderer::Install(nullptr);
        window_.reset();
        leaksIgnored_.reset();
    }

    // Frames in real time, so the window system and the size watch see time pass.
    void RunFor(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine_->Step();
            RenderSystem::Instance().RenderFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window_->Native());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        RunFor(0.05);
    }
    // A click where the window system puts (x, y) of the real window.
    void Click(int x, int y) {
        Push(SDL_MOUSEBUTTONDOWN, x, y);
        Push(SDL_MOUSEBUTTONUP, x, y);
    }

    VirtualDisplay display_;
    TempDir data_;
    std::unique_ptr<DisplayLibraryLeaksIgnored> leaksIgnored_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<Engine> engine_;
    Subscription pump_, clicked_;
    int clicks = 0;
};

TEST_F(WindowBackendTest, DrawingAndThePointerFollowTheSizeTheWindowReallyHas) {
    // `asked`: what the game asks through Screen (none: width 0); `imposed`:
    // the size the window system then gives the window instead (none: 0).
    struct Change {
        const char* name;
        int width, height;
        FullScreenMode mode;
        WindowPoints imposed;
    } changes[] = {
        {"windowed 1600x900", 1600, 900, FullScreenMode::Windowed, {}},
        {"full-screen window", 1920, 1080, FullScreenMode::FullScreenWindow, {}},
        {"back to windowed 1280x720", 1280, 720, FullScreenMode::Windowed, {}},
        {"exclusive full screen 1280x720", 1280, 720, FullScreenMode::ExclusiveFullScreen, {}},
        {"windowed 960x540", 960, 540, FullScreenMode::Windowed, {}},
        {"windowed larger than the screen", 2560, 1440, FullScreenMode::Windowed, {}},
        {"windowed 1600x900, given 1366x768 instead", 1600, 900, FullScreenMode::Windowed, {1366, 768}},
        {"full-screen window, given 1100x700 instead", 1920, 1080, FullScreenMode::FullScreenWindow, {1100, 700}},
        {"resized by the window system alone", 0, 0, FullScreenMode::Windowed, {1024, 600}},
    };
    RunFor(0.3);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) Screen::SetResolution(c.width, c.height, c.mode);
        if (c.imposed.width > 0) {
            RunFor(0.1);
            if (!ResizeFromOutside(window_->Native(), c.imposed.width, c.imposed.height)) continue;
        }
        RunFor(0.6);
        WindowPoints real = NativeWindowSize(window_->Native());
        if (c.imposed.width > 0) {
            EXPECT_EQ(real, c.imposed);
        }
        TextureSize drawn = Renderer::Instance().OutputSize();
        EXPECT_EQ(drawn.width, real.width);
        EXPECT_EQ(drawn.height, real.height);
        // A full screen that was not granted is reported as the window it is.
        TextureSize screen = Screen::DisplaySize();
        if (real.width != screen.width || real.height != screen.height) {
            EXPECT_EQ(Screen::GetFullScreenMode(), FullScreenMode::Windowed);
        }

        int before = clicks;
        Click(real.width - 20, real.height - 20);
        EXPECT_EQ(clicks, before + 1) << "the window is " << real.width << "x" << real.height;
        Click(real.width / 2, real.height / 2);  // clear of the button
        EXPECT_EQ(clicks, before + 1);
    }
}

}  // namespace

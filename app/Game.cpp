#include "app/Game.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/DeveloperToolsBuilder.h"
#include "app/PersistentInterface.h"
#include "app/QualityBuilder.h"
#include "app/Scenes.h"
#include "devtools/BotRun.h"
#include "devtools/SimulationBot.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/event/Event.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "presentation/QuavRuntimeQualityManager.h"
#include "services/AdsManager.h"

namespace brindlecove {
namespace {
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int) { gStopSignal = 1; }

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

engine::FullScreenMode ModeFromName(const std::string& name) {
    if (name == "fullscreen") return engine::FullScreenMode::FullScreenWindow;
    if (name == "exclusive") return engine::FullScreenMode::ExclusiveFullScreen;
    return engine::FullScreenMode::Windowed;
}

// How long a run without a display plays when the player asked for the
// window: long enough to reach the first screen, then a screenshot shows it.
constexpr double kFallbackSeconds = 10.0;

// The engine's whole life: start-up, the frame loop per backend, shut-down.
int RunEngine(GameOptions& options, engine::GameWindow* window, bool fallbackLimited, bool fellBack) {
    engine::EngineOptions eo;
    eo.dataDir = options.dataDir;
    eo.contentDir = options.contentDir;
    if (window) {
        eo.clock = std::make_unique<engine::SystemClock>();
        eo.audio = engine::SdlMixerAudioDevice::Create();
    }
    eo.logFile = "brindlecove.log";
    eo.randomSeed = options.seed;
    engine::Engine engine(std::move(eo));
    engine.App().SetDevelopmentBuild(BRINDLECOVE_DEVELOPMENT_BUILD);
    if (options.scratchData) engine.Prefs().SetSyncOnSave(false);
    if (window) {
        window->FollowDisplay();
        engine.App().SetUrlOpener([window](const std::string& url) { return window->OpenURL(url); });
    }
    if (fellBack) {
        if (options.screenshot.empty()) options.screenshot = engine.DataDir() + "/screenshot.png";
        std::string length =
            fallbackLimited ? " for " + std::to_string(static_cast<int>(kFallbackSeconds)) + " simulated seconds" : "";
        engine::Log::Warning("No window could be opened: running the offscreen backend" + length +
                             " instead; the last frame goes to " + options.screenshot);
    }

    // SDL's events reach the game at the start of the pointer phase, the first
    // moment after the frame's input reset: this subscription is made before
    // any scene exists, so it runs ahead of the widget and world dispatch.
    engine::Subscription pumpEvents;
    if (window) pumpEvents = engine.PointerPhase().Add([&] { window->PumpEvents(engine.Input(), engine.App()); });

    AdsManager::turnedOffForThisRun = options.adsOff;
    RegisterScenes(engine.Scenes());
    if (!engine.Scenes().HasScene(options.scene)) {
        engine::Log::Error("unknown scene '" + options.scene + "'");
        return 2;
    }
    // Every manager saves as it loads; the start-up writes all of it once, at
    // the end of the first scene's first frame.
    std::optional<engine::PreferencesStore::SaveBatch> startupSaves(std::in_place, engine.Prefs());
    // The stored frame rate and language apply and the version overlay is built
    // before any scene exists, and the curtain, pause menu and settings are
    // there for the first one.
    ApplyStartupSettings();
    EnsurePersistentInterface(options.cloudDir);
    EnsureQualityManager();
    if (options.debugOverlays && !engine.App().IsDevelopmentBuild())
        engine::Log::Warning("--debug-overlays: the developer tools are in development builds only");
    EnsureDeveloperTools(options.debugOverlays);
    if (options.quality >= 0)
        if (Quav::QuavRuntimeQualityManager* quality = Quav::QuavRuntimeQualityManager::Instance())
            quality->ApplyPresetIndex(options.quality);
    engine.Scenes().LoadScene(options.scene);

    // A bot run plays from the hub and ends the game when it is over.
    bool botDone = false;
    engine::Subscription botEnded;
    auto botStart = std::chrono::steady_clock::now();
    SimulationBot* bot = nullptr;
    if (options.bot) {
        bot = devtools::LaunchBotRun(options.botTargetMoney);
        botEnded = bot->OnSimulationEnded.Add([&botDone] { botDone = true; });
    }

    // A termination signal ends the run like a quit, so the game saves; a
    // closed terminal (SIGHUP) is one too.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);

    engine::Application& app = engine.App();
    const bool draws = engine::Renderer::Instance().DrawsPixels();
    long long frame = 0;
    auto finished = [&] {
        if (options.frames >= 0 && frame >= options.frames) return true;
        return options.seconds >= 0.0 && engine.TimeData().unscaledTime >= options.seconds - 1e-9;
    };
    while (!finished()) {
        if (gStopSignal) app.Quit();
        if (app.QuitRequested()) break;
        if (botDone) app.Quit();
        std::uint64_t frameStart = window ? engine::GameWindow::Counter() : 0;
        engine.Step();
        ++frame;
        // The scene is built at the end of the first frame and starts in the second.
        if (frame == 2) startupSaves.reset();
        if (draws) {
            bool last = finished() || app.QuitRequested() || gStopSignal;
            engine::RenderSystem::Instance().RenderFrame(false);
            if (last && !options.screenshot.empty()) engine::Renderer::Instance().SaveScreenshot(options.screenshot);
            engine::Renderer::Instance().Present();
        }
        if (window) window->Pace(frameStart);
    }
    startupSaves.reset();
    if (options.bot) {
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - botStart).count();
        if (SimulationBot* live = SimulationBot::Instance())
            std::printf("%s real=%.1fs\n", devtools::BotSummary(*live).c_str(), real);
        std::fflush(stdout);
    }
    botEnded.Reset();
    {
        // The quit saves of the managers and the engine's own, in one write.
        engine::PreferencesStore::SaveBatch quitSaves(engine.Prefs());
        app.NotifyQuit();
        engine.Prefs().Save();
    }
    engine::Log::Info("Ran " + std::to_string(frame) + " frames.");
    // A run that could not keep the player's progress does not end as a success.
    if (int failed = engine.Prefs().FailedSaveCount(); failed > 0) {
        engine::Log::Error("[Save] " + std::to_string(failed) + " save(s) of " + engine.Prefs().Path() +
                           " failed during this run; exiting with status 1.");
        return 1;
    }
    return 0;
}
}  // namespace


int RunGame(const GameOptions& requested) {
    GameOptions options = requested;
    if (options.bot) {
        options.scene = "MenuScene";
        // A bot run never plays on the player's save: without a folder of its
        // own it gets a fresh one, where its run log stays.
        if (options.dataDir.empty()) {
            std::error_code ec;
            std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                        ("brindlecove-bot-" + std::to_string(std::random_device{}()));
            std::filesystem::create_directories(dir, ec);
            options.dataDir = dir.string();
            options.scratchData = true;
        }
    }

    // The window comes first: without one the run falls back to the offscreen
    // backend, which changes the clock and the audio chosen below.
    std::unique_ptr<engine::GameWindow> window;
    bool fellBack = false;
    if (options.backend == "window") {
        if (HasDisplay()) {
            engine::WindowOptions wo;
            if (options.width > 0) wo.width = options.width;
            if (options.height > 0) wo.height = options.height;
            wo.mode = ModeFromName(options.windowMode);
            window = engine::GameWindow::Open(wo);
        } else {
            engine::Log::Warning("[Window] no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        }
        if (!window) {
            fellBack = true;
            options.backend = "offscreen";
            // A bot run ends by itself; it is not cut to the fallback's length.
            if (options.frames < 0 && options.seconds < 0 && !options.bot) options.seconds = kFallbackSeconds;
        }
    }

    // The renderer is installed before the engine exists and removed after it
    // is gone, so everything the game builds or tears down sees the right one.
    std::unique_ptr<engine::SoftwareRenderer> offscreen;
    if (options.backend == "offscreen") {
        offscreen = std::make_unique<engine::SoftwareRenderer>(
            engine::TextureSize{options.width > 0 ? options.width : 1920, options.height > 0 ? options.height : 1080});
        engine::Renderer::Install(offscreen.get());
    } else if (window) {
        engine::Renderer::Install(&window->GetRenderer());
        engine::Screen::SetBackend(window.get());
    }
    int status = RunEngine(options, window.get(),
                           fellBack && requested.frames < 0 && requested.seconds < 0 && !options.bot, fellBack);
    engine::Screen::SetBackend(nullptr);
    engine::Renderer::Install(nullptr);
    return status;
}

}  // namespace brindlecove

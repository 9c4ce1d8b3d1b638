#include "app/Game.h"

#include <csignal>
#include <string>

#include "app/Scenes.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/scene/SceneManager.h"

namespace brindlecove {
namespace {
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int) { gStopSignal = 1; }
}  // namespace

int RunGame(const GameOptions& options) {
    engine::EngineOptions eo;
    eo.dataDir = options.dataDir;
    eo.contentDir = options.contentDir;
    engine::Engine engine(std::move(eo));
    engine::Log::SetFile(engine.DataDir() + "/brindlecove.log");

    RegisterScenes(engine.Scenes());
    if (!engine.Scenes().HasScene(options.scene)) {
        engine::Log::Error("unknown scene '" + options.scene + "'");
        engine::Log::SetFile("");
        return 2;
    }
    engine.Scenes().LoadScene(options.scene);

    // A termination signal ends the run like a quit, so the game saves.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::Application& app = engine.App();
    long long frame = 0;
    while (true) {
        if (gStopSignal) app.Quit();
        if (app.QuitRequested()) break;
        if (options.frames >= 0 && frame >= options.frames) break;
        if (options.seconds >= 0.0 && engine.TimeData().unscaledTime >= options.seconds - 1e-9) break;
        engine.Step();
        ++frame;
    }
    app.NotifyQuit();
    engine.Prefs().Save();
    engine::Log::Info("Ran " + std::to_string(frame) + " frames.");
    engine::Log::SetFile("");
    return 0;
}

}  // namespace brindlecove

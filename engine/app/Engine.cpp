/*
 * Builds the services of one game context, advances them a frame at a time and takes them down
 * again. The constructor publishes the engine first, then resolves the folders, then creates
 * services so that later ones can use earlier ones. Step drives them from a single clock reading,
 * and StepFrames and StepSeconds merely repeat it. The destructor empties the world while the
 * services still exist.
 */
#include "engine/app/Engine.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/HostServices.h"
#include "engine/app/Random.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/ContentStore.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextPalette.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
// An unset variable and one set to an empty string both come back empty, so the resolvers below
// skip either.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The first non-empty source wins: the option, the dedicated variable, the XDG folder, then HOME.
// With only HOME=/root set, the result is /root/.local/share/brindlecove; with nothing set it is a
// folder relative to the working directory.
std::string ResolveDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (auto env = Env("BRINDLECOVE_DATA_DIR"); !env.empty()) return env;
    if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/brindlecove";
    if (auto home = Env("HOME"); !home.empty()) return home + "/.local/share/brindlecove";
    return "brindlecove-data";
}

std::string ResolveCacheDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (auto xdg = Env("XDG_CACHE_HOME"); !xdg.empty()) return xdg + "/brindlecove";
    if (auto home = Env("HOME"); !home.empty()) return home + "/.cache/brindlecove";
    return {};
}

std::string ResolveContentDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    if (auto env = Env("BRINDLECOVE_CONTENT_DIR"); !env.empty()) return env;
    return BRINDLECOVE_SOURCE_CONTENT_DIR;
}
}  // namespace

Engine::Engine(EngineOptions options) : host_(std::make_unique<HostServices>()) {
    if (current_) Log::Warning("[Engine] a second engine replaces the current one");
    // Published before the services exist, so a constructor below that reaches Instance() finds
    // this engine, but only the services created above its own line.
    current_ = this;
    HostServices::MakeCurrent(host_.get());
    dataDir_ = ResolveDataDir(options.dataDir);
    contentDir_ = ResolveContentDir(options.contentDir);
    cacheDir_ = ResolveCacheDir(options.cacheDir);
    std::error_code ec;
    // The error_code overload does not throw for a file-system failure: it is logged and the
    // engine carries on.
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) Log::Error("[Engine] cannot create the data folder " + dataDir_ + ": " + ec.message());
    if (!options.logFile.empty()) Log::SetFile(dataDir_ + "/" + options.logFile, LogRotateBytes, LogFilesKept);

    clock_ = options.clock ? std::move(options.clock) : std::make_unique<FixedStepClock>(options.fixedStep);
    random_ = std::make_unique<RandomSource>(options.randomSeed);
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    art_ = std::make_unique<ProceduralArt>();
    textColors_ = std::make_unique<TextPalette>();
    input_ = std::make_unique<InputState>();
    audio_ = options.audio ? std::move(options.audio) : std::make_unique<NullAudioDevice>();
    prefs_ = std::make_unique<PreferencesStore>(dataDir_ + "/prefs.json");
    content_ = std::make_unique<ContentStore>(
        contentDir_, options.generatedContentDir.empty() ? BRINDLECOVE_GENERATED_CONTENT_DIR : options.generatedContentDir);
    // Takes the content store and the preferences, so both have to be created before it.
    locale_ = std::make_unique<Localization>(*content_, prefs_.get());
    app_ = std::make_unique<Application>();
    app_->SetDataPath(dataDir_);
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Behaviours may save or stop routines in OnDestroy: tear the world down
    // while every service still exists.
    world_->DestroyAll();
    // Comes after DestroyAll, so routines that OnDestroy handlers start are stopped too.
    routines_->StopEverything();
    // Released here, not with the other members, so their destructors run before the current
    // pointer is cleared.
    scenes_.reset();
    world_.reset();
    // The other services go in reverse order after this body; the host
    // services (and with them the log file) last of all.
    if (current_ == this) {
        // The check matters when a newer engine has taken over: destroying the older one must
        // leave the newer one current.
        current_ = nullptr;
        HostServices::MakeCurrent(nullptr);
    }
}

Engine& Engine::Instance() { return *current_; }
bool Engine::HasCurrent() { return current_ != nullptr; }

FixedStepClock* Engine::GetFixedStepClock() { return dynamic_cast<FixedStepClock*>(clock_.get()); }

void Engine::Step() {
    // A fixed-step clock moves only when told to, so it advances before Now() is read; for another
    // kind of clock the cast gives null and the time is read as it is.
    if (auto* fixed = GetFixedStepClock()) fixed->Advance();
    time_.BeginFrame(clock_->Now());
    input_->BeginFrame();
    locale_->Tick();
    world_->RunStarts();
    pointerPhase_.Invoke();
    routines_->Update();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    world_->TickDelayedDestroys();
    audio_->Update(time_.unscaledDeltaTime);
    world_->RunUpdates();
    world_->RunLateUpdates();
    routines_->EndOfFrame();
    world_->ProcessDestroyQueue();
    scenes_->Process();
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // The nanosecond of slack absorbs rounding: sixty steps of 1/60 that add up to a hair under
    // 1.0 do not cause a 61st. Zero or negative seconds run no frame.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step();
}

}  // namespace engine

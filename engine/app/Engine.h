#pragma once
// The engine context: one per running game (and one per test). It owns every
// host service and runs the frame loop. Static facades (Time, Tweens, Input,
// Prefs, Log, Cursor, Display, Screen, ...) reach the current context through
// Engine::Instance() or HostServices::Instance(). A fresh Engine is a fresh set
// of services: nothing needs resetting between engines.
//
// Created in this order, destroyed in reverse (the world first, while every
// service still exists):
//   host services (engine/app/HostServices.h): log settings and file, object
//     slots, culture, null renderer, headless screen, display settings and
//     their Changed event, sorting layers, screen overlays, render system,
//     glyph atlas, cursor, canvases, canvas pass, colliders, world pointer
//   clock, random source, routines, tweens, input, audio, preferences,
//   content, localisation, application, world, scenes
//
// Per process, deliberately:
//   SDL and its video, audio and font subsystems, and the window: it opens
//     before the engine and closes after it, so the installed renderer
//     (Renderer::Install) and screen backend (Screen::SetBackend) are the
//     process's too; the window follows each engine's display settings
//     (GameWindow::FollowDisplay)
//   the log's quiet flag and captures: the test and benchmark mains silence
//     the console once, and a capture may span engines
//   object handle generations and renderer serials: a handle or texture kept
//     past its engine never resolves in the next one (so SingleInstance<T>'s
//     registration, a handle, is empty again in a new engine)
//   one detached set of host services, for code that runs with no engine
//   the opened font files: each engine's glyph atlas keeps its own glyphs and
//     metrics, but a font file is read once per process
//
// Frame order (Step): fixed-step clock advance -> time -> input -> locale
// initialisation (its first frame) -> pending Start calls -> the pointer phase (widget and world
// pointer events) -> routines -> tweens -> delayed destruction timers ->
// audio -> Update -> LateUpdate -> end-of-frame routines -> deferred
// destruction -> scene activation; then drawing, which the caller's backend
// does after Step returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/event/Event.h"
#include "engine/time/Time.h"

namespace engine {

class World;
class SceneManager;
class RoutineScheduler;
class TweenManager;
class ProceduralArt;
class TextPalette;
class InputState;
class PreferencesStore;
class ContentStore;
class Localization;
class RandomSource;
class Application;
struct HostServices;

struct EngineOptions {
    std::string dataDir;           // empty: the default per-user data folder
    std::string contentDir;        // empty: BRINDLECOVE_CONTENT_DIR or the source tree's content/
    // Files the build writes into its own tree, looked up after the content
    // folder; empty: the build tree's (BRINDLECOVE_GENERATED_CONTENT_DIR).
    std::string generatedContentDir;
    std::string cacheDir;          // empty: the per-user cache folder ($XDG_CACHE_HOME/brindlecove)
    double fixedStep = 1.0 / 60.0; // used when no clock is given
    std::unique_ptr<Clock> clock;  // null: a fixed-step clock (headless)
    std::unique_ptr<AudioDevice> audio;  // null: the recording null device
    std::uint32_t randomSeed = 0;  // 0: seeded from the clock
    // A log file in the data folder ("brindlecove.log"), opened before the
    // preferences load so their messages reach it, closed with the engine.
    // It is rotated at LogRotateBytes, keeping LogFilesKept older ones.
    std::string logFile;
};

class Engine {
public:
    static constexpr std::uintmax_t LogRotateBytes = 1024 * 1024;
    static constexpr int LogFilesKept = 3;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool HasCurrent();

    // Runs one frame: every phase of the frame order at the top of this file
    // except drawing.
    void Step();
    // Steps `frames` frames.
    void StepFrames(int frames);
    // Steps frames until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);

    TimeState& TimeData() { return time_; }
    Clock& GetClock() { return *clock_; }
    FixedStepClock* GetFixedStepClock();  // null when the clock is real
    World& GetWorld() { return *world_; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    ProceduralArt& Art() { return *art_; }
    TextPalette& TextColors() { return *textColors_; }
    InputState& Input() { return *input_; }
    AudioDevice& Audio() { return *audio_; }
    PreferencesStore& Prefs() { return *prefs_; }
    ContentStore& Content() { return *content_; }
    Localization& Locale() { return *locale_; }
    RandomSource& Random() { return *random_; }
    Application& App() { return *app_; }
    HostServices& Host() { return *host_; }

    // Raised each frame after input and Start calls, before routines: the
    // widget event system and world pointer events dispatch here.
    Event<>& PointerPhase() { return pointerPhase_; }

    const std::string& DataDir() const { return dataDir_; }
    const std::string& ContentDir() const { return contentDir_; }
    // Where the game keeps what it can make again (rendered sounds); empty
    // when the user has no home folder. Not created until something is written.
    const std::string& CacheDir() const { return cacheDir_; }

private:
    static Engine* current_;
    std::unique_ptr<HostServices> host_;  // first made, last gone
    Event<> pointerPhase_;
    TimeState time_;
    std::string dataDir_;
    std::string contentDir_;
    std::string cacheDir_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<ProceduralArt> art_;
    std::unique_ptr<TextPalette> textColors_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<ContentStore> content_;
    std::unique_ptr<Localization> locale_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine

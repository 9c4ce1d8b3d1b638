#pragma once
// The fishing scene's scripted moments. A cutscene is a list of phases, each
// a dialogue, a timeline on the zone's timeline player and a second dialogue,
// with optional black bars, the main interface hidden and fishing blocked.
// Sequences are authored per fishing day and per numbered expedition to a
// zone; one whose first phase is play-once plays once per save. Sequences
// started while another plays wait their turn, so two never share the
// player, the dialogue wait or the bars.
//
// Keys (ints, flushed on write): "CutsceneSeen_Day_Day_" + day (1 = started),
// "CutsceneSeen_Zone_<zone>_Visit<n>" (1 = started), "ZoneExpeditions_<zone>"
// (expeditions so far).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/input/InputState.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class ZoneData;
struct DialogueSequenceSO;
namespace engine {
struct TimelineAsset;
class TimelinePlayer;
}  // namespace engine

// One phase of a cutscene: a dialogue, a timeline on the zone's player, a
// second dialogue.
struct CutsceneEntry {
    std::shared_ptr<const engine::TimelineAsset> timelineAsset;  // none = no timeline
    const DialogueSequenceSO* preDialogue = nullptr;
    const DialogueSequenceSO* postDialogue = nullptr;
    bool playOnce = true;   // first phase of a configured sequence only
    bool skippable = true;  // the skip key ends this phase's timeline early
    bool blockFishing = true;
    bool hideUI = false;
    bool showCinematicBars = false;
    bool stopDirectorOnComplete = true;  // last phase only
};

struct DayCutsceneEntry {
    int dayNumber = 0;
    std::vector<CutsceneEntry> sequence;
};

struct ZoneVisitCutsceneEntry {
    ZoneData* zone = nullptr;  // may be absent
    int visitNumber = 1;
    std::vector<CutsceneEntry> sequence;
};

class CutsceneManager : public engine::SingleInstance<CutsceneManager> {
public:
    static constexpr const char* PrefsKeyPrefix = "CutsceneSeen_Day_";
    // A timeline that has not reported playing after this many frames is given up.
    static constexpr int kTimelineStartFrames = 10;
    // Seconds of real time a phase waits for its dialogue before going on without it.
    static constexpr double kDialogueWaitLimit = 600.0;
    // Seconds of real time a sequence waits for the scene curtain to lift.
    static constexpr double kCurtainWaitLimit = 10.0;

    engine::Ref<engine::TimelinePlayer> director;
    std::vector<DayCutsceneEntry> dayCutscenes;
    std::vector<ZoneVisitCutsceneEntry> zoneVisitCutscenes;
    engine::Key skipKey = engine::Key::Space;
    // True while the current phase of a playing cutscene blocks fishing.
    bool IsBlockingFishing = false;

    static inline engine::Event<> OnCutsceneEnd;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void TryPlayCutsceneForDay(int dayNumber);
    // Counts an expedition to the zone and plays that visit's sequence.
    void NotifyZoneLoaded(ZoneData* zone);
    void SetDirector(engine::TimelinePlayer* player);
    // Plays the phases in order; an empty list does nothing. While another
    // sequence plays this one waits and follows it.
    void PlayCutscene(std::vector<CutsceneEntry> sequence);
    bool IsCutsceneActive() const { return isCutsceneActive_; }
    std::size_t QueuedCount() const { return queue_.size(); }
    // The phase now playing, or none.
    const CutsceneEntry* CurrentEntry() const { return _currentEntry; }

    void ShowCinematicBars();
    void HideCinematicBars();
    engine::GameObject* CinematicBars() const { return _cinematicBarsCanvas.Get(); }

    void ResetCutscene(int dayNumber);
    void ResetZoneVisitCount(ZoneData* zone);
    void Debug_ResetAllDayCutscenes();
    void Debug_ResetAllZoneCutscenes();
    void Debug_ResetEverything();
    void Debug_ReplayLastZoneCutscene();

    static std::string DaySeenKey(int dayNumber);
    static std::string ZoneSeenKey(const std::string& zoneName, int visit);
    static std::string ExpeditionsKey(const std::string& zoneName);

private:
    engine::Routine PlaySequence(std::vector<CutsceneEntry> sequence);
    engine::Routine WaitForDialogue(const DialogueSequenceSO* dialogue, int phase);
    engine::Routine PlayTimeline(const CutsceneEntry& entry, int phase);
    static engine::GameObject* FindMainInterface();
    void SetCurrent(const CutsceneEntry* entry);

    bool isCutsceneActive_ = false;
    bool _waitingForDialogue = false;
    bool _skipRequested = false;
    const CutsceneEntry* _currentEntry = nullptr;
    engine::Ref<engine::GameObject> _mainUICanvas;
    engine::Ref<engine::GameObject> _cinematicBarsCanvas;
    std::deque<std::vector<CutsceneEntry>> queue_;
};

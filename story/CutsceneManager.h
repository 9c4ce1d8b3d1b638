#pragma once
// The fishing scene's cutscene player as the day loop, the fishing loop and
// the save-key registry see it: the blocking flag, the day cutscene entry
// point with its seen-flags, and the authored entry lists.
//
// Keys: "CutsceneSeen_Day_Day_" + day (int, 1 = seen).
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class ZoneData;
struct DialogueSequenceSO;
namespace engine {
struct TimelineAsset;
}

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
    std::string sequenceId;  // the authored sequence to play
    bool playOnce = true;
};

struct ZoneVisitCutsceneEntry {
    ZoneData* zone = nullptr;  // may be absent
    int visitNumber = 0;
    std::string sequenceId;
    bool playOnce = true;
};

class CutsceneManager : public engine::SingleInstance<CutsceneManager> {
public:
    std::vector<DayCutsceneEntry> dayCutscenes;
    std::vector<ZoneVisitCutsceneEntry> zoneVisitCutscenes;
    // True while a playing cutscene's current entry blocks fishing.
    bool IsBlockingFishing = false;

    static inline engine::Event<> OnCutsceneEnd;

    void Awake() override;

    void TryPlayCutsceneForDay(int dayNumber);
    // Plays the phases in order; an empty list does nothing.
    void PlayCutscene(std::vector<CutsceneEntry> sequence);
    bool IsCutsceneActive() const { return isCutsceneActive_; }
    static std::string DaySeenKey(int dayNumber);

private:
    bool isCutsceneActive_ = false;
};

#pragma once
// The fishing scene's cutscene player as the day loop, the fishing loop and
// the save-key registry see it: the blocking flag, the day cutscene entry
// point with its seen-flags, and the authored entry lists.
//
// Keys: "CutsceneSeen_Day_Day_" + day (int, 1 = seen).
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class ZoneData;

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
    static std::string DaySeenKey(int dayNumber);
};

#include "story/CutsceneManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"

void CutsceneManager::Awake() { ClaimInstance(/*persistent=*/false); }

std::string CutsceneManager::DaySeenKey(int dayNumber) { return "CutsceneSeen_Day_Day_" + std::to_string(dayNumber); }

void CutsceneManager::TryPlayCutsceneForDay(int dayNumber) {
    if (dayCutscenes.empty()) {
        engine::Log::Info(engine::Format("[CutsceneManager] No day-based cutscenes configured. (Day {0})", dayNumber));
        return;
    }
    const DayCutsceneEntry* entry = nullptr;
    for (const DayCutsceneEntry& candidate : dayCutscenes)
        if (candidate.dayNumber == dayNumber) {
            entry = &candidate;
            break;
        }
    if (!entry) {
        engine::Log::Info(engine::Format("[CutsceneManager] No cutscene registered for day {0}. (Total entries: {1})",
                                         dayNumber, dayCutscenes.size()));
        return;
    }
    std::string key = DaySeenKey(dayNumber);
    if (entry->playOnce && engine::Prefs::GetInt(key, 0) == 1) {
        engine::Log::Info(engine::Format("[CutsceneManager] Day {0} cutscene already seen.", dayNumber));
        return;
    }
    if (entry->playOnce) {
        engine::Prefs::SetInt(key, 1);
        engine::Prefs::Save();
    }
    // Sequences have no timeline player: ending at once lets the callers that
    // wait for the end (the day loop, the fishing loop) carry on.
    engine::Log::Info("[CutsceneManager] Playing day " + std::to_string(dayNumber) + " cutscene '" + entry->sequenceId + "'.");
    OnCutsceneEnd.Invoke();
}

void CutsceneManager::PlayCutscene(std::vector<CutsceneEntry> sequence) {
    if (sequence.empty()) return;
    // Phases have no timeline player yet: the sequence ends at once so the
    // callers that wait for its end carry on.
    OnCutsceneEnd.Invoke();
}

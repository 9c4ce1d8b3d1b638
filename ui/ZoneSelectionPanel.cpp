#include "ui/ZoneSelectionPanel.h"

#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"

void ZoneSelectionPanel::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->LoadZoneUnlockData();
        if (allZones.empty()) allZones = gm->allZones;
    }
    StartRoutine(InitializeUIAfterPlayerStats());
}

engine::Routine ZoneSelectionPanel::InitializeUIAfterPlayerStats() {
    while (!PlayerStats::Instance()) co_await engine::NextFrame();
    while (!SkillManager::Instance() || SkillManager::Instance()->allSkills.empty()) co_await engine::NextFrame();
    co_await engine::NextFrame();
    RefreshUI();
}

void ZoneSelectionPanel::AttemptUnlock(ZoneData* zone) {
    if (!zone) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->UnlockZone(zone)) {
        RefreshUI();
        return;
    }
    engine::Log::Info("Not enough money to unlock " + zone->zoneName);
}

void ZoneSelectionPanel::RefreshUI() {
    ++refreshCount_;
    engine::Log::Info("[ZoneSelectionPanel] Refreshed " + std::to_string(allZones.size()) + " zone cards");
}

#include "ui/ZoneSelectionPanel.h"

#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/MenuUIManager.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneUIItem.h"

// A skill-tree reset takes the discounts away: the prices on the cards change.
void ZoneSelectionPanel::Awake() {
    treeReset_ = SkillManager::OnSkillTreeReset.Add(Handle(), [this] { RefreshUI(); });
}

void ZoneSelectionPanel::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->LoadZoneUnlockData();
        if (allZones.empty()) allZones = gm->allZones;
    }
    engine::RectTransform* grid = gridParent.Get();
    if (zoneItemPrefab && grid) {
        for (ZoneData* zone : allZones) {
            engine::GameObject* card = engine::Instantiate(zoneItemPrefab, grid->gameObject());
            ZoneUIItem* item = card ? card->GetComponent<ZoneUIItem>() : nullptr;
            if (!item) continue;
            item->Setup(zone, this);
            spawnedZoneItems.emplace_back(item);
        }
    }
    StartRoutine(InitializeUIAfterPlayerStats());
}

engine::Routine ZoneSelectionPanel::InitializeUIAfterPlayerStats() {
    while (!PlayerStats::Instance()) co_await engine::NextFrame();
    while (!SkillManager::Instance() || SkillManager::Instance()->allSkills.empty()) co_await engine::NextFrame();
    // The cards show costs and bonuses that depend on the stats: never in the first frame.
    co_await engine::NextFrame();
    RefreshUI();
}

void ZoneSelectionPanel::AttemptUnlock(ZoneData* zoneToUnlock) {
    if (!zoneToUnlock) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->UnlockZone(zoneToUnlock)) {
        RefreshUI();
        // The map and the zones badge too: the purchase's money event came before the zone opened.
        if (ZoneMapController* map = ZoneMapController::Instance()) map->RefreshUI();
        if (MenuUIManager* hub = MenuUIManager::Instance()) hub->UpdateZoneNotification();
        return;
    }
    engine::Log::Info("Not enough money to unlock " + zoneToUnlock->zoneName);
}

void ZoneSelectionPanel::RefreshUI() {
    ++refreshCount_;
    for (const auto& ref : spawnedZoneItems)
        if (ZoneUIItem* item = ref.Get()) item->RefreshVisuals();
}

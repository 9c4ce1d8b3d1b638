#include "ui/MenuUIManager.h"

#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "presentation/SoundManager.h"
#include "ui/SkillTreePanel.h"

bool MenuUIManager::CanAffordAnyLockedZone() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    double money = gm->totalMoney;
    for (ZoneData* zone : gm->allZones)
        if (zone && !zone->isUnlocked && gm->GetEffectiveZoneUnlockCost(zone) <= money) return true;
    return false;
}

void MenuUIManager::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    auto& world = engine::World::Current();
    newIndicator = world.CreateObject("FishLogBadge", gameObject());
    achievementNotificationIndicator = world.CreateObject("AchievementsBadge", gameObject());
    zoneNotificationIndicator = world.CreateObject("ZonesBadge", gameObject());
    for (engine::GameObject* badge : {newIndicator, achievementNotificationIndicator, zoneNotificationIndicator})
        badge->SetActive(false);
}

void MenuUIManager::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isNewGamePending) gm->FinalizeNewGame();
    subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double) { UpdateZoneNotification(); });
    UpdateZoneNotification();

    if (gm && gm->CurrentDay() < 2) {
        ShowPanel(Tab::Zones);
    } else if (gm) {
        switch (gm->menuToOpenOnSceneLoad) {
            case GameManager::MenuToOpen::None:
            case GameManager::MenuToOpen::Zones: OnZonesButtonClicked(); break;
            case GameManager::MenuToOpen::Upgrades:
                ShowPanel(Tab::Upgrades);
                OpenUpgradesPanel();
                break;
        }
        gm->menuToOpenOnSceneLoad = GameManager::MenuToOpen::None;
    }

    if (FishLogManager* log = FishLogManager::Instance()) {
        subscriptions_ += log->OnLogUpdated.Add(Handle(), [this] { UpdateNotifications(); });
        UpdateNotifications();
    }
    if (AchievementManager::Instance()) {
        subscriptions_ += AchievementManager::OnAchievementCompleted.Add(
            Handle(), [this](const Achievement&) { UpdateAchievementNotification(); });
        subscriptions_ += AchievementManager::OnAchievementClaimed.Add(
            Handle(), [this](const Achievement&) { UpdateAchievementNotification(); });
        UpdateAchievementNotification();
    }
}

void MenuUIManager::OnZonesButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    ShowPanel(Tab::Zones);
}

void MenuUIManager::OpenUpgradesPanel() {
    SoundManager::PlaySound("WoodUI_Change");
    SoundManager::PlaySound("Enter_Store");
    if (SkillTreePanel* tree = SkillTreePanel::Instance()) tree->UpdateTreeVisuals();
    ShowPanel(Tab::Upgrades);
}

void MenuUIManager::OnFishLogButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    ShowPanel(Tab::FishLog);
}

void MenuUIManager::OnAchievementsButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    // The achievements screen would rebuild its list here; it comes with its own screen.
    ShowPanel(Tab::Achievements);
}

void MenuUIManager::ShowPanel(Tab tab) { openTab_ = tab; }

void MenuUIManager::UpdateNotifications() {
    FishLogManager* log = FishLogManager::Instance();
    SetBadge(newIndicator, log && log->HasAnyNewFish());
}

void MenuUIManager::UpdateAchievementNotification() {
    AchievementManager* achievements = AchievementManager::Instance();
    SetBadge(achievementNotificationIndicator, achievements && achievements->HasUnclaimedAchievements());
}

void MenuUIManager::UpdateZoneNotification() { SetBadge(zoneNotificationIndicator, CanAffordAnyLockedZone()); }

void MenuUIManager::SetBadge(engine::GameObject* badge, bool shown) {
    if (badge && badge->ActiveSelf() != shown) badge->SetActive(shown);
}

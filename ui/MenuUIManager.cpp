#include "ui/MenuUIManager.h"

#include "core/AchievementManager.h"
#include "core/CurrencyFormatter.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/SoundManager.h"
#include "story/DialogueManager.h"
#include "ui/Badge.h"
#include "ui/SkillTreePanel.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneSelectionPanel.h"

bool MenuUIManager::CanAffordAnyLockedZone() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    double money = gm->totalMoney;
    for (ZoneData* zone : gm->allZones)
        if (zone && !zone->isUnlocked && gm->GetEffectiveZoneUnlockCost(zone) <= money) return true;
    return false;
}

void MenuUIManager::RefreshZoneScreens() {
    if (auto* grid = engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>()) grid->RefreshUI();
    if (ZoneMapController* map = ZoneMapController::Instance()) map->RefreshUI();
    if (MenuUIManager* hub = Instance()) hub->UpdateZoneNotification();
}

void MenuUIManager::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    for (const auto* ref : {&zonesButtonHighlight, &upgradesButtonHighlight, &fishLogButtonHighlight,
                            &achievementsButtonHighlight, &newIndicator, &achievementNotificationIndicator,
                            &zoneNotificationIndicator})
        if (engine::GameObject* go = ref->Get()) go->SetActive(false);
}

void MenuUIManager::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isNewGamePending) gm->FinalizeNewGame();
    subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double money) {
        UpdateMoneyText(money);
        UpdateZoneNotification();
    });
    UpdateMoneyText(gm ? gm->totalMoney : 0.0);
    UpdateZoneNotification();

    allPanels = {zonesPanel, upgradesPanel, fishLogPanel, achievementsPanel};

    if (!gm || gm->CurrentDay() < 2) {
        // A new player lands on the map quietly; the request from the last scene waits for day 2.
        ShowPanel(zonesPanel.Get());
        UpdateTabHighlights(zonesButton.Get(), zonesButtonHighlight.Get());
        if (!introTutorial.empty()) StartRoutine(ShowIntroAfterDelay());
    } else {
        switch (gm->menuToOpenOnSceneLoad) {
            case GameManager::MenuToOpen::None:
            case GameManager::MenuToOpen::Zones: OnZonesButtonClicked(); break;
            case GameManager::MenuToOpen::Upgrades:
                ShowPanel(upgradesPanel.Get());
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
            Handle(), [this](const Achievement& a) { OnAchievementStateChanged(a); });
        subscriptions_ += AchievementManager::OnAchievementClaimed.Add(
            Handle(), [this](const Achievement& a) { OnAchievementStateChanged(a); });
        UpdateAchievementNotification();
    }
}

void MenuUIManager::OnDestroy() {
    subscriptions_.Clear();
    for (const auto* ref : {&newIndicator, &achievementNotificationIndicator, &zoneNotificationIndicator})
        if (engine::GameObject* go = ref->Get()) engine::Tweens::Kill(go);
}

engine::Routine MenuUIManager::ShowIntroAfterDelay() {
    co_await engine::WaitRealtime(0.8);
    RequestTutorial("IntroDialogueSeen", introTutorial, -1);
}

void MenuUIManager::RequestTutorial(const std::string& key, const std::string& sequence, int dayAbove) {
    if (sequence.empty()) return;
    if (engine::Prefs::GetInt("CurrentDay", 0) <= dayAbove) return;
    // The dialogue box shows each tutorial once and writes its flag; without a
    // box in the scene the request is dropped and offered again later.
    if (!DialogueManager::Instance()) return;
    tutorialRequests_.push_back({key, sequence});
}

void MenuUIManager::UpdateMoneyText(double money) {
    std::string text = CurrencyFormatter::FormatMoneyPrecise(money) + " G";
    if (engine::Label* label = moneyText.Get()) label->SetText(text);
    if (engine::Label* label = moneyTextShadow.Get()) label->SetText(text);
}

// ------------------------------------------------------------------ tabs

void MenuUIManager::OnZonesButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    ShowPanel(zonesPanel.Get());
    UpdateTabHighlights(zonesButton.Get(), zonesButtonHighlight.Get());
}

void MenuUIManager::OpenUpgradesPanel() {
    SoundManager::PlaySound("WoodUI_Change");
    SoundManager::PlaySound("Enter_Store");
    if (SkillTreePanel* tree = skillTreePanel.Get()) tree->UpdateTreeVisuals();
    ShowPanel(upgradesPanel.Get());
    UpdateTabHighlights(upgradesButton.Get(), upgradesButtonHighlight.Get());
    RequestTutorial("SkillTreeTutorSeen", skillTreeTutorial, 0);
}

void MenuUIManager::OnFishLogButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    ShowPanel(fishLogPanel.Get());
    UpdateTabHighlights(fishLogButton.Get(), fishLogButtonHighlight.Get());
    RequestTutorial("FishLogTutorSeen", fishLogTutorial, 0);
}

void MenuUIManager::OnAchievementsButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    ShowPanel(achievementsPanel.Get());
    UpdateTabHighlights(achievementsButton.Get(), achievementsButtonHighlight.Get());
    RequestTutorial("AchievementsTutorSeen", achievementsTutorial, 1);
}

void MenuUIManager::ShowPanel(engine::CanvasGroup* panel) {
    // An open skill tooltip never survives a tab switch.
    if (SkillTreePanel* tree = skillTreePanel.Get()) tree->ForceHideTooltip();
    for (const auto& ref : allPanels)
        if (engine::CanvasGroup* group = ref.Get()) {
            group->SetAlpha(0.0f);
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    if (panel) {
        panel->SetAlpha(1.0f);
        panel->interactable = true;
        panel->blocksRaycasts = true;
    }
    if (panel == zonesPanel.Get()) openTab_ = Tab::Zones;
    else if (panel == upgradesPanel.Get()) openTab_ = Tab::Upgrades;
    else if (panel == fishLogPanel.Get()) openTab_ = Tab::FishLog;
    else if (panel == achievementsPanel.Get()) openTab_ = Tab::Achievements;
    else openTab_ = Tab::None;
}

void MenuUIManager::UpdateTabHighlights(engine::Button* button, engine::GameObject* highlight) {
    if (button && _currentSelectedTab.Get() == button) return;
    _currentSelectedTab = engine::Ref<engine::Button>(button);
    ResetTab(zonesButton.Get(), zonesButtonText.Get(), zonesButtonHighlight.Get());
    ResetTab(upgradesButton.Get(), upgradesButtonText.Get(), upgradesButtonHighlight.Get());
    ResetTab(fishLogButton.Get(), fishLogButtonText.Get(), fishLogButtonHighlight.Get());
    ResetTab(achievementsButton.Get(), achievementsButtonText.Get(), achievementsButtonHighlight.Get());
    engine::Label* label = nullptr;
    if (button == zonesButton.Get()) label = zonesButtonText.Get();
    else if (button == upgradesButton.Get()) label = upgradesButtonText.Get();
    else if (button == fishLogButton.Get()) label = fishLogButtonText.Get();
    else if (button == achievementsButton.Get()) label = achievementsButtonText.Get();
    SelectTab(button, label, highlight);
}

void MenuUIManager::ResetTab(engine::Button* button, engine::Label* label, engine::GameObject* highlight) {
    if (button) {
        engine::GameObject* go = button->gameObject();
        engine::Tweens::Kill(go);
        engine::Tweens::Scale(go, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    if (label) label->color.a = 0.75f;
    if (highlight) {
        engine::Tweens::Kill(highlight);
        engine::Ref<engine::GameObject> ref(highlight);
        engine::Tweens::Scale(highlight, 0.0f, 0.2f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([ref] {
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
        });
    }
}

void MenuUIManager::SelectTab(engine::Button* button, engine::Label* label, engine::GameObject* highlight) {
    if (button) {
        engine::GameObject* go = button->gameObject();
        engine::Tweens::Kill(go);
        engine::Tweens::Scale(go, 1.05f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (label) label->color.a = 1.0f;
    if (highlight) {
        highlight->SetActive(true);
        engine::Tweens::Kill(highlight);
        highlight->SetLocalScale({0.0f, 0.0f});
        engine::Tweens::Scale(highlight, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// ------------------------------------------------------------------ badges

void MenuUIManager::UpdateNotifications() {
    FishLogManager* log = FishLogManager::Instance();
    SetBadgeShown(newIndicator.Get(), log && log->HasAnyNewFish());
}

void MenuUIManager::UpdateAchievementNotification() {
    AchievementManager* achievements = AchievementManager::Instance();
    SetBadgeShown(achievementNotificationIndicator.Get(), achievements && achievements->HasUnclaimedAchievements());
}

void MenuUIManager::OnAchievementStateChanged(const Achievement&) { UpdateAchievementNotification(); }

void MenuUIManager::UpdateZoneNotification() { SetBadgeShown(zoneNotificationIndicator.Get(), CanAffordAnyLockedZone()); }

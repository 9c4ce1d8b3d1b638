/*
 * Runs the hub as a flow from model to screen: Start settles a pending new game, subscribes to the
 * money, fish log and achievement events, then opens a first tab. A tab click goes through
 * OnTabClicked, which refreshes the tab's content, shows its panel, moves the highlight and may
 * ask for a tutorial. The badges are recomputed from the managers on each event rather than
 * counted up and down, so a repeated event does no harm. All subscriptions sit in one bag that
 * OnDestroy empties.
 */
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
#include "story/DialogueSequence.h"
#include "ui/AchievementsPanel.h"
#include "ui/Badge.h"
#include "ui/FishLogPanel.h"
#include "ui/SkillTreePanel.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneSelectionPanel.h"

// Compares the effective cost, not a stored base price, with the money; an exact match counts.
// With 500 in hand, a locked zone costing 500 gives true and one costing 501 does not. Null
// entries are skipped, and without a game manager the answer is false.
bool MenuUIManager::CanAffordAnyLockedZone() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    double money = gm->totalMoney;
    for (ZoneData* zone : gm->allZones)
        if (zone && !zone->isUnlocked && gm->GetEffectiveZoneUnlockCost(zone) <= money) return true;
    return false;
}

// Static so that callers need no hub: each of the three screens is looked up on its own and
// skipped when absent.
void MenuUIManager::RefreshZoneScreens() {
    if (auto* grid = engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>()) grid->RefreshUI();
    if (ZoneMapController* map = ZoneMapController::Instance()) map->RefreshUI();
    if (MenuUIManager* hub = Instance()) hub->UpdateZoneNotification();
}

// A hub that fails to claim the instance leaves its tabs untouched. For the one that does,
// highlights and badges start hidden until a selection or a notification turns them on.
void MenuUIManager::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    for (const TabParts& parts : tabs)
        for (const auto* ref : {&parts.highlight, &parts.badge})
            if (engine::GameObject* go = ref->Get()) go->SetActive(false);
}

void MenuUIManager::Start() {
    GameManager* gm = GameManager::Instance();
    // Must come first: the money shown and the day tested below are both read from the game state
    // this call settles.
    if (gm && gm->isNewGamePending) gm->FinalizeNewGame();
    subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double money) {
        UpdateMoneyText(money);
        UpdateZoneNotification();
    });
    UpdateMoneyText(gm ? gm->totalMoney : 0.0);
    UpdateZoneNotification();

    // ShowPanel hides only what is in this list, so it is rebuilt from the tab rows before the
    // first panel is shown.
    allPanels.clear();
    for (const TabParts& parts : tabs) allPanels.push_back(parts.panel);

    if (!gm || gm->CurrentDay() < 2) {
        // A new player lands on the map quietly; the request from the last scene waits for day 2.
        ShowPanel(Tab::Zones);
        // Calls the two display steps directly instead of OnTabClicked, which would also play the
        // click sound and ask for the zones tutorial.
        UpdateTabHighlights(Tab::Zones);
        if (!introTutorial.empty()) StartRoutine(ShowIntroAfterDelay());
    } else {
        switch (gm->menuToOpenOnSceneLoad) {
            case GameManager::MenuToOpen::None:
            case GameManager::MenuToOpen::Zones: OnTabClicked(Tab::Zones); break;
            case GameManager::MenuToOpen::Upgrades:
                ShowPanel(Tab::Upgrades);
                OnTabClicked(Tab::Upgrades);
                break;
        }
        // Cleared once used, so the next visit to the hub falls back to the zones tab unless a new
        // request is made.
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

// The money and achievement events are static and can outlive this hub, while their handlers
// capture `this`; they have to be dropped here.
void MenuUIManager::OnDestroy() {
    subscriptions_.Clear();
    for (const TabParts& parts : tabs)
        if (engine::GameObject* go = parts.badge.Get()) engine::Tweens::Kill(go);
}

// Waits in real time, so a changed time scale does not stretch the delay. The -1 lets the request
// through even on day 0, since 0 <= -1 is false.
engine::Routine MenuUIManager::ShowIntroAfterDelay() {
    co_await engine::WaitRealtime(0.8);
    RequestTutorial("IntroDialogueSeen", introTutorial, -1);
}

// The day must be strictly above dayAbove: with 1, day 1 is turned away and day 2 passes. A
// missing "CurrentDay" reads as 0. The request is recorded only when a dialogue box is there to
// receive it, and a repeated click records it again.
void MenuUIManager::RequestTutorial(const std::string& key, const std::string& sequence, int dayAbove) {
    if (sequence.empty()) return;
    if (engine::Prefs::GetInt("CurrentDay", 0) <= dayAbove) return;
    // The dialogue box shows each tutorial once and writes its flag; without a
    // box in the scene the request is dropped and offered again later.
    DialogueManager* box = DialogueManager::Instance();
    if (!box) return;
    tutorialRequests_.push_back({key, sequence});
    box->ShowTutorialOnce(key, FindDialogueSequence(sequence));
}

void MenuUIManager::UpdateMoneyText(double money) {
    std::string text = CurrencyFormatter::FormatMoneyPrecise(money) + " G";
    if (engine::Label* label = moneyText.Get()) label->SetText(text);
    if (engine::Label* label = moneyTextShadow.Get()) label->SetText(text);
}

// ------------------------------------------------------------------ tabs

void MenuUIManager::OnTabClicked(Tab tab) {
    // A click on the tab already open runs all of this again, including the refresh and the scroll
    // reset; only the highlight animation is skipped.
    SoundManager::PlaySound("WoodUI_Change");
    if (tab == Tab::Upgrades) {
        SoundManager::PlaySound("Enter_Store");
        if (SkillTreePanel* tree = skillTreePanel.Get()) tree->UpdateTreeVisuals();
    }
    if (tab == Tab::Achievements)
        if (AchievementsPanel* screen = achievementsPanelScript.Get()) screen->Refresh();
    ShowPanel(tab);
    UpdateTabHighlights(tab);
    if (tab == Tab::FishLog)
        if (FishLogPanel* log = fishLogPanelScript.Get()) log->ResetScrollToTop();
    const TabParts& parts = Parts(tab);
    RequestTutorial(parts.tutorialFlag, parts.tutorial, parts.tutorialDayAbove);
}

// Hides every listed panel, then reveals one. Panels are never deactivated, only made transparent,
// so the two input flags must change with the alpha or an unseen panel would still catch clicks.
// openTab_ is set even if the tab has no panel.
void MenuUIManager::ShowPanel(Tab tab) {
    // An open skill tooltip never survives a tab switch.
    if (SkillTreePanel* tree = skillTreePanel.Get()) tree->ForceHideTooltip();
    for (const auto& ref : allPanels)
        if (engine::CanvasGroup* group = ref.Get()) {
            group->SetAlpha(0.0f);
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    if (engine::CanvasGroup* panel = Parts(tab).panel.Get()) {
        panel->SetAlpha(1.0f);
        panel->interactable = true;
        panel->blocksRaycasts = true;
    }
    openTab_ = tab;
}

void MenuUIManager::UpdateTabHighlights(Tab tab) {
    const TabParts& selected = Parts(tab);
    engine::Button* button = selected.button.Get();
    // Keeps a repeated click from replaying the animation. A tab without a button never matches
    // here, so its highlight is redone each time.
    if (button && _currentSelectedTab.Get() == button) return;
    _currentSelectedTab = engine::Ref<engine::Button>(button);
    for (const TabParts& parts : tabs) ResetTab(parts);
    SelectTab(selected);
}

// Runs for every tab, the newly selected one included, so SelectTab must follow it and cancel what
// was started here.
void MenuUIManager::ResetTab(const TabParts& parts) {
    if (engine::Button* button = parts.button.Get()) {
        engine::GameObject* go = button->gameObject();
        engine::Tweens::Kill(go);
        engine::Tweens::Scale(go, 1.0f, 0.2f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    if (engine::Label* label = parts.label.Get()) label->color.a = 0.75f;
    if (engine::GameObject* highlight = parts.highlight.Get()) {
        engine::Tweens::Kill(highlight);
        engine::Ref<engine::GameObject> ref(highlight);
        // The highlight is switched off only after it has shrunk away. The callback holds a
        // reference, not a raw pointer, because the object may be gone by then.
        engine::Tweens::Scale(highlight, 0.0f, 0.2f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([ref] {
            if (engine::GameObject* go = ref.Get()) go->SetActive(false);
        });
    }
}

void MenuUIManager::SelectTab(const TabParts& parts) {
    if (engine::Button* button = parts.button.Get()) {
        engine::GameObject* go = button->gameObject();
        engine::Tweens::Kill(go);
        engine::Tweens::Scale(go, 1.05f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (engine::Label* label = parts.label.Get()) label->color.a = 1.0f;
    if (engine::GameObject* highlight = parts.highlight.Get()) {
        highlight->SetActive(true);
        // ResetTab has just started a shrink on this highlight that ends by deactivating it; left
        // running, it would hide the selected tab's marker after 0.2 seconds.
        engine::Tweens::Kill(highlight);
        highlight->SetLocalScale({0.0f, 0.0f});
        engine::Tweens::Scale(highlight, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// ------------------------------------------------------------------ badges

void MenuUIManager::UpdateNotifications() {
    FishLogManager* log = FishLogManager::Instance();
    SetBadgeShown(Parts(Tab::FishLog).badge.Get(), log && log->HasAnyNewFish());
}

void MenuUIManager::UpdateAchievementNotification() {
    AchievementManager* achievements = AchievementManager::Instance();
    SetBadgeShown(Parts(Tab::Achievements).badge.Get(), achievements && achievements->HasUnclaimedAchievements());
}

// Which achievement changed does not matter: claiming one may leave others unclaimed, so the badge
// asks the manager about all of them.
void MenuUIManager::OnAchievementStateChanged(const Achievement&) { UpdateAchievementNotification(); }

void MenuUIManager::UpdateZoneNotification() { SetBadgeShown(Parts(Tab::Zones).badge.Get(), CanAffordAnyLockedZone()); }

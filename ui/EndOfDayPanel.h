#pragma once
// The fishing scene's end-of-day panel. PlayerManager::EndDay opens it with the
// day's catch; one timed sequence on game time then shows the zone block (level,
// XP bar, passive income and what the day's XP will bring), has the receipt
// printed and pays its total once through GameManager::AddEarnings(total,
// "EndOfDay") while the gold counts up, shows a mastery row per species caught
// today, runs the zone XP bar through its level-ups and only then adds the zone
// XP, and finally shows next day, replay and return, reports the day and may
// offer a rewarded ad that doubles the day's earnings.
#include <map>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class TypewriterText;
}  // namespace engine
class AdRewardPopup;
class CaughtFish;
class Inventory;
class PlayerManager;
class ReceiptUI;

class EndOfDayPanel : public engine::Behaviour {
public:
    // One species caught today: its first catch, and its level and bar.
    struct FishGrowthData {
        const CaughtFish* fishData = nullptr;
        int oldLevel = 1;
        int newLevel = 1;
        float xpPercent = 0.0f;
    };

    static constexpr float MaxZoneXpAnimTime = 3.0f;

    // True from the moment the panel opens until it is hidden; written only here.
    static inline bool IsVisible = false;

    // What the panel shows while open; its own object when not set.
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::RectTransform> mainPanelRect;
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::Label> zoneNameText;
    engine::Ref<engine::Label> zoneLevelText;
    engine::Ref<engine::Label> zoneCurrentLevelText;
    engine::Ref<engine::Label> zoneIncomeText;
    engine::Ref<engine::Image> zoneXpBar;
    engine::Ref<engine::TypewriterText> zoneLevelUpBadge;  // optional
    engine::Ref<engine::GameObject> masteryListParent;
    engine::Prefab fishMasteryRowPrefab;
    engine::Ref<ReceiptUI> fishingReceiptUI;
    engine::Ref<engine::Label> totalGoldText;
    engine::Ref<engine::Button> startNewDayButton;
    engine::Ref<engine::Button> returnToMenuButton;
    engine::Ref<engine::Button> replayDayButton;
    // The panel's word on the double-earnings offer, beside the reward popup
    // that makes it: "no ad ready" when the roll offered but no popup came,
    // "doubled" once it paid. Optional; hidden until an offer is rolled.
    engine::Ref<engine::Button> doubleEarningsButton;
    engine::Ref<engine::Label> doubleEarningsLabel;

    float doubleEarningsOfferChance = 0.33f;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<Inventory> currentInventory;
    double _finalTotalEarnings = 0.0;
    bool _earningsDoubled = false;
    bool _interstitialSkippedForDouble = false;
    // The end of the opening sequence has been reached (buttons shown).
    bool buttonsShown = false;
    int zoneXpAdded = 0;
    // Set by tests to fix the offer roll; negative rolls at random.
    float forcedOfferRoll = -1.0f;

    void ShowPanel(PlayerManager* pm, Inventory* inv);
    void Hide();
    // The next-day button: the interstitial gate, then a fresh day in this scene.
    void OnStartNewDay();

    // 0..1 by casts used (four or more: 1), the scale of the pond-XP bonus.
    static float CastUsageFraction(const PlayerManager* pm);
    // The sum of the unlocked zones' income, the current zone's taken at `level`,
    // through the player's passive-income factors when there are player stats.
    static float TotalPassiveIncomeAtLevel(int level);
    static std::string PassiveIncomeText(float amount);
    // The level reached from `level` with `xp` in hand after `gained` more XP.
    static int PredictZoneLevel(int level, int xp, int gained);
    // The day's catch, one entry per species in order of first landing.
    std::vector<FishGrowthData> BuildDayReport(const std::vector<CaughtFish>& caught) const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Root() const;
    void CalculateAndSetupZoneUI();
    void BuildMasteryRows();
    void RememberDayStartLevels();
    void SetButtonsVisible(bool visible);
    void LogAnalytics();
    void MaybeOfferDoubleEarnings();
    void OnDoubleRewardGranted();
    void DismissOffer();
    engine::Routine Sequence(int startLevel);
    engine::Routine ZoneXpAnimation(int startLevel, int startXp, int xpEarned);

    engine::RoutineHandle sequence_;
    engine::Tween countUp_;
    std::map<std::string, int> dayStartLevels_;
    engine::Ref<AdRewardPopup> offer_;
};

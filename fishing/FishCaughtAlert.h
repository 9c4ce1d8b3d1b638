#pragma once
// The fishing HUD's catch card (the behaviour stays on an active holder;
// mainPanel is the card that shows): slides in from the left with the species name,
// the artwork outlined in the rarity's colour, one star per rarity step, the
// gold the fish is worth (with the perfect-catch bonus), a multi-catch banner
// and an XP bar that fills with this catch; then it holds and slides out.
// Display only: it pays and saves nothing.
//
// The fishing manager's end-of-day routine waits for IsVisible to clear (at
// most 10 s, then ForceHide); the Kraken sequence calls ForceHide.
#include <vector>

#include "core/CaughtFish.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "fishing/HudText.h"
#include "fishing/OutlineConfig.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class FishCaughtAlert : public engine::SingleInstance<FishCaughtAlert> {
public:
    static inline bool IsVisible = false;

    HudText fishNameText;
    HudText rarityText;
    HudText levelText;
    HudText goldValueText;
    HudText perfectCatchText;
    HudText catchBonusText;
    engine::Ref<engine::Image> fishIconImage;
    OutlineConfig outlineConfig;
    engine::Ref<engine::GameObject> starRatingParent;  // child i is star i + 1
    engine::Ref<engine::Image> xpBarFillImage;
    engine::Ref<engine::RectTransform> mainPanel;
    engine::Ref<engine::GameObject> doubleCatchBanner;

    engine::Color currencySymbolColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float slideDuration = 0.35f;
    float displayDuration = 4.0f;
    float countUpDuration = 1.0f;
    float starAnimDelay = 0.08f;

    // What the card shows now (tests read these).
    double shownGold = 0.0;
    double currentBonusGold = 0.0;
    int xpToShow = 0;
    int levelUps = 0;

    static void TriggerAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    void ShowAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    void ForceHide();

    // The rarity colour table of the card; white for any other value.
    static engine::Color GetRarityColor(FishRarity rarity);

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Present(CaughtFish fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    std::string GoldLine(double gold, double bonus, bool withBonus) const;
    void SetStarsVisible(int count);
    engine::Vec2 OffscreenPosition() const;
    // The card's own object: the panel, shown only while an alert is up.
    engine::GameObject* Shown() const;

    engine::Vec2 homePosition_{};
    engine::RoutineHandle presentation_;
};

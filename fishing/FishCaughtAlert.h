#pragma once
// The fishing HUD's catch card (the behaviour stays on an active holder;
// mainPanel is the card that shows): slides in from the left with the species name,
// the artwork outlined in the rarity's colour, one star per rarity step, the
// gold the fish is worth (with the perfect-catch bonus), a multi-catch banner
// and an XP bar that fills with this catch, levelling up as often as needed;
// a level-up adds a stamp and the change of the species' rarity odds. Then it
// holds and slides out. Display only: it pays and saves nothing.
//
// The fishing manager's end-of-day routine waits for IsVisible to clear (at
// most 10 s, then ForceHide); the Kraken sequence calls ForceHide.
#include <memory>
#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Tween.h"
#include "fishing/HudText.h"
#include "fishing/OutlineConfig.h"

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RectTransform;
}  // namespace engine

class FishCaughtAlert : public engine::SingleInstance<FishCaughtAlert> {
public:
    static inline bool IsVisible = false;

    HudText fishNameText;
    HudText fishNameTextShadow;
    HudText rarityText;
    HudText levelText;
    HudText goldValueText;
    HudText perfectCatchText;
    HudText catchBonusText;
    HudText currentLevelXpBarText;
    HudText nextLevelXpBarText;
    HudText levelUpStampText;
    engine::Ref<engine::Image> fishIconImage;
    // The icon's own outline material (made for this icon alone, so
    // recolouring it per rarity touches nothing else).
    std::shared_ptr<engine::Material> iconMaterial;
    OutlineConfig outlineConfig;
    engine::Ref<engine::RectTransform> rarityBadgeTransform;
    engine::Ref<engine::GameObject> starRatingParent;  // child i is star i + 1
    engine::Ref<engine::Image> xpBarFillImage;
    engine::Ref<engine::RectTransform> mainPanel;
    engine::Ref<engine::CanvasGroup> panelGroup;  // the hover fade; none: no fade
    engine::Ref<engine::GameObject> doubleCatchBanner;
    engine::Ref<engine::GameObject> doubleCatchGlow;
    engine::Prefab oddsRowTemplate;                    // one odds row, a label
    engine::Ref<engine::GameObject> rarityTextParent;  // may hold a permanent "BackGround"
    engine::Ref<engine::GameObject> levelUpStamp;
    engine::Ref<engine::GameObject> levelUpStampGlow;
    engine::Ref<engine::CanvasGroup> levelUpStampGroup;

    engine::Color currencySymbolColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float textTiltAngle = 15.0f;
    float slideDuration = 0.35f;
    float displayDuration = 4.0f;
    float countUpDuration = 1.0f;
    float starAnimDelay = 0.08f;
    engine::Color increaseSymbolColor{0.25f, 1.0f, 0.25f, 1.0f};
    engine::Color decreaseSymbolColor{1.0f, 0.25f, 0.25f, 1.0f};
    float hoverFadeAlpha = 0.15f;
    float hoverFadeDuration = 0.15f;

    // A catch worth hundreds of levels still fills the bar in bounded time
    // (the end of day waits at most 10 s for the card): crossings beyond this
    // many land at once, with one sound.
    static constexpr int kMaxAnimatedLevelUps = 25;

    // What the card shows now (tests read these).
    double shownGold = 0.0;
    double currentBonusGold = 0.0;
    int xpToShow = 0;
    int levelUps = 0;
    int barLevel = 0;
    float barXp = 0.0f;
    bool IsHovering() const { return hovering_; }

    static void TriggerAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    void ShowAlert(const CaughtFish& fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    void ForceHide();

    // The rarity colour table of the card; white for any other value.
    static engine::Color GetRarityColor(FishRarity rarity);
    // The odds-change symbol for a change of `delta` percentage points.
    static std::string GetRaritySymbol(float delta);
    // The card's gold and perfect bonus for a catch of value H (after the
    // player's value stats), n fish and the perfect-catch multiplier.
    struct Gold {
        double shown = 0.0;
        double bonus = 0.0;
    };
    static Gold GoldFor(double h, int n, bool perfect, float perfectMultiplier);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Present(CaughtFish fish, int fishLevel, float oldXp, int xpToNextLevel, bool isFinalCatch);
    engine::Routine FillXpBar(const Fish* species, int fishLevel, float oldXp, int xpToNextLevel);
    engine::Routine ShowLevelUp(const Fish* species, int fromLevel);
    void LevelUpFlourish();
    // Scales in from 0 over 0.5 s, then pulses between 1 and 1.1 until stopped.
    void PopThenPulse(engine::GameObject* go);
    void ShowLevelLabels(int level);
    std::string GoldLine(double gold, double bonus, bool withBonus) const;
    void HideStars();
    void ClearOddsRows();
    void StopDecorations();
    // Stops the routine and every tween of a running presentation, the slide completed.
    void StopPresentation();
    void SetHover(bool over);
    engine::Vec2 OffscreenPosition() const;
    // The card's own object: the panel, shown only while an alert is up.
    engine::GameObject* Shown() const;

    engine::Vec2 homePosition_{};
    engine::RoutineHandle presentation_;
    bool hovering_ = false;
    engine::Color fillColor_ = engine::Color::White();  // the bar's own colour, between level-up flashes
    std::vector<engine::Tween> decorations_;  // banner, glow, stamp and label loops
};

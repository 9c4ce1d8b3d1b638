#pragma once
// The bite-timing minigame: a bar slides in, a line sweeps across it in the
// player's reaction time, and a click (left button or Space) while the line
// crosses the centred green zone is a perfect hook. The result shows as text,
// a flash and a notification; the bar slides away and the result is
// delivered: the static event first, then the fishing manager (when given).
//
// The component sits on an object that stays active; `indicatorPanel` is the
// bar's own object, shown only during an attempt.
#include <memory>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "fishing/BiteTimingResult.h"
#include "fishing/HudText.h"

namespace engine {
class RectTransform;
class Image;
class Material;
}  // namespace engine
class FishingManager;

class BiteIndicatorMinigame : public engine::SingleInstance<BiteIndicatorMinigame> {
public:
    engine::Ref<engine::RectTransform> indicatorPanel;
    engine::Ref<engine::RectTransform> greenZone;
    engine::Ref<engine::Image> greenZoneFeedbackImage;
    // The zone image's material, copied for this minigame when it is created.
    std::shared_ptr<engine::Material> greenZoneMaterial;
    engine::Ref<engine::RectTransform> timingLine;
    engine::Ref<engine::Image> backgroundImage;
    HudText autoHookText;
    float closeWindowMargin = 0.15f;

    // (hooked, perfect), raised once per attempt before the manager is told.
    static inline engine::Event<bool, bool> OnBiteIndicatorComplete;

    // One attempt, run on the caller's routine runner. `manager` may be null
    // (the boss fight listens to the event only).
    engine::Routine StartMinigame(FishingManager* manager, float reactionTime, bool autoHooked);
    // Judges a click now and ends the attempt; ignored while no sweep runs.
    void SimulateClick();
    // Cancels a running sweep without a result.
    void StopMinigame();

    bool IsMinigameActive() const { return isMinigameActive_; }
    double MinigameStartTime() const { return minigameStartTime_; }
    float ReactionTimeLimit() const { return reactionTimeLimit_; }
    // The green zone's share of the bar for the current attempt.
    float ZoneProportion() const { return proportion_; }
    float CurrentProgress() const;
    engine::Color OriginalGreenZoneColor() const { return originalGreenZoneColor_; }

    void Awake() override;
    void Update() override;

private:
    void EndMinigame(bool clicked, BiteTimingResult result);
    engine::Routine Feedback(BiteTimingResult result);
    void LayoutGreenZone();
    void SetLineProgress(float progress);
    void SetZoneColor(engine::Color color);
    float ScreenHeight() const;
    engine::GameObject* PanelObject() const;

    bool isMinigameActive_ = false;
    double minigameStartTime_ = 0.0;
    float reactionTimeLimit_ = 0.7f;
    float proportion_ = 0.1f;
    engine::Vec2 initialLinePosition_{};
    engine::Vec2 initialPanelPosition_{};
    engine::Ref<FishingManager> fishingManager_;
    engine::Color originalGreenZoneColor_ = engine::Color::White();
};

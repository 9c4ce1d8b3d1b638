#pragma once
// The fishing HUD's casts counter: the casts left today over the day's
// allowance, and a rod that empties as casts are spent. A spent cast punches
// the number and shakes the counter; at lowCastsThreshold casts or fewer the
// number turns to the warning colour. It slides in when the scene starts and
// only listens to PlayerManager::OnCastsChanged. Everything runs on game time.
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class PlayerManager;

class CastsLeftUI : public engine::Behaviour {
public:
    engine::Ref<engine::Label> currentCastsText;
    engine::Ref<engine::Label> maxCastsText;
    engine::Ref<engine::GameObject> castsContainer;
    engine::Ref<engine::Image> rodFillImage;
    // The scene's day; PlayerManager::Instance() when not wired.
    engine::Ref<PlayerManager> playerManager;

    float punchScale = 1.3f;
    float punchDuration = 0.25f;
    engine::Color lowCastsColor{1.0f, 0.5f, 0.5f, 1.0f};
    int lowCastsThreshold = 3;
    float shakeStrength = 10.0f;
    float initialWait = 0.2f;
    float slideInDuration = 0.5f;
    engine::Ease slideInEase = engine::Ease::OutBack;

    void UpdateDisplay(int current, int max);
    // The colour the number shows above the threshold (the label's own on the first frame).
    engine::Color DefaultColor() const { return defaultColor_; }

    void Start() override;
    void OnDestroy() override;

private:
    void PlaySpentCast();
    engine::Color defaultColor_ = engine::Color::White();
    int previousCasts_ = 0;
    engine::Tween colorTween_;
    engine::Subscription castsChanged_;
};

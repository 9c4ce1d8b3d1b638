#pragma once
// The hub's switch for the reel-in minigame's passive clicks. It stores
// "Setting_PassiveClicksEnabled" (1 on, 0 off; absent reads as on, any other
// value as off) and flushes the store on every change; the minigame only
// reads the key. On, the background shows `enabledColor` at full alpha; off,
// the same colour drawn toward grey at `desaturatedAlpha`. Both states are
// always allowed. Fades run on unscaled time.
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Toggle;
}  // namespace engine

class PassiveClickToggleUI : public engine::Behaviour {
public:
    static constexpr const char* PrefKey = "Setting_PassiveClicksEnabled";

    static bool IsEnabledInPrefs();

    engine::Ref<engine::Image> BgImage;
    engine::Color enabledColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Toggle> toggle;
    float fadeDuration = 0.25f;
    float desaturationAmount = 1.0f;
    float desaturatedAlpha = 0.6f;

    // Toggle and look from the stored preference, at once and without writing
    // anything or playing a sound.
    void RefreshFromState();
    void OnToggleChanged(bool newValue);
    engine::Color DesaturatedColor() const { return desaturatedColor_; }

    void Awake() override;
    void OnEnable() override { RefreshFromState(); }
    void OnDisable() override;

private:
    void KillFades();
    engine::Color desaturatedColor_{};
    bool suppressCallback_ = false;
    engine::Subscription changed_;
    engine::Tween colorTween_, alphaTween_;
};

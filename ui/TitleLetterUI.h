#pragma once
// One letter of the title: it rises a little under the pointer, takes part in
// the group's wave, and a press on it sets the whole title waving again.
// Every tween runs on the game's time.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}
class TitleGroupUI;

class TitleLetterUI : public engine::Behaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler {
public:
    float hoverRiseAmount = 15.0f;
    float hoverDuration = 0.2f;
    float waveHeight = 30.0f;
    float waveDuration = 0.4f;  // up and down together

    void Initialize(TitleGroupUI* group);
    // Starts this letter's wave after `delay` seconds, from its rest position;
    // hover tweens stay off until it has landed again.
    void PlayWaveAnimation(float delay);

    TitleGroupUI* Group() const { return group_.Get(); }
    engine::Vec2 RestPosition() const { return restPosition_; }
    bool IsWaveRunning() const { return waveRunning_; }

    void Awake() override;
    // A letter put away mid-move comes back at rest, ready to hover again.
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

private:
    void HoverTo(float y, engine::Ease ease);

    engine::RectTransform* rect_ = nullptr;
    engine::Vec2 restPosition_{};
    engine::Ref<TitleGroupUI> group_;
    bool waveRunning_ = false;
};

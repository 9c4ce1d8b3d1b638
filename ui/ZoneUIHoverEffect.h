#pragma once
// Lifts a zone card while the pointer is over it and pops a secondary
// information box beside it; everything settles back when the pointer leaves.
// Runs on the game's time scale. The card's rest height is read again at
// every entry, so entering while it still sinks lifts it from where it is.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

class ZoneUIHoverEffect : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> zoneCardTransform;  // this element when not set
    engine::Ref<engine::GameObject> secondaryInfoBox;
    float hoverMoveUpAmount = 20.0f;  // world units
    float hoverMoveDuration = 0.15f;
    engine::Ease hoverEaseType = engine::Ease::OutQuad;
    float secondaryBoxAppearDuration = 0.2f;
    engine::Ease secondaryBoxEaseType = engine::Ease::OutBack;
    engine::Vec2 secondaryBoxStartScale{0.1f, 0.1f};
    engine::Vec2 secondaryBoxTargetScale{1.0f, 1.0f};
    engine::Vec2 secondaryBoxOffset{50.0f, 0.0f};  // local units; half of it is used

    // Takes the card's world position now as the place it rests.
    void UpdateOriginalPosition();
    engine::Vec2 CardRestPosition() const { return cardRest_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::GameObject* Card() const;
    void StopTweens();
    engine::Vec2 cardRest_{};
    engine::Vec2 boxRestPosition_{};
    engine::Vec2 boxRestScale_{1.0f, 1.0f};
    engine::Tween cardTween_;
    engine::Tween boxTween_;
};

#pragma once
// Makes an element answer the pointer: it grows and wiggles under it, squashes
// when pressed and springs back when released, and can pop in when its screen
// opens. Every tween runs on real time, so it works while the game is paused.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

class UIReactiveProp : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    float hoverScale = 1.1f;
    float wiggleStrength = 5.0f;  // degrees; 0 grows without wiggling
    float animDuration = 0.2f;
    bool enableClickAnimation = true;
    float clickSquash = 0.95f;
    bool playEntranceOnStart = false;
    float entranceDelay = 0.0f;
    bool overridePivot = false;
    engine::Vec2 targetPivot{0.5f, 0.5f};

    // Pops the element in from nothing to its rest scale after `delay` seconds.
    void AnimateEntrance(float delay);

    engine::Vec2 RestScale() const { return restScale_; }
    float RestRotation() const { return restRotation_; }

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void StopTweens();
    engine::Vec2 restScale_{1.0f, 1.0f};
    float restRotation_ = 0.0f;
};

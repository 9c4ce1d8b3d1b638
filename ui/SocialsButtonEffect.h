#pragma once
// A link button grows a little under the pointer and settles back when it
// leaves, on real time so it answers while the game is paused.
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

class SocialsButtonEffect : public engine::Behaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    float hoverScale = 1.1f;
    float duration = 0.15f;

    engine::Vec2 RestScale() const { return restScale_; }

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void ScaleTo(engine::Vec2 scale);
    engine::Vec2 restScale_{1.0f, 1.0f};
    bool started_ = false;
};

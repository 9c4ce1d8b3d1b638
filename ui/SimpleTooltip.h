#pragma once
// The one hover tooltip of a scene: a body text with an optional header line,
// placed next to the element that asked (its centre plus an offset) and
// popping in with a small tilt. Hidden between hovers; the last caller wins.
// Its fades and tilt run on game time.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine

class SimpleTooltip : public engine::SingleInstance<SimpleTooltip> {
public:
    engine::Ref<engine::Label> tooltipText;
    // The box's alpha; never a pointer target.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Label> headerText;
    // The canvas rectangle the box is placed in (the box is its direct child, anchored at its centre).
    engine::Ref<engine::RectTransform> canvasRectTransform;
    // What draws the interface: the canvas whose view maps its world space to the screen.
    engine::Ref<engine::Canvas> uiCamera;
    engine::Ref<engine::RectTransform> tooltipRectTransform;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;
    float rotationAmount = -10.0f;  // degrees, the tilt it pops in from

    void ShowTooltip(const std::string& text, const engine::RectTransform* anchor, engine::Vec2 offset,
                     const std::string& headerTextString, bool showHeaderText);
    void HideTooltip();

    void Awake() override;
    void LateUpdate() override;

private:
    // Keeps the box inside its canvas: past the right edge it goes to the
    // element's other side, and past any edge it slides back in.
    void KeepOnCanvas();
    void KillTweens();
    engine::Tween fade_;
    engine::Tween tilt_;
    // Where the last caller's element stands on the canvas, and the offset it asked for.
    engine::Vec2 anchorPoint_{};
    engine::Vec2 anchorOffset_{};
    bool anchored_ = false;
};

#pragma once
// Tweens for widgets, on top of the engine's tweens and with the same handles:
//
//   UITweens::AnchorMove(panel, home, 0.35f).SetEase(Ease::OutBack);
//   UITweens::Fade(group, 0.0f, 0.25f).SetUpdate(true);
//   UITweens::Fill(xpBar, 0.8f, 0.6f).SetEase(Ease::Linear);
//
// Each tween is linked to the widget (it dies with it). Targets, for
// Tweens::Kill: moves, sizes and scales target the widget's GameObject (as
// the engine's own Move and Scale do), fades of a group the CanvasGroup,
// colour, alpha and fill the Graphic, shadow offsets the Shadow.
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class Shadow;
class GameObject;

class UITweens {
public:
    static Tween AnchorMove(RectTransform* rt, Vec2 to, float duration);
    static Tween AnchorMoveX(RectTransform* rt, float to, float duration);
    static Tween AnchorMoveY(RectTransform* rt, float to, float duration);
    static Tween SizeDelta(RectTransform* rt, Vec2 to, float duration);
    static Tween Scale(RectTransform* rt, float to, float duration);
    static Tween Scale(RectTransform* rt, Vec2 to, float duration);
    static Tween Fade(CanvasGroup* group, float to, float duration);
    static Tween Fade(Graphic* graphic, float to, float duration);
    static Tween Color(Graphic* graphic, engine::Color to, float duration);
    static Tween Fill(Image* image, float to, float duration);
    static Tween ShadowOffset(Shadow* shadow, Vec2 to, float duration);
};

}  // namespace engine

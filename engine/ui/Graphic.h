#pragma once
// Base of everything a canvas draws (images, labels, the animated text). A
// graphic draws its rectangle in local space; the canvas pass hands it the map
// to the screen and the alpha of its groups. With raycastTarget it is also
// what the pointer hits: the top-most graphic under the pointer receives the
// pointer events (through the handlers on it or on its parents).
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A glow or other bloom-like layer: left out at quality levels without
    // screen effects.
    bool screenEffect = false;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    virtual void Draw(UIDrawContext& ctx);
    // `local` is in the rectangle's local space; the default is the whole rectangle.
    virtual bool HitTest(Vec2 local) const;

    // The tint a selectable fades between its states; multiplies `color` when drawn.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color Tint() const;
    // color * tint, alpha multiplied by `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    void Awake() override;

private:
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double tintStart_ = 0.0;
    float tintDuration_ = 0.0f;
    bool tintUnscaled_ = true;
};

// A drop shadow for the graphic on the same object: a copy in effectColor,
// moved by effectDistance (canvas units; (4, -4) is right and down) and, for
// panels, blurred over `softness` units.
class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{4.0f, -4.0f};
    float softness = 0.0f;
};

}  // namespace engine

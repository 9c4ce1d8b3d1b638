/*
 * Builds tweens for widget properties from a getter, a setter and an end value passed to To. A
 * null widget gets an empty Tween. The lambdas hold raw pointers, so each tween is linked to its
 * widget's handle, and the target set on it is the key to kill it by.
 */
#include "engine/tween/Tweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Tween Dead() { return Tween{}; }
}  // namespace

// Targets the GameObject, as AnchorMoveY and SizeDelta do, so one Kill on the object ends its
// moves and resizes together.
Tween Tweens::AnchorMove(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return Dead();
    return To([rt] { return rt->AnchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to,
               duration)
        .SetTarget(rt->gameObject())
        .SetLink(rt->Handle());
}

Tween Tweens::AnchorMoveY(RectTransform* rt, float to, float duration) {
    if (!rt) return Dead();
    // The setter reads x afresh at each step, so a change of x made elsewhere while the tween runs
    // is kept.
    return To([rt] { return rt->AnchoredPosition().y; },
               [rt](float y) { rt->SetAnchoredPosition({rt->AnchoredPosition().x, y}); }, to, duration)
        .SetTarget(rt->gameObject())
        .SetLink(rt->Handle());
}

Tween Tweens::SizeDelta(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return Dead();
    return To([rt] { return rt->sizeDelta; }, [rt](Vec2 v) { rt->sizeDelta = v; }, to, duration)
        .SetTarget(rt->gameObject())
        .SetLink(rt->Handle());
}

// Linking and targeting are left to the GameObject overload.
Tween Tweens::Scale(RectTransform* rt, float to, float duration) {
    return rt ? Scale(rt->gameObject(), to, duration) : Dead();
}

Tween Tweens::Scale(RectTransform* rt, Vec2 to, float duration) {
    return rt ? Scale(rt->gameObject(), to, duration) : Dead();
}

// The target is the group itself, so killing the tweens of its GameObject does not name this fade.
Tween Tweens::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return Dead();
    return To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration)
        .SetTarget(group)
        .SetLink(group->Handle());
}

// Writes only the alpha channel, so the graphic's red, green and blue can change meanwhile. Color
// below writes all four channels, so the two running together would compete for alpha.
Tween Tweens::Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return Dead();
    return To([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, to,
               duration)
        .SetTarget(graphic)
        .SetLink(graphic->Handle());
}

// The type is written engine::Color because inside Tweens the plain name Color means this method.
Tween Tweens::Color(Graphic* graphic, engine::Color to, float duration) {
    if (!graphic) return Dead();
    return To([graphic] { return graphic->color; }, [graphic](engine::Color c) { graphic->color = c; }, to,
               duration)
        .SetTarget(graphic)
        .SetLink(graphic->Handle());
}

Tween Tweens::Fill(Image* image, float to, float duration) {
    if (!image) return Dead();
    // Reads the field but writes through SetFillAmount, so the image's own setter handles each
    // step.
    return To([image] { return image->fillAmount; }, [image](float f) { image->SetFillAmount(f); }, to,
               duration)
        .SetTarget(static_cast<Graphic*>(image))
        .SetLink(image->Handle());
}

Tween Tweens::ShadowOffset(Shadow* shadow, Vec2 to, float duration) {
    if (!shadow) return Dead();
    return To([shadow] { return shadow->effectDistance; }, [shadow](Vec2 v) { shadow->effectDistance = v; },
               to, duration)
        .SetTarget(shadow)
        .SetLink(shadow->Handle());
}

}  // namespace engine

/*
 * Reduces the pointer flags and the interactable setting to one state and fades the target graphic
 * to that state's colour. Each handler changes its flag first and then calls RefreshState, which
 * acts only when the state differs from shown_ or an instant refresh is asked for. Update polls
 * for changes made by groups above.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    gameObject()->GetOrAddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // What the per-frame check compares with: the state shown from now on.
    lastInteractable_ = IsInteractable();
    // Instant also skips the equality test: shown_ starts as Normal, so a first tint would
    // otherwise be left out.
    RefreshState(true);
}

void Selectable::OnDisable() {
    // Cleared so that an old hover or press does not show when the widget is enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    shown_ = State::Normal;
    if (targetGraphic && targetGraphic->IsAlive() && transition == SelectableTransition::ColorTint)
        targetGraphic->CrossFadeColor(colors.normalColor, 0.0f);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

// The order decides: disabled hides any pointer state. A held press that leaves the widget shows
// Normal, and Pressed again on return.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshState(bool instant) {
    State s = CurrentState();
    if (s == shown_ && !instant) return;
    shown_ = s;
    if (transition != SelectableTransition::ColorTint || !targetGraphic || !targetGraphic->IsAlive()) return;
    Color c = colors.normalColor;
    switch (s) {
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
        default: break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with multiplier 1.5 becomes 0.75.
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
         c.a * colors.colorMultiplier};
    targetGraphic->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::Update() {
    // A group above may change interactable without telling us.
    bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        RefreshState(false);
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    pointerDown_ = false;
    RefreshState(false);
}

}  // namespace engine

/*
 * Animates the button's moving part and its shadow with tweens that aim at values measured from
 * the places and scales recorded in Awake. Hover and selection share Raise and Lower, and
 * isSelected puts selection first: while it is set, pointer enter and exit change nothing. The
 * lock is handled apart from this: InitializeLock sets its state outright, while UnlockZone lets
 * the animator play and leaves a coroutine to hide it.
 */
#include "ui/ZoneButtonAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

engine::GameObject* ZoneButtonAnimator::Visual() const {
    engine::GameObject* visual = visualTarget.Get();
    return visual ? visual : gameObject();
}

void ZoneButtonAnimator::Awake() {
    engine::GameObject* visual = Visual();
    // Read before any tween of this class starts; values taken in mid-move would shift every later
    // rise and return.
    visualPosition = visual->LocalPosition();
    visualScale = visual->LocalScale();
    if (engine::Image* shadow = shadowImage.Get()) {
        shadowPosition = shadow->gameObject()->LocalPosition();
        shadowScale = shadow->gameObject()->LocalScale();
        shadow->color.a = shadowRestingAlpha;
    }
}

void ZoneButtonAnimator::InitializeLock(bool isUnlocked) {
    isLocked = !isUnlocked;
    if (engine::Animator* lock = lockAnimator.Get()) {
        lock->SetBool(lockedParamName, isLocked);
        // A zone that begins unlocked hides its lock straight away, with no opening played.
        lock->gameObject()->SetActive(isLocked);
    }
}

void ZoneButtonAnimator::UnlockZone() {
    engine::Animator* lock = lockAnimator.Get();
    // Once the lock is hidden, a further call ends here and starts no second routine.
    if (!lock || !lock->gameObject()->ActiveInHierarchy()) return;
    lock->SetBool(lockedParamName, false);
    isLocked = false;
    StartRoutine(UnlockRoutine());
}

engine::Routine ZoneButtonAnimator::UnlockRoutine() {
    // The animator needs a frame to act on the changed parameter; read at once, the length could
    // be that of the state it is leaving.
    co_await engine::NextFrame();
    engine::Animator* lock = lockAnimator.Get();
    float length = lock ? lock->CurrentStateLength() : 0.0f;
    // Without a usable length the lock stays for one second.
    co_await engine::WaitSeconds(length > 0.0f ? length : 1.0f);
    // Looked up again because the lock may have been destroyed during the wait.
    if (engine::Animator* still = lockAnimator.Get()) still->gameObject()->SetActive(false);
}

void ZoneButtonAnimator::KillTweens() {
    engine::Tweens::Kill(Visual());
    if (engine::Image* shadow = shadowImage.Get()) {
        // The shadow's moves are started on its object and its fade on the graphic, so each needs
        // its own kill.
        engine::Tweens::Kill(shadow->gameObject());
        engine::Tweens::Kill(static_cast<engine::Graphic*>(shadow));
    }
}

void ZoneButtonAnimator::Raise() {
    engine::GameObject* visual = Visual();
    // With the defaults the visual goes up 20 units and to 1.1 times its scale, while the shadow
    // drops 15, grows to 1.5 times and darkens from 0.3 to 0.6, which makes the button seem to
    // lift.
    engine::Tweens::LocalMoveY(visual, visualPosition.y + hoverHeight, animDuration).SetEase(engine::Ease::OutBack);
    engine::Tweens::Scale(visual, visualScale * hoverScale, animDuration).SetEase(engine::Ease::OutBack);
    if (engine::Image* shadow = shadowImage.Get()) {
        engine::Tweens::Fade(shadow, shadowMaxAlpha, animDuration);
        engine::Tweens::LocalMoveY(shadow->gameObject(), shadowPosition.y - shadowVerticalDrop, animDuration)
            .SetEase(engine::Ease::OutBack);
        engine::Tweens::Scale(shadow->gameObject(), shadowScale * shadowTargetScale, animDuration)
            .SetEase(engine::Ease::OutBack);
    }
}

void ZoneButtonAnimator::Lower() {
    engine::GameObject* visual = Visual();
    engine::Tweens::LocalMoveY(visual, visualPosition.y, animDuration).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Scale(visual, visualScale, animDuration).SetEase(engine::Ease::OutQuad);
    if (engine::Image* shadow = shadowImage.Get()) {
        engine::Tweens::Fade(shadow, shadowRestingAlpha, animDuration);
        engine::Tweens::LocalMoveY(shadow->gameObject(), shadowPosition.y, animDuration);
        engine::Tweens::Scale(shadow->gameObject(), shadowScale, animDuration);
    }
}

void ZoneButtonAnimator::SetSelected(bool selected) {
    isSelected = selected;
    // The floating loop has no end of its own, so without this it would go on moving a deselected
    // button.
    KillTweens();
    if (!selected) {
        Lower();
        return;
    }
    Raise();
    engine::GameObject* visual = Visual();
    // The callback runs later, so it carries a checked reference and copies of the numbers instead
    // of relying on this component.
    engine::Ref<engine::GameObject> ref(visual);
    float top = visualPosition.y + selectedHeight;
    float amplitude = floatAmplitude, speed = floatSpeed;
    // From a rest height of 0 the defaults lift it to 20, then swing it between 20 and 25, one
    // second each way.
    engine::Tweens::LocalMoveY(visual, top, animDuration).OnComplete([ref, top, amplitude, speed] {
        if (engine::GameObject* go = ref.Get())
            engine::Tweens::LocalMoveY(go, top + amplitude, speed)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void ZoneButtonAnimator::OnPointerEnter(engine::PointerEventData&) {
    if (!isSelected) Raise();
}

void ZoneButtonAnimator::OnPointerExit(engine::PointerEventData&) {
    if (!isSelected) Lower();
}

void ZoneButtonAnimator::OnPointerDown(engine::PointerEventData&) {
    // The dip is taken from the rest scale, not the hovered one, so a visual at 1.1 shrinks to
    // 0.95.
    engine::Tweens::Scale(Visual(), visualScale * 0.95f, 0.1f);
}

void ZoneButtonAnimator::OnPointerUp(engine::PointerEventData&) {
    // Goes back to the hover size; the return to rest is left to the pointer's exit.
    if (!isSelected) engine::Tweens::Scale(Visual(), visualScale * hoverScale, 0.1f);
}

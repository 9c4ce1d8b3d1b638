/*
 * Fills, places, fades and tilts one shared tooltip box. A show call sets the labels, puts the box
 * at the anchor's point on the canvas plus the offset, and starts a fade and a tilt; a hide call
 * fades it out and switches the object off when the fade ends. Both cancel the running tweens
 * first, so a pending hide does not switch off a box that has just been shown again. Every late
 * update then moves the box back inside the canvas, working from the anchor point and offset the
 * show call stored.
 */
#include "ui/SimpleTooltip.h"

#include "engine/log/Log.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void SimpleTooltip::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    engine::GameObject* box = gameObject();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        group = box->GetComponent<engine::CanvasGroup>();
        if (!group) group = box->AddComponent<engine::CanvasGroup>();
        canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    }
    group->blocksRaycasts = false;
    tooltipRectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(box));
    if (!uiCamera) engine::Log::Error("SimpleTooltip Error: UI Camera has not been assigned in the Inspector!");
    // The group has to be resolved before this call; without one the box would be switched off at
    // once instead of fading.
    HideTooltip();
}

void SimpleTooltip::KillTweens() {
    fade_.Kill();
    tilt_.Kill();
}

void SimpleTooltip::ShowTooltip(const std::string& text, const engine::RectTransform* anchor, engine::Vec2 offset,
                                const std::string& headerTextString, bool showHeaderText) {
    KillTweens();
    if (engine::Label* body = tooltipText.Get()) body->SetText(text);
    if (engine::Label* header = headerText.Get()) {
        if (showHeaderText) header->SetText(headerTextString);
        header->gameObject()->SetActive(showHeaderText);
    }

    engine::Canvas* view = uiCamera.Get();
    engine::RectTransform* canvasRect = canvasRectTransform.Get();
    // Cleared first so that a call without an anchor, or a failed conversion, leaves no stale
    // point behind; KeepOnCanvas then works from where the box stands.
    anchored_ = false;
    if (anchor && view && canvasRect) {
        engine::Vec2 screen = view->WorldToScreen().Apply(anchor->gameObject()->Position());
        engine::Vec2 local;
        anchored_ = canvasRect->ScreenPointToLocalPoint(screen, local);
        anchorPoint_ = local;
        anchorOffset_ = offset;
        if (anchored_)
            if (engine::RectTransform* box = tooltipRectTransform.Get()) box->SetAnchoredPosition(local + offset);
    }

    engine::GameObject* box = gameObject();
    box->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    // Alpha and rotation restart from fixed values, so a show that interrupts a hide begins fully
    // transparent again.
    if (group) group->SetAlpha(0.0f);
    box->SetLocalRotation(rotationAmount);
    if (group) fade_ = engine::Tweens::Fade(group, 1.0f, showDuration).SetEase(engine::Ease::OutQuad);
    tilt_ = engine::Tweens::Rotate(box, 0.0f, showDuration).SetEase(engine::Ease::OutBack);
}

void SimpleTooltip::HideTooltip() {
    KillTweens();
    engine::CanvasGroup* group = canvasGroup.Get();
    // The callback runs later, so it holds a Ref and tests it in case the object is gone by then.
    engine::Ref<engine::GameObject> box(gameObject());
    if (!group) {
        box->SetActive(false);
        return;
    }
    fade_ = engine::Tweens::Fade(group, 0.0f, hideDuration).SetEase(engine::Ease::InQuad).OnComplete([box] {
        if (box) box->SetActive(false);
    });
}

void SimpleTooltip::LateUpdate() { KeepOnCanvas(); }

void SimpleTooltip::KeepOnCanvas() {
    engine::RectTransform* box = tooltipRectTransform.Get();
    engine::RectTransform* canvasRect = canvasRectTransform.Get();
    // A hidden box waits: ShowTooltip places it afresh.
    if (!box || !canvasRect || !box->gameObject()->ActiveInHierarchy() || box->ParentRect() != canvasRect) return;
    // Placed from the canvas's centre (the layout the tooltip is built with).
    if (box->anchorMin != box->anchorMax || box->anchorMin != engine::Vec2{0.5f, 0.5f}) return;
    const engine::Vec2 area = canvasRect->Size() * 0.5f;
    const engine::Vec2 size = box->Size();
    // From where the caller asked for it, so a box that grows stays beside its element.
    engine::Vec2 at = anchored_ ? anchorPoint_ + anchorOffset_ : box->AnchoredPosition();
    // With a half width of 400, an anchor at 300, an offset of 80, a pivot of 0.5 and a length of
    // 200, the box spans 280 to 480. Mirroring gives low = 600 - 480 = 120, so it spans 120 to 320
    // and its pivot lands at 220, which is 80 to the left of the anchor.
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? at.x : at.y;
        const float pivot = axis == 0 ? box->pivot.x : box->pivot.y;
        const float half = axis == 0 ? area.x : area.y;
        const float length = axis == 0 ? size.x : size.y;
        float low = p - pivot * length;
        // Mirrored about the element: as far to its left as it would have stood to its right.
        if (axis == 0 && anchored_ && low + length > half) low = 2.0f * anchorPoint_.x - (low + length);
        if (low + length > half) low = half - length;
        // Tested last, so a box longer than the canvas lines up with the left or bottom edge and
        // runs over the opposite one.
        if (low < -half) low = -half;
        p = low + pivot * length;
    }
    if (at != box->AnchoredPosition()) box->SetAnchoredPosition(at);
}

/*
 * Shows one zone on the map row and animates it between a resting and a selected pose. Awake
 * records the resting pose, Setup snaps back to it and binds zone, look and click handler, and
 * SetSelected starts the endless loops or eases home. Because Setup also clears the selection, a
 * caller that wants the node to stay selected has to select it again afterwards. A click is passed
 * to the controller, which in turn calls back to change the selection.
 */
#include "ui/ZoneMapNode.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "ui/Badge.h"
#include "presentation/HubArt.h"
#include "ui/MaterialImage.h"
#include "ui/ZoneMapController.h"

// Setup and SetSelected return to the position and alpha taken here, so they must be read before
// any tween has moved the wrapper or faded the shadow.
void ZoneMapNode::Awake() {
    if (engine::RectTransform* wrapper = visualWrapper.Get()) _wrapperOriginalPos = wrapper->AnchoredPosition();
    if (engine::Image* shadow = shadowImage.Get()) _shadowOriginalAlpha = shadow->color.a;
    // Badges start hidden and show only once the money says so, instead of all
    // popping up with the map and shrinking away.
    if (engine::GameObject* badge = affordNotification.Get()) badge->SetActive(false);
}

void ZoneMapNode::OnDestroy() { KillTweens(); }

// Covers only the tweens held in members, those of the selected pose. The short return tweens of a
// deselection are not stored and have to be stopped through their objects, as Setup does.
void ZoneMapNode::KillTweens() {
    for (engine::Tween* t : {&_floatTween, &_shadowScaleTween, &_shadowFadeTween, &_wrapperScaleTween, &_radialRotateTween})
        t->Kill();
}

// Can be called repeatedly on the same node, for instance when its zone is unlocked. Without zone
// data the icon and the title stay as they were.
void ZoneMapNode::Setup(ZoneData* data, int index, bool isLastNode, ZoneMapController* controller,
                        std::shared_ptr<engine::Material> zoneMat) {
    KillTweens();
    engine::RectTransform* wrapper = visualWrapper.Get();
    if (wrapper) engine::Tweens::Kill(wrapper->gameObject());
    if (engine::RectTransform* shadow = shadowTransform.Get()) engine::Tweens::Kill(shadow->gameObject());
    if (engine::Image* shadow = shadowImage.Get()) engine::Tweens::Kill(static_cast<engine::Graphic*>(shadow));
    if (engine::GameObject* badge = affordNotification.Get()) engine::Tweens::Kill(badge);

    _myIndex = index;
    _controller = engine::Ref<ZoneMapController>(controller);
    _zoneData = data;
    selected_ = false;

    if (wrapper) {
        // Stopped tweens leave the parts wherever they happened to be, so the resting pose is set
        // directly.
        wrapper->SetAnchoredPosition(_wrapperOriginalPos);
        wrapper->gameObject()->SetLocalScale({1.0f, 1.0f});
    }
    if (engine::RectTransform* shadow = shadowTransform.Get()) shadow->gameObject()->SetLocalScale({1.0f, 1.0f});
    if (engine::Image* shadow = shadowImage.Get()) shadow->color.a = _shadowOriginalAlpha;

    if (MaterialImage* icon = nodeIconImage.Get(); icon && data) {
        icon->sprite = HubArt::ZoneArt(*data);
        icon->color = engine::Color::White();
        icon->material = std::move(zoneMat);
    }
    if (engine::Label* title = nodeNameText.Get(); title && data)
        title->SetText(data->isUnlocked ? ZoneMapController::LocalizedTitle(*data, /*trim=*/false) : "????");
    if (engine::GameObject* dots = dotsContainer.Get()) dots->SetActive(!isLastNode);

    // Dropping the previous handler first keeps one click from selecting twice after a repeated
    // Setup.
    click_.Reset();
    if (engine::Button* button = nodeButton.Get()) {
        // The handler holds a reference to the controller and checks it on each click, so a click
        // after the controller is gone does nothing.
        engine::Ref<ZoneMapController> owner = _controller;
        click_ = button->onClick.Add(Handle(), [owner, index] {
            if (ZoneMapController* c = owner.Get()) c->SelectZone(index, false);
        });
    }
}

void ZoneMapNode::SetSelected(bool isSelected) {
    KillTweens();
    selected_ = isSelected;
    engine::RectTransform* wrapper = visualWrapper.Get();
    if (!wrapper) return;
    engine::GameObject* wrapperGo = wrapper->gameObject();
    engine::RectTransform* shadow = shadowTransform.Get();
    engine::Image* shadowArt = shadowImage.Get();
    engine::Image* ring = nodeRadialImage.Get();

    if (isSelected) {
        if (ring) {
            engine::GameObject* ringGo = ring->gameObject();
            // Starting from zero makes each loop one full turn, so the restart from -360 to 0
            // shows no jump.
            ringGo->SetLocalRotation(0.0f);
            _radialRotateTween = engine::Tweens::Rotate(ringGo, -360.0f, radialRotationDuration)
                                     .SetEase(engine::Ease::Linear)
                                     .SetLoops(-1, engine::LoopType::Restart);
        }
        _wrapperScaleTween = engine::Tweens::Scale(wrapperGo, 1.1f, 0.3f).SetEase(engine::Ease::OutBack);
        // floatSpeed is a duration in seconds, so a larger value floats more slowly. With a rest
        // height of 20 and floatHeight 15 the wrapper rises to 35 in one second and sinks back in
        // the next, without end.
        _floatTween = engine::Tweens::AnchorMoveY(wrapper, _wrapperOriginalPos.y + floatHeight, floatSpeed)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo);
        if (shadow && shadowArt) {
            // Sharing the float's duration, easing and loop type makes the shadow smallest and
            // faintest just as the wrapper is highest.
            _shadowScaleTween = engine::Tweens::Scale(shadow->gameObject(), shadowShrinkAmount, floatSpeed)
                                    .SetEase(engine::Ease::InOutSine)
                                    .SetLoops(-1, engine::LoopType::Yoyo);
            _shadowFadeTween = engine::Tweens::Fade(shadowArt, shadowLightAlpha, floatSpeed)
                                   .SetEase(engine::Ease::InOutSine)
                                   .SetLoops(-1, engine::LoopType::Yoyo);
        }
        return;
    }
    if (ring) {
        engine::GameObject* ringGo = ring->gameObject();
        // The shortest way home: fold the spun angle into -180..180 first.
        float angle = std::remainder(ringGo->LocalRotation(), 360.0f);
        // An angle of -270 becomes 90, so the ring turns back 90 degrees rather than 270.
        ringGo->SetLocalRotation(angle);
        engine::Tweens::Rotate(ringGo, 0.0f, 0.2f).SetEase(engine::Ease::OutQuad);
    }
    // Eases every part back in 0.2 s instead of snapping as Setup does.
    engine::Tweens::Scale(wrapperGo, 1.0f, 0.2f);
    engine::Tweens::AnchorMove(wrapper, _wrapperOriginalPos, 0.2f);
    if (shadow) engine::Tweens::Scale(shadow->gameObject(), 1.0f, 0.2f);
    if (shadowArt) engine::Tweens::Fade(shadowArt, _shadowOriginalAlpha, 0.2f);
}

// Hops still running are stopped first, so that a dot is not driven by two tweens at once.
void ZoneMapNode::AnimateTravelDots(bool movingRight) {
    if (travelDots.empty()) return;
    for (const auto& dot : travelDots)
        if (engine::RectTransform* rt = dot.Get()) engine::Tweens::Kill(rt->gameObject());
    StartRoutine(TravelDotsRoutine(movingRight));
}

engine::Routine ZoneMapNode::TravelDotsRoutine(bool movingRight) {
    // Reversing a copy keeps the member in its left-to-right order for the next run.
    std::vector<engine::Ref<engine::RectTransform>> order = travelDots;
    if (!movingRight) std::reverse(order.begin(), order.end());
    for (const auto& dot : order) {
        if (engine::RectTransform* rt = dot.Get()) {
            SoundManager::PlaySound("mapPlop");
            engine::Vec2 home = rt->AnchoredPosition();
            engine::Ref<engine::RectTransform> ref(rt);
            // Start and end are the same point, so each dot hops 20 up and lands where it stood. A
            // hop lasts 0.4 s but the next begins after 0.1 s, so with five dots the last lands at
            // about 0.8 s. Setting the game object as target is what lets AnimateTravelDots stop
            // the hop.
            engine::Tweens::Jump([ref] { return ref ? ref->AnchoredPosition() : engine::Vec2{}; },
                                 [ref](engine::Vec2 p) {
                                     if (engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
                                 },
                                 home, 20.0f, 1, 0.4f)
                .SetTarget(rt->gameObject())
                .SetLink(rt->gameObject()->Handle());
        }
        // A missing dot still uses up its pause, so the rhythm of the others does not change.
        co_await engine::WaitSeconds(0.1);
    }
}

// A cost of 500 with exactly 500 in hand shows the badge. An unlocked zone or a missing
// GameManager hides it.
void ZoneMapNode::UpdateAffordNotification() {
    engine::GameObject* badge = affordNotification.Get();
    GameManager* gm = GameManager::Instance();
    if (!badge || !_zoneData) return;
    bool affordable = !_zoneData->isUnlocked && gm && gm->GetEffectiveZoneUnlockCost(_zoneData) <= gm->totalMoney;
    SetBadgeShown(badge, affordable);
}

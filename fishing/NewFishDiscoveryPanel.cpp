/*
 * Plays the discovery greeting as one coroutine that starts tweens and waits out their lengths.
 * ShowDiscovery resets the panel and starts Run, and Run opens and closes two windows in which a
 * click may cut the wait short. Update turns a press into a skip flag, which Hold watches. With
 * the default durations and no click the whole show lasts 0.7 + 1.55 + 2.0 + 0.5 + 0.7 = 5.45
 * seconds, scaled by globalSpeedMultiplier.
 */
#include "fishing/NewFishDiscoveryPanel.h"

#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/ui/CanvasHeight.h"
#include "presentation/ArtLookup.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"

engine::GameObject* NewFishDiscoveryPanel::PanelObject() const {
    engine::CanvasGroup* group = panelGroup.Get();
    return group ? group->gameObject() : nullptr;
}

// The rest position is the origin, so this goes down half the canvas and one image height more:
// canvas 1080 and image 400 give y = -940.
engine::Vec2 NewFishDiscoveryPanel::OffscreenPosition() const {
    engine::RectTransform* rect = fishImageRect.Get();
    return {0.0f, -engine::RootCanvasHeight(rect) / 2.0f - (rect ? rect->Height() : 0.0f)};
}

// Each Kill names the object its tweens were started on: the group's fade runs on the CanvasGroup
// itself, the others on game objects. A new tween on another object needs its own line here.
void NewFishDiscoveryPanel::KillAllTweens() {
    reveal_.Kill();
    if (engine::RectTransform* rect = fishImageRect.Get()) engine::Tweens::Kill(rect->gameObject());
    if (engine::RectTransform* sun = sunburstImage.Get()) engine::Tweens::Kill(sun->gameObject());
    if (engine::CanvasGroup* group = panelGroup.Get()) engine::Tweens::Kill(group);
    if (engine::GameObject* name = fishNameText.target.Get()) engine::Tweens::Kill(name);
}

void NewFishDiscoveryPanel::Start() {
    if (engine::RectTransform* rect = fishImageRect.Get()) rect->SetAnchoredPosition(OffscreenPosition());
    if (engine::CanvasGroup* group = panelGroup.Get()) group->SetAlpha(0.0f);
    if (engine::GameObject* panel = PanelObject()) panel->SetActive(false);
}

void NewFishDiscoveryPanel::ShowDiscovery(const CaughtFish& newFish) {
    SoundManager::PlaySound("FishDiscovered");
    // A discovery may arrive while another is showing. The old routine stops before its tweens are
    // killed, so it cannot start new ones over the fresh state.
    StopRoutine(run_);
    KillAllTweens();
    isShowing_ = true;
    canSkipReveal_ = canSkipWait_ = skipReveal_ = skipWait_ = false;
    if (engine::GameObject* panel = PanelObject()) panel->SetActive(true);
    if (engine::Image* image = fishImage.Get()) image->sprite = FindArt(newFish.artwork);
    if (setArtworkMaterial) setArtworkMaterial(silhouetteMaterial);
    fishNameText.SetText("?????");
    discoveryBannerText.SetText(engine::Locale::GetString("Skills", "#ui.text.new.species"));
    if (engine::RectTransform* rect = fishImageRect.Get()) {
        rect->SetAnchoredPosition(OffscreenPosition());
        rect->gameObject()->SetLocalScale({1.0f, 1.0f});
        rect->gameObject()->SetLocalRotation(0.0f);
    }
    if (engine::GameObject* name = fishNameText.target.Get()) name->SetLocalScale({0.0f, 0.0f});
    // Turns a full circle every 10 seconds without end; the incremental loop goes on from the
    // angle reached. Only KillAllTweens stops it.
    if (engine::RectTransform* sun = sunburstImage.Get())
        engine::Tweens::Rotate(sun->gameObject(), sun->gameObject()->LocalRotation() - 360.0f, 10.0f * globalSpeedMultiplier)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    run_ = StartRoutine(Run(newFish));
}

// Waits until the time is up or `skip` turns true. The flag is held by reference across frames, so
// it must outlive the wait: callers pass a member or a local of the routine that awaits this one.
engine::Routine NewFishDiscoveryPanel::Hold(float seconds, bool& skip) {
    float elapsed = 0.0f;
    while (elapsed < seconds && !skip) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
}

// Takes the fish by value, since the caller's reference may be gone once the routine has waited a
// frame.
engine::Routine NewFishDiscoveryPanel::Run(CaughtFish fish) {
    float k = globalSpeedMultiplier;
    bool never = false;
    if (engine::RectTransform* rect = fishImageRect.Get())
        engine::Tweens::AnchorMove(rect, {0.0f, 0.0f}, moveDuration * k).SetEase(engine::Ease::OutCubic);
    if (engine::CanvasGroup* group = panelGroup.Get()) engine::Tweens::Fade(group, 1.0f, fadeDuration * k);
    co_await Hold(std::max(moveDuration, fadeDuration) * k, never);

    canSkipReveal_ = true;
    if (engine::RectTransform* rect = fishImageRect.Get()) {
        engine::GameObject* art = rect->gameObject();
        reveal_ = engine::Tweens::Sequence();
        reveal_.Append(engine::Tweens::ShakeRotation(art, shake1Duration * k, 8.0f, 15, 90.0f))
            .Append(engine::Tweens::ShakeRotation(art, shake2Duration * k, 15.0f, 25, 90.0f))
            .Append(engine::Tweens::Scale(art, 1.25f, popScaleDuration * k).SetEase(engine::Ease::OutQuad))
            .SetLink(art->Handle());
    }
    // The same sum as the sequence above, 0.8 + 0.6 + 0.15 = 1.55 seconds by default. A changed or
    // added step there must be added here too, or the reveal cuts it off.
    co_await Hold((shake1Duration + shake2Duration + popScaleDuration) * k, skipReveal_);
    canSkipReveal_ = false;
    reveal_.Kill();
    if (engine::RectTransform* rect = fishImageRect.Get()) {
        engine::GameObject* art = rect->gameObject();
        // A skip can stop the shake at any angle, so the tweens are killed and the pose set by
        // hand before the settling starts.
        engine::Tweens::Kill(art);
        art->SetLocalRotation(0.0f);
        art->SetLocalScale({1.25f, 1.25f});  // where the pop ends, skipped or not
        engine::Tweens::Scale(art, 1.0f, settleScaleDuration * k).SetEase(engine::Ease::OutBounce);
    }
    if (setArtworkMaterial) setArtworkMaterial(nullptr);
    fishNameText.SetText(fish.fish ? fish.fish->LocalizedName() : fish.fishName);
    if (engine::GameObject* name = fishNameText.target.Get())
        engine::Tweens::Scale(name, 1.0f, textRevealDuration * k).SetEase(engine::Ease::OutBack);

    canSkipWait_ = true;
    // The settling and the name's growth play inside this hold, so a click here can start the exit
    // before they finish.
    co_await Hold(waitDuration * k, skipWait_);
    canSkipWait_ = false;
    if (engine::CanvasGroup* group = panelGroup.Get()) engine::Tweens::Fade(group, 0.0f, fadeDuration * k);
    co_await Hold(fadeDuration * k, never);
    if (engine::RectTransform* rect = fishImageRect.Get())
        engine::Tweens::AnchorMove(rect, OffscreenPosition(), moveDuration * k).SetEase(engine::Ease::InCubic);
    co_await Hold(moveDuration * k, never);

    // The sunburst is still turning at this point and has to be stopped before the panel is
    // hidden.
    KillAllTweens();
    if (engine::GameObject* panel = PanelObject()) panel->SetActive(false);
    isShowing_ = false;
}

void NewFishDiscoveryPanel::Update() {
    // Presses while time stands still, as in a pause, do not skip anything.
    if (!isShowing_ || engine::Time::TimeScale() == 0.0f) return;
    bool pressed = engine::Input::WasPressedThisFrame(engine::MouseButton::Left);
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) pressed = true;
    if (!pressed) return;
    // Closing the window as the flag is set lets one press skip one stage only. Presses during the
    // entrance and the exit find both windows closed and do nothing.
    if (canSkipReveal_) {
        canSkipReveal_ = false;
        skipReveal_ = true;
    } else if (canSkipWait_) {
        canSkipWait_ = false;
        skipWait_ = true;
    }
}

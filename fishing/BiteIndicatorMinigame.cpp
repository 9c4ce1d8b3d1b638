/*
 * Runs the timing bar shown when a fish bites: a line crosses the panel within the reaction time,
 * and a press is scored by its distance from the centred green zone. StartMinigame slides the
 * panel in and starts the clock, Update moves the line and reads input, and EndMinigame hands the
 * result to the Feedback routine. Feedback shows it, slides the panel out and reports to the
 * FishingManager. isMinigameActive_ is true only while a press can count, so neither the intro nor
 * the feedback takes input.
 */
#include "fishing/BiteIndicatorMinigame.h"

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasHeight.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/FishingManager.h"
#include "fishing/NotificationManager.h"
#include "presentation/SoundManager.h"

namespace {
// In seconds, used when there is no PlayerStats to ask.
constexpr float kDefaultPerfectWindow = 0.1f;
// The word on the bar waits a second before it fades in, so in the moment of
// the result the floating notification is the one that says it.
constexpr const char* kResultMarkup = "<drawAnim=Fade><d=1.0><w=onceWDelay>";

std::string ResultMarkup(const std::string& text) { return kResultMarkup + text + "</w>"; }
}  // namespace

void BiteIndicatorMinigame::Awake() {
    // An instance that fails to claim the slot skips the whole set-up.
    if (!ClaimInstance(/*persistent=*/false)) return;
    if (engine::RectTransform* line = timingLine.Get()) initialLinePosition_ = line->AnchoredPosition();
    if (engine::RectTransform* panel = indicatorPanel.Get()) {
        // The home position must be read before the panel is parked one canvas height below it;
        // later slides all use it as their reference.
        initialPanelPosition_ = panel->AnchoredPosition();
        panel->SetAnchoredPosition(initialPanelPosition_ - engine::Vec2{0.0f, ScreenHeight()});
    }
    if (greenZoneFeedbackImage) {
        if (!greenZoneMaterial) {
            engine::Log::Warning("[BiteIndicator] GreenZoneFeedbackImage lacks a Material.");
        } else {
            // Colour changes go to a private copy, so the material assigned from outside keeps its
            // own colour.
            greenZoneMaterial = greenZoneMaterial->Clone();
            if (greenZoneMaterial->HasColor(engine::Material::kColor))
                originalGreenZoneColor_ = greenZoneMaterial->GetColor(engine::Material::kColor);
            else
                engine::Log::Warning(
                    "[BiteIndicator] GreenZoneFeedbackImage material does NOT have a _Color property. Check shader graph!");
        }
    }
}

float BiteIndicatorMinigame::ScreenHeight() const { return engine::RootCanvasHeight(indicatorPanel.Get()); }

engine::GameObject* BiteIndicatorMinigame::PanelObject() const {
    engine::RectTransform* panel = indicatorPanel.Get();
    return panel ? panel->gameObject() : nullptr;
}

float BiteIndicatorMinigame::CurrentProgress() const {
    // A limit of zero or less counts as already used up, which also avoids dividing by zero;
    // Update then ends the round as missed. Otherwise, 0.5 seconds into a limit of 2 gives 0.25.
    // The value is not capped at 1.
    if (reactionTimeLimit_ <= 0.0f) return 1.0f;
    return static_cast<float>((engine::Time::TimeSinceStart() - minigameStartTime_) / reactionTimeLimit_);
}

void BiteIndicatorMinigame::SetZoneColor(engine::Color color) {
    // Without a material nothing is tinted, not even the image.
    if (!greenZoneMaterial) return;
    greenZoneMaterial->SetColor(engine::Material::kColor, color);
    greenZoneMaterial->SetDirty();
    if (engine::Image* image = greenZoneFeedbackImage.Get()) image->color = color;
}

void BiteIndicatorMinigame::LayoutGreenZone() {
    PlayerStats* stats = PlayerStats::Instance();
    float window = stats ? stats->PerfectCatchTimeWindow() : kDefaultPerfectWindow;
    // The zone's share of the bar is the perfect window over the reaction time, held between 0.05
    // and 0.5. A window of 0.1 in 1 second gives 0.1, so the anchors run from 0.45 to 0.55; in 4
    // seconds 0.025 is raised to 0.05, from 0.475 to 0.525.
    float proportion = reactionTimeLimit_ > 0.0f ? window / reactionTimeLimit_ : 0.5f;
    proportion_ = std::clamp(proportion, 0.05f, 0.5f);
    if (engine::RectTransform* zone = greenZone.Get()) {
        zone->SetAnchors({0.5f - proportion_ / 2.0f, 0.0f}, {0.5f + proportion_ / 2.0f, 1.0f});
        // Zero size and offset make the zone fill exactly the span between its anchors.
        zone->sizeDelta = {0.0f, 0.0f};
        zone->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void BiteIndicatorMinigame::SetLineProgress(float progress) {
    engine::RectTransform* line = timingLine.Get();
    engine::RectTransform* panel = indicatorPanel.Get();
    if (!line || !panel) return;
    float w = panel->Width();
    // Measured from the panel's middle: on a width of 400, progress 0.25 puts the line at -100 and
    // 0.5 at 0. Progress beyond 1 stays at the right edge.
    line->SetAnchoredPosition({-w / 2.0f + engine::Clamp01(progress) * w, initialLinePosition_.y});
}

engine::Routine BiteIndicatorMinigame::StartMinigame(FishingManager* manager, float reactionTime, bool autoHooked) {
    // The component or the manager may be destroyed while the routine waits, so both are held as
    // Refs, and self is tested after each wait before any member is touched.
    engine::Ref<BiteIndicatorMinigame> self(this);
    engine::Ref<FishingManager> caller(manager);
    autoHookText.SetVisible(false);
    if (isMinigameActive_) StopMinigame();
    PlayerManager* day = PlayerManager::Instance();
    // Once the day has ended the manager still gets an answer, no hook, so it is not left waiting
    // for one.
    if (day && day->dayEnded) {
        if (FishingManager* m = caller.Get()) m->OnBiteIndicatorResult(false, false);
        co_return;
    }
    fishingManager_ = caller;
    // Stays false until the intro is over, so Update neither moves the line nor takes a press.
    isMinigameActive_ = false;
    reactionTimeLimit_ = reactionTime;
    if (engine::GameObject* panel = PanelObject()) panel->SetActive(true);
    SetZoneColor(originalGreenZoneColor_);
    LayoutGreenZone();

    co_await engine::NextFrame();
    if (!self) co_return;
    SetLineProgress(0.0f);
    if (engine::RectTransform* panel = indicatorPanel.Get()) {
        // Placed below again with the current canvas height, so the slide starts off screen even
        // if the canvas has been resized since Awake.
        panel->SetAnchoredPosition(initialPanelPosition_ - engine::Vec2{0.0f, ScreenHeight()});
        engine::Tweens::AnchorMove(panel, initialPanelPosition_, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (autoHooked) {
        autoHookText.SetText(ResultMarkup(engine::Locale::GetString("Skills", "#ui.text.auto.hooked")));
        autoHookText.SetVisible(true);
        // An automatic hook shows the line gliding to 0.5, the middle of the zone, to match the
        // Perfect result given below.
        engine::Tweens::Float(0.0f, 0.5f, 0.15f, [self](float p) { if (self) self->SetLineProgress(p); })
            .SetEase(engine::Ease::InOutSine)
            .SetLink(Handle());
        co_await engine::WaitSeconds(0.2);
        if (!self) co_return;
    }
    co_await engine::WaitSeconds(0.4);
    if (!self) co_return;
    // The clock starts only now, so the intro does not eat into the reaction time.
    minigameStartTime_ = engine::Time::TimeSinceStart();
    isMinigameActive_ = true;
    if (autoHooked) {
        EndMinigame(false, BiteTimingResult::Perfect);
        SoundManager::PlaySound("SetHook");
    }
}

void BiteIndicatorMinigame::Update() {
    // While time is stopped the line stays put and presses are ignored.
    if (!isMinigameActive_ || engine::Time::TimeScale() == 0.0f) return;
    float progress = CurrentProgress();
    SetLineProgress(progress);
    // Checked before input, so a press in the frame where time runs out still counts as missed.
    if (progress >= 1.0f) {
        EndMinigame(false, BiteTimingResult::Missed);
        return;
    }
    if (engine::Input::WasPressedThisFrame(engine::MouseButton::Left) ||
        engine::Input::WasPressedThisFrame(engine::Key::Space))
        SimulateClick();
}

void BiteIndicatorMinigame::SimulateClick() {
    if (!isMinigameActive_) return;
    // Progress is computed afresh, so the score does not depend on where the line was last drawn.
    float progress = CurrentProgress();
    BiteTimingResult result = EvaluateBiteTiming(progress, proportion_, closeWindowMargin);
    engine::Log::Info(engine::Format("[Bot] SimulateClick progress={0:F3}, zone={1:F3}-{2:F3}, result={3}", progress,
                                     0.5f - proportion_ / 2.0f, 0.5f + proportion_ / 2.0f,
                                     std::string(BiteTimingResultName(result))));
    SoundManager::PlaySound("SetHook");
    EndMinigame(true, result);
}

void BiteIndicatorMinigame::StopMinigame() {
    // Does nothing during the intro or the feedback, as the flag is false in both. A stopped round
    // reports no result to the manager.
    if (!isMinigameActive_) return;
    isMinigameActive_ = false;
    StopAllRoutines();
    if (engine::RectTransform* panel = indicatorPanel.Get()) {
        // AnchorMove targets the panel's GameObject, so this ends a slide still running; otherwise
        // it would pull the panel back after the line below.
        engine::Tweens::Kill(panel->gameObject());
        panel->SetAnchoredPosition(initialPanelPosition_ - engine::Vec2{0.0f, ScreenHeight()});
        panel->gameObject()->SetActive(false);
    }
}

void BiteIndicatorMinigame::EndMinigame(bool /*clicked*/, BiteTimingResult result) {
    // Cleared first, so a second press cannot score the same round. Routines are stopped before
    // Feedback starts, since the reverse order would stop Feedback as well.
    isMinigameActive_ = false;
    StopAllRoutines();
    StartRoutine(Feedback(result));
}

engine::Routine BiteIndicatorMinigame::Feedback(BiteTimingResult result) {
    BiteTimingFeedback fb = GetBiteTimingFeedback(result);
    engine::Color c = fb.color.WithAlpha(1.0f);
    if (!fb.sound.empty()) SoundManager::PlaySound(std::string(fb.sound));

    std::string text = fb.textKey.empty() ? std::string() : engine::Locale::GetString("Skills", fb.textKey);
    autoHookText.SetColor(c);
    autoHookText.SetVisible(true);
    autoHookText.SetText(ResultMarkup(text));

    // Two yoyo loops take the background to the result colour and back, 0.1 seconds each way.
    if (engine::Image* background = backgroundImage.Get())
        engine::Tweens::Color(background, c, 0.1f).SetLoops(2, engine::LoopType::Yoyo);

    if (greenZoneFeedbackImage && greenZoneMaterial) {
        // The flash is keyed by the material, so one left from an earlier round is ended before
        // the colour is reset.
        engine::Tweens::Kill(greenZoneMaterial.get());
        SetZoneColor(originalGreenZoneColor_);
        engine::Color from = originalGreenZoneColor_;
        // Half as bright again as the result colour: a channel of 0.8 becomes 1.2.
        engine::Color flash{c.r * 1.5f, c.g * 1.5f, c.b * 1.5f, c.a * 1.5f};
        engine::Ref<BiteIndicatorMinigame> self(this);
        engine::Tweens::Float(0.0f, 1.0f, 0.1f,
                              [self, from, flash](float v) { if (self) self->SetZoneColor(engine::Color::Lerp(from, flash, v)); })
            .SetLoops(fb.flashLoops, engine::LoopType::Yoyo)
            .SetTarget(greenZoneMaterial.get())
            .SetLink(Handle())
            .OnComplete([self, flash] { if (self) self->SetZoneColor(flash); });
    }

    if (!text.empty())
        if (NotificationManager* notes = NotificationManager::Instance())
            notes->ShowNotification(text, gameObject()->Position(), c);

    // The result is held for 0.3 seconds, then the 0.5 second slide fits within the 0.7 second
    // wait, so the panel is hidden only after it has left. The manager hears about 1 second after
    // the feedback began.
    co_await engine::WaitSeconds(0.3);
    if (engine::RectTransform* panel = indicatorPanel.Get())
        engine::Tweens::AnchorMove(panel, initialPanelPosition_ - engine::Vec2{0.0f, ScreenHeight()}, 0.5f)
            .SetEase(engine::Ease::InBack);
    co_await engine::WaitSeconds(0.7);

    if (engine::GameObject* panel = PanelObject()) panel->SetActive(false);
    bool hooked = fb.hooked;
    bool perfect = fb.perfect;
    // Copied before the event fires, so a listener that starts another round with a different
    // manager does not redirect this result. Listeners are told before the manager.
    engine::Ref<FishingManager> manager = fishingManager_;
    OnBiteIndicatorComplete.Invoke(hooked, perfect);
    if (FishingManager* m = manager.Get()) m->OnBiteIndicatorResult(hooked, perfect);
}

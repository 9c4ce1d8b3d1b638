/*
 * Runs the clicking contest that decides whether a hooked fish is landed. StartMinigame sets up
 * the reel, slides the panel in and then starts the timer, passive and auto-reel routines. Manual,
 * held, automatic and passive clicks all add to currentClicks, and reaching clicksNeeded before
 * the timer runs out wins. Update handles input, overtime and the heat effects. A win, a timeout
 * or the day's end sets isMinigameEnding_ and starts EndSequence, which reports the result to the
 * fishing manager and hides the panel.
 */
#include "fishing/ReelInMinigame.h"

#include <algorithm>
#include <cmath>

#include "core/AchievementManager.h"
#include "core/CurrencyFormatter.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/anim/FeedbackPlayer.h"
#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasHeight.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/AutoClickVFX.h"
#include "fishing/CameraController.h"
#include "fishing/FishingManager.h"
#include "fishing/FishingRandom.h"
#include "fishing/NotificationManager.h"
#include "presentation/SoundManager.h"
#include "services/PlatformServices.h"

namespace {
using engine::Color;

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kYellow{1.0f, 0.9215686f, 0.0156863f, 1.0f};
constexpr Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};
// A catch with this much time or less left on the timer counts as a close call.
constexpr float kCloseCallSeconds = 0.075f;
// The share of clicksNeeded lost each second once the reel has passed its maximum duration.
constexpr float kDecayPerSecond = 0.05f;
constexpr float kDefaultHoldInterval = 0.2f;

double Now() { return engine::Time::TimeSinceStart(); }

// The player's numbers, or the base values when no stats exist.
struct ReelStats {
    float clicksRequired = 1.0f, clickPower = 1.0f, critChance = 0.0f, critMult = 2.0f;
    int passiveClicks = 0, passiveStrength = 1;
    float passiveSpeed = 1.0f, reelTimeLimit = 3.0f, baseReelTimeLimit = 3.0f, maxDuration = 10.0f;
    float timePerCrit = 0.0f, perfectStart = 0.1f, perfectRefund = 0.0f, holdRate = 6.0f;
    bool holdToReel = false;
};

// Reads the stats afresh at each call, so a value that changes during a reel counts from the next
// click or frame that asks. StartMinigame keeps one copy for the setup.
ReelStats Stats() {
    ReelStats s;
    if (PlayerStats* p = PlayerStats::Instance()) {
        s.clicksRequired = p->ClicksRequiredMultiplier();
        s.clickPower = p->ReelInClickPower();
        s.critChance = p->CritClickChance();
        s.critMult = p->CritClickMultiplier();
        s.passiveClicks = p->PassiveClicks();
        s.passiveStrength = p->PassiveClickStrength();
        s.passiveSpeed = p->PassiveClickSpeed();
        s.reelTimeLimit = p->ReelInTimeLimit();
        s.baseReelTimeLimit = p->baseReelInTimeLimit;
        s.maxDuration = p->MaxReelInDuration();
        s.timePerCrit = p->TimePerCrit();
        s.perfectStart = p->PerfectStartProgressBonus();
        s.perfectRefund = p->PerfectCatchTimeRefund();
        s.holdRate = p->HoldClickRate();
        s.holdToReel = p->IsHoldToReelEnabled();
    }
    return s;
}

bool PressedThisFrame() {
    return engine::Input::WasPressedThisFrame(engine::MouseButton::Left) ||
           engine::Input::WasPressedThisFrame(engine::Key::Space);
}
bool Held() { return engine::Input::IsHeld(engine::MouseButton::Left) || engine::Input::IsHeld(engine::Key::Space); }

// Runs from 0 up to `length` and back, over and over: with length 1, t = 0.5 gives 0.5, t = 1
// gives 1 and t = 1.5 gives 0.5 again. Expects t of zero or more.
float PingPong(float t, float length) {
    float m = std::fmod(t, length * 2.0f);
    return length - std::fabs(m - length);
}
}  // namespace

bool ReelInMinigame::IsAutoReelEnabled() { return engine::Prefs::GetInt("Setting_AutoReel", 0) == 1; }
bool ReelInMinigame::ArePassiveClicksEnabled() { return engine::Prefs::GetInt("Setting_PassiveClicksEnabled", 1) == 1; }

// Records the authored scale, colour, bar size and fire angles before a reel changes them. Later
// resets and animations all start from these values, not from whatever the last reel left.
void ReelInMinigame::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    if (engine::RectTransform* panel = panelRectTransform.Get()) initialScale_ = panel->gameObject()->LocalScale();
    if (engine::Image* background = panelBackgroundImage.Get()) initialPanelColor_ = background->color;
    if (engine::Image* bar = progressBar.Get())
        if (engine::RectTransform* rect = bar->rectTransform()) {
            initialBarHeight_ = rect->Height();
            barWidth_ = rect->Width();
        }
    // A missing piece still gets an entry, so that index i means the same piece in both lists.
    initialFireRotations_.clear();
    for (const engine::Ref<engine::RectTransform>& piece : fireRects)
        initialFireRotations_.push_back(piece ? piece->gameObject()->LocalRotation() : 0.0f);
}

void ReelInMinigame::Start() {
    if (!IsRegisteredInstance()) return;
    if (PlayerManager* day = PlayerManager::Instance())
        dayEndSubscription_ = day->onDayEnd.Add(Handle(), [this] { OnDayEnd(); });
}

float ReelInMinigame::ScreenHeight() const { return engine::RootCanvasHeight(panelRectTransform.Get()); }

float ReelInMinigame::HeatFraction() const {
    return dpsForMaxHeat > 0.0f ? engine::Clamp01(currentRawDps / dpsForMaxHeat) : 0.0f;
}

void ReelInMinigame::SetBarColor(Color color) {
    if (engine::Image* bar = progressBar.Get()) bar->color = color;
}

// Scales the height by the progress: 5 clicks of 20 on a bar 200 high give 50. With nothing
// required the bar is full.
void ReelInMinigame::SetBarHeight() {
    engine::Image* bar = progressBar.Get();
    if (!bar) return;
    float fill = clicksNeeded > 0 ? engine::Clamp01(currentClicks / static_cast<float>(clicksNeeded)) : 1.0f;
    if (engine::RectTransform* rect = bar->rectTransform()) rect->SetSize({barWidth_, fill * initialBarHeight_});
}

// The click that lands the fish may carry the progress past the requirement
// (click power, a critical click); the counter stops at the requirement.
void ReelInMinigame::ShowProgress() {
    targetText.SetText(CurrencyFormatter::FormatMoney(clicksNeeded));
    // Halves round to the even number, so 2.5 shows as 2 and 3.5 as 4; 12.6 of 12 required shows
    // as 12.
    double shown = std::min(engine::RoundHalfToEven(static_cast<double>(currentClicks)), static_cast<double>(clicksNeeded));
    currentClicksText.SetText(CurrencyFormatter::FormatMoney(shown));
}

// Resets all state of the last reel, shows the panel and opens play after the slide-in. The
// routine waits twice, so the object is held through `self` and checked after each wait.
engine::Routine ReelInMinigame::StartMinigame(CaughtFish fishToCatch, FishingManager* manager, engine::Vec2 spawnWorldPos,
                                              bool isPerfectCatch) {
    engine::Ref<ReelInMinigame> self(this);
    engine::Ref<FishingManager> caller(manager);
    PlayerManager* day = PlayerManager::Instance();
    if (day && day->dayEnded) {
        // The manager still gets an answer, as a failed catch, although no reel takes place and no
        // state is touched.
        if (FishingManager* m = caller.Get()) m->OnReelInResult(false);
        co_return;
    }
    ReelStats s = Stats();
    engine::Log::Info(engine::Format("Crit Chance: {0} | Crit Mult: {1}", s.critChance, s.critMult));
    SetBarColor(kGreen);
    SoundManager::PlaySound("ReelScream");

    fishingManager_ = caller;
    // Stays set after a finished reel and keeps Update idle in between, so it has to be cleared
    // here.
    isMinigameEnding_ = false;
    critSpawnWorldPosition_ = spawnWorldPos;
    currentClicks = 0.0f;
    playerClickCount = 0;
    totalDurationElapsed = 0.0f;
    hasNotifiedMaxTime = false;
    // Rounds up, so a fraction costs a whole click: 10 base clicks at a multiplier of 0.85 need 9.
    clicksNeeded = static_cast<int>(std::ceil(s.clicksRequired * static_cast<float>(fishToCatch.baseClicks)));
    // The most time that can ever stand on the clock, three seconds over the base limit. With a
    // base of 3, a player's limit of 8 is cut to 6.
    maxReelInTimeLimit = s.baseReelTimeLimit + 3.0f;
    timeLimit = std::min(s.reelTimeLimit, maxReelInTimeLimit);
    _minigameTimer = 0.0f;
    if (isPerfectCatch) {
        if (s.perfectStart > 0.0f) {
            currentClicks = s.perfectStart * static_cast<float>(clicksNeeded);
            engine::Log::Info(engine::Format("Perfect catch! Starting with {0} clicks ({1}% bonus)", currentClicks,
                                             s.perfectStart * 100.0f));
        }
        if (s.perfectRefund > 0.0f) {
            // A refund starts the timer below zero, which adds time in front of the limit, but
            // never more than the ceiling allows. With limit 5 and ceiling 6, a refund of 2 starts
            // at -1 and a refund of 0.5 at -0.5.
            _minigameTimer = s.perfectRefund + timeLimit > maxReelInTimeLimit ? timeLimit - maxReelInTimeLimit
                                                                               : -s.perfectRefund;
            engine::Log::Info(engine::Format("Perfect catch! Applying {0}s time refund.", s.perfectRefund));
        }
    }

    SetBarHeight();
    if (engine::Image* bar = progressBar.Get())
        if (engine::RectTransform* rect = bar->rectTransform()) rect->SetSize({barWidth_, 0.0f});
    if (engine::Image* timer = timerBar.Get()) {
        // Running tweens are finished off first, so none can overwrite the scale and colour set
        // next.
        engine::Tweens::Kill(static_cast<engine::Graphic*>(timer), /*complete=*/true);
        engine::GameObject* go = timer->gameObject();
        go->SetLocalScale({go->LocalScale().x, 1.0f});
        timer->color = kGreen;
    }
    if (engine::RectTransform* panel = panelRectTransform.Get()) panel->gameObject()->SetLocalScale(initialScale_);
    if (engine::Image* background = panelBackgroundImage.Get()) background->color = initialPanelColor_;
    ShowProgress();
    dpsText.SetText("");
    dpsText.SetVisible(false);
    progressHistory_.clear();
    ResetEffects();
    ToggleVisibility(true);

    if (tutorialHintText.target) {
        hasDismissedTutorial_ = false;
        const char* key = IsAutoReelEnabled() ? "#ui.hud.reel.hint.auto"
                          : s.holdToReel      ? "#ui.hud.reel.hint.hold"
                                              : "#ui.hud.reel.hint";
        tutorialHintText.SetText(engine::Locale::GetString("Skills", key));
        tutorialHintText.SetVisible(true);
        engine::GameObject* hint = tutorialHintText.target.Get();
        engine::Tweens::Kill(hint);
        hint->SetLocalScale({1.0f, 1.0f});
        // The colour may still carry the alpha the last fade-out ended on; only its red, green and
        // blue are used, as the fade-in sets alpha from 0 to 1 itself.
        Color base = tutorialHintText.Color();
        tutorialHintText.SetColor(base.WithAlpha(0.0f));
        engine::Tweens::Float(0.0f, 1.0f, 0.5f, [self, base](float a) {
            if (self) self->tutorialHintText.SetColor(base.WithAlpha(a));
        }).SetTarget(hint).SetLink(hint->Handle());
        engine::Tweens::Scale(hint, 1.1f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        hasDismissedTutorial_ = true;
    }

    co_await engine::NextFrame();
    // The day may have ended during the wait, in which case the end sequence already owns the
    // panel and play must not open.
    if (!self || isMinigameEnding_) co_return;
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        panel->SetAnchoredPosition({0.0f, -ScreenHeight()});
        engine::Tweens::AnchorMove(panel, {0.0f, 0.0f}, 0.5f).SetEase(engine::Ease::OutBack);
    }
    // Shorter than the 0.5 second slide, so play opens while the panel is still settling.
    co_await engine::WaitSeconds(0.4);
    if (!self || isMinigameEnding_) co_return;

    hasGameStarted_ = true;
    SetBarHeight();
    // Clears whatever still runs on this object from before. It has to come ahead of the three
    // starts below, or it would stop them as well.
    StopAllRoutines();
    timerRoutine_ = StartRoutine(TimerRoutine());
    // Decided once per reel: passive clicks gained or switched on later take effect with the next
    // reel.
    if (s.passiveClicks > 0 && ArePassiveClicksEnabled()) {
        engine::Log::Info(engine::Format("Starting passive clicks: {0} clicks, {1} strength, {2} speed", s.passiveClicks,
                                         s.passiveStrength, s.passiveSpeed));
        passiveRoutine_ = StartRoutine(PassiveClickRoutine());
    }
    if (IsAutoReelEnabled()) autoReelRoutine_ = StartRoutine(AutoReelRoutine());
}

// Fades the hint out on the first click that comes through OnClick; passive clicks leave it up.
// The pulsing tween never ends by itself, so it is killed before the fade starts, and the fade
// begins at the alpha reached so far.
void ReelInMinigame::DismissHint() {
    if (hasDismissedTutorial_) return;
    hasDismissedTutorial_ = true;
    engine::GameObject* hint = tutorialHintText.target.Get();
    if (!hint) return;
    engine::Tweens::Kill(hint);
    engine::Ref<ReelInMinigame> self(this);
    Color base = tutorialHintText.Color();
    engine::Tweens::Float(base.a, 0.0f, 0.3f, [self, base](float a) {
        if (self) self->tutorialHintText.SetColor(base.WithAlpha(a));
    })
        .SetTarget(hint)
        .SetLink(hint->Handle())
        .OnComplete([self] { if (self) self->tutorialHintText.SetVisible(false); });
}

// One click by the player, by holding or by auto-reel. It plays the feedback, rolls for a
// critical, adds the power to the progress and then tests for the win.
void ReelInMinigame::OnClick() {
    // A click outside play (a bot during the slide-in or the end sequence)
    // would otherwise start a second end sequence and report twice.
    if (!IsActive()) return;
    DismissHint();
    if (CameraController* camera = CameraController::Instance()) {
        camera->TriggerShake();
        camera->IncrementalZoomIn();
        camera->TriggerVisualPulse();
    }
    SoundManager::PlaySound("reel_progress");
    CameraController* camera = CameraController::Instance();
    if (!camera || camera->enableVisualEffects) SpawnClickEffect(normalClickVFXPrefab);

    float heat = HeatFraction();
    float t = std::max(0.0f, heat);
    // Heat moves the punch from the minimum to the maximum strength and from the slow to the fast
    // duration: at heat 0.5 both lie halfway.
    float punch = minPunchScale + (maxPunchScale - minPunchScale) * t;
    float punchDuration = slowPunchDuration + (fastPunchDuration - slowPunchDuration) * t;
    ++playerClickCount;
    ReelStats s = Stats();
    float power = s.clickPower;
    // critChance is a percentage: at 25 a draw of 0.25 or less is critical.
    bool crit = FishingRandom::Value() <= s.critChance * 0.01f;
    if (crit) {
        if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyCriticalClick();
        if (engine::FeedbackPlayer* feedback = critPlayer.Get()) feedback->PlayFeedbacks(gameObject()->Position(), 1.0f);
        SoundManager::PlaySound("CritHit");
        if (critTextPrefab) ShowCritText("#ui.notif.crit", kYellow);
        ApplyCritTimeBonus();
        punch *= 2.0f;
        // Multiplies the power without rounding, so progress can hold fractions; a power of 1.5 at
        // a multiplier of 2.5 adds 3.75.
        power = s.clickPower * s.critMult;
    }
    StartPunch(punch, punchDuration);
    PlayHeatFeedback(heat);
    currentClicks += power;
    ShowProgress();
    CheckCompletion();
    RecordProgress(power);
}

// A click made by the passive routine. It leaves playerClickCount alone, so passive help does not
// spoil a one-shot catch, and it plays a weaker punch and no heat feedback.
void ReelInMinigame::PassiveClick() {
    if (!IsActive()) return;
    SpawnClickEffect(passiveClickVFXPrefab);
    ReelStats s = Stats();
    float strength = static_cast<float>(s.passiveStrength);
    if (CameraController* camera = CameraController::Instance()) camera->TriggerShake();
    bool crit = FishingRandom::Value() <= s.critChance * 0.01f;
    float punch = minPunchScale * 0.5f, punchDuration = slowPunchDuration * 0.5f;
    if (crit) {
        // Rounded up, unlike a manual critical: strength 1 at a multiplier of 2.5 adds 3.
        strength = std::ceil(s.critMult * strength);
        if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyCriticalClick();
        if (critTextPrefab) ShowCritText("#ui.notif.auto.crit", kCyan);
        ApplyCritTimeBonus();
        punch = minPunchScale * 0.8f;
        punchDuration = slowPunchDuration;
    }
    StartPunch(punch, punchDuration);
    currentClicks += strength;
    ShowProgress();
    RecordProgress(strength);
    CheckCompletion();
}

void ReelInMinigame::ShowCritText(const char* key, Color color) {
    float side = FishingRandom::Value() > 0.5f ? critSpawnHorizontalOffset : -critSpawnHorizontalOffset;
    if (NotificationManager* notes = NotificationManager::Instance())
        notes->ShowNotification(engine::Locale::GetString("Skills", key), critSpawnWorldPosition_ + engine::Vec2{side, 0.0f},
                                color);
}

// Gives time back by lowering the timer, within two bounds: the time left may not pass
// maxReelInTimeLimit, and the timer may not drop below the perfect catch's refund. With limit 3,
// ceiling 6, refund 1 and a bonus of 2, a timer at 0.5 goes to -1.5 and is raised to -1. Without a
// refund it stops at 0. Past the maximum duration nothing is given.
void ReelInMinigame::ApplyCritTimeBonus() {
    ReelStats s = Stats();
    if (s.timePerCrit <= 0.0f || totalDurationElapsed >= s.maxDuration) return;
    _minigameTimer -= s.timePerCrit;
    if (timeLimit - _minigameTimer > maxReelInTimeLimit) _minigameTimer = timeLimit - maxReelInTimeLimit;
    if (_minigameTimer < -s.perfectRefund) _minigameTimer = -s.perfectRefund;
    if (engine::Image* timer = timerBar.Get()) {
        engine::Tweens::Kill(static_cast<engine::Graphic*>(timer), /*complete=*/true);
        timer->color = kCyan;
    }
}

void ReelInMinigame::CheckCompletion() {
    if (isMinigameEnding_ || currentClicks < static_cast<float>(clicksNeeded)) return;
    BeginEnd(true);
}

// Ends the reel by a win or by the day's end. The flag is set first, because loops and clicks test
// it to know that the result is decided.
void ReelInMinigame::BeginEnd(bool success) {
    isMinigameEnding_ = true;
    StopRoutine(timerRoutine_);
    StopRoutine(passiveRoutine_);
    StopRoutine(autoReelRoutine_);
    StartRoutine(EndSequence(success));
}

// Counts the reel's time and draws it. A timer below zero counts as unused time, so the bar stays
// full and cyan until the refunded part is gone. Critical clicks lower _minigameTimer between
// frames, which is why the loop compares it anew each round.
engine::Routine ReelInMinigame::TimerRoutine() {
    engine::Image* timer = timerBar.Get();
    timerBarScale_ = timer ? timer->gameObject()->LocalScale() : engine::Vec2{1.0f, 1.0f};
    while (_minigameTimer < timeLimit) {
        float used = timeLimit > 0.0f ? std::max(0.0f, _minigameTimer) / timeLimit : 1.0f;
        if (CameraController* camera = CameraController::Instance()) camera->UpdateTensionVignette(used);
        float r = engine::Clamp01(1.0f - used);
        if (engine::Image* bar = timerBar.Get()) {
            bar->gameObject()->SetLocalScale({timerBarScale_.x, r});
            Color c;
            if (_minigameTimer < 0.0f) c = kCyan;
            else if (r > 0.6f) c = Color::Lerp(kYellow, kGreen, (r - 0.6f) / 0.4f);
            else if (r > 0.3f) c = Color::Lerp(kOrange, kYellow, (r - 0.3f) / 0.3f);
            else c = Color::Lerp(kRed, kOrange, r / 0.3f);
            bar->color = c.WithAlpha(1.0f);
        }
        co_await engine::NextFrame();
        _minigameTimer += engine::Time::DeltaTime();
    }
    if (engine::Image* bar = timerBar.Get()) bar->gameObject()->SetLocalScale({timerBarScale_.x, 0.0f});
    // If the reel has been decided already, a second end sequence would report the result twice.
    if (isMinigameEnding_) co_return;
    isMinigameEnding_ = true;
    // The auto-reel routine is not stopped here; it sees the flag after its current wait and
    // leaves.
    StopRoutine(passiveRoutine_);
    StartRoutine(EndSequence(false));
}

// Plays a round of passive clicks and then waits for 1 / passiveSpeed seconds. Three clicks at
// speed 2 take 3 x 0.05 + 0.5 = 0.65 seconds a round. The flag is tested after each click, since
// that click may have landed the fish.
engine::Routine ReelInMinigame::PassiveClickRoutine() {
    while (!isMinigameEnding_) {
        for (int i = 0; i < Stats().passiveClicks; ++i) {
            if (isMinigameEnding_) break;
            PassiveClick();
            if (isMinigameEnding_) break;
            if (Stats().passiveClicks >= 2) co_await engine::WaitSeconds(0.05);
        }
        if (isMinigameEnding_) break;
        float speed = Stats().passiveSpeed;
        co_await engine::WaitSeconds(speed > 0.0f ? 1.0 / speed : 1.0);
    }
}

engine::Routine ReelInMinigame::AutoReelRoutine() {
    while (!isMinigameEnding_) {
        // Waits before the first click as well, so auto-reel does not strike the moment play
        // opens. A rate of zero or less falls back to five clicks a second.
        co_await engine::WaitSeconds(autoReelClicksPerSecond > 0.0f ? 1.0 / autoReelClicksPerSecond : 0.2);
        if (isMinigameEnding_) break;
        OnClick();
    }
}

// Does nothing while time stands still or after the reel is decided. During the slide-in only the
// bar height is kept up to date.
void ReelInMinigame::Update() {
    if (engine::Time::TimeScale() == 0.0f || isMinigameEnding_) return;
    if (hasGameStarted_) {
        float step = engine::Time::DeltaTime();
        // Counts real play time, untouched by refunds and critical bonuses, so time won back
        // cannot stretch a reel without the overtime loss setting in.
        totalDurationElapsed += step;
        ReelStats s = Stats();
        if (totalDurationElapsed > s.maxDuration) {
            if (!hasNotifiedMaxTime) {
                hasNotifiedMaxTime = true;
                if (NotificationManager* notes = NotificationManager::Instance())
                    notes->ShowNotification("Max time reached!", critSpawnWorldPosition_, kRed);
                SoundManager::PlaySound("FishCatchNegative");
            }
            // Taken as a share of the requirement: 40 needed clicks lose 2 a second, whatever the
            // frame rate. Progress stops at zero.
            currentClicks = std::max(0.0f, currentClicks - kDecayPerSecond * static_cast<float>(clicksNeeded) * step);
            ShowProgress();
            // The phase runs three times as fast as the clock, so yellow to red and back takes two
            // thirds of a second.
            float blend = PingPong(static_cast<float>(engine::Time::TimeSinceStart()) * 3.0f, 1.0f);
            SetBarColor(Color::Lerp(kYellow, kRed, blend));
        } else if (engine::Image* bar = progressBar.Get(); bar && !(bar->color == kGreen)) {
            SetBarColor(kGreen);
        }
        UpdateDpsWindow();
        UpdateHeatVisuals();
        UpdateDpsReadout();
        if (!IsAutoReelEnabled()) {
            double now = engine::Time::TimeSinceStart();
            float holdInterval = s.holdRate > 0.0f ? 1.0f / s.holdRate : kDefaultHoldInterval;
            if (PressedThisFrame()) {
                // Presses closer together than minManualClickInterval are ignored, yet they still
                // restart the hold timer below.
                if (now >= _lastManualClickTime + minManualClickInterval) {
                    OnClick();
                    _lastManualClickTime = now;
                }
                // A press has just clicked, so holding on adds the next click only after a full
                // interval; at a rate of 6 that is about 0.17 seconds.
                _holdClickTimer = holdInterval;
            } else if (s.holdToReel && Held()) {
                _holdClickTimer -= step;
                if (_holdClickTimer <= 0.0f) {
                    OnClick();
                    _lastManualClickTime = now;
                    _holdClickTimer = holdInterval;
                }
            } else {
                // With the timer at zero, a button already held when play opens clicks on the
                // first frame.
                _holdClickTimer = 0.0f;
            }
        }
    }
    // Tested again because a click above may have ended the reel, and the end sequence then
    // decides the bar's height.
    if (!isMinigameEnding_) SetBarHeight();
}

// Shows the outcome, slides the panel away and then reports. The waits add up to 0.4 + 0.3 + 0.6 =
// 1.3 seconds and a frame, so the manager hears of the result that long after it was decided.
engine::Routine ReelInMinigame::EndSequence(bool success) {
    // Crit texts still waiting in the queue would otherwise pop up after the reel is over.
    if (NotificationManager* notes = NotificationManager::Instance()) notes->ClearQueue();
    if (engine::GameObject* hint = tutorialHintText.target.Get()) engine::Tweens::Kill(hint);
    tutorialHintText.SetVisible(false);
    if (success) {
        // Zero counts too: a fish landed by passive clicks alone is also a one-shot catch.
        if (playerClickCount <= 1)
            if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyOneShotCatch();
        if (timeLimit - _minigameTimer <= kCloseCallSeconds) PlatformServices::CloseCall();
        SoundManager::PlaySound("FishCatchSplash");
        SoundManager::PlaySound("FishCatchPositive");
        if (engine::Image* bar = progressBar.Get())
            if (engine::RectTransform* rect = bar->rectTransform()) rect->SetSize({barWidth_, initialBarHeight_});
        SetBarColor(kGreen);
    } else {
        SoundManager::PlaySound("FishCatchNegative");
        SetBarColor(kRed);
    }
    if (engine::Image* bar = progressBar.Get())
        engine::Tweens::Color(bar, kYellow, 0.1f).SetLoops(4, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds(0.4);
    if (success) SoundManager::PlaySound("AddFishToInventory");
    co_await engine::WaitSeconds(0.3);
    co_await engine::NextFrame();
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        panel->SetAnchoredPosition({0.0f, 0.0f});
        engine::Tweens::AnchorMove(panel, {0.0f, -ScreenHeight()}, 0.5f).SetEase(engine::Ease::InBack);
    }
    co_await engine::WaitSeconds(0.6);

    dpsText.SetText("");
    dpsText.SetVisible(false);
    // Copied before the listeners run, so the result goes to the manager that started this reel
    // whatever they change.
    engine::Ref<FishingManager> manager = fishingManager_;
    OnReelInComplete.Invoke(success);
    if (FishingManager* m = manager.Get()) m->OnReelInResult(success);
    ToggleVisibility(false);
    hasGameStarted_ = false;
}

// Shows or hides the panel through both its group and its object. OnDayEnd reads the group's alpha
// to tell the two states apart, so the shown and hidden values must stay on either side of 0.5.
void ReelInMinigame::ToggleVisibility(bool visible) {
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) {
        group->SetAlpha(visible ? 1.0f : 0.01f);
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
    // At 0.01 the panel still drew a faint ghost over the bank; a hidden panel
    // draws nothing. The minigame lives on its own object, so its routines go on.
    if (engine::RectTransform* panel = panelRectTransform.Get()) {
        engine::GameObject* panelObject = panel->gameObject();
        bool holdsMinigame = false;
        // Walks up from this object to see whether the panel is the object itself or one of its
        // parents. If so the panel is left active, because switching it off would take this
        // behaviour down with it.
        for (engine::GameObject* go = gameObject(); go && !holdsMinigame; go = go->Parent()) holdsMinigame = go == panelObject;
        if (!holdsMinigame) panelObject->SetActive(visible);
    }
    if (!visible) ResetEffects();
}

// A visible reel is lost at once, even during its slide-in, where StartMinigame sees the flag
// after its wait and gives up. With nothing on screen only the leftover state is cleared.
void ReelInMinigame::OnDayEnd() {
    engine::Log::Info("Day Ended");
    engine::CanvasGroup* group = mainCanvasGroup.Get();
    bool shown = group ? group->Alpha() >= 0.5f : IsActive();
    if (shown) {
        // A reel already in its end sequence has its result on the way.
        if (!isMinigameEnding_) BeginEnd(false);
    } else {
        isMinigameEnding_ = false;
        currentClicks = 0.0f;
    }
}

// ----------------------------------------------------------------- heat and click effects

void ReelInMinigame::ResetEffects() {
    currentRawDps = 0.0f;
    // Cleared as well: the panel is put away, and puffs left over from the last
    // reel would drift on when it comes back.
    for (engine::ParticleEmitter* emitter : {steamParticles.Get(), smokeParticles.Get()})
        if (emitter) {
            emitter->Stop(/*clear=*/true);
            emitter->rate = 0.0f;
        }
    if (engine::CanvasGroup* fire = fireCanvasGroup.Get()) fire->SetAlpha(0.0f);
    // Both lengths are tested because fireRects is public and may have changed since Awake
    // recorded the angles.
    for (std::size_t i = 0; i < fireRects.size() && i < initialFireRotations_.size(); ++i)
        if (engine::RectTransform* piece = fireRects[i].Get()) piece->gameObject()->SetLocalRotation(initialFireRotations_[i]);
}

void ReelInMinigame::RecordProgress(float amount) { progressHistory_.emplace_back(Now(), amount); }

// Drops entries older than one second and sums the rest, so the sum is already a rate per second:
// clicks of 1, 1 and 3 within the last second give 5. Entries are appended in time order, so the
// old ones are all at the front.
void ReelInMinigame::UpdateDpsWindow() {
    double now = Now();
    while (!progressHistory_.empty() && progressHistory_.front().first < now - 1.0) progressHistory_.pop_front();
    float sum = 0.0f;
    for (const auto& entry : progressHistory_) sum += entry.second;
    currentRawDps = sum;
}

// Turns heat into steam, smoke and fire. It relies on UpdateDpsWindow having refreshed
// currentRawDps earlier in the same frame.
void ReelInMinigame::UpdateHeatVisuals() {
    float heat = HeatFraction();
    auto drive = [heat](engine::ParticleEmitter* emitter, const HeatParticleConfig& c) {
        if (!emitter) return;
        if (heat < c.startThreshold) {
            if (emitter->IsPlaying()) emitter->Stop();
            return;
        }
        if (!emitter->IsPlaying()) emitter->Play();
        float span = c.maxIntensityThreshold - c.startThreshold;
        // With a start at 0.2 and full strength at 0.7, heat 0.45 gives 0.5, an emission halfway
        // between minimum and maximum. Equal thresholds would divide by zero, so they jump
        // straight to full.
        float f = span > 0.0f ? engine::Clamp01((heat - c.startThreshold) / span) : 1.0f;
        emitter->rate = c.minEmission + f * (c.maxEmission - c.minEmission);
    };
    drive(steamParticles.Get(), steamConfig);
    drive(smokeParticles.Get(), smokeConfig);

    float span = fireMaxThreshold - fireStartThreshold;
    float fraction = 0.0f;
    if (heat > fireStartThreshold) fraction = span <= 0.0f ? 1.0f : engine::Clamp01((heat - fireStartThreshold) / span);
    if (engine::CanvasGroup* fire = fireCanvasGroup.Get()) {
        // Closes a part of the remaining gap each frame, fast at first and then slower. The clamp
        // keeps a long frame from shooting past the goal.
        float k = engine::Clamp01(engine::Time::DeltaTime() * fireFadeSpeed);
        fire->SetAlpha(fire->Alpha() + (fraction - fire->Alpha()) * k);
    }
    if (fireMaterial && heat > fireStartThreshold) fireMaterial->SetFloat(engine::Material::kSpeed, heat * 2.0f + 1.0f);
    float angle = heat > fireStartThreshold && span > 0.0f ? maxFireRotationAngle * fraction : 0.0f;
    for (std::size_t i = 0; i < fireRects.size() && i < initialFireRotations_.size(); ++i)
        if (engine::RectTransform* piece = fireRects[i].Get()) {
            engine::GameObject* go = piece->gameObject();
            // Mirrored pieces, those with a negative x scale, turn the other way. The angle is
            // added to the recorded one and not to the current one, so it does not build up from
            // frame to frame.
            go->SetLocalRotation(initialFireRotations_[i] + (go->LocalScale().x < 0.0f ? -angle : angle));
        }
}

void ReelInMinigame::UpdateDpsReadout() {
    // The readout stays hidden until the first click has dismissed the hint.
    if (!hasDismissedTutorial_) return;
    double now = Now();
    // Refreshes only every dpsUpdateRate seconds, which keeps the number readable while the rate
    // changes each frame.
    if (now - lastDpsUpdateTime_ <= dpsUpdateRate) return;
    dpsText.SetVisible(true);
    dpsText.SetText(engine::Format("{0:F0} {1}", currentRawDps, engine::Locale::GetString("Skills", "#ui.unit.per_sec")));
    lastDpsUpdateTime_ = now;
}

void ReelInMinigame::StartPunch(float amount, float duration) { StartRoutine(Punch(amount, duration)); }

// Every level that applies plays, hottest first.
void ReelInMinigame::PlayHeatFeedback(float heat) {
    if (heat > 0.9f)
        if (engine::FeedbackPlayer* feedback = feedbackOverload.Get()) feedback->PlayFeedbacks();
    if (heat > 0.6f)
        if (engine::FeedbackPlayer* feedback = feedbackHot.Get()) feedback->PlayFeedbacks();
    if (heat > 0.3f)
        if (engine::FeedbackPlayer* feedback = feedbackWarm.Get()) feedback->PlayFeedbacks();
}

// Squeezes the panel and lets it spring back, with a sound whose two numbers rise with the
// progress. The sound comes before the early return, so it plays without a panel too. An amount of
// 0.1 shrinks to 0.9 of the initial scale at half the duration, where the blend reaches 1.
engine::Routine ReelInMinigame::Punch(float amount, float duration) {
    float p = clicksNeeded > 0 ? currentClicks / static_cast<float>(clicksNeeded) : 1.0f;
    SoundManager::PlaySound("BassClick", p * 0.13f + 0.02f, p * 0.3f + 0.85f);
    engine::RectTransform* rect = panelRectTransform.Get();
    if (!rect || duration <= 0.0f) co_return;
    engine::Ref<engine::RectTransform> panel(rect);
    engine::Vec2 target = initialScale_ * (1.0f - amount);
    float e = 0.0f;
    while (e < duration) {
        if (!panel) co_return;
        float blend = engine::Clamp01(PingPong(2.0f * e / duration, 1.0f));
        panel->gameObject()->SetLocalScale(engine::Vec2::Lerp(initialScale_, target, blend));
        co_await engine::NextFrame();
        e += engine::Time::DeltaTime();
    }
    // The last step seldom falls exactly on the end, so the initial scale is set outright.
    if (panel) panel->gameObject()->SetLocalScale(initialScale_);
}

// Places the effect at a random point inside the panel's rectangle, as a child of the panel, so it
// moves and hides with it.
void ReelInMinigame::SpawnClickEffect(const engine::Prefab& prefab) {
    engine::RectTransform* panel = panelRectTransform.Get();
    if (!prefab || !panel) return;
    engine::Rect r = panel->GetRect();
    engine::Vec2 local{FishingRandom::Range(r.x, r.x + r.w), FishingRandom::Range(r.y, r.y + r.h)};
    engine::GameObject* effect = engine::Instantiate(prefab, panel->gameObject());
    if (!effect) return;
    effect->SetLocalRotation(0.0f);
    if (engine::RectTransform* er = engine::RectTransform::Of(effect))
        er->SetAnchoredPosition(local);
    else
        effect->SetLocalPosition(local);
}

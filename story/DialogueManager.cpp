/*
 * Runs the conversation box from opening tween to closing tween, together with the speaker's
 * jitter and the pulsing advance mark. ShowDialogue prepares the first line and opens the box;
 * once it is open the line types, and Update turns clicks into AdvanceDialogue, which finishes a
 * line, continues it or moves on until ApplyLine runs out of lines and calls EndDialogue. The
 * tween callbacks then lead to CleanUpDialogue, which shows the next queued sequence. The flags
 * isCutsceneActive, closing_ and _canInput tie these steps together, so their order of change
 * matters.
 */
#include "story/DialogueManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "presentation/QuavUtil.h"
#include "presentation/SoundManager.h"
#include "story/DialogueSequence.h"

// ---------------------------------------------------------------- NPCSpeechMove

void NPCSpeechMove::Initialize(engine::TypewriterText* text) {
    // Subscribes again only for a different text, so repeated calls do not make one letter count
    // twice. A null text keeps the present subscription.
    if (text && _stm.Get() != text) {
        letterSub_.Reset();
        _stm = engine::Ref<engine::TypewriterText>(text);
        letterSub_ = text->onCharacterPrinted.Add(Handle(), [this](int) { OnLetter(); });
    }
    _originalPosition = gameObject()->LocalPosition();
    _jitterLetterCount = 0;
    _initialized = true;
}

void NPCSpeechMove::OnLetter() {
    if (!_initialized) return;
    ++_jitterLetterCount;
    // With the default of 3, letters 3, 6, 9 and so on jolt the object. Zero or less turns the
    // jitter off and also keeps the modulo from dividing by zero.
    if (jitterEveryNLetters <= 0 || _jitterLetterCount % jitterEveryNLetters != 0) return;
    engine::GameObject* go = gameObject();
    engine::Vec2 offset{engine::Random::Range(-jitterMagnitude, jitterMagnitude),
                        engine::Random::Range(-jitterMagnitude, jitterMagnitude)};
    go->SetLocalPosition(go->LocalPosition() + offset);
    if (!go->ActiveInHierarchy()) return;
    // One return at a time: a routine left over from the previous jolt would move the object
    // alongside the new one.
    StopRoutine(returning_);
    returning_ = StartRoutine(ReturnToRest());
}

// Covers a fraction of the remaining distance each frame, so it slows as it nears rest. With
// returnSpeed 20 and a 0.02 s frame, t is 0.4 and 2 units of distance become 1.2. Unscaled time
// keeps it moving while a pausing dialogue holds the time scale at 0.
engine::Routine NPCSpeechMove::ReturnToRest() {
    engine::GameObject* go = gameObject();
    while (true) {
        engine::Vec2 at = go->LocalPosition();
        engine::Vec2 d = _originalPosition - at;
        // Compares the squared distance, so the loop stops at about 0.32 units and the last line
        // snaps the rest. Easing alone would only creep towards the target.
        if (d.x * d.x + d.y * d.y <= 0.1f) break;
        // The clamp prevents overshoot: at speed 20 a frame longer than 0.05 s would otherwise
        // carry the object past its rest position.
        float t = std::clamp(returnSpeed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
        go->SetLocalPosition(at + d * t);
        co_await engine::NextFrame();
    }
    go->SetLocalPosition(_originalPosition);
}

void NPCSpeechMove::OnDestroy() { letterSub_.Reset(); }

// ---------------------------------------------------------------- AdvanceIndicatorAnimator

void AdvanceIndicatorAnimator::Awake() { baseScale_ = gameObject()->LocalScale(); }

// Scales from the size stored in Awake, not the current one, so the pulse never compounds. With
// the defaults the factor swings between 0.9 and 1.1, about once every 1.6 seconds.
void AdvanceIndicatorAnimator::Update() {
    float k = 1.0f + scaleAmount * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * pulseSpeed);
    gameObject()->SetLocalScale(baseScale_ * k);
}

// ---------------------------------------------------------------- DialogueManager

namespace {
void SetScale(engine::RectTransform* rect, float scale) {
    if (rect) rect->gameObject()->SetLocalScale({scale, scale});
}
}  // namespace

// An unset function and an empty answer both mean no bot. The out value is written only when the
// result is true.
bool DialogueManager::BotRunning(float* timeScale) {
    if (!runningBotTimeScale) return false;
    std::optional<float> scale = runningBotTimeScale();
    if (!scale) return false;
    if (timeScale) *timeScale = *scale;
    return true;
}

void DialogueManager::Awake() {
    // An instance that fails the claim leaves at once, before it touches the panel or subscribes
    // to letters.
    if (!ClaimInstance(/*persistent=*/false)) return;
    if (engine::GameObject* panel = dialoguePanel.Get()) panel->SetActive(false);
    if (engine::CanvasGroup* bg = backgroundCanvasGroup.Get()) bg->SetAlpha(0.0f);
    if (engine::Image* portrait = portraitImage.Get()) _initialPortraitPosition = portrait->gameObject()->LocalPosition();
    engine::TypewriterText* text = dialogueSuperText.Get();
    if (NPCSpeechMove* mover = npcSpeechMove.Get()) mover->Initialize(text);
    _typingPool.clear();
    // A pool size of zero or less leaves the pool empty, which makes PlayTypingSound silent.
    for (int i = 0; i < typingVoicePoolSize; ++i) _typingPool.push_back({"TypingVoice_" + std::to_string(i), "", 1.0f, 0});
    if (text) letterSub_ = text->onCharacterPrinted.Add(Handle(), [this](int) { PlayTypingSound(); });
}

void DialogueManager::OnDestroy() {
    letterSub_.Reset();
    KillBoxTweens();
    // A box that goes with its scene while a pausing dialogue shows must not leave the game frozen.
    if (isCutsceneActive && timeScaleBefore_) ResumeTimeScale();
}

DialogueManager::State DialogueManager::CurrentState() const {
    if (!isCutsceneActive) return State::Closed;
    if (closing_) return State::Closing;
    // Input is off both while the box opens and while the menu holds it, so the flag alone cannot
    // tell them apart. A line that still prints, or one waiting for the menu to close, counts as
    // Typing; otherwise the box is still opening.
    if (!_canInput && !_waitingToType && !isTypingComplete) {
        engine::TypewriterText* text = dialogueSuperText.Get();
        if (!text || !text->IsPrinting()) return State::Opening;
    }
    return isTypingComplete ? State::Complete : State::Typing;
}

bool DialogueManager::ShowDialogue(const DialogueSequenceSO* sequence) {
    // Comes before every other check, so with a bot even a null sequence is answered with true and
    // an end event, and callers waiting for the end are not left hanging.
    if (BotRunning()) {
        engine::Log::Info("[DialogueManager] Auto-skipping dialogue for SimulationBot");
        OnDialogueEnd.Invoke();
        return true;
    }
    if (!sequence) return false;
    if (isCutsceneActive) {
        if (!closing_) return false;
        // The box is on its way out: this one follows as soon as it has gone.
        pending_.push_back(sequence);
        return true;
    }
    engine::GameObject* panel = dialoguePanel.Get();
    if (!panel) return false;

    _canInput = false;
    currentSequence = sequence;
    isCutsceneActive = true;
    closing_ = false;
    currentLineIndex = 0;
    panel->SetActive(true);
    timeScaleBefore_.reset();
    if (sequence->pauseGame) {
        // The scale must be saved before it is set to 0, because ResumeTimeScale restores exactly
        // this value.
        timeScaleBefore_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }

    KillBoxTweens();
    SetScale(dialoguePanelRT.Get(), 1.0f);
    engine::CanvasGroup* bg = backgroundCanvasGroup.Get();
    if (bg) bg->SetAlpha(0.0f);
    engine::RectTransform* content = contentRT.Get();
    SetScale(content, 0.0f);

    // Fills in name and portrait now but only stores the text, so nothing types while the content
    // is still at scale 0.
    ApplyLine(/*typeNow=*/false);
    if (!isCutsceneActive || closing_) return true;  // a sequence without lines closes at once

    if (engine::RectTransform* rect = dialoguePanelRT.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Initialize takes the object's current position as its rest position, so it runs after the
    // layout rebuild, which may move things.
    if (NPCSpeechMove* mover = npcSpeechMove.Get()) mover->Initialize(dialogueSuperText.Get());

    if (bg) fadeTween_ = engine::Tweens::Fade(bg, 1.0f, backgroundFadeDuration).SetUpdate(true).SetLink(Handle());
    // If the pause menu is up when the box finishes opening, the line is left for UnpauseDialogue
    // to start.
    auto opened = [this] {
        if (_isPausedByMenu) {
            _waitingToType = true;
            return;
        }
        _canInput = true;
        BeginTypingCurrentLine();
    };
    if (content) {
        // The delay lets the background fade finish first: with the default durations the content
        // grows from 0.35 s to 1.0 s, and typing starts after that.
        contentTween_ = engine::Tweens::Scale(content, contentTargetScale, animationDuration)
                            .SetDelay(backgroundFadeDuration)
                            .SetEase(engine::Ease::OutBack)
                            .SetUpdate(true)
                            .SetLink(Handle())
                            .OnComplete(opened);
    } else {
        opened();
    }
    return true;
}

void DialogueManager::ShowTutorialOnce(const std::string& tutorialKey, const DialogueSequenceSO* sequence) {
    auto mark = [&tutorialKey] {
        engine::Prefs::SetInt(tutorialKey, 1);
        engine::Prefs::Save();
    };
    // A bot run marks the tutorial as seen without showing it and without raising OnDialogueEnd.
    if (BotRunning()) {
        engine::Log::Info("[DialogueManager] Bot is running. Skipping tutorial: " + tutorialKey);
        mark();
        return;
    }
    if (engine::Prefs::GetInt(tutorialKey, 0) != 0) return;
    // Marked only when shown: a tutorial turned away by an open dialogue is offered again.
    if (ShowDialogue(sequence)) mark();
}

void DialogueManager::ApplyLine(bool typeNow) {
    // This is the normal way a dialogue ends: with three lines, indices 0 to 2 are shown and index
    // 3 closes the box. An empty sequence ends here on its first call.
    if (!currentSequence || currentLineIndex >= static_cast<int>(currentSequence->lines.size())) {
        EndDialogue();
        return;
    }
    const DialogueLine& line = currentSequence->lines[static_cast<std::size_t>(currentLineIndex)];
    if (engine::Label* name = nameText.Get())
        name->SetText(line.localizedCharacterName.empty() ? line.characterName
                                                          : Quav::QuavUtil::LocalizeString(line.localizedCharacterName));
    // A line without a valid portrait keeps the picture of the line before it.
    if (engine::Image* portrait = portraitImage.Get(); portrait && line.characterPortrait.Valid())
        portrait->sprite = line.characterPortrait;
    isTypingComplete = false;
    HideAdvanceIndicator();
    // A borrowed pointer into the line, so the sequence has to stay alive while its letters print.
    _activeVoiceProfile = line.voiceProfile.get();
    std::string text =
        line.localizedDialogue.empty() ? line.dialogueText : Quav::QuavUtil::LocalizeString(line.localizedDialogue);
    if (typeNow) {
        StartTyping(text);
    } else {
        _pendingLineText = std::move(text);
    }
}

// The counters are reset before SetText because printed letters call PlayTypingSound: the new line
// counts from its first letter, and the mute left by a skipped line is lifted.
void DialogueManager::StartTyping(const std::string& text) {
    _skipSounds = false;
    _letterAudioCount = 0;
    if (engine::TypewriterText* typer = dialogueSuperText.Get()) typer->SetText(text);
}

void DialogueManager::BeginTypingCurrentLine() { StartTyping(_pendingLineText); }

void DialogueManager::DisplayNextLine() { ApplyLine(/*typeNow=*/true); }

void DialogueManager::Update() {
    if (!_canInput) return;
    engine::GameObject* panel = dialoguePanel.Get();
    if (!panel || !panel->ActiveSelf()) return;
    // Mouse and touches are merged into one flag, so a tap that also arrives as a click, or
    // several fingers at once, advances only one step per frame.
    bool pressed = engine::Input::WasPressedThisFrame(engine::MouseButton::Left);
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) pressed = true;
    if (pressed) AdvanceDialogue();
    // Checked again because AdvanceDialogue may just have closed the dialogue; the advance mark
    // must not appear on a box that is going away.
    if (!_canInput || !panel->ActiveSelf()) return;
    engine::TypewriterText* text = dialogueSuperText.Get();
    // The flag makes this run once per finished stretch of text. Without a text object the line
    // counts as finished at once, so the dialogue can still be clicked through.
    if (!isTypingComplete && (!text || !text->IsPrinting())) {
        isTypingComplete = true;
        ShowAdvanceIndicator();
    }
}

void DialogueManager::AdvanceDialogue() {
    if (!isCutsceneActive || closing_) return;
    engine::TypewriterText* text = dialogueSuperText.Get();
    if (text && text->IsPrinting()) {
        // Set before SkipToEnd, so letters printed by the skip itself make no burst of blips.
        _skipSounds = true;
        text->SkipToEnd();
        return;
    }
    if (text && text->IsUnprinting()) return;
    HideAdvanceIndicator();
    // A line may hold several portions. While the typewriter has another one, the line index stays
    // put and typing starts afresh within the same line.
    if (text && text->ContinueToNextPortion()) {
        isTypingComplete = false;
        return;
    }
    ++currentLineIndex;
    DisplayNextLine();
}

void DialogueManager::ShowAdvanceIndicator() {
    engine::GameObject* panel = dialoguePanel.Get();
    engine::GameObject* indicator = advanceIndicator.Get();
    if (!panel || !panel->ActiveSelf() || !indicator) return;
    AdvanceIndicatorAnimator* animator = indicatorAnimator.Get();
    // The pulse and the pop-in both write the mark's scale, so the pulse stays disabled until the
    // tween from 0 to 1 is done.
    if (animator) animator->SetEnabled(false);
    indicator->SetActive(true);
    indicator->SetLocalScale({0.0f, 0.0f});
    indicatorTween_.Kill();
    // The callback holds a Ref, not the raw pointer, so an animator that is gone by then is simply
    // skipped.
    engine::Ref<AdvanceIndicatorAnimator> ref(animator);
    indicatorTween_ = engine::Tweens::Scale(indicator, 1.0f, 0.3f)
                          .SetEase(engine::Ease::OutBack)
                          .SetLink(indicator->Handle())
                          .OnComplete([ref] {
                              if (AdvanceIndicatorAnimator* a = ref.Get()) a->SetEnabled(true);
                          });
}

void DialogueManager::HideAdvanceIndicator() {
    indicatorTween_.Kill();
    if (engine::GameObject* indicator = advanceIndicator.Get()) indicator->SetActive(false);
}

// Runs for each printed letter but sounds only on every Nth: with the default of 2, letters 2, 4,
// 6. A profile's interval, pitch range and volume replace the box's own, and an interval of zero
// or less means silence.
void DialogueManager::PlayTypingSound() {
    if (_skipSounds) return;
    ++_letterAudioCount;
    const CharacterVoiceProfile* profile = _activeVoiceProfile;
    int every = profile ? profile->playSoundEveryNLetters : playSoundEveryNLetters;
    if (every <= 0 || _letterAudioCount % every != 0) return;
    // A profile without clips borrows the box's clips but keeps its own pitch, volume and
    // interval.
    const std::vector<std::string>& clips =
        profile && !profile->typingSounds.empty() ? profile->typingSounds : typingSounds;
    if (_typingPool.empty() || clips.empty()) return;
    float low = profile ? profile->minPitch : minPitch;
    float high = profile ? profile->maxPitch : maxPitch;
    float volume = profile ? profile->volume : 1.0f;
    TypingVoice& voice = _typingPool[static_cast<std::size_t>(_nextTypingPoolIndex)];
    // The voices take turns: with a pool of 4 the index runs 0, 1, 2, 3, 0. The entry only records
    // what was played; SoundManager makes the sound.
    _nextTypingPoolIndex = (_nextTypingPoolIndex + 1) % static_cast<int>(_typingPool.size());
    voice.lastPitch = engine::Random::Range(low, high);
    // The index must stay below clips.size(), so this relies on the integer Range leaving out its
    // upper bound.
    voice.lastSound = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    ++voice.plays;
    SoundManager::PlaySound(voice.lastSound, volume, voice.lastPitch);
}

// Starts the close; the tweens finish it. closing_ is set before OnDialogueEnd is raised, so a
// listener that asks for another dialogue gets it queued instead of refused. The time scale is
// restored before the event too, so listeners already run with the game's own scale.
void DialogueManager::EndDialogue() {
    _canInput = false;
    closing_ = true;
    ResumeTimeScale();
    HideAdvanceIndicator();
    OnDialogueEnd.Invoke();
    // Without a content part the whole panel shrinks instead, which is why ShowDialogue and
    // ResetBox set the panel's scale back to 1.
    engine::RectTransform* shrink = contentRT.Get() ? contentRT.Get() : dialoguePanelRT.Get();
    // Second half of the close: with the defaults, 0.65 s of shrinking, then 0.35 s of fading. A
    // missing part skips its step, and with neither part the box is cleaned up before EndDialogue
    // returns.
    auto faded = [this] {
        engine::CanvasGroup* bg = backgroundCanvasGroup.Get();
        if (!bg) {
            CleanUpDialogue();
            return;
        }
        fadeTween_ = engine::Tweens::Fade(bg, 0.0f, backgroundFadeDuration)
                         .SetUpdate(true)
                         .SetLink(Handle())
                         .OnComplete([this] { CleanUpDialogue(); });
    };
    contentTween_.Kill();
    if (shrink) {
        contentTween_ = engine::Tweens::Scale(shrink, 0.0f, animationDuration)
                            .SetEase(engine::Ease::InBack)
                            .SetUpdate(true)
                            .SetLink(Handle())
                            .OnComplete(faded);
    } else {
        faded();
    }
}

// Returns parts and flags to the closed state without tweens or events. The queue is left alone,
// so callers decide what happens to waiting sequences.
void DialogueManager::ResetBox() {
    if (engine::GameObject* panel = dialoguePanel.Get()) panel->SetActive(false);
    if (engine::TypewriterText* text = dialogueSuperText.Get()) text->Clear();
    if (engine::Image* portrait = portraitImage.Get()) {
        // Running portrait tweens are killed first, or they could move it away from the restored
        // position.
        engine::Tweens::Kill(portrait->gameObject());
        portrait->gameObject()->SetLocalPosition(_initialPortraitPosition);
    }
    SetScale(dialoguePanelRT.Get(), 1.0f);
    SetScale(contentRT.Get(), contentTargetScale);
    if (engine::CanvasGroup* bg = backgroundCanvasGroup.Get()) bg->SetAlpha(0.0f);
    isCutsceneActive = false;
    closing_ = false;
    currentSequence = nullptr;
    HideAdvanceIndicator();
}

// ResetBox has to come first: while isCutsceneActive is set, ShowDialogue would refuse or queue
// the request again. One sequence is taken per close, so the others follow in the order they were
// asked for.
void DialogueManager::CleanUpDialogue() {
    ResetBox();
    if (!pending_.empty()) {
        const DialogueSequenceSO* next = pending_.front();
        pending_.erase(pending_.begin());
        ShowDialogue(next);
    }
}

// A running bot's scale wins even when this dialogue did not pause the game. Without a bot, a
// dialogue that did not pause leaves the time scale untouched, and clearing the saved value makes
// a second call harmless.
void DialogueManager::ResumeTimeScale() {
    float botScale = 1.0f;
    if (BotRunning(&botScale)) {
        engine::Time::SetTimeScale(botScale);
    } else if (timeScaleBefore_) {
        // Back to what held before, as the pause menu does: never a blanket 1
        // that would run the game under a menu that froze it.
        engine::Time::SetTimeScale(*timeScaleBefore_);
    }
    timeScaleBefore_.reset();
}

void DialogueManager::KillBoxTweens() {
    fadeTween_.Kill();
    contentTween_.Kill();
    indicatorTween_.Kill();
}

void DialogueManager::PauseDialogue() {
    _isPausedByMenu = true;
    // Switches printing to game time, so it stands still as long as the time scale is 0.
    if (engine::TypewriterText* text = dialogueSuperText.Get()) text->useUnscaledTime = false;
    _canInput = false;
}

void DialogueManager::UnpauseDialogue() {
    _isPausedByMenu = false;
    if (engine::TypewriterText* text = dialogueSuperText.Get()) text->useUnscaledTime = true;
    // The box finished opening while the menu was up, so the stored first line starts typing now.
    if (_waitingToType) {
        _waitingToType = false;
        _canInput = true;
        BeginTypingCurrentLine();
        return;
    }
    engine::GameObject* panel = dialoguePanel.Get();
    if (panel && panel->ActiveSelf() && !closing_) _canInput = true;
}

void DialogueManager::PlayRandomTestSequence() {
    if (testSequences.empty()) {
        engine::Log::Warning("[DialogueManager] No test sequences assigned in the inspector!");
        return;
    }
    const DialogueSequenceSO* chosen =
        testSequences[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(testSequences.size())))];
    // Clears the way by hand, since ShowDialogue would turn the request away or queue it. The time
    // scale is restored first; otherwise a new pausing sequence would save 0 as the scale to
    // return to and leave the game frozen afterwards.
    if (isCutsceneActive) {
        KillBoxTweens();
        ResumeTimeScale();
        pending_.clear();
        ResetBox();
    }
    ShowDialogue(chosen);
}

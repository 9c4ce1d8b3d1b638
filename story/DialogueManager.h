#pragma once
// The conversation box: a speaker name, a portrait and a line that types
// itself out with a voice blip every few letters. One sequence plays at a
// time; a click finishes the line being typed, the next click goes on; after
// the last line the box shrinks away. A pausing sequence holds the game's
// time scale at 0 while it shows.
//
// OnDialogueEnd is raised once per shown dialogue, when its close begins, and
// at once for a dialogue the simulation bot skips. A request made while the
// box is closing waits and is shown when the box has gone; a request while a
// dialogue is on screen is refused (ShowDialogue returns false).
//
// Tutorial keys (ints, 1 once shown): whatever ShowTutorialOnce is given.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
class TypewriterText;
}  // namespace engine
struct CharacterVoiceProfile;
struct DialogueSequenceSO;

// Jolts its object a little on every few printed letters and eases it back,
// so the speaker seems to talk.
class NPCSpeechMove : public engine::Behaviour {
public:
    float jitterMagnitude = 2.0f;
    float returnSpeed = 20.0f;
    int jitterEveryNLetters = 3;

    // Listens to the text's letters (once, however often called) and takes the
    // current position as the rest position.
    void Initialize(engine::TypewriterText* text);
    engine::Vec2 RestPosition() const { return _originalPosition; }

    void OnDestroy() override;

private:
    void OnLetter();
    engine::Routine ReturnToRest();

    engine::Ref<engine::TypewriterText> _stm;
    engine::Subscription letterSub_;
    engine::Vec2 _originalPosition{};
    bool _initialized = false;
    int _jitterLetterCount = 0;
    engine::RoutineHandle returning_;
};

// The idle pulse of the "click to go on" mark; follows game time.
class AdvanceIndicatorAnimator : public engine::Behaviour {
public:
    float pulseSpeed = 4.0f;  // radians per second
    float scaleAmount = 0.1f;

    void Awake() override;
    void Update() override;

private:
    engine::Vec2 baseScale_{1.0f, 1.0f};
};

class DialogueManager : public engine::SingleInstance<DialogueManager> {
public:
    // The scene's parts (set by the scene builder before the box wakes).
    engine::Ref<engine::GameObject> dialoguePanel;  // inactive: the box is closed
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::TypewriterText> dialogueSuperText;
    engine::Ref<engine::GameObject> advanceIndicator;
    engine::Ref<engine::RectTransform> dialoguePanelRT;
    engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;
    engine::Ref<engine::RectTransform> contentRT;
    engine::Ref<AdvanceIndicatorAnimator> indicatorAnimator;
    engine::Ref<NPCSpeechMove> npcSpeechMove;

    float animationDuration = 0.65f;
    float backgroundFadeDuration = 0.35f;
    float contentTargetScale = 1.0f;
    std::vector<const DialogueSequenceSO*> testSequences;

    // The box's own voice, for lines without a profile: sound ids.
    std::vector<std::string> typingSounds;
    float minPitch = 0.95f;
    float maxPitch = 1.05f;
    int playSoundEveryNLetters = 2;
    int typingVoicePoolSize = 4;

    // The developer simulation bot, while one runs: its time scale. Unset (or
    // answering nothing) means no bot runs.
    static inline std::function<std::optional<float>()> runningBotTimeScale;

    // True while a dialogue shows, from the accepted ShowDialogue until the
    // close has finished; casts, pans and tile hovers wait.
    bool isCutsceneActive = false;
    bool isTypingComplete = false;

    static inline engine::Event<> OnDialogueEnd;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the box on the sequence's first line. False when refused: no
    // sequence, or another dialogue on screen. While a dialogue closes the
    // request is kept and shown after it (true). Waiters subscribe first.
    bool ShowDialogue(const DialogueSequenceSO* sequence);
    // Shows the sequence the first time the key is asked for; the key is
    // written only once the dialogue is really shown (or queued), so a
    // tutorial refused by an open dialogue is offered again later.
    void ShowTutorialOnce(const std::string& tutorialKey, const DialogueSequenceSO* sequence);

    // The pause menu holds the box while it is open: no input, printing frozen.
    void PauseDialogue();
    void UnpauseDialogue();
    bool IsPausedByMenu() const { return _isPausedByMenu; }

    // The click: completes the typing line, else goes on.
    void AdvanceDialogue();
    // The per-letter blip.
    void PlayTypingSound();
    // Developer action: a random test sequence, cutting any open dialogue short.
    void PlayRandomTestSequence();

    enum class State { Closed, Opening, Typing, Complete, Closing };
    State CurrentState() const;
    const DialogueSequenceSO* CurrentSequence() const { return currentSequence; }
    int CurrentLineIndex() const { return currentLineIndex; }
    bool CanInput() const { return _canInput; }
    std::size_t PendingCount() const { return pending_.size(); }

    // One blip voice of the pool; the clip and pitch it last played.
    struct TypingVoice {
        std::string name;  // "TypingVoice_<i>"
        std::string lastSound;
        float lastPitch = 1.0f;
        int plays = 0;
    };
    const std::vector<TypingVoice>& TypingPool() const { return _typingPool; }

private:
    static bool BotRunning(float* timeScale = nullptr);
    void ApplyLine(bool typeNow);
    void BeginTypingCurrentLine();
    void DisplayNextLine();
    void StartTyping(const std::string& text);
    void ShowAdvanceIndicator();
    void HideAdvanceIndicator();
    void EndDialogue();
    void CleanUpDialogue();
    // Closed at once: panel hidden, text cleared, parts back at rest.
    void ResetBox();
    void ResumeTimeScale();
    void KillBoxTweens();

    const DialogueSequenceSO* currentSequence = nullptr;
    int currentLineIndex = 0;
    bool _canInput = false;
    bool _isPausedByMenu = false;
    bool _waitingToType = false;
    bool _skipSounds = false;
    int _letterAudioCount = 0;
    std::string _pendingLineText;
    const CharacterVoiceProfile* _activeVoiceProfile = nullptr;
    std::vector<TypingVoice> _typingPool;
    int _nextTypingPoolIndex = 0;
    engine::Vec2 _initialPortraitPosition{};

    bool closing_ = false;
    // The time scale in force when a pausing sequence opened; none when this
    // dialogue did not pause the game.
    std::optional<float> timeScaleBefore_;
    std::vector<const DialogueSequenceSO*> pending_;
    engine::Tween fadeTween_, contentTween_, indicatorTween_;
    engine::Subscription letterSub_;
};

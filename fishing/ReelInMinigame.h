#pragma once
// The reel-in minigame: click (left button or Space) until the progress
// reaches the fish's required clicks before the time runs out. Skills add
// click power, critical clicks, passive clicks, hold-to-reel, a head start and
// extra time after a perfect bite, and time back per critical click; the
// auto-reel setting clicks by itself. Past MaxReelInDuration the progress
// decays. The result goes to the static event first, then to the manager.
//
// The heat and click effects ride along: a one-second progress-per-second
// window drives a heat level that lights steam, smoke and fire, sizes the
// panel's punch on every click and picks the warm, hot and overload
// feedbacks; a critical manual click plays the crit feedback.
//
// Keys read: "Setting_AutoReel" (int, 1 = on, default 0),
// "Setting_PassiveClicksEnabled" (int, 1 = on, default 1).
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "core/CaughtFish.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "fishing/HudText.h"

namespace engine {
class CanvasGroup;
class FeedbackPlayer;
class Image;
class Material;
class ParticleEmitter;
class RectTransform;
}  // namespace engine
class FishingManager;

class ReelInMinigame : public engine::SingleInstance<ReelInMinigame> {
public:
    struct HeatParticleConfig {
        float startThreshold = 0.2f;
        float maxIntensityThreshold = 1.0f;
        float minEmission = 5.0f;
        float maxEmission = 20.0f;
    };

    // Panel
    engine::Ref<engine::CanvasGroup> mainCanvasGroup;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::Image> panelBackgroundImage;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Image> timerBar;
    HudText targetText;
    HudText currentClicksText;
    HudText tutorialHintText;
    engine::Prefab critTextPrefab;  // only its presence is used: the text goes through the notifications
    float critSpawnHorizontalOffset = 150.0f;
    float autoReelClicksPerSecond = 5.0f;
    float minManualClickInterval = 0.05f;

    // Heat and click effects
    float dpsForMaxHeat = 10000.0f;
    float minPunchScale = 0.05f;
    float maxPunchScale = 0.15f;
    float slowPunchDuration = 0.15f;
    float fastPunchDuration = 0.08f;
    // Played on a critical manual click, and on manual clicks above 0.3, 0.6 and 0.9 heat.
    engine::Ref<engine::FeedbackPlayer> critPlayer;
    engine::Ref<engine::FeedbackPlayer> feedbackWarm;
    engine::Ref<engine::FeedbackPlayer> feedbackHot;
    engine::Ref<engine::FeedbackPlayer> feedbackOverload;
    engine::Prefab normalClickVFXPrefab;
    engine::Prefab passiveClickVFXPrefab;
    HudText dpsText;
    engine::Ref<engine::ParticleEmitter> steamParticles;
    HeatParticleConfig steamConfig{0.15f, 0.5f, 2.0f, 15.0f};
    engine::Ref<engine::ParticleEmitter> smokeParticles;
    HeatParticleConfig smokeConfig{0.4f, 1.0f, 5.0f, 30.0f};
    engine::Ref<engine::CanvasGroup> fireCanvasGroup;
    float fireStartThreshold = 0.6f;
    float fireMaxThreshold = 0.9f;
    float fireFadeSpeed = 5.0f;
    std::shared_ptr<engine::Material> fireMaterial;
    std::vector<engine::Ref<engine::RectTransform>> fireRects;
    float maxFireRotationAngle = 25.0f;
    float dpsUpdateRate = 0.1f;

    // Run-time numbers, public for the boss fight, the bot and the tests.
    int clicksNeeded = 0;
    float currentClicks = 0.0f;
    int playerClickCount = 0;
    float timeLimit = 3.0f;
    float maxReelInTimeLimit = 6.0f;
    float _minigameTimer = 0.0f;
    float totalDurationElapsed = 0.0f;
    bool hasNotifiedMaxTime = false;
    float currentRawDps = 0.0f;

    static inline engine::Event<bool> OnReelInComplete;

    int RequiredClicks() const { return clicksNeeded; }
    float CompletionClicks() const { return currentClicks; }
    bool IsActive() const { return hasGameStarted_ && !isMinigameEnding_; }
    bool IsEnding() const { return isMinigameEnding_; }
    bool HasGameStarted() const { return hasGameStarted_; }
    float HeatFraction() const;
    static bool IsAutoReelEnabled();
    static bool ArePassiveClicksEnabled();

    // One reel for `fishToCatch`, run on the caller's routine runner.
    engine::Routine StartMinigame(CaughtFish fishToCatch, FishingManager* manager, engine::Vec2 spawnWorldPos,
                                  bool isPerfectCatch);
    // One reel click as the player's; ignored unless a reel is being played.
    void OnClick();
    void ToggleVisibility(bool visible);
    // Heat back to cold: no DPS, particles stopped, fire out, pieces straight.
    void ResetEffects();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PassiveClick();
    void ApplyCritTimeBonus();
    void ShowCritText(const char* key, engine::Color color);
    void ShowProgress();
    void SetBarHeight();
    void SetBarColor(engine::Color color);
    void CheckCompletion();
    void BeginEnd(bool success);
    void RecordProgress(float amount);
    void UpdateDpsWindow();
    void UpdateHeatVisuals();
    void UpdateDpsReadout();
    void StartPunch(float amount, float duration);
    void PlayHeatFeedback(float heat);
    void SpawnClickEffect(const engine::Prefab& prefab);
    void DismissHint();
    void OnDayEnd();
    float ScreenHeight() const;

    engine::Routine TimerRoutine();
    engine::Routine PassiveClickRoutine();
    engine::Routine AutoReelRoutine();
    engine::Routine EndSequence(bool success);
    engine::Routine Punch(float amount, float duration);

    bool hasGameStarted_ = false;
    bool isMinigameEnding_ = false;
    bool hasDismissedTutorial_ = true;
    float _holdClickTimer = 0.0f;
    double _lastManualClickTime = -1.0e9;
    double lastDpsUpdateTime_ = -1.0e9;
    engine::Ref<FishingManager> fishingManager_;
    engine::Vec2 critSpawnWorldPosition_{};
    engine::Vec2 initialScale_{1.0f, 1.0f};
    engine::Color initialPanelColor_ = engine::Color::White();
    float initialBarHeight_ = 400.0f;
    float barWidth_ = 60.0f;
    engine::Vec2 timerBarScale_{1.0f, 1.0f};
    std::vector<float> initialFireRotations_;
    std::deque<std::pair<double, float>> progressHistory_;
    engine::RoutineHandle timerRoutine_;
    engine::RoutineHandle passiveRoutine_;
    engine::RoutineHandle autoReelRoutine_;
    engine::Subscription dayEndSubscription_;
};

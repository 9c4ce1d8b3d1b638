/*
 * Keeps one pause menu alive across scenes and switches it between paused and running. PauseGame
 * saves the time scale, sets it to 0 and fades the menu in; ResumeGame reverses this, and also
 * runs after each scene load. Escape, the settings panel and the return to the main menu all go
 * through these methods. The fades run on unscaled time, since they must move while the game is
 * frozen.
 */
#include "ui/PauseMenuManager.h"

#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/app/Display.h"
#include "engine/app/Engine.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/QuavUtil.h"
#include "services/AdsManager.h"
#include "story/DialogueManager.h"
#include "ui/SceneTransitionManager.h"
#include "ui/SettingsMenu.h"

namespace {
constexpr const char* kFishingScene = "FishingScene";

const std::string& ActiveScene() { return engine::Engine::Instance().Scenes().ActiveSceneName(); }
}  // namespace

// ---------------------------------------------------------------- frame rate

PauseMenuManager::FrameRateChoice PauseMenuManager::FrameRateForIndex(int index) {
    // Index 0 and any unlisted value use vertical sync with no target rate; 6 has no target rate
    // either, but leaves sync off. Index 3, for example, gives 120 without sync.
    switch (index) {
        case 1: return {false, 30};
        case 2: return {false, 60};
        case 3: return {false, 120};
        case 4: return {false, 240};
        case 5: return {false, 300};
        case 6: return {false, engine::Display::kNoTargetFrameRate};
        default: return {true, engine::Display::kNoTargetFrameRate};
    }
}

void PauseMenuManager::ApplyFrameRateSettings() {
    FrameRateChoice choice = FrameRateForIndex(SettingsMenu::ReadSetting(FpsIndexKey, 0, 0, 6));
    // Sync is switched off first and comes back last, only for the choice that wants it, so a
    // numeric target is not left under the previous sync setting.
    engine::Display::SetVSync(false);
    engine::Display::SetTargetFrameRate(choice.targetFrameRate);
    if (choice.vSync) engine::Display::SetVSync(true);
}

// ---------------------------------------------------------------- lifecycle

void PauseMenuManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    EnsureRoot();
    ApplyFrameRateSettings();
}

// Creates only what is missing. PauseGame and ResumeGame call it before they use the root and the
// group without null checks. The root is made a child of this persistent object.
void PauseMenuManager::EnsureRoot() {
    if (!pauseMenuRoot) {
        engine::GameObject* root = engine::World::Instance().CreateObject("PauseMenuRoot", gameObject());
        pauseMenuRoot = engine::Ref<engine::GameObject>(root);
    }
    if (!pauseCanvasGroup)
        pauseCanvasGroup = engine::Ref<engine::CanvasGroup>(pauseMenuRoot->GetOrAddComponent<engine::CanvasGroup>());
}

void PauseMenuManager::Start() {
    // If a pause came before Start, hiding the menu here would leave the game frozen with nothing
    // on screen.
    if (!IsRegisteredInstance() || isPaused) return;
    pauseMenuRoot->SetActive(false);
    engine::CanvasGroup* group = pauseCanvasGroup.Get();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

void PauseMenuManager::OnEnable() {
    if (!IsRegisteredInstance()) return;
    sceneLoaded_ = engine::Engine::Instance().Scenes().sceneLoaded.Add(Handle(), [this](engine::Scene&) {
        // This restores the time scale only if the menu was paused, and the saved scale may itself
        // be 0, hence the separate test after it.
        ResumeGame();
        // A new scene never starts frozen by a pause left over from the last one.
        if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
    });
}

void PauseMenuManager::OnDisable() { sceneLoaded_.Reset(); }

// One press takes one step back: with settings open over a paused game, the first Escape closes
// settings and the second resumes. The key does nothing in the main menu or during a scene
// transition.
void PauseMenuManager::Update() {
    if (ActiveScene() == mainMenuSceneName) return;
    if (SceneTransitionManager* curtain = SceneTransitionManager::Instance(); curtain && curtain->IsTransitioning) return;
    if (!engine::Engine::Instance().Input().WasPressedThisFrame(engine::Key::Escape)) return;
    // A full-screen ad holds the game itself and gives the time back when it closes.
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->IsShowingAd()) return;
    SettingsMenu* settings = settingsMenu.Get();
    if (settings && settings->IsVisible())
        CloseSettings();
    else if (isPaused)
        ResumeGame();
    else
        PauseGame();
}

// ---------------------------------------------------------------- state

bool PauseMenuManager::MenuRootActive() const {
    engine::GameObject* root = pauseMenuRoot.Get();
    return root && root->ActiveSelf();
}

float PauseMenuManager::CanvasAlpha() const {
    engine::CanvasGroup* group = pauseCanvasGroup.Get();
    return group ? group->alpha : 0.0f;
}

bool PauseMenuManager::Interactable() const {
    engine::CanvasGroup* group = pauseCanvasGroup.Get();
    return group && group->interactable;
}

void PauseMenuManager::PauseGame() {
    // A second pause keeps the time scale of the first.
    if (!isPaused) timeScaleBeforePause_ = engine::Time::TimeScale();
    isPaused = true;
    // In the fishing scene the same button ends the day, so its text follows the scene at each
    // pause.
    if (engine::Label* label = goToMenuText.Get())
        label->SetText(Quav::QuavUtil::LocalizeString(ActiveScene() == kFishingScene ? endDayStringID : goToMenuStringID));
    EnsureRoot();
    pauseMenuRoot->SetActive(true);
    if (engine::GameObject* buttons = pauseButtonsPanel.Get()) buttons->SetActive(true);
    engine::CanvasGroup* group = pauseCanvasGroup.Get();
    // A fade-out left from ResumeGame would end by deactivating the root and hide the menu just
    // opened.
    fade_.Kill();
    engine::Tweens::Kill(group);
    group->alpha = 0.0f;
    fade_ = engine::Tweens::Fade(group, 1.0f, fadeDuration);
    fade_.SetUpdate(true);
    group->interactable = true;
    group->blocksRaycasts = true;
    if (SettingsMenu* settings = settingsMenu.Get()) settings->HidePanel();
    engine::Time::SetTimeScale(0.0f);
    if (DialogueManager* dialogue = DialogueManager::Instance(); dialogue && dialogue->isCutsceneActive)
        dialogue->PauseDialogue();
    engine::Log::Info("[PauseMenu] Paused");
}

// Safe to call when not paused: wasPaused then keeps an old saved scale from replacing the current
// one. Input is cut off at once, while the root stays active until the fade ends.
void PauseMenuManager::ResumeGame() {
    bool wasPaused = isPaused;
    isPaused = false;
    EnsureRoot();
    engine::CanvasGroup* group = pauseCanvasGroup.Get();
    fade_.Kill();
    engine::Tweens::Kill(group);
    engine::Ref<engine::GameObject> root = pauseMenuRoot;
    fade_ = engine::Tweens::Fade(group, 0.0f, fadeDuration);
    fade_.SetUpdate(true).OnComplete([root] {
        if (root) root->SetActive(false);
    });
    group->interactable = false;
    group->blocksRaycasts = false;
    if (SettingsMenu* settings = settingsMenu.Get()) settings->HidePanel();
    if (wasPaused) engine::Time::SetTimeScale(timeScaleBeforePause_);
    // A dialogue that ended while the menu was open must not stay held.
    if (DialogueManager* dialogue = DialogueManager::Instance();
        dialogue && (dialogue->isCutsceneActive || dialogue->IsPausedByMenu()))
        dialogue->UnpauseDialogue();
}

// Only swaps the buttons for the settings panel; the pause state and the time scale stay as they
// are.
void PauseMenuManager::OpenSettings() {
    SettingsMenu* settings = settingsMenu.Get();
    if (!settings) return;
    if (engine::GameObject* buttons = pauseButtonsPanel.Get()) buttons->SetActive(false);
    settings->ShowPanel();
}

void PauseMenuManager::CloseSettings() {
    if (SettingsMenu* settings = settingsMenu.Get()) settings->CloseSettings();
    // The pause buttons belong to a running game, so closing settings in the main menu does not
    // bring them up.
    if (ActiveScene() != mainMenuSceneName)
        if (engine::GameObject* buttons = pauseButtonsPanel.Get()) buttons->SetActive(true);
}

// Both paths resume first, so that neither the end of the day nor the scene change starts with
// time stopped by the menu. In the fishing scene the player manager ends the day and no scene is
// loaded here. Elsewhere the game is saved before leaving, and the scene is loaded directly when
// there is no transition manager.
void PauseMenuManager::ReturnToMainMenu() {
    if (ActiveScene() == kFishingScene) {
        ResumeGame();
        if (PlayerManager* player = PlayerManager::Instance()) player->EndDay();
        return;
    }
    ResumeGame();
    if (GameManager* gm = GameManager::Instance()) gm->SaveGameData();
    if (SceneTransitionManager* curtain = SceneTransitionManager::Instance())
        curtain->TransitionToScene(mainMenuSceneName);
    else
        engine::Engine::Instance().Scenes().LoadScene(mainMenuSceneName);
}

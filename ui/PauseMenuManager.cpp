#include "ui/PauseMenuManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/app/Display.h"
#include "engine/app/Engine.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "presentation/QuavUtil.h"

namespace {
constexpr const char* kFishingScene = "FishingScene";

const std::string& ActiveScene() { return engine::Engine::Current().Scenes().ActiveSceneName(); }
}  // namespace

PauseMenuManager::FrameRateChoice PauseMenuManager::FrameRateForIndex(int index) {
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
    FrameRateChoice choice = FrameRateForIndex(engine::Prefs::GetInt(FpsIndexKey, 0));
    engine::Display::SetVSync(false);
    engine::Display::SetTargetFrameRate(choice.targetFrameRate);
    if (choice.vSync) engine::Display::SetVSync(true);
}

void PauseMenuManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    ApplyFrameRateSettings();
}

void PauseMenuManager::Start() {
    menuRootActive_ = false;
    alpha_ = 0.0f;
    interactable_ = false;
}

void PauseMenuManager::OnEnable() {
    if (!IsRegisteredInstance()) return;
    // A new scene never starts paused.
    sceneLoaded_ = engine::Engine::Current().Scenes().sceneLoaded.Add(Handle(), [this](engine::Scene&) {
        ResumeGame();
    });
}

void PauseMenuManager::OnDisable() { sceneLoaded_.Reset(); }

void PauseMenuManager::Update() {
    if (fading_) {
        fadeElapsed_ += engine::Time::UnscaledDeltaTime();
        float t = fadeDuration > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration, 0.0f, 1.0f) : 1.0f;
        alpha_ = fadeFrom_ + (fadeTarget_ - fadeFrom_) * t;
        if (t >= 1.0f) {
            fading_ = false;
            if (deactivateAtEnd_) menuRootActive_ = false;
        }
    }
    if (ActiveScene() == mainMenuSceneName) return;
    if (!engine::Engine::Current().Input().WasPressedThisFrame(engine::Key::Escape)) return;
    if (isPaused)
        ResumeGame();
    else
        PauseGame();
}

void PauseMenuManager::FadeTo(float target, bool deactivateAtEnd) {
    fadeFrom_ = alpha_;
    fadeTarget_ = target;
    fadeElapsed_ = 0.0f;
    fading_ = true;
    deactivateAtEnd_ = deactivateAtEnd;
}

void PauseMenuManager::PauseGame() {
    isPaused = true;
    goToMenuText = Quav::QuavUtil::LocalizeString(ActiveScene() == kFishingScene ? endDayStringID : goToMenuStringID);
    menuRootActive_ = true;
    alpha_ = 0.0f;
    FadeTo(1.0f, false);
    interactable_ = true;
    engine::Time::SetTimeScale(0.0f);
    engine::Log::Info("[PauseMenu] Paused");
}

void PauseMenuManager::ResumeGame() {
    isPaused = false;
    FadeTo(0.0f, true);
    interactable_ = false;
    engine::Time::SetTimeScale(1.0f);
}

void PauseMenuManager::ReturnToMainMenu() {
    if (ActiveScene() == kFishingScene) {
        ResumeGame();
        if (PlayerManager* player = PlayerManager::Instance()) player->EndDay();
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    if (GameManager* gm = GameManager::Instance()) gm->SaveGameData();
    engine::Engine::Current().Scenes().LoadScene(mainMenuSceneName);
}

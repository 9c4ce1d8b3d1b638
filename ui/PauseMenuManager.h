#pragma once
// The game's one pause menu, kept alive across scene loads. Escape opens and
// closes it in every scene but the title (the settings panel first, when it is
// open); while it is open the game's time stands still. Resuming gives back the
// time scale that was in force when the pause began, so a pause during a
// sped-up run does not drop the game to normal speed. Its scene-dependent
// button ends the day (fishing scene) or returns to the title (elsewhere).
// Every scene load lifts the pause. It also owns the frame-rate setting
// "Setting_FPS_Index", applied before the first scene, at creation and
// whenever the settings menu asks.
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine
class SettingsMenu;

class PauseMenuManager : public engine::SingleInstance<PauseMenuManager> {
public:
    static constexpr const char* FpsIndexKey = "Setting_FPS_Index";

    struct FrameRateChoice {
        bool vSync;
        int targetFrameRate;  // -1: none
    };
    // The row of the frame-rate table for an index; unknown indices act as 0.
    static FrameRateChoice FrameRateForIndex(int index);
    // Applies the stored index now; a stored index outside 0..6 is logged and acts as 0.
    static void ApplyFrameRateSettings();
    // The start-up hook: run once by the host before the first scene loads.
    static void ApplyFrameRateOnBoot() { ApplyFrameRateSettings(); }

    // The menu's root (inactive while closed) and its fading group; a bare
    // manager makes its own hidden root so the states stay the same.
    engine::Ref<engine::GameObject> pauseMenuRoot;
    engine::Ref<engine::CanvasGroup> pauseCanvasGroup;
    float fadeDuration = 0.25f;
    engine::Ref<engine::GameObject> pauseButtonsPanel;
    engine::Ref<SettingsMenu> settingsMenu;
    std::string mainMenuSceneName = "MainMenu";
    engine::Ref<engine::Label> goToMenuText;
    std::string goToMenuStringID = "#ui.pause.return.title";
    std::string endDayStringID = "#ui.pause.end.day";
    bool isPaused = false;

    void PauseGame();
    // Safe when nothing is paused (then the time scale is left alone).
    void ResumeGame();
    void OpenSettings();
    void CloseSettings();
    void ReturnToMainMenu();

    // The time scale that resuming gives back.
    float TimeScaleBeforePause() const { return timeScaleBeforePause_; }
    bool MenuRootActive() const;
    float CanvasAlpha() const;
    bool Interactable() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureRoot();
    float timeScaleBeforePause_ = 1.0f;
    engine::Tween fade_;
    engine::Subscription sceneLoaded_;
};

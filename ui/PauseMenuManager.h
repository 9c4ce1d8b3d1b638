#pragma once
// The game's one pause menu, kept alive across scene loads. It freezes the
// game's time while open, ends the day (fishing scene) or returns to the title
// (elsewhere), lifts the pause after every scene load, and owns the
// frame-rate setting "Setting_FPS_Index", applied before the first scene,
// at creation and whenever the settings menu asks.
//
// The menu has no widgets yet: its fade is a plain alpha driven on unscaled
// time, and the settings panel it would show and hide does not exist yet.
#include <string>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class PauseMenuManager : public engine::SingleInstance<PauseMenuManager> {
public:
    static constexpr const char* FpsIndexKey = "Setting_FPS_Index";

    struct FrameRateChoice {
        bool vSync;
        int targetFrameRate;  // -1: none
    };
    // The row of the frame-rate table for a stored index; unknown indices act as 0.
    static FrameRateChoice FrameRateForIndex(int index);
    // Applies the stored index now.
    static void ApplyFrameRateSettings();
    // The start-up hook: run once by the host before the first scene loads.
    static void ApplyFrameRateOnBoot() { ApplyFrameRateSettings(); }

    void PauseGame();
    void ResumeGame();
    void ReturnToMainMenu();

    bool isPaused = false;
    float fadeDuration = 0.25f;
    std::string mainMenuSceneName = "MainMenu";
    std::string goToMenuStringID = "#ui.pause.return.title";
    std::string endDayStringID = "#ui.pause.end.day";
    std::string goToMenuText;

    // The menu root's state and the fading group's alpha.
    bool MenuRootActive() const { return menuRootActive_; }
    float CanvasAlpha() const { return alpha_; }
    bool Interactable() const { return interactable_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FadeTo(float target, bool deactivateAtEnd);

    bool menuRootActive_ = false;
    float alpha_ = 0.0f;
    bool interactable_ = false;
    float fadeFrom_ = 0.0f;
    float fadeTarget_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    bool deactivateAtEnd_ = false;
    engine::Subscription sceneLoaded_;
};

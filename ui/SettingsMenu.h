#pragma once
// The settings panel: three volumes, the frame-rate cap, the screen resolution
// and window mode, the language and four switches (screen shake, visual
// effects, camera zoom, automatic reeling). One panel serves the title menu and
// the pause menu. Every change applies at once and is stored at once; the
// frame rate, resolution, window mode, language and switches are flushed to
// disk on change, the volumes (moved many times a second while dragging) at
// most every half second while they move and when the panel goes away. Stored values outside their range fall back to their
// default with a warning, here and at the next start.
//
// Keys: "Setting_Shake", "Setting_VFX", "Setting_Zoom" (1 on, 0 off; default 1),
// "Setting_AutoReel" (default 0), "Setting_FPS_Index" (0..6, default 0),
// "Setting_Res_Index" (0..6), "Setting_Display" (0 borderless, 1 full screen,
// 2 windowed; default 0), and the sound manager's three volume keys.
#include <array>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Dropdown;
class Label;
class Slider;
class Toggle;
}  // namespace engine

class SettingsMenu : public engine::Behaviour {
public:
    static constexpr const char* PREF_SHAKE = "Setting_Shake";
    static constexpr const char* PREF_VFX = "Setting_VFX";
    static constexpr const char* PREF_ZOOM = "Setting_Zoom";
    static constexpr const char* PREF_AUTO_REEL = "Setting_AutoReel";
    static constexpr const char* PREF_FPS_INDEX = "Setting_FPS_Index";
    static constexpr const char* PREF_RES_INDEX = "Setting_Res_Index";
    static constexpr const char* PREF_DISPLAY = "Setting_Display";

    struct ResolutionEntry {
        int width;
        int height;
    };
    static constexpr std::array<ResolutionEntry, 7> allResolutions{
        {{960, 540}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
    static constexpr std::array<const char*, 7> FrameRateOptions{"VSync",   "30 FPS",  "60 FPS",  "120 FPS",
                                                                 "240 FPS", "300 FPS", "Uncapped"};

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> ambienceSlider;
    engine::Ref<engine::Slider> sfxSlider;
    float maxMusicVolume = 1.0f;
    float maxAmbienceVolume = 1.0f;
    float maxSFXVolume = 1.0f;
    engine::Ref<engine::Dropdown> fpsDropdown;
    engine::Ref<engine::Dropdown> resolutionDropdown;  // optional
    engine::Ref<engine::Dropdown> displayDropdown;     // optional
    engine::Ref<engine::Dropdown> languageDropdown;    // optional
    engine::Ref<engine::Label> languageLabel;          // optional
    engine::Ref<engine::GameObject> languageLockedText;  // optional
    // The language can be changed only on the title screen.
    std::string mainMenuSceneName = "MainMenu";
    engine::Ref<engine::Toggle> shakeToggle;
    engine::Ref<engine::Toggle> vfxToggle;
    engine::Ref<engine::Toggle> zoomToggle;
    engine::Ref<engine::Toggle> autoReelToggle;  // optional
    engine::Ref<engine::Toggle> adsToggle;       // optional: "Setting_AdsEnabled", default 1
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeDuration = 0.25f;

    std::vector<ResolutionEntry> supportedResolutions;

    // The group blocks the pointer and is not faded out.
    bool IsVisible() const;
    void ShowPanel();
    void HidePanel();
    void CloseSettings();
    bool ControlsBuilt() const { return _uiBuiltOnce; }

    // Reads an int setting; a stored value outside min..max is logged and replaced by the default.
    static int ReadSetting(const char* key, int defaultValue, int minValue, int maxValue);
    // The entry that fits the display best: the largest that fits both ways, else the first.
    static int BestFitResolutionIndex(int displayWidth, int displayHeight);
    // The stored entry, or the best fit for the display when none is stored
    // (the entry the menu applies when it is created).
    static int StoredResolutionIndex();
    // Applies an entry of allResolutions with a window mode (0 borderless, 1 full screen, 2 windowed).
    static void ApplyResolution(int index, int windowMode);
    // Puts the sound manager's volumes back in range (0..max) before anything plays with them.
    void SanitizeVolumes();

    void OnMusicVolumeChanged(float value);
    void OnAmbienceVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnShakeToggled(bool on);
    void OnVFXToggled(bool on);
    void OnZoomToggled(bool on);
    void OnAutoReelToggled(bool on);
    void OnAdsToggled(bool on);
    void OnFPSChanged(int index);
    void OnResolutionChanged(int index);
    void OnDisplayChanged(int index);
    void OnLanguageChanged(int index);

    // Longest time a moved volume waits before it is written to disk.
    static constexpr double VolumeFlushInterval = 0.5;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildResolutionAndDisplay();
    void FillDisplayOptions();
    void BuildLanguageOptions();
    void BuildRemainingControls();
    void BindControls();
    void RefreshUIValues();
    void ApplyLanguageLock();
    void SetPanelHidden();
    void FlushVolumes();
    void VolumeChanged();
    engine::Routine BuildWhenLocalizationReady();

    bool _uiBuiltOnce = false;
    bool volumesDirty_ = false;
    double lastVolumeFlush_ = -1e9;
    engine::Tween currentTween;
    engine::SubscriptionBag handlers_;
    engine::Subscription languageHandler_;
};

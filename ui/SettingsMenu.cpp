/*
 * Connects the panel's controls to the preference store and to the live sound, camera, screen and
 * locale objects. Awake does what needs no translations: it hides the panel, repairs the volumes
 * and applies the resolution. Start launches a coroutine that waits for the locale system, fills
 * the remaining controls and only then subscribes the handlers. From there a user's change goes
 * through its handler to the live object and the store, while code that fills a control uses the
 * WithoutNotify setters so that nothing is written back. Volumes take a slower route to disk,
 * governed by volumesDirty_ and lastVolumeFlush_.
 */
#include "ui/SettingsMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "fishing/CameraController.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "save/LanguageSync.h"
#include "ui/PauseMenuManager.h"

namespace {

// A refresh with no stored size lists 1600 x 900, whatever size is applied.
constexpr int kRefreshResolutionIndex = 3;

// The sound manager's own defaults for a first launch.
constexpr float kDefaultMusicVolume = 0.15f;
constexpr float kDefaultAmbienceVolume = 0.4f;
constexpr float kDefaultSfxVolume = 0.33f;

// An empty result or one that still starts with "#ui" counts as untranslated and gives the English
// text. This matters because Awake fills the window mode list without waiting for the locale
// system.
std::string WindowModeText(std::string_view key, std::string_view english) {
    std::string text = engine::Locale::GetString("Skills", key);
    return text.empty() || text.starts_with("#ui") ? std::string(english) : text;
}

bool InTitleScene(const std::string& title) { return engine::Engine::Instance().Scenes().ActiveSceneName() == title; }

// The result doubles as the language dropdown's index, because BuildLanguageOptions adds its names
// in the same order as AvailableLocales. An unknown selected code, or an empty list, gives 0.
int CurrentLocaleIndex() {
    const auto& locales = engine::Locale::AvailableLocales();
    const std::string& selected = engine::Locale::SelectedLocale();
    for (std::size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == selected) return static_cast<int>(i);
    return 0;
}

void StoreToggle(const char* key, bool on) {
    engine::Prefs::SetInt(key, on ? 1 : 0);
    engine::Prefs::Save();
}

// A stored value other than 0 or 1 counts as damaged: a 5 under a switch with default 1 logs a
// warning and reads as on.
bool ToggleSetting(const char* key, int defaultValue) {
    return SettingsMenu::ReadSetting(key, defaultValue, 0, 1) == 1;
}

}  // namespace

// ---------------------------------------------------------------- stored values

int SettingsMenu::ReadSetting(const char* key, int defaultValue, int minValue, int maxValue) {
    // A missing key is normal on a first launch, so it returns the default without a warning. A
    // stored value out of range does warn: a frame-rate index of 9 with range 0..6 yields 0. The
    // store itself is left alone, so the warning returns on each read until a new value is
    // written.
    if (!engine::Prefs::HasKey(key)) return defaultValue;
    int value = engine::Prefs::GetInt(key, defaultValue);
    if (value >= minValue && value <= maxValue) return value;
    engine::Log::Warning(engine::Format("[Settings] Stored {0} = {1} is outside {2}..{3}; using the default {4}.", key,
                                        value, minValue, maxValue, defaultValue));
    return defaultValue;
}

// The SoundManager instance must exist before this runs, since its fields are read and replaced
// directly. A volume that is not finite, is negative or exceeds its maximum gets its default, and
// one save after the three checks covers every replacement.
void SettingsMenu::SanitizeVolumes() {
    SoundManager* sound = SoundManager::Instance();
    bool changed = false;
    auto check = [&changed](float& volume, float max, float fallback, const char* key) {
        if (std::isfinite(volume) && volume >= 0.0f && volume <= max) return;
        engine::Log::Warning(engine::Format("[Settings] Stored {0} = {1} is outside 0..{2}; using the default {3}.", key,
                                            volume, max, fallback));
        volume = fallback;
        changed = true;
    };
    check(sound->globalMusicVolume, maxMusicVolume, kDefaultMusicVolume, SoundManager::MusicVolumeKey);
    check(sound->globalAmbianceVolume, maxAmbienceVolume, kDefaultAmbienceVolume, SoundManager::AmbienceVolumeKey);
    check(sound->globalSfxVolume, maxSFXVolume, kDefaultSfxVolume, SoundManager::SfxVolumeKey);
    if (changed) sound->SaveSettings();
}

// Searching from the end finds the largest fit only while allResolutions stays sorted from small
// to large. A 1920 x 1200 display skips entries 6 and 5 and gets 4, 1920 x 1080; a 1280 x 1024
// display gets 1, as 1366 is too wide. An 800 x 600 display fits none and gets 0.
int SettingsMenu::BestFitResolutionIndex(int displayWidth, int displayHeight) {
    for (int i = static_cast<int>(allResolutions.size()) - 1; i >= 0; --i)
        if (allResolutions[i].width <= displayWidth && allResolutions[i].height <= displayHeight) return i;
    return 0;
}

int SettingsMenu::StoredResolutionIndex() {
    engine::Resolution current = engine::Screen::CurrentResolution();
    int bestFit = BestFitResolutionIndex(current.width, current.height);
    // The best fit also replaces a stored index outside the table, so callers can use the result
    // as an index without a further check.
    return ReadSetting(PREF_RES_INDEX, bestFit, 0, static_cast<int>(allResolutions.size()) - 1);
}

void SettingsMenu::ApplyResolution(int index, int windowMode) {
    // An index outside the table leaves the screen as it is.
    if (index < 0 || index >= static_cast<int>(allResolutions.size())) return;
    ResolutionEntry entry = allResolutions[static_cast<std::size_t>(index)];
    engine::TextureSize display = engine::Screen::DisplaySize();
    int width = entry.width, height = entry.height;
    // Width and height are limited separately, so 3840 x 2160 on a 2560 x 1600 display becomes
    // 2560 x 1600. A display size that is not positive is ignored, or it would shrink the window
    // to nothing.
    if (display.width > 0 && display.height > 0) {
        width = std::min(width, display.width);
        height = std::min(height, display.height);
    }
    // Any mode other than 1 or 2 ends up borderless.
    engine::FullScreenMode mode = windowMode == 1   ? engine::FullScreenMode::ExclusiveFullScreen
                                  : windowMode == 2 ? engine::FullScreenMode::Windowed
                                                    : engine::FullScreenMode::FullScreenWindow;
    engine::Screen::SetResolution(width, height, mode);
}

// ---------------------------------------------------------------- creation

void SettingsMenu::Awake() {
    // Hidden first, so the panel is not seen while the rest is still being set up.
    SetPanelHidden();
    SanitizeVolumes();
    BuildResolutionAndDisplay();
}

void SettingsMenu::Start() { StartRoutine(BuildWhenLocalizationReady()); }

void SettingsMenu::SetPanelHidden() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void SettingsMenu::FillDisplayOptions() {
    engine::Dropdown* display = displayDropdown.Get();
    if (!display) return;
    display->ClearOptions();
    // The order of these texts is the meaning of the stored number: 0, 1 and 2 are passed on to
    // ApplyResolution as the window mode, so a new mode has to be added in both places.
    display->AddOptions({WindowModeText("#ui.settings.window.size.borderless", "Borderless"),
                         WindowModeText("#ui.settings.window.size.fullscreen", "Fullscreen"),
                         WindowModeText("#ui.settings.window.size.windowed", "Windowed")});
    // Selecting with a notification would run OnDisplayChanged, which stores the value and sets
    // the resolution again each time the list is refilled.
    display->SetValueWithoutNotify(ReadSetting(PREF_DISPLAY, 0, 0, 2));
}

void SettingsMenu::BuildResolutionAndDisplay() {
    supportedResolutions.assign(allResolutions.begin(), allResolutions.end());
    // The display list has to be filled before the end of this method, where its selected value
    // becomes the window mode passed to ApplyResolution.
    FillDisplayOptions();
    int index = StoredResolutionIndex();
    if (engine::Dropdown* resolution = resolutionDropdown.Get()) {
        resolution->ClearOptions();
        std::vector<std::string> texts;
        for (const ResolutionEntry& r : supportedResolutions) texts.push_back(engine::Format("{0} x {1}", r.width, r.height));
        resolution->AddOptions(texts);
        resolution->SetValueWithoutNotify(index);
    }
    // Every scene that holds the menu applies the stored size and mode, the
    // best fit on a first launch.
    engine::Dropdown* display = displayDropdown.Get();
    ApplyResolution(index, display ? display->Value() : 0);
}

engine::Routine SettingsMenu::BuildWhenLocalizationReady() {
    co_await engine::WaitUntil([] { return engine::Locale::IsInitialized(); });
    // The language handler is detached while the list is replaced, so a change of selection during
    // the rebuild cannot switch the language. BindControls attaches it again.
    languageHandler_.Reset();
    BuildLanguageOptions();
    BuildRemainingControls();
    // Set only after the controls are filled and bound, because ShowPanel uses it to decide
    // whether there is anything to refresh.
    _uiBuiltOnce = true;
    SetPanelHidden();
}

void SettingsMenu::BuildLanguageOptions() {
    engine::Dropdown* language = languageDropdown.Get();
    if (!language) return;
    const auto& locales = engine::Locale::AvailableLocales();
    // With no locales the dropdown keeps whatever options it had, and the other controls are still
    // built.
    if (locales.empty()) {
        engine::Log::Warning("Localization Settings or Locales are missing!");
        return;
    }
    std::vector<std::string> names;
    for (const engine::LocaleInfo& locale : locales) {
        std::string name = locale.nativeName.empty() ? locale.code : locale.nativeName;
        if (name.size() > 1) name = engine::ToUpperInvariant(name.substr(0, 1)) + name.substr(1);
        names.push_back(name);
    }
    language->ClearOptions();
    language->AddOptions(names);
}

void SettingsMenu::BuildRemainingControls() {
    SoundManager* sound = SoundManager::Instance();
    auto setSlider = [](const engine::Ref<engine::Slider>& ref, float max, float value) {
        if (engine::Slider* slider = ref.Get()) {
            // The maximum goes in before the value, so the value is placed on the range it belongs
            // to.
            slider->maxValue = max;
            slider->SetValueWithoutNotify(value);
        }
    };
    setSlider(musicSlider, maxMusicVolume, sound->globalMusicVolume);
    setSlider(ambienceSlider, maxAmbienceVolume, sound->globalAmbianceVolume);
    setSlider(sfxSlider, maxSFXVolume, sound->globalSfxVolume);

    auto setToggle = [](const engine::Ref<engine::Toggle>& ref, bool on) {
        if (engine::Toggle* toggle = ref.Get()) toggle->SetIsOnWithoutNotify(on);
    };
    setToggle(shakeToggle, ToggleSetting(PREF_SHAKE, 1));
    setToggle(vfxToggle, ToggleSetting(PREF_VFX, 1));
    setToggle(zoomToggle, ToggleSetting(PREF_ZOOM, 1));
    setToggle(autoReelToggle, ToggleSetting(PREF_AUTO_REEL, 0));
    setToggle(adsToggle, ToggleSetting(AdsManager::PREF_ADS_ENABLED, 1));

    if (engine::Dropdown* fps = fpsDropdown.Get()) {
        fps->ClearOptions();
        fps->AddOptions(std::vector<std::string>(FrameRateOptions.begin(), FrameRateOptions.end()));
        fps->SetValueWithoutNotify(ReadSetting(PREF_FPS_INDEX, 0, 0, 6));
    }
    // The language part is skipped without an initialized locale system, as both the selected
    // index and the lock read from it.
    if (engine::Locale::IsInitialized()) {
        if (engine::Dropdown* language = languageDropdown.Get()) language->SetValueWithoutNotify(CurrentLocaleIndex());
        ApplyLanguageLock();
    }
    // Brings the camera in line with the store when the scene has one. Each setter is called only
    // when the camera's current state differs from the stored switch.
    if (CameraController* camera = CameraController::Instance()) {
        if (camera->enableScreenShake != ToggleSetting(PREF_SHAKE, 1)) camera->SetShakeEnabled(ToggleSetting(PREF_SHAKE, 1));
        if (camera->enableVisualEffects != ToggleSetting(PREF_VFX, 1)) camera->SetVFXEnabled(ToggleSetting(PREF_VFX, 1));
        if (camera->enableCameraZoom != ToggleSetting(PREF_ZOOM, 1)) camera->SetZoomEnabled(ToggleSetting(PREF_ZOOM, 1));
    }
    // Binding comes last, so none of the values filled in above can reach a handler.
    BindControls();
}

void SettingsMenu::BindControls() {
    // Dropping the earlier subscriptions first keeps a second call from running every handler
    // twice per change.
    handlers_.Clear();
    languageHandler_.Reset();
    engine::Ref<SettingsMenu> self(this);
    // The three helpers differ only in the value type their control reports. A control missing
    // from the scene is skipped, and each callback tests its reference to the menu before calling
    // the handler.
    auto slider = [&](const engine::Ref<engine::Slider>& ref, void (SettingsMenu::*handler)(float)) {
        if (engine::Slider* s = ref.Get())
            handlers_ += s->onValueChanged.Add(Handle(), [self, handler](float v) { if (self) (self.Get()->*handler)(v); });
    };
    auto toggle = [&](const engine::Ref<engine::Toggle>& ref, void (SettingsMenu::*handler)(bool)) {
        if (engine::Toggle* t = ref.Get())
            handlers_ += t->onValueChanged.Add(Handle(), [self, handler](bool on) { if (self) (self.Get()->*handler)(on); });
    };
    auto dropdown = [&](const engine::Ref<engine::Dropdown>& ref, void (SettingsMenu::*handler)(int)) {
        if (engine::Dropdown* d = ref.Get())
            handlers_ += d->onValueChanged.Add(Handle(), [self, handler](int i) { if (self) (self.Get()->*handler)(i); });
    };
    slider(musicSlider, &SettingsMenu::OnMusicVolumeChanged);
    slider(ambienceSlider, &SettingsMenu::OnAmbienceVolumeChanged);
    slider(sfxSlider, &SettingsMenu::OnSFXVolumeChanged);
    toggle(shakeToggle, &SettingsMenu::OnShakeToggled);
    toggle(vfxToggle, &SettingsMenu::OnVFXToggled);
    toggle(zoomToggle, &SettingsMenu::OnZoomToggled);
    toggle(autoReelToggle, &SettingsMenu::OnAutoReelToggled);
    toggle(adsToggle, &SettingsMenu::OnAdsToggled);
    dropdown(fpsDropdown, &SettingsMenu::OnFPSChanged);
    dropdown(resolutionDropdown, &SettingsMenu::OnResolutionChanged);
    dropdown(displayDropdown, &SettingsMenu::OnDisplayChanged);
    // Kept apart from the other subscriptions so that it can be detached alone during a language
    // list rebuild.
    if (engine::Dropdown* language = languageDropdown.Get())
        languageHandler_ = language->onValueChanged.Add(Handle(), [self](int i) { if (self) self->OnLanguageChanged(i); });
}

void SettingsMenu::RefreshUIValues() {
    SoundManager* sound = SoundManager::Instance();
    if (engine::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(sound->globalMusicVolume);
    if (engine::Slider* s = ambienceSlider.Get()) s->SetValueWithoutNotify(sound->globalAmbianceVolume);
    if (engine::Slider* s = sfxSlider.Get()) s->SetValueWithoutNotify(sound->globalSfxVolume);
    if (engine::Toggle* t = shakeToggle.Get()) t->SetIsOnWithoutNotify(ToggleSetting(PREF_SHAKE, 1));
    if (engine::Toggle* t = vfxToggle.Get()) t->SetIsOnWithoutNotify(ToggleSetting(PREF_VFX, 1));
    if (engine::Toggle* t = zoomToggle.Get()) t->SetIsOnWithoutNotify(ToggleSetting(PREF_ZOOM, 1));
    if (engine::Toggle* t = autoReelToggle.Get()) t->SetIsOnWithoutNotify(ToggleSetting(PREF_AUTO_REEL, 0));
    if (engine::Toggle* t = adsToggle.Get()) t->SetIsOnWithoutNotify(ToggleSetting(AdsManager::PREF_ADS_ENABLED, 1));
    if (engine::Dropdown* d = fpsDropdown.Get()) d->SetValueWithoutNotify(ReadSetting(PREF_FPS_INDEX, 0, 0, 6));
    if (engine::Dropdown* d = resolutionDropdown.Get())
        d->SetValueWithoutNotify(ReadSetting(PREF_RES_INDEX, kRefreshResolutionIndex, 0, static_cast<int>(allResolutions.size()) - 1));
    // Refilled rather than just reselected, so the mode names follow the language chosen since the
    // list was last built.
    FillDisplayOptions();
    ApplyLanguageLock();
}

void SettingsMenu::ApplyLanguageLock() {
    // Compares the active scene's name with mainMenuSceneName, so renaming the title scene without
    // changing that field locks the language everywhere. While locked, the dropdown still shows
    // the current language, with the label at half opacity and the notice visible.
    bool unlocked = InTitleScene(mainMenuSceneName);
    if (engine::Dropdown* language = languageDropdown.Get()) {
        language->SetInteractable(unlocked);
        language->SetValueWithoutNotify(CurrentLocaleIndex());
    }
    if (engine::Label* label = languageLabel.Get()) label->color.a = unlocked ? 1.0f : 0.5f;
    if (engine::GameObject* locked = languageLockedText.Get()) locked->SetActive(!unlocked);
}

// ---------------------------------------------------------------- showing

bool SettingsMenu::IsVisible() const {
    engine::CanvasGroup* group = canvasGroup.Get();
    // During a fade-in this stays false until the fade completes, because ShowPanel turns
    // blocksRaycasts on only then. HidePanel turns it off at once, so it is false for the whole
    // fade-out.
    return group && group->blocksRaycasts && group->alpha > 0.01f;
}

void SettingsMenu::ShowPanel() {
    if (_uiBuiltOnce) RefreshUIValues();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::Canvas::ForceUpdateCanvases();
    // A fade-out still running has to stop, or it would pull the alpha back down and switch
    // interactable off on completion.
    currentTween.Kill();
    group->alpha = 0.0f;
    group->interactable = true;
    group->blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> ref(group);
    currentTween = engine::Tweens::Fade(group, 1.0f, fadeDuration);
    // The fade ignores time scale, so the panel also opens while the game is paused. Pointer input
    // starts when the fade completes.
    currentTween.SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([ref] {
        if (ref) ref->blocksRaycasts = true;
    });
}

void SettingsMenu::HidePanel() {
    // Comes before the group check, so a pending volume is written even when the panel has no
    // canvas group.
    FlushVolumes();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    currentTween.Kill();
    // Pointer input ends immediately, so no control can be clicked during the fade-out;
    // interactable follows once the panel is invisible.
    group->blocksRaycasts = false;
    engine::Ref<engine::CanvasGroup> ref(group);
    currentTween = engine::Tweens::Fade(group, 0.0f, fadeDuration);
    currentTween.SetUpdate(true).OnComplete([ref] {
        if (ref) ref->interactable = false;
    });
}

void SettingsMenu::CloseSettings() {
    auto store = [](const engine::Ref<engine::Toggle>& ref, const char* key) {
        if (engine::Toggle* t = ref.Get()) engine::Prefs::SetInt(key, t->IsOn() ? 1 : 0);
    };
    store(shakeToggle, PREF_SHAKE);
    store(vfxToggle, PREF_VFX);
    store(zoomToggle, PREF_ZOOM);
    store(autoReelToggle, PREF_AUTO_REEL);
    store(adsToggle, AdsManager::PREF_ADS_ENABLED);
    // The volumes' save flushes the whole store, toggles included: one write to disk.
    SoundManager::Instance()->SaveSettings();
    // Cleared before HidePanel, whose FlushVolumes would otherwise save the same volumes a second
    // time.
    volumesDirty_ = false;
    HidePanel();
}

void SettingsMenu::FlushVolumes() {
    if (!volumesDirty_) return;
    // Clearing the flag and noting the time together start a new interval; the next change waits
    // until VolumeFlushInterval has passed since this moment.
    volumesDirty_ = false;
    lastVolumeFlush_ = engine::Time::RealtimeSinceStartup();
    SoundManager::Instance()->SaveSettings();
}

// A dragged slider changes many times a second: its volume reaches the disk at
// most every VolumeFlushInterval seconds while it moves, and once it stops.
void SettingsMenu::VolumeChanged() {
    volumesDirty_ = true;
    // The very early starting value of lastVolumeFlush_ makes the first change save at once. After
    // a save at 10.0 s, a change at 10.2 s only marks the volumes dirty, and the first change or
    // frame from 10.5 s on writes them.
    if (engine::Time::RealtimeSinceStartup() - lastVolumeFlush_ >= VolumeFlushInterval) FlushVolumes();
}

void SettingsMenu::Update() {
    // Picks up the last value of a drag that stopped inside the interval, when no further change
    // arrives to trigger the save. Real time keeps this working while the game is paused.
    if (volumesDirty_ && engine::Time::RealtimeSinceStartup() - lastVolumeFlush_ >= VolumeFlushInterval) FlushVolumes();
}

// ---------------------------------------------------------------- handlers

void SettingsMenu::OnMusicVolumeChanged(float value) {
    SoundManager* sound = SoundManager::Instance();
    // The sound manager's field and the preference are both set on each change; only the write to
    // disk is delayed, through VolumeChanged. The other two volume handlers follow the same
    // pattern.
    sound->globalMusicVolume = value;
    engine::Prefs::SetFloat(SoundManager::MusicVolumeKey, value);
    VolumeChanged();
}

void SettingsMenu::OnAmbienceVolumeChanged(float value) {
    SoundManager* sound = SoundManager::Instance();
    sound->globalAmbianceVolume = value;
    engine::Prefs::SetFloat(SoundManager::AmbienceVolumeKey, value);
    VolumeChanged();
}

void SettingsMenu::OnSFXVolumeChanged(float value) {
    SoundManager* sound = SoundManager::Instance();
    sound->globalSfxVolume = value;
    engine::Prefs::SetFloat(SoundManager::SfxVolumeKey, value);
    VolumeChanged();
}

void SettingsMenu::OnShakeToggled(bool on) {
    // A scene without a camera controller still stores the choice, and BuildRemainingControls
    // applies it when the menu is next built in a scene that has one. The effects and zoom
    // switches work alike.
    if (CameraController* camera = CameraController::Instance()) camera->SetShakeEnabled(on);
    StoreToggle(PREF_SHAKE, on);
}

void SettingsMenu::OnVFXToggled(bool on) {
    if (CameraController* camera = CameraController::Instance()) camera->SetVFXEnabled(on);
    StoreToggle(PREF_VFX, on);
}

void SettingsMenu::OnZoomToggled(bool on) {
    if (CameraController* camera = CameraController::Instance()) camera->SetZoomEnabled(on);
    StoreToggle(PREF_ZOOM, on);
}

void SettingsMenu::OnAutoReelToggled(bool on) { StoreToggle(PREF_AUTO_REEL, on); }

// Ads switched back on start the ad network, which a run with them off never did.
void SettingsMenu::OnAdsToggled(bool on) {
    StoreToggle(AdsManager::PREF_ADS_ENABLED, on);
    // Switching off only stores the choice; nothing is called on the ads manager here.
    if (AdsManager* ads = AdsManager::Instance(); ads && on) ads->Initialize();
}

void SettingsMenu::OnFPSChanged(int index) {
    // Stored before the call below, which is passed no index.
    engine::Prefs::SetInt(PREF_FPS_INDEX, index);
    engine::Prefs::Save();
    PauseMenuManager::ApplyFrameRateSettings();
}

void SettingsMenu::OnResolutionChanged(int index) {
    engine::Prefs::SetInt(PREF_RES_INDEX, index);
    engine::Prefs::Save();
    engine::Dropdown* display = displayDropdown.Get();
    // Changing the size keeps the window mode shown in the display dropdown; without that dropdown
    // the mode is 0, borderless.
    ApplyResolution(index, display ? display->Value() : 0);
}

void SettingsMenu::OnDisplayChanged(int index) {
    engine::Prefs::SetInt(PREF_DISPLAY, index);
    engine::Prefs::Save();
    engine::Dropdown* resolution = resolutionDropdown.Get();
    ApplyResolution(resolution ? resolution->Value() : 3, index);
}

void SettingsMenu::OnLanguageChanged(int index) {
    const auto& locales = engine::Locale::AvailableLocales();
    // Guards the lookup below against an index that does not match the locale list.
    if (index < 0 || index >= static_cast<int>(locales.size())) return;
    const std::string& code = locales[static_cast<std::size_t>(index)].code;
    // Picking the language already in use ends here, without setting the locale or remembering it
    // again.
    if (code == engine::Locale::SelectedLocale()) return;
    engine::Locale::SetSelectedLocale(code);
    // Has to follow SetSelectedLocale: it is given no code and remembers the current language.
    Brindlecove::Save::LanguageSync::RememberCurrent();
}

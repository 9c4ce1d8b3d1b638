/*
 * Follows each setting from the stored preferences through start-up and the panel's controls to
 * the display, the screen and the sound manager, and back into the preferences. Launch repeats the
 * game's start order, and Relaunch does so again on the same stored data, so a value seen
 * afterwards must have been saved. A recording screen backend stands where the real window would
 * be and keeps the last size and mode requested. Preferences are saved before a restart, because
 * the next start reads them from the store.
 */
#include "ui/SettingsMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "engine/app/Display.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "presentation/SoundManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/PauseMenuManager.h"

namespace {

using engine::Prefs;

// A display that remembers what the game asked of it.
class RecordingScreen : public engine::Screen::Backend {
public:
    // Reports the display and not the window, so the size the game fits itself to stays the same
    // whatever it requests through SetResolution.
    engine::Resolution CurrentResolution() const override { return display; }
    std::vector<engine::Resolution> Resolutions() const override { return {CurrentResolution()}; }
    void SetResolution(int width, int height, engine::FullScreenMode m) override {
        // The request carries no third value, so 60 is filled in; the expected resolutions carry
        // 60 too, which lets whole structs be compared.
        window = {width, height, 60};
        mode = m;
    }
    engine::FullScreenMode GetFullScreenMode() const override { return mode; }
    engine::Resolution display{1920, 1080, 60};
    engine::Resolution window{1920, 1080, 60};
    engine::FullScreenMode mode = engine::FullScreenMode::FullScreenWindow;
};

// The settings panel of the persistent interface, built the way a launch
// builds it: stored settings first, then the interface, then the title.
class SettingsMenuTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetBackend(&screen);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // Cleared only after the base has shut down, so the backend stays in place during shutdown
        // and the pointer is gone before screen is destroyed.
        engine::Screen::SetBackend(nullptr);
    }
    // What the game does between the engine starting and the first frame.
    void Launch() {
        brindlecove::ApplyStartupSettings();
        brindlecove::EnsurePersistentInterface();
        LoadScene("MainMenu");
        Step(3);
        // Fetched anew at each launch, so that a test does not go on using the panel of the run
        // before.
        menu = PauseMenuManager::Instance()->settingsMenu.Get();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->ControlsBuilt());
    }
    // Quit and start again on the same data folder.
    void Relaunch() {
        Restart();
        // Assigning into the same object wipes what the last run requested but keeps the address
        // that SetBackend was given.
        screen = RecordingScreen{};
        Launch();
    }
    SettingsMenu* menu = nullptr;
    RecordingScreen screen;
};

TEST_F(SettingsMenuTest, AStoredValueOutOfRangeFallsBackToItsDefaultWithAWarning) {
    struct Case {
        const char* key;
        int stored;
    };
    for (const Case& c : std::vector<Case>{{"Setting_FPS_Index", 9},
                                          {"Setting_FPS_Index", -1},
                                          {"Setting_Shake", 5},
                                          {"Setting_AutoReel", -3},
                                          {"Setting_Display", 7},
                                          {"Setting_Res_Index", 12}})
        Prefs::SetInt(c.key, c.stored);
    Prefs::SetFloat("MusicVolume", 4.0f);
    Prefs::SetFloat("SFXVolume", -1.0f);
    Prefs::Save();
    Relaunch();

    // Index 0 means VSync on with no target rate, which reads as -1.
    EXPECT_TRUE(engine::Display::VSync());  // the frame rate of index 0
    EXPECT_EQ(engine::Display::TargetFrameRate(), -1);
    EXPECT_EQ(menu->fpsDropdown->Value(), 0);
    // The two toggles have opposite defaults: shake falls back to on, auto-reel to off.
    EXPECT_TRUE(menu->shakeToggle->IsOn());
    EXPECT_FALSE(menu->autoReelToggle->IsOn());
    EXPECT_EQ(menu->displayDropdown->Value(), 0);
    SoundManager* sound = SoundManager::Instance();
    EXPECT_GE(sound->globalMusicVolume, 0.0f);
    EXPECT_LE(sound->globalMusicVolume, menu->maxMusicVolume);
    EXPECT_GE(sound->globalSfxVolume, 0.0f);
    for (const char* key : {"Setting_FPS_Index", "Setting_Shake", "Setting_AutoReel", "Setting_Display",
                            "Setting_Res_Index", "MusicVolume", "SFXVolume"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("[Settings] Stored ") + key));
    }
}

TEST_F(SettingsMenuTest, EveryChangeIsStoredAtOnceAppliedAtOnceAndAgainAtTheNextStart) {
    Launch();
    menu->ShowPanel();
    StepSeconds(0.5);
    menu->fpsDropdown->SetValue(2);
    EXPECT_EQ(engine::Display::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Display::VSync());
    menu->resolutionDropdown->SetValue(1);
    menu->displayDropdown->SetValue(2);
    EXPECT_EQ(screen.window.width, 1280);
    EXPECT_EQ(screen.mode, engine::FullScreenMode::Windowed);
    // Both toggles are moved away from their defaults, so the checks after the restart can tell a
    // stored value from a fallback.
    menu->shakeToggle->SetIsOn(false);
    menu->autoReelToggle->SetIsOn(true);
    menu->musicSlider->SetValue(0.2f);
    menu->musicSlider->SetValue(0.3f);  // still dragging
    EXPECT_FLOAT_EQ(SoundManager::Instance()->globalMusicVolume, 0.3f);
    // Waits just past the flush interval, so the slider's last value has had time to reach the
    // store although the panel is never closed.
    StepSeconds(SettingsMenu::VolumeFlushInterval + 0.1);

    // Quit without closing the panel: nothing may be lost.
    Shutdown();
    // A fresh recorder starts at 1920 wide in full screen, so 1280 and Windowed below can only
    // come from the stored settings being applied again.
    screen = RecordingScreen{};
    Boot();
    Launch();
    EXPECT_EQ(engine::Display::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Display::VSync());
    EXPECT_EQ(screen.window.width, 1280);
    EXPECT_EQ(screen.mode, engine::FullScreenMode::Windowed);
    EXPECT_EQ(menu->fpsDropdown->Value(), 2);
    EXPECT_EQ(menu->resolutionDropdown->Value(), 1);
    EXPECT_FALSE(menu->shakeToggle->IsOn());
    EXPECT_TRUE(menu->autoReelToggle->IsOn());
    EXPECT_FLOAT_EQ(SoundManager::Instance()->globalMusicVolume, 0.3f);
}

TEST_F(SettingsMenuTest, TheFrameRateIsAppliedBeforeTheFirstScene) {
    // Index 6 has a target of -1 just like index 0, but with VSync off. Only the start-up call
    // runs here, without interface or scene, so the rate cannot come from the panel.
    Prefs::SetInt("Setting_FPS_Index", 6);
    Prefs::Save();
    Restart();
    brindlecove::ApplyStartupSettings();
    EXPECT_FALSE(engine::Display::VSync());
    EXPECT_EQ(engine::Display::TargetFrameRate(), -1);
    Prefs::SetInt("Setting_FPS_Index", 1);
    Prefs::Save();
    Restart();
    brindlecove::ApplyStartupSettings();
    EXPECT_EQ(engine::Display::TargetFrameRate(), 30);
}

TEST_F(SettingsMenuTest, TheShownPanelTakesClicksOnlyOnceFadedInAndFadesOnUnscaledTime) {
    Launch();
    // With game time stopped, the panel can become visible only if its fade runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    menu->ShowPanel();
    // Showing the panel does not make it count as visible at once; that comes with the end of the
    // fade-in. Closing it takes effect in the same call.
    EXPECT_FALSE(menu->IsVisible());
    StepSeconds(0.4);
    EXPECT_TRUE(menu->IsVisible());
    menu->CloseSettings();
    EXPECT_FALSE(menu->IsVisible());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SettingsMenuTest, AFirstLaunchAppliesTheBestFitAndALaterOpeningLists1600x900) {
    struct Case {
        const char* name;
        engine::Resolution display;
        int listed;                  // entry shown and applied at creation
        engine::Resolution applied;  // the entry, capped to the display
    };
    // The largest entry that fits is chosen. On 2560 x 1600 that is entry 5, as 1440 is within
    // 1600; on 1280 x 800 it is entry 1. Nothing fits 800 x 480, so entry 0 is listed and the
    // applied size is cut down to the display.
    const std::vector<Case> cases{
        {"2560 x 1600 display", {2560, 1600, 60}, 5, {2560, 1440, 60}},
        {"1280 x 800 display", {1280, 800, 60}, 1, {1280, 720, 60}},
        {"display smaller than every entry", {800, 480, 60}, 0, {800, 480, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store and saving before the restart makes each case a first launch; without
        // it a case could inherit values from the one before.
        Prefs::DeleteAll();
        Prefs::Save();
        Restart();
        screen = RecordingScreen{};
        // Set between the reset of the recorder and Launch, because start-up reads the display
        // size to pick its entry.
        screen.display = c.display;
        // Neither this size nor windowed mode is expected afterwards, so the checks fail if the
        // launch requests nothing.
        screen.window = {1024, 768, 60};  // the size the window opened with
        screen.mode = engine::FullScreenMode::Windowed;
        Launch();
        EXPECT_EQ(menu->resolutionDropdown->Value(), c.listed);
        EXPECT_EQ(screen.window, c.applied);
        EXPECT_EQ(screen.mode, engine::FullScreenMode::FullScreenWindow);

        menu->ShowPanel();
        StepSeconds(0.4);
        EXPECT_EQ(menu->resolutionDropdown->Value(), 3);  // nothing stored: 1600 x 900 is listed
        EXPECT_EQ(screen.window, c.applied);              // and nothing is applied by listing it
        menu->CloseSettings();
        StepSeconds(0.4);
        // Neither the launch nor opening and closing the panel writes the key, so a size the game
        // picked is not mistaken for the player's choice.
        EXPECT_FALSE(Prefs::HasKey("Setting_Res_Index"));
    }
}

}  // namespace

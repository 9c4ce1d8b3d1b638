/*
 * Runs the title scene against stored preferences and checks which keys and live values survive
 * continuing, starting over and opening the title with an outdated save. The usual path writes a
 * save with StoreAnOldSave, may call Restart so that the engine starts from it, opens the title,
 * calls the menu's handlers directly and waits with SettleOn for the hub. Preferences are the
 * state the steps share, so a save must be stored before the title opens. The credits and settings
 * panels are tested on the same scene, without a save.
 */
#include "ui/MainMenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "core/GameManager.h"
#include "engine/input/InputState.h"
#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"
#include "services/FirebaseAnalyticsManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/SettingsMenu.h"
#include "ui/SceneTransitionManager.h"

namespace {

using engine::Prefs;

// The title scene as the game builds it, with the curtain and the settings.
class MainMenuManagerTest : public SceneFixture {
protected:
    // Can run more than once in a test. After a Restart it has to, because it looks the menu up
    // again in the newly loaded scene.
    void OpenTitle() {
        brindlecove::EnsurePersistentInterface();
        LoadScene("MainMenu");
        StepSeconds(1.5);  // the curtain's first reveal
        menu = engine::World::Instance().FindObjectOfType<MainMenuManager>();
        ASSERT_NE(menu, nullptr);
    }
    // Fills one key of each kind that a wipe treats differently: totals, progress flags and device
    // settings. Version 1 is the one the title accepts, so the default gives a save that can be
    // continued.
    void StoreAnOldSave(int saveVersion = 1) {
        Prefs::SetInt("HasSavedGame", 1);
        Prefs::SetInt("SaveVersion", saveVersion);
        Prefs::SetString("TotalMoneyDouble", "12345");
        Prefs::SetFloat("TotalPlayTime", 3725.0f);
        Prefs::SetInt("TotalGlobalFishCaught", 1234);
        Prefs::SetInt("TotalSkillsPurchased", 7);
        Prefs::SetInt("LastSelectedZone", 3);
        Prefs::SetInt("Setting_PassiveClicksEnabled", 0);
        Prefs::SetString("SyncedLanguage", "en");
        Prefs::SetInt("FishLog_Perch_Common", 9);
        Prefs::SetInt("CutsceneSeen_Day_Day_1", 1);
        // The device settings a player made.
        Prefs::SetInt("Setting_Shake", 0);
        // Together with the checks in ExpectDeviceSettingsKept these form a pair: a value changed
        // here must be changed there too.
        Prefs::SetInt("Setting_VFX", 0);
        Prefs::SetInt("Setting_Zoom", 0);
        Prefs::SetInt("Setting_AutoReel", 1);
        Prefs::SetInt("Setting_Display", 2);
        // Writes the values out so that a following Restart finds them.
        Prefs::Save();
    }
    // Waits up to 600 frames for the scene to be active and the curtain to be at rest. The test
    // comes before the step, so a scene already settled costs no frame. A missing curtain counts
    // as at rest, and the curtain is fetched again on each pass because the scene may change in
    // between. Running out of frames gives false, which callers assert on.
    bool SettleOn(const std::string& scene) {
        for (int i = 0; i < 600; ++i) {
            SceneTransitionManager* curtain = SceneTransitionManager::Instance();
            if (E().Scenes().ActiveSceneName() == scene && !(curtain && curtain->IsTransitioning)) return true;
            Step();
        }
        return false;
    }
    void ExpectDeviceSettingsKept() {
        // The fallback -9 is a value no setting here holds, so a deleted key fails the check
        // instead of passing as 0.
        EXPECT_EQ(Prefs::GetInt("Setting_Shake", -9), 0);
        EXPECT_EQ(Prefs::GetInt("Setting_VFX", -9), 0);
        EXPECT_EQ(Prefs::GetInt("Setting_Zoom", -9), 0);
        EXPECT_EQ(Prefs::GetInt("Setting_AutoReel", -9), 1);
        EXPECT_EQ(Prefs::GetInt("Setting_Display", -9), 2);
        // Never stored before: the keep-list's own default is written, and an
        // absent resolution stays absent.
        EXPECT_EQ(Prefs::GetInt("Setting_FPS_Index", -9), 2);
        EXPECT_FALSE(Prefs::HasKey("Setting_Res_Index"));
    }
    void ExpectProgressGone() {
        // A sample of the deleted keys, including one that starts with "Setting_": the prefix
        // alone does not make a key a device setting.
        for (const char* key : {"LastSelectedZone", "Setting_PassiveClicksEnabled", "SyncedLanguage",
                                "FishLog_Perch_Common", "CutsceneSeen_Day_Day_1"}) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(Prefs::HasKey(key));
        }
    }

    // Borrowed from the loaded title scene, not owned. It is set by OpenTitle and must not be used
    // once the hub has replaced the title.
    MainMenuManager* menu = nullptr;
    std::unique_ptr<TempDir> pack;  // outlives the engine, which may read it until it stops
};

TEST_F(MainMenuManagerTest, ContinueIsOfferedOnlyWithASave) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        if (saved) {
            StoreAnOldSave();
            // The save is stored while the engine runs, so the restart makes the second pass start
            // from it as a relaunch would.
            Restart();
        }
        OpenTitle();
        EXPECT_EQ(menu->continueButton->IsInteractable(), saved);
        EXPECT_EQ(menu->continueButtonText->color == menu->inactiveTextColour, !saved);
    }
}

TEST_F(MainMenuManagerTest, ContinueOpensTheHubWithTheSaveUntouched) {
    StoreAnOldSave();
    OpenTitle();
    menu->OnContinueClicked();
    ASSERT_TRUE(SettleOn("MenuScene"));
    // A new game deletes this flag, so finding it still 1 shows that continuing took the other
    // path.
    EXPECT_EQ(Prefs::GetInt("CutsceneSeen_Day_Day_1", 0), 1);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, 12345.0);
}

TEST_F(MainMenuManagerTest, NewGameOverASaveAsksFirstAndShowsWhatTheSaveHolds) {
    StoreAnOldSave();
    OpenTitle();
    menu->OnClickNewGame();
    EXPECT_TRUE(menu->confirmationPopup->ActiveSelf());
    // The count 1234 is shown with a thousands separator. The gold check below looks only for
    // "12", which leaves the format of 12345 open.
    EXPECT_NE(menu->fishCaughtText->Text().find("1,234"), std::string::npos) << menu->fishCaughtText->Text();
    EXPECT_NE(menu->goldText->Text().find("12"), std::string::npos) << menu->goldText->Text();
    // Nothing is deleted until the player confirms.
    EXPECT_TRUE(Prefs::HasKey("LastSelectedZone"));
    menu->CancelNewGame();
    // Gives the popup time to close before its state is read.
    StepSeconds(0.5);
    EXPECT_FALSE(menu->confirmationPopup->ActiveSelf());
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(MainMenuManagerTest, ANewGameKeepsTheDeviceSettingsAndDeletesEverythingElse) {
    StoreAnOldSave();
    OpenTitle();
    // Changed only on the live sound manager, never in the preferences, so the 0.25 read back
    // later must have been written by the new game.
    SoundManager::Instance()->globalMusicVolume = 0.25f;
    menu->StartNewGameConfirmed();

    ExpectDeviceSettingsKept();
    ExpectProgressGone();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", -1.0f), 0.25f);
    // The fresh game is saved at once.
    EXPECT_TRUE(Prefs::HasKey("HasSavedGame"));
    EXPECT_EQ(Prefs::GetInt("SaveVersion", 0), 1);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, 0.0);
    ASSERT_TRUE(SettleOn("MenuScene"));

    // And it is what a relaunch finds.
    Restart();
    EXPECT_FALSE(Prefs::HasKey("FishLog_Perch_Common"));
    EXPECT_EQ(Prefs::GetInt("Setting_Display", -9), 2);
}

TEST_F(MainMenuManagerTest, ANewGameForgetsTheSyncedLanguageButKeepsTheChosenOne) {
    // The shipped pack has one language: this copy offers a second.
    pack = std::make_unique<TempDir>();
    std::filesystem::copy(contentDir, pack->Path(), std::filesystem::copy_options::recursive);
    std::ofstream(pack->Path() + "/strings/locales.json")
        << R"([{"code": "en", "nativeName": "English"}, {"code": "fr", "nativeName": "français"}])";
    contentDir = pack->Path();
    StoreAnOldSave();
    Restart();
    OpenTitle();
    // The language handler takes a position in this list, so the index is looked up by code and
    // does not depend on the order.
    const auto& locales = engine::Locale::AvailableLocales();
    int french = static_cast<int>(std::find_if(locales.begin(), locales.end(),
                                               [](const engine::LocaleInfo& l) { return l.code == "fr"; }) -
                                  locales.begin());
    menu->settingsPanel->OnLanguageChanged(french);  // as the dropdown does
    ASSERT_EQ(Prefs::GetString("SyncedLanguage"), "fr");

    menu->StartNewGameConfirmed();
    EXPECT_FALSE(Prefs::HasKey("SyncedLanguage"));
    // With the synced key gone, the selected language must come from elsewhere, and the check
    // after the restart shows that it is stored too.
    EXPECT_EQ(engine::Locale::SelectedLocale(), "fr");
    ASSERT_TRUE(SettleOn("MenuScene"));
    Restart();
    Step();  // the localisation system finishes starting up
    EXPECT_EQ(engine::Locale::SelectedLocale(), "fr");
    EXPECT_FALSE(Prefs::HasKey("SyncedLanguage"));
}

TEST_F(MainMenuManagerTest, NewGameWithoutASaveStartsAtOnce) {
    OpenTitle();
    menu->OnClickNewGame();
    EXPECT_FALSE(menu->confirmationPopup->ActiveSelf());
    EXPECT_TRUE(Prefs::HasKey("HasSavedGame"));
    ASSERT_TRUE(SettleOn("MenuScene"));
}

TEST_F(MainMenuManagerTest, ASaveOfAnOlderVersionIsWipedWhenTheTitleOpens) {
    for (int version : {0, 1}) {
        SCOPED_TRACE(version);
        StoreAnOldSave(version);
        // The version 0 case stands for a save without any version key, so the key just written is
        // removed again.
        if (version == 0) Prefs::DeleteKey("SaveVersion");  // never written
        Restart();
        OpenTitle();
        bool wiped = version == 0;
        // Without the version key, the save and its progress go and Continue is disabled. With
        // version 1 all three stay. The auto-reel setting survives both ways.
        EXPECT_EQ(Prefs::HasKey("HasSavedGame"), !wiped);
        EXPECT_EQ(Prefs::HasKey("LastSelectedZone"), !wiped);
        EXPECT_EQ(menu->continueButton->IsInteractable(), !wiped);
        EXPECT_EQ(Prefs::GetInt("Setting_AutoReel", -9), 1);
        EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
    }
}

TEST_F(MainMenuManagerTest, EachLineOfTheCreditsStaysOnOneLine) {
    OpenTitle();
    menu->OnCreditsButtonClicked();
    StepSeconds(0.5);
    engine::Label* body = nullptr;
    std::vector<engine::Label*> labels;
    menu->creditsPanel->GetComponentsInChildren(labels);
    for (engine::Label* label : labels)
        if (label->gameObject()->Name() == "Body") body = label;
    ASSERT_NE(body, nullptr);
    std::string text = body->VisibleText();
    // Two line breaks in the text make three authored lines, so a layout of four would mean that
    // one wrapped.
    auto authoredLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_EQ(body->Layout().lines.size(), authoredLines) << "a line of the credits wrapped";
}

TEST_F(MainMenuManagerTest, EscapeClosesTheCreditsBeforeTheSettings) {
    OpenTitle();
    menu->OnSettingsButtonClicked();
    menu->OnCreditsButtonClicked();
    StepSeconds(0.5);
    ASSERT_TRUE(menu->settingsPanel->IsVisible());
    // The two frames let the key press be handled, and the half second lets the panel finish
    // closing before the next check or press.
    auto escape = [this] {
        E().Input().Injector().PressKey(engine::Key::Escape);
        Step(2);
        StepSeconds(0.5);
    };
    escape();
    EXPECT_FALSE(menu->creditsPanel->ActiveSelf());
    EXPECT_TRUE(menu->settingsPanel->IsVisible());
    escape();
    EXPECT_FALSE(menu->settingsPanel->IsVisible());
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "MainMenu");
}

// The analytics opt-out is the player's choice about the device, not progress:
// a new game keeps it, while the once-per-install reports start over.
TEST_F(MainMenuManagerTest, ANewGameKeepsTheAnalyticsChoice) {
    for (std::optional<int> choice : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        SCOPED_TRACE(choice ? std::to_string(*choice) : "never chosen");
        StoreAnOldSave();
        // The key is deleted when there is no choice, so that case starts from a truly absent key.
        if (choice) Prefs::SetInt("Setting_UseAnalytics", *choice);
        else Prefs::DeleteKey("Setting_UseAnalytics");
        Prefs::SetInt("FirebaseNewPlayerTracked", 1);
        Prefs::SetInt("FirebaseLevelReached_1", 1);
        Prefs::Save();
        Restart();
        OpenTitle();
        menu->StartNewGameConfirmed();
        // An absent key must stay absent rather than be filled with a default. Analytics then
        // counts as on: never chosen and 1 give true, 0 gives false.
        EXPECT_EQ(Prefs::HasKey("Setting_UseAnalytics"), choice.has_value());
        EXPECT_EQ(FirebaseAnalyticsManager::UseAnalytics(), choice.value_or(1) == 1);
        EXPECT_FALSE(Prefs::HasKey("FirebaseNewPlayerTracked"));
        EXPECT_FALSE(Prefs::HasKey("FirebaseLevelReached_1"));
        // Lets the change to the hub finish before the next pass stores a save and restarts.
        ASSERT_TRUE(SettleOn("MenuScene"));
    }
}

}  // namespace

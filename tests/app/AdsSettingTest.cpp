// The player's ads switch in the assembled settings panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/PersistentInterface.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Toggle.h"
#include "services/AdsManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/SettingsMenu.h"

namespace {

class AdsSettingTest : public SceneFixture {
protected:
    // Builds the persistent interface before the menu loads, then gives the panel half a second
    // after ShowPanel before a test touches the switch.
    void Open() {
        brindlecove::EnsurePersistentInterface();
        LoadScene("MenuScene");
        settings = engine::World::Instance().FindObjectOfType<SettingsMenu>(true);
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->adsToggle);
        settings->ShowPanel();
        StepSeconds(0.5);
    }
    bool Ready() { return AdsManager::Instance()->IsRewardedReady(); }
    SettingsMenu* settings = nullptr;
};

TEST_F(AdsSettingTest, TurningAdsOffLeavesNoAdReadyAndOnBringsThemBack) {
    Open();
    StepSeconds(3.0);
    // Readiness is asserted before the switch is touched, so the later loss can be put down to the
    // switch.
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(settings->adsToggle->IsOn());
    settings->adsToggle->SetIsOn(false);
    // The fallback passed here is 1, so a preference that was never written would fail the check.
    EXPECT_EQ(engine::Prefs::GetInt(AdsManager::PREF_ADS_ENABLED, 1), 0);
    EXPECT_FALSE(Ready());
    settings->adsToggle->SetIsOn(true);
    // No time is stepped after switching back on: the offer must be ready at once.
    EXPECT_TRUE(Ready());
}

// A run that started with ads off never started the network: switching them
// on starts it, so offers come without a relaunch.
TEST_F(AdsSettingTest, AdsSwitchedOnAfterAStartWithoutThemStartTheNetwork) {
    // Written before Open, so the interface and menu come up with ads already off.
    engine::Prefs::SetInt(AdsManager::PREF_ADS_ENABLED, 0);
    Open();
    // As long a wait as the first test allows, so a network still down is not merely slow.
    StepSeconds(3.0);
    EXPECT_FALSE(AdsManager::Instance()->IsInitialized());
    EXPECT_FALSE(settings->adsToggle->IsOn());
    settings->adsToggle->SetIsOn(true);
    StepSeconds(3.0);
    EXPECT_TRUE(AdsManager::Instance()->IsInitialized());
    EXPECT_TRUE(Ready());
}

TEST_F(AdsSettingTest, Screenshots) {
    if (!ScreenshotDir()) GTEST_SKIP() << "set BRINDLECOVE_SHOT_DIR to keep screenshots";
    AtEachScreenshotSize([&](engine::SoftwareRenderer& renderer) {
        // Opened inside the callback, so each size lays the panel out afresh.
        Open();
        StepSeconds(2.5);  // the curtain lifts
        EXPECT_TRUE(SaveScreenshot(renderer, "settings_ads"));
    });
}

}  // namespace

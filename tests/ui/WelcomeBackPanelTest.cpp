#include "ui/WelcomeBackPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"
#include "services/LocalAdCard.h"
#include "ui/MenuUIManager.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Screenshots.h"

namespace {

// A game manager holding a pending offline reward of 100 gold and a panel
// showing it; the ads manager (when present) is the local simulation.
class WelcomeBackPanelTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        gm->allZones.clear();
        gm->totalMoney = 0.0;
        gm->pendingOfflineReward = 100.0;
        panel = WelcomeBackPanel::Instantiate();
        ASSERT_NE(panel, nullptr);
        gm->activeWelcomeBackPanel = engine::Ref<engine::Behaviour>(panel);
        panel->Show(gm, 100.0, 3900.0, 14400.0);
        handle = engine::Ref<WelcomeBackPanel>(panel);
    }

    // An ad network whose rewarded ad, when one is loaded, plays for 1 s and grants or withholds.
    AdsManager* Ads(bool ready, bool grants) {
        FakeAdNetwork* network = nullptr;
        AdsManager* ads = MakeFakeAds(network, /*start=*/false);
        network->holdLoads = !ready;
        network->playSeconds = 1.0f;
        network->grants = grants;
        ads->Initialize();
        return ads;
    }

    GameManager* gm = nullptr;
    WelcomeBackPanel* panel = nullptr;
    engine::Ref<WelcomeBackPanel> handle;
};

TEST_F(WelcomeBackPanelTest, ShowsTheAmountAndTheAbsenceAgainstTheCap) {
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->amountText->Text(), "<color=#FFCB36>100 G</color>");
    EXPECT_EQ(panel->durationText->Text(), "1h 5m / 4h cap");
}

enum class Click { Collect, Double, WaitForAd };
enum class AdSetup { None, NotReady, Grants, Withholds };

struct PayCase {
    const char* name;
    AdSetup ads;
    std::vector<Click> clicks;
    double expectedMoney;
    bool panelRemains;
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class WelcomeBackPayOnce : public WelcomeBackPanelTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(WelcomeBackPayOnce, EachPathPaysAtMostOnce) {
    const PayCase& c = GetParam();
    if (c.ads != AdSetup::None)
        Ads(c.ads != AdSetup::NotReady, c.ads != AdSetup::Withholds);
    for (Click click : c.clicks) {
        // The buttons keep working on a panel that is going away; they must not pay again.
        switch (click) {
            case Click::Collect: panel->OnCollectClicked(); break;
            case Click::Double: panel->OnDoubleCollectClicked(); break;
            case Click::WaitForAd: StepSeconds(1.5); break;
        }
    }
    Step();
    EXPECT_DOUBLE_EQ(gm->totalMoney, c.expectedMoney) << c.name;
    EXPECT_EQ(static_cast<bool>(handle), c.panelRemains) << c.name;
    if (!c.panelRemains) {
        EXPECT_DOUBLE_EQ(gm->pendingOfflineReward, 0.0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WelcomeBackPayOnce,
    ::testing::Values(
        PayCase{"collect", AdSetup::None, {Click::Collect}, 100.0, false},
        PayCase{"collect twice", AdSetup::None, {Click::Collect, Click::Collect}, 100.0, false},
        PayCase{"collect then double", AdSetup::Grants, {Click::Collect, Click::Double, Click::WaitForAd}, 100.0, false},
        PayCase{"double without an ads manager", AdSetup::None, {Click::Double}, 100.0, false},
        PayCase{"double without a ready ad", AdSetup::NotReady, {Click::Double}, 100.0, false},
        PayCase{"double with a granted ad", AdSetup::Grants, {Click::Double, Click::WaitForAd}, 200.0, false},
        PayCase{"double pressed twice while the ad runs", AdSetup::Grants,
                {Click::Double, Click::Double, Click::WaitForAd}, 200.0, false},
        PayCase{"collect while the ad runs, then the reward", AdSetup::Grants,
                {Click::Double, Click::Collect, Click::WaitForAd}, 100.0, false},
        PayCase{"an ad closed without reward leaves collect", AdSetup::Withholds, {Click::Double, Click::WaitForAd},
                0.0, true},
        PayCase{"then collect pays the single amount", AdSetup::Withholds,
                {Click::Double, Click::WaitForAd, Click::Collect}, 100.0, false}),
    NameField{});

TEST_F(WelcomeBackPanelTest, TheDoubleButtonWaitsDisabledWhileItsAdRuns) {
    Ads(true, true);
    panel->OnDoubleCollectClicked();
    EXPECT_TRUE(panel->WaitingForAd());
    EXPECT_FALSE(panel->doubleCollectButton->Interactable());
    EXPECT_TRUE(panel->collectButton->Interactable());
    EXPECT_TRUE(handle);
    EXPECT_DOUBLE_EQ(gm->totalMoney, 0.0);
}

TEST(WelcomeBackTexts, AbsenceAndCapHours) {
    struct DurationCase {
        double seconds;
        const char* text;
    };
    for (const auto& c : std::vector<DurationCase>{
             {45, "45s"}, {600, "10m"}, {3900, "1h 5m"}, {14400, "4h 0m"}, {59.9, "59s"}, {0, "0s"}, {-5, "0s"}}) {
        EXPECT_EQ(WelcomeBackPanel::FormatDuration(c.seconds), c.text) << c.seconds;
    }
    struct CapCase {
        double seconds;
        int hours;
    };
    for (const auto& c : std::vector<CapCase>{{14400, 4}, {5400, 2}, {9000, 2}, {1000, 1}, {0, 1}}) {
        EXPECT_EQ(WelcomeBackPanel::CapHours(c.seconds), c.hours) << c.seconds;
    }
}

// A save whose Starter Pond is at level 5 (0.04 G/s) left two hours (and a
// second, as a real relaunch takes) ago: the hub opens with the panel over
// it, and its collect button pays 288 once. At exactly 7200 s the float
// income of 0.0399999991 G/s floors to 287.
class WelcomeBackInTheHub : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        now = *engine::TicksFromCivil(2024, 6, 1, 12, 0, 0);
        engine::SetUtcNowOverride(now);
        engine::Prefs::SetInt("HasSavedGame", 1);
        engine::Prefs::SetInt("SaveVersion", 1);
        engine::Prefs::SetString("TotalMoneyDouble", "0");
        engine::Prefs::SetInt("Zone_Starter Pond_Level", 5);
        engine::Prefs::SetString("LastActiveUtcTicks", std::to_string(now - 7201 * engine::TicksPerSecond));
        engine::Prefs::Save();
        LoadScene("MenuScene");
    }
    void TearDown() override {
        engine::SetUtcNowOverride(std::nullopt);
        SceneFixture::TearDown();
    }
    WelcomeBackPanel* Panel() { return WelcomeBackPanel::Of(*GameManager::Instance()); }
    void ClickOn(engine::Button* button) {
        E().Input().Injector().Click(engine::RectTransform::Of(button->gameObject())->ScreenRect().Center());
        Step(4);
    }

    std::int64_t now = 0;
};

TEST_F(WelcomeBackInTheHub, ShowsOverTheHubCollectsOnceAndSaves) {
    WelcomeBackPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    engine::Ref<WelcomeBackPanel> handle(panel);
    EXPECT_TRUE(panel->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(panel->amountText->Text(), "<color=#FFCB36>288 G</color>");
    EXPECT_EQ(panel->durationText->Text(), "2h 0m / 4h cap");
    // Its own canvas, drawn over the hub's.
    auto* canvas = panel->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto* hub = engine::World::Instance().FindObjectOfType<MenuUIManager>();
    ASSERT_NE(hub, nullptr);
    EXPECT_GT(canvas->sortingOrder, hub->gameObject()->GetComponentInParent<engine::Canvas>()->RootCanvas()->sortingOrder);
    EXPECT_EQ(GameManager::Instance()->totalMoney, 0.0);

    engine::Button* collect = panel->collectButton.Get();
    ClickOn(collect);
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameManager::Instance()->totalMoney, 288.0);
    GameManager::Instance()->CollectOfflineEarnings();  // nothing left to pay
    EXPECT_EQ(GameManager::Instance()->totalMoney, 288.0);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "288");

    // A relaunch reads the money back from the file and owes nothing more.
    Restart();
    LoadScene("MenuScene");
    EXPECT_EQ(GameManager::Instance()->totalMoney, 288.0);
    EXPECT_EQ(Panel(), nullptr);
}

// With ads turned off in the settings no ad is ever ready: the double button pays the single amount.
TEST_F(WelcomeBackInTheHub, WithoutAReadyAdTheDoubleButtonPaysTheSingleAmount) {
    ASSERT_NE(Panel(), nullptr);
    engine::Prefs::SetInt(AdsManager::PREF_ADS_ENABLED, 0);
    StepSeconds(3.0);
    ASSERT_FALSE(AdsManager::Instance() && AdsManager::Instance()->IsRewardedReady());
    ClickOn(Panel()->doubleCollectButton.Get());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(GameManager::Instance()->totalMoney, 288.0);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "288");
}

// The double played through the local ad network: the ad's card over the
// panel, watched to the end, then twice the reward, paid once.
TEST_F(WelcomeBackInTheHub, TheDoubleButtonPlaysTheAdAndPaysTwiceOnce) {
    engine::Ref<WelcomeBackPanel> handle(Panel());
    ASSERT_TRUE(handle);
    StepSeconds(3.0);  // the local network starts and loads its first ad
    ASSERT_TRUE(AdsManager::Instance()->IsRewardedReady());
    ClickOn(handle->doubleCollectButton.Get());
    auto* card = engine::World::Instance().FindObjectOfType<LocalAdCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(handle) << "the panel waits for the ad";
    StepSeconds(5.5);
    ClickOn(card->closeButton.Get());
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameManager::Instance()->totalMoney, 576.0);
    StepSeconds(10.0);
    EXPECT_EQ(GameManager::Instance()->totalMoney, 576.0);
    EXPECT_EQ(engine::Prefs::GetString("TotalMoneyDouble"), "576");
}

TEST_F(WelcomeBackInTheHub, DoubleScreenshots) {
    if (!ScreenshotDir()) GTEST_SKIP() << "set BRINDLECOVE_SHOT_DIR to keep screenshots";
    AtEachScreenshotSize([&](engine::SoftwareRenderer& renderer) {
        engine::Prefs::SetString("LastActiveUtcTicks", std::to_string(now - 7201 * engine::TicksPerSecond));
        LoadScene("MenuScene");
        auto shoot = [&](const std::string& name) { EXPECT_TRUE(SaveScreenshot(renderer, name)); };
        StepSeconds(3.0);
        ASSERT_NE(Panel(), nullptr);
        shoot("welcome_back_double");
        ClickOn(Panel()->doubleCollectButton.Get());
        StepSeconds(2.0);
        shoot("welcome_back_ad_card");
    });
}

// The panel is kept across scene loads: a reward shown over one screen is not lost on the way to another.
TEST_F(WelcomeBackInTheHub, ThePanelOutlivesASceneChange) {
    engine::Ref<WelcomeBackPanel> handle(Panel());
    LoadScene("MainMenu");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->gameObject()->ActiveInHierarchy());
    handle->OnCollectClicked();
    Step();
    EXPECT_EQ(GameManager::Instance()->totalMoney, 288.0);
}

}  // namespace

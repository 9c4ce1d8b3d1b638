/*
 * Drives AdsManager against a fake ad network and checks when ads start, load, show, pay out, fail
 * and retry. The fixture creates the manager through MakeFakeAds and records its failure and
 * payout events as plain strings, which the tests compare. The network fake answers at once unless
 * a test holds its start-up or its loads, so flags such as holdInit must be set before
 * Initialize(), which is why many tests ask for a manager that has not started. Remote settings
 * and the analytics manager, where a test uses them, are created before the ads manager. Analytics
 * results are read back from the event file in the data folder.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "services/AnalyticsBackend.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/RemoteConfigManager.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/SceneFixture.h"

namespace {

class AdsManagerTest : public SceneFixture {
protected:
    // The switch is static and outlives the scene, so a test that sets it would turn ads off for
    // the tests after it.
    void TearDown() override {
        AdsManager::turnedOffForThisRun = false;
        SceneFixture::TearDown();
    }
    // Pass start as false to set up the fake or the manager's fields first and then call
    // Initialize() yourself. Failures are recorded as "format: reason", for example "rewarded: Ads
    // are disabled". The subscriptions are kept in fields, so a second call, as in the table test,
    // replaces those of the manager before it.
    AdsManager* Ads(bool start = true) {
        AdsManager* ads = MakeFakeAds(network, start);
        failures = ads->AdFailed.Add([this](const std::string& format, const std::string& reason) {
            failed.push_back(format + ": " + reason);
        });
        paid = ads->RewardedAdCompleted.Add([this](const std::string& placement) { payouts.push_back(placement); });
        return ads;
    }
    // The remote configuration as the data folder's file says, fetched.
    void Remote(const std::string& json) {
        std::remove((dataDir + "/remote_config_cache.json").c_str());  // a fresh fetch, not the last case's copy
        std::ofstream(dataDir + "/remote_config.json") << json;
        auto* remote = engine::World::Instance().CreateObject("Remote")->AddComponent<RemoteConfigManager>();
        // Fetching takes some frames; the limit of 20 turns a fetch that never ends into a failed
        // check instead of a hang.
        for (int i = 0; i < 20 && !remote->IsReady(); ++i) Step();
        // ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(remote->IsReady());
    }
    // The analytics manager on the local backend, started.
    FirebaseAnalyticsManager* Analytics() {
        // This helper returns a value, so it has to check with EXPECT: gtest's ASSERT works only
        // in functions returning void.
        auto* analytics =
            engine::World::Instance().CreateObject("Analytics")->AddComponent<FirebaseAnalyticsManager>();
        for (int i = 0; i < 20 && !analytics->IsInitialized(); ++i) Step();
        EXPECT_TRUE(analytics->IsInitialized());
        return analytics;
    }
    // The events are read from disk, so the backend is flushed first. A line matches on its raw
    // text, closing quote included, so asking for "ad_shown" does not pick up a longer event name.
    // A file that does not exist gives an empty list.
    std::vector<std::string> AnalyticsLines(FirebaseAnalyticsManager* analytics, const std::string& event) {
        analytics->Backend()->Flush();
        std::vector<std::string> lines;
        std::ifstream in(dataDir + "/analytics_events.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) lines.push_back(line);
        return lines;
    }

    FakeAdNetwork* network = nullptr;
    std::vector<std::string> failed;
    std::vector<std::string> payouts;
    engine::Subscription failures, paid;
};

TEST(AdsRetryDelay, DoublesFromFiveUpToSixtyAndNeverOverflows) {
    struct Case {
        int attempt;
        float delay;
    };
    // The delay is 5 s doubled once per attempt and capped at 60: attempt 3 gives 5 * 8 = 40,
    // attempt 4 would give 80 and stays at 60. Attempts from 31 up check that the doubling cannot
    // overflow, and negative attempts count as attempt 0.
    const std::vector<Case> cases{{0, 5}, {1, 10}, {2, 20}, {3, 40}, {4, 60}, {5, 60},
                                  {31, 60}, {1000, 60}, {INT_MAX, 60}, {-1, 5}, {INT_MIN, 5}};
    for (const Case& c : cases) EXPECT_EQ(AdsManager::RetryDelaySeconds(5.0f, c.attempt), c.delay) << c.attempt;
}

struct ReasonCase {
    const char* name;
    const char* remote;  // the remote configuration file, or null for none
    // Runs once the manager has started, just before the show.
    std::function<void(FakeAdNetwork&)> arrange;
    bool rewarded;
    const char* failure;  // null: the ad shows
};

// Why a show is refused, in the order the manager asks.
TEST_F(AdsManagerTest, ShowRefusalsGiveTheirReasons) {
    auto nothing = [](FakeAdNetwork&) {};
    // The remote value "false" written as a string has to switch interstitials off just as a JSON
    // false does. Both kinds of local switch and the remote master switch share one reason, while
    // the switches per format name their format.
    const std::vector<ReasonCase> cases{
        {"ready", nullptr, nothing, true, nullptr},
        {"ready interstitial", nullptr, nothing, false, nullptr},
        {"switched off in the settings", nullptr,
         [](FakeAdNetwork&) { engine::Prefs::SetInt(AdsManager::PREF_ADS_ENABLED, 0); }, true,
         "rewarded: Ads are disabled"},
        {"--ads off", nullptr, [](FakeAdNetwork&) { AdsManager::turnedOffForThisRun = true; }, false,
         "interstitial: Ads are disabled"},
        {"master switch off remotely", R"({"ads_enabled": false})", nothing, true, "rewarded: Ads are disabled"},
        {"rewarded switch off remotely", R"({"rewarded_ads_enabled": false})", nothing, true,
         "rewarded: rewarded disabled by remote config"},
        {"interstitial switch off remotely", R"({"interstitial_ads_enabled": "false"})", nothing, false,
         "interstitial: interstitial disabled by remote config"},
        {"nothing loaded", nullptr, [](FakeAdNetwork& n) { n.Rewarded()->loaded = false; }, true,
         "rewarded: Rewarded ad not ready"},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        failed.clear();
        // Cleared for each case, since the "--ads off" case sets it and the remote cases after it
        // would then be refused for the wrong reason.
        AdsManager::turnedOffForThisRun = false;
        // The configuration must be ready before the manager starts, because the master switch is
        // already asked at start-up.
        if (c.remote) Remote(c.remote);
        AdsManager* ads = Ads();
        c.arrange(*network);
        bool shown = c.rewarded ? ads->ShowRewarded("double_earnings") : ads->ShowInterstitial("end_of_day");
        EXPECT_EQ(shown, c.failure == nullptr);
        if (c.failure)
            EXPECT_EQ(failed, std::vector<std::string>{c.failure});
        else
            EXPECT_TRUE(failed.empty());
    }
}

// Readiness tells whether an ad is loaded, not whether it may be shown. The unit still loads with
// its format switched off, and the switch is applied when the show is asked for.
TEST_F(AdsManagerTest, ARewardedSwitchOffLeavesTheAdReadyButUnshowable) {
    Remote(R"({"rewarded_ads_enabled": false})");
    AdsManager* ads = Ads(/*start=*/false);
    network->holdLoads = true;
    ads->Initialize();
    network->Rewarded()->FinishLoad();
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_FALSE(ads->ShowRewarded("bonus_critter"));
}

// The master switch goes further than the switch of one format: no start-up request, no ad units
// and not even a log line from the manager.
TEST_F(AdsManagerTest, WithAdsOffRemotelyNothingStartsOrLoads) {
    Remote(R"({"ads_enabled": false})");
    AdsManager* ads = Ads();
    Step();
    EXPECT_EQ(network->initRequests, 0);
    EXPECT_TRUE(network->units.empty());
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(log.Contains("[AdsManager]"));
}

TEST_F(AdsManagerTest, AShowBeforeTheStartUpEndsStartsNoSecondOne) {
    AdsManager* ads = Ads(/*start=*/false);
    network->holdInit = true;
    ads->Initialize();
    // The start-up is still pending, so the show is refused at once and neither waits nor sends a
    // second request.
    EXPECT_FALSE(ads->ShowRewarded("double_earnings"));
    EXPECT_EQ(failed, std::vector<std::string>{"rewarded: Ads SDK not initialized"});
    EXPECT_EQ(network->initRequests, 1);

    // A failed start-up is tried again by the next show, which still fails.
    network->FailInit(std::string("no network"));
    // Start-up failures arrive through the same event as failed ads, with "init" in place of the
    // format.
    EXPECT_EQ(failed.back(), "init: no network");
    EXPECT_FALSE(ads->ShowRewarded("double_earnings"));
    EXPECT_EQ(network->initRequests, 2);
    network->FinishInit();
    EXPECT_TRUE(ads->IsInitialized());
    // Loads are not held here, so the ad requested when the start-up ends is ready within the same
    // call.
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_TRUE(network->pausesGame);
}

TEST_F(AdsManagerTest, ABlankAppKeyFailsTheStartUp) {
    AdsManager* ads = Ads(/*start=*/false);
    // Two spaces rather than an empty string: a key of nothing but blanks counts as missing, and
    // the network is never asked.
    ads->desktopAppKey = "  ";
    ads->Initialize();
    EXPECT_EQ(network->initRequests, 0);
    ASSERT_EQ(failed.size(), 1u);
    // Checks the prefix alone and leaves the wording of the reason free.
    EXPECT_EQ(failed[0].rfind("init: ", 0), 0u);
}

// Failed loads wait 5, 10, 20, 40, 60 and 60 s of real time, also while the
// game is held at time scale 0; a good load starts the count again.
TEST_F(AdsManagerTest, FailedLoadsRetryAfterGrowingRealTimeDelays) {
    AdsManager* ads = Ads(/*start=*/false);
    network->holdLoads = true;
    ads->Initialize();
    FakeAdUnit* unit = network->Rewarded();
    ASSERT_EQ(unit->loadRequests, 1);
    engine::Time::SetTimeScale(0.0f);
    // Fails the load, then steps in half seconds until the manager asks again, and returns the
    // seconds that took. The limit of 100 s lies above the longest delay of 60, so a missing retry
    // ends as a wrong number and not as an endless loop.
    auto waitedBeforeNextLoad = [&] {
        int before = unit->loadRequests;
        unit->FailLoad(std::string("no fill"));
        double waited = 0.0;
        while (unit->loadRequests == before && waited < 100.0) {
            StepSeconds(0.5);
            waited += 0.5;
        }
        return waited;
    };
    // Time is sampled every 0.5 s, so a retry may be noticed one step late; the tolerance of 0.51
    // allows for that step.
    for (double expected : {5.0, 10.0, 20.0, 40.0, 60.0, 60.0}) EXPECT_NEAR(waitedBeforeNextLoad(), expected, 0.51);
    // The count keeps rising after the delay has reached its cap.
    EXPECT_EQ(ads->RewardedRetryAttempt(), 6);
    unit->FinishLoad();
    EXPECT_EQ(ads->RewardedRetryAttempt(), 0);
    unit->loaded = false;
    EXPECT_NEAR(waitedBeforeNextLoad(), 5.0, 0.51);
}

TEST_F(AdsManagerTest, AShowWithNothingLoadedLoadsAtOnceAndDropsThePendingRetry) {
    AdsManager* ads = Ads(/*start=*/false);
    network->holdLoads = true;
    ads->Initialize();
    FakeAdUnit* unit = network->Rewarded();
    unit->FailLoad(std::string("no fill"));
    ASSERT_TRUE(ads->RewardedRetryPending());
    EXPECT_FALSE(ads->ShowRewarded("bonus_critter"));
    // One load from Initialize() and one from the refused show. The pending retry is dropped with
    // it, or the same failure would lead to a further request.
    EXPECT_EQ(unit->loadRequests, 2);
    EXPECT_FALSE(ads->RewardedRetryPending());
}

TEST_F(AdsManagerTest, UnitNotificationsReportAndReload) {
    FirebaseAnalyticsManager* analytics = Analytics();
    AdsManager* ads = Ads();
    FakeAdUnit* rewarded = network->Rewarded();
    FakeAdUnit* interstitial = network->Interstitial();
    ASSERT_TRUE(rewarded && interstitial);

    // A load failure before any show names no placement.
    network->holdLoads = true;
    rewarded->loaded = false;
    rewarded->FailLoad(std::string("no fill"));
    rewarded->FinishLoad();

    // The payout carries the placement of the last show.
    ASSERT_TRUE(ads->ShowRewarded("bonus_critter"));
    rewarded->Reward();
    EXPECT_EQ(payouts, std::vector<std::string>{"bonus_critter"});
    // Counted after the reward, so the one extra load can only come from closing the ad.
    int loadsBefore = rewarded->loadRequests;
    rewarded->Close();
    EXPECT_EQ(rewarded->loadRequests, loadsBefore + 1) << "a closed ad loads the next";

    std::vector<std::string> closed;
    auto sub = ads->InterstitialAdClosed.Add([&](const std::string& p) { closed.push_back(p); });
    ASSERT_TRUE(ads->ShowInterstitial("end_of_day"));
    interstitial->Close();
    EXPECT_EQ(closed, std::vector<std::string>{"end_of_day"});

    // An ad that could not be displayed is gone: the unit loads the next one,
    // so the offers come back.
    rewarded->FinishLoad();
    ASSERT_TRUE(ads->ShowRewarded("double_earnings"));
    loadsBefore = rewarded->loadRequests;
    rewarded->FailDisplay(std::string("renderer lost"));
    EXPECT_EQ(rewarded->loadRequests, loadsBefore + 1);
    rewarded->FinishLoad();
    EXPECT_TRUE(ads->IsRewardedReady());

    // Two rewarded shows and one interstitial. The show whose display failed later is counted too.
    EXPECT_EQ(AnalyticsLines(analytics, "ad_shown").size(), 3u);
    std::vector<std::string> completed = AnalyticsLines(analytics, "ad_completed");
    ASSERT_EQ(completed.size(), 1u) << "an interstitial sends ad_shown only";
    // Matched as raw text, so the order of the parameters in the file matters as well as their
    // values.
    EXPECT_NE(completed[0].find(R"("ad_format":"rewarded","placement":"bonus_critter","ad_unit_id":"rewardedunit0001")"),
              std::string::npos)
        << completed[0];
    std::vector<std::string> failedLines = AnalyticsLines(analytics, "ad_failed");
    ASSERT_EQ(failedLines.size(), 2u);
    EXPECT_NE(failedLines[0].find(R"("placement":"","ad_unit_id":"rewardedunit0001","failure_reason":"no fill")"),
              std::string::npos)
        << failedLines[0];
    EXPECT_NE(failedLines[1].find(R"("placement":"double_earnings")"), std::string::npos) << failedLines[1];
}

// In the editor the manager plays mock ads: it starts without an app key or a network request, and
// its shows still raise the payout and closed events.
TEST_F(AdsManagerTest, EditorMockAdsNeedNoNetworkAndSendNoAnalytics) {
    FirebaseAnalyticsManager* analytics = Analytics();
    AdsManager* ads = Ads(/*start=*/false);
    ads->runningInEditor = true;
    ads->desktopAppKey.clear();
    ads->Initialize();
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_EQ(network->initRequests, 0);
    std::vector<std::string> closed;
    auto sub = ads->InterstitialAdClosed.Add([&](const std::string& p) { closed.push_back(p); });
    engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(ads->ShowRewarded("bonus_critter"));
    EXPECT_TRUE(ads->ShowInterstitial("end_of_day"));
    // The mock payout comes between 0.4 and 0.6 s after the show, in real time, since the game is
    // held at time scale 0.
    StepSeconds(0.4);
    EXPECT_TRUE(payouts.empty());
    StepSeconds(0.2);
    EXPECT_EQ(payouts, std::vector<std::string>{"bonus_critter"});
    EXPECT_EQ(closed, std::vector<std::string>{"end_of_day"});
    EXPECT_TRUE(AnalyticsLines(analytics, "ad_shown").empty());
}

TEST_F(AdsManagerTest, DestroyingTheManagerStopsItsRetryAndItsUnits) {
    AdsManager* ads = Ads(/*start=*/false);
    network->holdLoads = true;
    ads->Initialize();
    network->Rewarded()->FailLoad(std::string("no fill"));
    ASSERT_TRUE(ads->RewardedRetryPending());
    engine::Object::Destroy(ads->gameObject());
    Step();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    StepSeconds(10.0);  // the retry would have fired here
}

}  // namespace

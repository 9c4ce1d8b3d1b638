/*
 * Checks when an interstitial or rewarded ad may be shown: after 600 seconds of total play time,
 * with 300 seconds between interstitials, and only with a game manager and a loaded ad. Each test
 * builds the gate, the game manager and an ads manager on a fake network, sets play time and
 * cooldown directly, then asks the gate. A shown interstitial stamps lastInterstitialShownAt, from
 * which the next cooldown is measured.
 */
#include "services/AdGateController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "services/AdsManager.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/SceneFixture.h"

namespace {

class AdGateControllerTest : public SceneFixture {
protected:
    AdGateController* Gate() {
        return engine::World::Instance().CreateObject("AdGate")->AddComponent<AdGateController>();
    }
    GameManager* Game(double playTime) {
        auto* gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        gm->totalPlayTime = playTime;
        return gm;
    }
    AdsManager* Ads(bool interstitialReady) {
        AdsManager* ads = MakeFakeAds(network, /*start=*/false);
        // Must be set before Initialize, so that the loads started there stay pending until the
        // test finishes them.
        network->holdLoads = true;
        ads->Initialize();
        if (interstitialReady) network->Interstitial()->FinishLoad();
        return ads;
    }
    // False while no network has been made, so it can be asked before Ads was called.
    bool InterstitialShowing() const { return network && network->Interstitial()->showing; }
    FakeAdNetwork* network = nullptr;
};

// One combination of play time, cooldown and available ads, with the answer expected from the
// gate.
struct GateCase {
    const char* name;
    double playTime;
    std::optional<double> secondsSinceLastInterstitial;  // none: no interstitial this launch
    bool adsManager;
    bool interstitialReady;
    bool shown;
};

TEST_F(AdGateControllerTest, InterstitialThresholds) {
    const std::vector<GateCase> cases{
        {"grace period not over", 599.0, std::nullopt, true, true, false},
        {"grace period just over", 600.0, std::nullopt, true, true, true},
        {"right after launch", 5000.0, std::nullopt, true, true, true},
        {"cooldown running", 5000.0, 299.0, true, true, false},
        {"cooldown just over", 5000.0, 300.0, true, true, true},
        {"no ads manager", 5000.0, std::nullopt, false, true, false},
        {"no interstitial loaded", 5000.0, std::nullopt, true, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A case without an ads manager makes no network, so the pointer must not keep the one
        // from the case before.
        network = nullptr;
        GameManager* gm = Game(0.0);
        AdGateController* gate = Gate();
        if (c.adsManager) Ads(c.interstitialReady);
        StepSeconds(1.0);
        // Set after the step, so the second just played cannot lift 599 over the limit of 600.
        gm->totalPlayTime = c.playTime;
        double now = engine::Time::UnscaledTime();
        // Moves the last showing back in time instead of waiting: 299 seconds ago still blocks,
        // 300 lets the ad through.
        if (c.secondsSinceLastInterstitial) gate->lastInterstitialShownAt = now - *c.secondsSinceLastInterstitial;
        double before = gate->lastInterstitialShownAt;

        EXPECT_EQ(gate->TryShowInterstitial("end_of_day"), c.shown);
        // Only a shown interstitial restarts the cooldown; a refusal leaves it as it was.
        EXPECT_DOUBLE_EQ(gate->lastInterstitialShownAt, c.shown ? now : before);
        if (c.adsManager) {
            EXPECT_EQ(InterstitialShowing(), c.shown);
        }
    }
}

TEST_F(AdGateControllerTest, RewardOutcomesMoveTheCooldown) {
    Game(5000.0);
    AdGateController* gate = Gate();
    Ads(true);
    StepSeconds(1.0);

    // Starts the cooldown as if an interstitial had just been shown, though none was.
    gate->ResetInterstitialCooldown();  // a granted double-earnings reward
    EXPECT_FALSE(gate->IsInterstitialOffCooldown());
    EXPECT_FALSE(gate->TryShowInterstitial("end_of_day"));

    gate->ClearInterstitialCooldown();  // a granted bonus-critter reward
    EXPECT_TRUE(gate->IsInterstitialOffCooldown());
    EXPECT_TRUE(gate->TryShowInterstitial("end_of_day"));
}

TEST_F(AdGateControllerTest, NothingPassesWithoutAGameManager) {
    AdGateController* gate = Gate();
    Ads(true);
    // Both kinds of ad are loaded, which leaves the missing game manager as the reason for the
    // refusals.
    network->Rewarded()->FinishLoad();
    EXPECT_FALSE(gate->CanOfferRewarded());
    EXPECT_FALSE(gate->TryShowInterstitial("end_of_day"));
}

TEST_F(AdGateControllerTest, TheCooldownCountsRealTimeWhilePaused) {
    Game(5000.0);
    AdGateController* gate = Gate();
    Ads(true);
    gate->ResetInterstitialCooldown();
    engine::Time::SetTimeScale(0.0f);
    // One second past the 300-second cooldown; with the time scale at 0, scaled time would not
    // move at all.
    StepSeconds(301.0);
    EXPECT_TRUE(gate->IsInterstitialOffCooldown());
}

}  // namespace

/*
 * Drives the popup that offers a reward for watching an ad, from the check whether an offer may be
 * made to the payout. Offer builds the popup from a template; a click on watch starts an ad on the
 * fake network, and the test decides whether that ad pays or closes early. A payout switches the
 * offer view to the reward view and calls the grant callback, while dismissing calls the other
 * one. The tests count both callbacks to show that each offer ends at most once.
 */
#include "services/AdRewardPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/AdScreensBuilder.h"
#include "core/GameManager.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/SceneFixture.h"

namespace {

// Past the grace period, with a gate and an ads manager whose rewarded ad is
// loaded; the fake network answers only when the test says so. Popups are the
// game's drawn template.
class AdRewardPopupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The template is static and shared by all popups, and one test replaces it, so the
        // previous one is kept and put back in TearDown.
        savedLook = AdRewardPopup::templateLook;
        AdRewardPopup::templateLook = brindlecove::BuildAdRewardPopup;
        auto& world = engine::World::Instance();
        gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->totalPlayTime = 5000.0;
        world.CreateObject("AdGate")->AddComponent<AdGateController>();
        ads = MakeFakeAds(network);
    }
    void TearDown() override {
        AdRewardPopup::templateLook = savedLook;
        SceneFixture::TearDown();
    }
    // A test with two popups passes a counter for each, to see which one was paid. The callback
    // keeps the counter's address, so the counter must outlive the popup.
    AdRewardPopup* Offer(const std::string& placement = "double_earnings", int* grantedCount = nullptr) {
        int* g = grantedCount ? grantedCount : &granted;
        return AdRewardPopup::Offer("Double?", "Watch an ad", placement, 150.0f, [g] { ++*g; },
                                    [this] { ++dismissed; });
    }
    // The network's rewarded ad ends: paid and closed, or closed early.
    void EndAd(bool rewarded) {
        // The reward has to come before the close; a close without one counts as an ad that was
        // closed early.
        if (rewarded) network->Rewarded()->Reward();
        network->Rewarded()->Close();
    }
    // The reference turns false once its label is destroyed, so this can be called at any time and
    // then gives "<gone>".
    static std::string Shown(const engine::Ref<engine::Label>& label) { return label ? label->Text() : "<gone>"; }

    std::function<AdRewardPopup*(const std::string&)> savedLook;
    GameManager* gm = nullptr;
    AdsManager* ads = nullptr;
    FakeAdNetwork* network = nullptr;
    int granted = 0;
    int dismissed = 0;
};

TEST_F(AdRewardPopupTest, NoOfferBeforeTheGracePeriodOrWithoutAReadyAd) {
    // One second short of the grace period; 600 exactly is enough.
    gm->totalPlayTime = 599.0;
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_FALSE(AdRewardPopup::CanOffer(false));
    EXPECT_FALSE(log.Contains("[AdRewardPopup]")) << "the grace period refuses silently";
    gm->totalPlayTime = 600.0;
    EXPECT_TRUE(AdRewardPopup::CanOffer(false));
    // From here only the missing ad stands in the way. CanOffer(false) stays silent about it,
    // while Offer logs the reason.
    network->Rewarded()->loaded = false;
    EXPECT_FALSE(AdRewardPopup::CanOffer(false));
    EXPECT_FALSE(log.Contains("[AdRewardPopup]")) << "the critters ask without logging";
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "IsRewardedReady is false"));
}

TEST_F(AdRewardPopupTest, TheOfferViewShowsTitleBodyAndAmount) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->titleText->Text(), "Double?");
    EXPECT_EQ(popup->bodyText->Text(), "Watch an ad");
    EXPECT_EQ(popup->rewardValueText->Text(), "150 G");
    EXPECT_TRUE(popup->bodyParent->ActiveSelf());
    EXPECT_FALSE(popup->onRewardParent->ActiveSelf());
}

enum class Act { Watch, AdPays, AdClosesEarly, Dismiss, Collect };

// The clicks and ad events of one path and the state they should leave. rewardView and
// watchInteractable are compared only if the popup remains, so their values carry no weight in the
// other cases.
struct PathCase {
    const char* name;
    std::vector<Act> acts;
    int granted;
    int dismissed;
    bool popupRemains;
    bool rewardView;
    bool watchInteractable;
};

TEST_F(AdRewardPopupTest, DismissCollectAndWatchPaths) {
    // A second click on watch must not pay twice. Closing early keeps the offer open but the watch
    // button disabled, which leaves dismissing as the way out. An ad that pays after its popup was
    // dismissed grants nothing.
    const std::vector<PathCase> cases{
        {"dismiss at once", {Act::Dismiss}, 0, 1, false, false, true},
        {"watch, paid", {Act::Watch, Act::AdPays}, 1, 0, true, true, false},
        {"watch, paid, collect", {Act::Watch, Act::AdPays, Act::Collect}, 1, 0, false, true, false},
        {"watch twice while the ad runs", {Act::Watch, Act::Watch, Act::AdPays}, 1, 0, true, true, false},
        {"closed early: still on the offer, watch disabled", {Act::Watch, Act::AdClosesEarly}, 0, 0, true, false,
         false},
        {"closed early, then dismiss", {Act::Watch, Act::AdClosesEarly, Act::Dismiss}, 0, 1, false, false, false},
        {"dismiss while the ad runs, then it pays", {Act::Watch, Act::Dismiss, Act::AdPays}, 0, 1, false, false,
         false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        granted = dismissed = 0;
        // The case before may have used up the ad, and without a loaded one Offer would return
        // null.
        network->Rewarded()->FinishLoad();
        AdRewardPopup* popup = Offer();
        ASSERT_NE(popup, nullptr);
        // Collect and Dismiss destroy the popup, so later steps go through this reference, which
        // turns false, and not through the raw pointer.
        engine::Ref<AdRewardPopup> handle(popup);
        for (Act act : c.acts) {
            switch (act) {
                case Act::Watch:
                    if (handle) handle->watchAdButton->onClick.Invoke();
                    break;
                case Act::AdPays: EndAd(true); break;
                case Act::AdClosesEarly: EndAd(false); break;
                case Act::Dismiss:
                    if (handle) handle->dismissButton->onClick.Invoke();
                    break;
                case Act::Collect:
                    if (handle) handle->collectButton->onClick.Invoke();
                    break;
            }
        }
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(dismissed, c.dismissed);
        EXPECT_EQ(static_cast<bool>(handle), c.popupRemains);
        if (handle) {
            EXPECT_EQ(handle->onRewardParent->ActiveSelf(), c.rewardView);
            EXPECT_EQ(handle->bodyParent->ActiveSelf(), !c.rewardView);
            EXPECT_EQ(handle->watchAdButton->Interactable(), c.watchInteractable);
            // A popup that remains would still be listening for ad events during the next case.
            engine::Object::Destroy(handle->gameObject());
        }
        Step();
    }
}

TEST_F(AdRewardPopupTest, ARefusedShowGivesTheWatchButtonBack) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    // The offer was made while the ad was ready, so the refusal comes only at the click. Unlike an
    // ad closed early, a refused show leaves the button usable, and the player can try again.
    network->Rewarded()->loaded = false;  // the ad went stale after the offer
    popup->OnWatchAdClicked();
    EXPECT_TRUE(popup->watchAdButton->Interactable());
    EXPECT_FALSE(popup->WaitingForAd());
    EXPECT_TRUE(popup->bodyParent->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdsManager] rewarded failed: Rewarded ad not ready"));
}

TEST_F(AdRewardPopupTest, TheDoubleCountsUpToTwiceTheRewardAndEndsOnIt) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    // Has to be called before the ad pays, because the payout starts the count from 150 to 300.
    popup->SetDoubleReward();
    popup->OnWatchAdClicked();
    EndAd(true);
    engine::Ref<engine::Label> value = popup->rewardValueText;
    EXPECT_EQ(Shown(value), "150 G");
    StepSeconds(0.5);
    // stod reads the leading number and stops at the space before the "G".
    double shown = std::stod(Shown(value));
    EXPECT_GT(shown, 150.0);
    EXPECT_LT(shown, 300.0);
    // 1.7 seconds after the payout the count must be over and rest on exactly 300, not on a
    // rounded last step.
    StepSeconds(1.2);
    EXPECT_EQ(Shown(value), "300 G");
    EXPECT_FALSE(popup->CountingUp());
    // The double changes only the amount shown; the grant callback still runs once.
    EXPECT_EQ(granted, 1);

    // Without the double the reward view keeps the single amount.
    network->Rewarded()->FinishLoad();
    AdRewardPopup* single = Offer();
    ASSERT_NE(single, nullptr);
    single->OnWatchAdClicked();
    EndAd(true);
    StepSeconds(2.0);
    EXPECT_EQ(single->rewardValueText->Text(), "150 G");
}

// The count-up must not outlive the popup: run under the sanitizers, a write
// to the destroyed amount text is a use after free.
TEST_F(AdRewardPopupTest, DestroyingThePopupMidCountUpStopsIt) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    popup->SetDoubleReward();
    popup->OnWatchAdClicked();
    EndAd(true);
    StepSeconds(0.4);
    // Makes sure the count is still running, as otherwise destroying the popup would prove
    // nothing.
    ASSERT_TRUE(popup->CountingUp());
    engine::Ref<engine::Label> value = popup->rewardValueText;
    engine::Object::Destroy(popup->gameObject());
    // Long enough for the whole count, so any update still scheduled would run now.
    StepSeconds(2.0);
    EXPECT_FALSE(value);
    EXPECT_EQ(granted, 1);
}

// One ad pays one offer: a payout of another placement, or of another
// popup's ad, leaves this popup waiting.
TEST_F(AdRewardPopupTest, APayoutOfAnotherOffersAdPaysNothingHere) {
    int critterPaid = 0, doublePaid = 0;
    AdRewardPopup* critter = Offer("bonus_critter", &critterPaid);
    ASSERT_NE(critter, nullptr);
    critter->OnWatchAdClicked();
    // Raised by hand while the critter's own ad is open: the placement does not match, so the
    // popup must go on waiting.
    ads->RewardedAdCompleted.Invoke("double_earnings");
    EXPECT_EQ(critterPaid, 0);
    EXPECT_TRUE(critter->WaitingForAd());

    // The critter's ad closes unrewarded (it stays subscribed); a second offer
    // of the same placement then plays its own ad through.
    EndAd(false);
    network->Rewarded()->FinishLoad();
    // Both popups now share a placement, so the name alone cannot tell whose ad paid; the first
    // must also know that it is no longer waiting.
    AdRewardPopup* second = Offer("bonus_critter", &doublePaid);
    ASSERT_NE(second, nullptr);
    second->OnWatchAdClicked();
    EndAd(true);
    EXPECT_EQ(doublePaid, 1);
    EXPECT_EQ(critterPaid, 0);
    EXPECT_TRUE(critter->bodyParent->ActiveSelf());
}

TEST_F(AdRewardPopupTest, ShowingTwiceLeavesEachButtonOneHandler) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    // The popup is shown a second time with fresh callbacks. Handlers added on top of the old ones
    // would make one click ask for two ads, or count one dismissal twice.
    popup->Show("Again", "Still", "double_earnings", 150.0f, [this] { ++granted; }, [this] { ++dismissed; });
    popup->watchAdButton->onClick.Invoke();
    EXPECT_EQ(network->Rewarded()->shownPlacements.size(), 1u);
    EndAd(true);
    EXPECT_EQ(granted, 1);
    network->Rewarded()->FinishLoad();
    AdRewardPopup* other = Offer();
    ASSERT_NE(other, nullptr);
    other->Show("Again", "Still", "double_earnings", 150.0f, {}, [this] { ++dismissed; });
    other->dismissButton->onClick.Invoke();
    EXPECT_EQ(dismissed, 1);
}

TEST_F(AdRewardPopupTest, ATemplateWithoutTheAmountStillWorks) {
    AdRewardPopup::templateLook = [](const std::string& name) {
        AdRewardPopup* popup = brindlecove::BuildAdRewardPopup(name);
        // Removes the label after the template is built but before Offer fills it in, so the popup
        // meets an empty reference.
        engine::Object::Destroy(popup->rewardValueText->gameObject());
        return popup;
    };
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    popup->SetDoubleReward();
    EXPECT_FLOAT_EQ(popup->reward, 0.0f) << "no amount view, no amount";
    popup->OnWatchAdClicked();
    EndAd(true);
    // Time enough for a count-up, which must neither start nor touch the missing label.
    StepSeconds(2.0);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(popup->onRewardParent->ActiveSelf());
}

}  // namespace

#include "services/AdRewardPopup.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/object/World.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"
#include "tests/support/SceneFixture.h"

namespace {

class AdRewardPopupTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& world = engine::World::Instance();
        gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->totalPlayTime = 5000.0;
        world.CreateObject("AdGate")->AddComponent<AdGateController>();
        ads = world.CreateObject("Ads")->AddComponent<AdsManager>();
        ads->SetRewardedReady(true);
        ads->simulatedAdSeconds = 0.5f;
    }
    AdRewardPopup* Offer() {
        return AdRewardPopup::Offer("Double?", "Watch an ad", "double_earnings", 150.0f, [this] { ++granted; },
                                    [this] { ++dismissed; });
    }
    GameManager* gm = nullptr;
    AdsManager* ads = nullptr;
    int granted = 0;
    int dismissed = 0;
};

TEST_F(AdRewardPopupTest, NoOfferBeforeTheGracePeriodOrWithoutAReadyAd) {
    gm->totalPlayTime = 599.0;
    EXPECT_EQ(Offer(), nullptr);
    gm->totalPlayTime = 5000.0;
    ads->SetRewardedReady(false);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "IsRewardedReady is false"));
}

TEST_F(AdRewardPopupTest, AGrantedAdRewardsOnceAndCountsUpToTheDouble) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    popup->SetDoubleReward();
    EXPECT_EQ(popup->rewardValueText, "150 G");
    popup->OnWatchAdClicked();
    popup->OnWatchAdClicked();  // the watch button is disabled while the ad runs
    EXPECT_FALSE(popup->watchAdInteractable);
    StepSeconds(1.0);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(popup->onRewardParent->ActiveSelf());
    EXPECT_FALSE(popup->bodyParent->ActiveSelf());
    StepSeconds(1.6);
    EXPECT_EQ(popup->rewardValueText, "300 G");

    engine::Ref<AdRewardPopup> handle(popup);
    popup->OnRewardCollect();
    EXPECT_FALSE(handle);
    EXPECT_EQ(dismissed, 0);
}

TEST_F(AdRewardPopupTest, DismissingNeverRewardsEvenWhenTheAdLaterPays) {
    AdRewardPopup* popup = Offer();
    ASSERT_NE(popup, nullptr);
    popup->OnWatchAdClicked();
    popup->OnDismissClicked();
    StepSeconds(1.0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(granted, 0);
}

}  // namespace

#include "services/InAppReviewManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

TEST(InAppReviewBigCatch, FiresForTheFirstEpicOrBetterInTheReviewZone) {
    struct Case {
        const char* zone;
        FishRarity rarity;
        bool alreadyFired;
        bool fires;
    };
    for (const Case& c : std::vector<Case>{{"Forest Lake", FishRarity::Legendary, false, true},
                                           {"ForestLake", FishRarity::Epic, false, true},
                                           {"forest lake", FishRarity::Epic, false, true},
                                           {"Forest Lake", FishRarity::Rare, false, false},
                                           {"Starter Pond", FishRarity::Legendary, false, false},
                                           {"Forest Lake", FishRarity::Legendary, true, false},
                                           {"", FishRarity::Legendary, false, false}})
        EXPECT_EQ(InAppReviewManager::ShouldFireBigCatchPrompt(c.zone, c.rarity, c.alreadyFired), c.fires)
            << c.zone << " " << FishRarityName(c.rarity);
}

// The store flow is the local stand-in; the limits are the game's.
class InAppReviewManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        now = *engine::TicksFromCivil(2024, 6, 1, 12, 0, 0);
        engine::SetUtcNowOverride(now);
        InAppReviewManager::SetStoreInstallSimulated(true);
    }
    void TearDown() override {
        InAppReviewManager::SetStoreInstallSimulated(false);
        engine::SetUtcNowOverride(std::nullopt);
        SceneFixture::TearDown();
    }
    int Count() { return engine::Prefs::GetInt(InAppReviewManager::REVIEW_REQUEST_COUNT_KEY, 0); }
    void Request() {
        InAppReviewManager::RequestReviewForGameplayMoment();
        StepSeconds(4.0);
    }
    std::int64_t now = 0;
};

TEST_F(InAppReviewManagerTest, AtMostTwoRequestsSevenDaysApart) {
    Request();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // the flow gives the time scale back

    engine::SetUtcNowOverride(now + engine::TicksPerDay * 69 / 10);
    Request();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(log.Contains("[InAppReviewManager] Cooldown active (6.9 / 7 days)"));

    engine::SetUtcNowOverride(now + engine::TicksPerDay * 7);
    Request();
    EXPECT_EQ(Count(), 2);

    engine::SetUtcNowOverride(now + engine::TicksPerDay * 30);
    Request();
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(log.Contains("[InAppReviewManager] Max review requests reached (2/2)"));
}

TEST_F(InAppReviewManagerTest, WithoutAStoreInstallNothingIsRequested) {
    InAppReviewManager::SetStoreInstallSimulated(false);
    Request();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(log.Contains("Not installed from Play Store"));
}

TEST_F(InAppReviewManagerTest, AGarbledLastRequestTimeIsReportedAndRequestsNothing) {
    engine::Prefs::SetInt(InAppReviewManager::REVIEW_REQUEST_COUNT_KEY, 1);
    engine::Prefs::SetString(InAppReviewManager::LAST_REVIEW_REQUEST_TIME_KEY, "yesterday");
    Request();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[InAppReviewManager]"));
}

}  // namespace

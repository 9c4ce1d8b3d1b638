// The end-of-day double played as a player plays it, in the assembled fishing
// scene: the reward popup over the day's panel, the local ad network's card,
// its close button, and the gold paid once more, exactly once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/AdRewardPopup.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBackend.h"
#include "services/AnalyticsLogger.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/LocalAdCard.h"
#include "tests/fishing/FishingSceneTest.h"
#include "app/PersistentInterface.h"
#include "ui/PauseMenuManager.h"
#include "tests/support/Screenshots.h"
#include "ui/EndOfDayPanel.h"

namespace {

namespace fs = std::filesystem;

// Plays a whole evening through the real scene: a sold day, the reward popup, the ad card and the
// payout. Each case begins with EndADayWithTheOffer, which fills the shared pointers and the two
// amounts the money checks are built from. Later steps press real buttons through injected clicks,
// so layout and input are tested along with the payout.
class EndOfDayDoubleTest : public FishingSceneTest {
protected:
    // A day past the ads' grace period, two fish sold, the offer rolled.
    void EndADayWithTheOffer() {
        // The interface is set up before the scene opens, and later checks read managers such as
        // AdsManager and PauseMenuManager through their Instance().
        brindlecove::EnsurePersistentInterface();
        OpenFishing();
        game = GameManager::Instance();
        panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
        ASSERT_TRUE(game && panel && day);
        game->totalPlayTime = 5000.0f;
        // Waits up to 5 seconds for a rewarded ad before the day ends. With none ready, the panel
        // shows a disabled double button instead of the popup these cases need.
        ASSERT_TRUE(StepUntil([] { return AdsManager::Instance() && AdsManager::Instance()->IsRewardedReady(); }, 5.0));
        Fish* species = game->currentZone->possibleCatches.front().fishSpecies;
        for (int i = 0; i < 2; ++i) day->inventory->caughtFish.emplace_back(*species, species->availableRarities.front());
        // The offer is made when the roll is at or below the chance, so a roll of 0 makes it
        // certain.
        panel->forcedOfferRoll = 0.0f;
        // Read before EndDay, because the panel pays the day on its own while it plays. By the
        // time the buttons show, the money is already before + total.
        before = game->totalMoney;
        day->currentEnergy = 0;
        day->EndDay();
        ASSERT_TRUE(StepUntil([this] { return panel->buttonsShown; }, 15.0));
        // The day's single earnings, read before any doubling. A total of 0 would let the doubled
        // and undoubled checks pass alike, hence the assertion.
        total = panel->_finalTotalEarnings;
        ASSERT_GT(total, 0.0);
        popup = engine::World::Instance().FindObjectOfType<AdRewardPopup>();
        ASSERT_NE(popup, nullptr);
    }
    // Clicks the centre of the button's screen rectangle instead of invoking its handler, so a
    // covered or misplaced button fails the case. The four frames afterwards let the click and
    // whatever it opens or closes take effect.
    void ClickOn(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        E().Input().Injector().Click(engine::RectTransform::Of(button->gameObject())->ScreenRect().Center());
        Step(4);
    }
    // Looked up afresh on each call, since the card exists only while an ad is up. Null is the
    // expected answer after it closes.
    LocalAdCard* Card() { return engine::World::Instance().FindObjectOfType<LocalAdCard>(); }
    // Counts lines holding both texts, in either order. A line counts once however often they
    // occur in it, and a file that can't be opened gives 0.
    int LinesWith(const std::string& path, const std::string& a, const std::string& b) {
        std::ifstream in(path);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
        return n;
    }

    GameManager* game = nullptr;
    EndOfDayPanel* panel = nullptr;
    AdRewardPopup* popup = nullptr;
    double before = 0.0;
    double total = 0.0;
};

TEST_F(EndOfDayDoubleTest, WatchingTheAdThroughPaysTheDayOnceMore) {
    EndADayWithTheOffer();
    // The handle tests false once the popup is destroyed, which the raw popup pointer can't show.
    // Check it before touching popup after a click that may close it.
    engine::Ref<AdRewardPopup> handle(popup);
    EXPECT_EQ(popup->titleText->Text(), "Double your gold!");
    EXPECT_EQ(popup->rewardValueText->Text(), CurrencyFormatter::FormatMoneyPrecise(total) + " G");
    EXPECT_FALSE(panel->doubleEarningsButton->gameObject()->ActiveSelf()) << "the popup makes the offer";
    EXPECT_DOUBLE_EQ(game->totalMoney, before + total);

    ClickOn(popup->watchAdButton.Get());
    LocalAdCard* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game holds while the ad is up";
    EXPECT_EQ(card->countdownText->Text(), "Reward in 5 s");
    // The ad keeps the keys: Escape opens no pause menu under it, which the
    // ad's close would otherwise unpause.
    E().Input().Injector().PressKey(engine::Key::Escape);
    Step(3);
    ASSERT_NE(PauseMenuManager::Instance(), nullptr);
    EXPECT_FALSE(PauseMenuManager::Instance()->isPaused);
    // Longer than the 5 second countdown. It runs out although the time scale is 0, so the card
    // must count in unscaled time.
    StepSeconds(5.5);
    EXPECT_EQ(card->countdownText->Text(), "Reward earned!");
    ClickOn(card->closeButton.Get());
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // One total from the day and one from the ad: starting at 100 gold with a day worth 40, the
    // day leaves 140 and the ad 180.
    EXPECT_DOUBLE_EQ(game->totalMoney, before + 2.0 * total);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(popup->onRewardParent->ActiveSelf());
    // Gives both gold texts time to count up to the doubled amount; the money itself was already
    // there before this wait.
    StepSeconds(2.0);
    EXPECT_EQ(popup->rewardValueText->Text(), CurrencyFormatter::FormatMoneyPrecise(2.0 * total) + " G");
    EXPECT_EQ(panel->totalGoldText->Text(), CurrencyFormatter::FormatMoney(2.0 * total) + " G");
    EXPECT_EQ(panel->doubleEarningsLabel->Text(), "Gold doubled!");
    ClickOn(popup->collectButton.Get());
    EXPECT_FALSE(handle);
    // A long wait with popup and card gone, so that a late second payment would show in the total.
    StepSeconds(10.0);
    EXPECT_DOUBLE_EQ(game->totalMoney, before + 2.0 * total) << "paid once more, exactly once";
    EXPECT_TRUE(panel->_interstitialSkippedForDouble);

    // The day's economy row carries the single earnings; the ad's analytics
    // events name the double's placement.
    AnalyticsLogger::Instance()->SaveLog();
    // Reads the log files only after SaveLog has written them. The rfind call with position 0
    // keeps files whose name starts with the prefix.
    int dayRows = 0;
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().rfind("money_log_", 0) == 0)
            dayRows += LinesWith(entry.path().string(), "EndOfDay", "");
    EXPECT_EQ(dayRows, 1);
    FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance();
    ASSERT_NE(analytics, nullptr);
    // Flushed first, since the counts below come from the events file and not from memory.
    analytics->Backend()->Flush();
    const std::string events = dataDir + "/analytics_events.jsonl";
    EXPECT_EQ(LinesWith(events, "\"event\":\"ad_shown\"", "\"placement\":\"double_earnings\""), 1);
    EXPECT_EQ(LinesWith(events, "\"event\":\"ad_completed\"", "\"placement\":\"double_earnings\""), 1);
}

TEST_F(EndOfDayDoubleTest, AnAdClosedEarlyPaysNothingAndTheOfferCanBeDeclined) {
    EndADayWithTheOffer();
    engine::Ref<AdRewardPopup> handle(popup);
    ClickOn(popup->watchAdButton.Get());
    LocalAdCard* card = Card();
    ASSERT_NE(card, nullptr);
    // Two of the five seconds, so the card still offers only a close without reward.
    StepSeconds(2.0);
    EXPECT_EQ(card->closeLabel->Text(), "Close (no reward)");
    ClickOn(card->closeButton.Get());
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(popup->bodyParent->ActiveSelf());
    // The popup stays open after an ad cut short, but that ad can't be tried again from it;
    // declining is the way out.
    EXPECT_FALSE(popup->watchAdButton->Interactable());
    EXPECT_DOUBLE_EQ(game->totalMoney, before + total);

    ClickOn(popup->dismissButton.Get());
    EXPECT_FALSE(handle);
    StepSeconds(5.0);
    EXPECT_DOUBLE_EQ(game->totalMoney, before + total);
    EXPECT_FALSE(panel->_earningsDoubled);
}

// Does nothing unless a screenshot directory is set. The day is played anew at each size, and the
// waits pick the moment: 1.2 seconds is mid-countdown, 4.5 more passes the 5 second mark, and 2
// seconds after the reward starts counting it has settled.
TEST_F(EndOfDayDoubleTest, Screenshots) {
    if (!ScreenshotDir()) GTEST_SKIP() << "set BRINDLECOVE_SHOT_DIR to keep screenshots";
    AtEachScreenshotSize([&](engine::SoftwareRenderer& renderer) {
        auto shoot = [&](const std::string& name) { EXPECT_TRUE(SaveScreenshot(renderer, name)); };
        EndADayWithTheOffer();
        StepSeconds(0.5);
        shoot("eod_double_offer");
        ClickOn(popup->watchAdButton.Get());
        StepSeconds(1.2);
        shoot("ad_card_counting");
        StepSeconds(4.5);
        shoot("ad_card_earned");
        ClickOn(Card()->closeButton.Get());
        StepSeconds(0.5);
        shoot("popup_reward_counting");
        StepSeconds(2.0);
        shoot("popup_reward_view");
    });
}

}  // namespace

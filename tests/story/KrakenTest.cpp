// The Kraken in the assembled fishing scene: the anomaly meter's count, the
// sequence and the hijacked cast, the boss fight's win and loss, the payout
// shared with the sale receipt, and the end-of-game panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "story/AnomalyMeterUI.h"
#include "story/DialogueManager.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenBossFight.h"
#include "story/KrakenEventManager.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/support/CaseNames.h"
#include "ui/EndOfDayPanel.h"
#include "ui/ReceiptUI.h"

namespace {
// Runs the Kraken event in the loaded fishing scene by stepping frames and injecting clicks and
// keys, then checks manager state, saved prefs and money. Catches go straight into the fish log or
// come from whole casts, and PlayThroughStory carries the game on until a condition holds. Four
// legendary units lead to a waiting boss cast; the next cast starts the fight, which ends in a
// payout and the end panel or in a lost day. The payout cases use a debug catch instead of the
// fight and price the same inventory with the receipt. Open must run before anything uses event,
// fight or meter.
constexpr const char* kEventZone = "Ocean Trench";
constexpr double kKrakenValue = 25000000.0;

// Make turns this into a fish. The defaults describe one plain Legendary, so Log({}) adds exactly
// one unit to the meter.
struct Catch {
    FishRarity rarity = FishRarity::Legendary;
    int units = 1;  // 2 a double catch, 3 a triple
    bool perfect = false;
    double value = -1.0;  // < 0: the rarity's own value
};
}  // namespace

class KrakenTest : public FishingSceneTest {
protected:
    // Fetches the scene's objects anew after each load, so pointers taken before a second Open
    // must not be used after it. A failed ASSERT here leaves only this helper; the calling test
    // runs on.
    void Open(const std::string& zone = kEventZone) {
        OpenFishing(zone);
        event = KrakenEventManager::Instance();
        ASSERT_TRUE(event);
        fight = event->gameObject()->GetComponent<KrakenBossFight>();
        ASSERT_TRUE(fight);
        meter = AnomalyMeterUI::Instance();
        ASSERT_TRUE(meter);
    }

    ZoneData* Zone() const { return GameManager::Instance()->currentZone; }

    // Uses the open zone's first species, which must have data for the requested rarity because
    // the result is dereferenced. One unit leaves both flags false, and a value of 0 or more
    // replaces the rarity's own, so 0 is a usable price.
    CaughtFish Make(const Catch& c) const {
        Fish* species = Zone()->possibleCatches.front().fishSpecies;
        CaughtFish fish(*species, *species->GetRarityData(c.rarity));
        fish.isDoubleCatch = c.units == 2;
        fish.isTripleCatch = c.units == 3;
        fish.isPerfectCatch = c.perfect;
        if (c.value >= 0.0) fish.value = c.value;
        return fish;
    }

    // As a landed catch reaches the log.
    void Log(const Catch& c) { FishLogManager::Instance()->LogFish(Make(c)); }

    // Every cast of this zone lands a Legendary; the first-ever catch is already behind the player.
    void OnlyLegendaries() {
        // A Common adds nothing to the meter, so the count is still 0 after this.
        Log({FishRarity::Common});
        for (FishRarity r : {FishRarity::Common, FishRarity::Uncommon, FishRarity::Rare, FishRarity::Epic})
            stats->SetRarityEnabled(r, false);
        GiveBonus(SkillBonusType::add_click_power, 60.0f);
    }

    // Click, perfect press, reel to the end, then on through whatever story follows until `after`.
    void PlayLegendaryCast(const std::function<bool()>& after) {
        // Story left over from the previous step may still hold the loop, so the click waits until
        // fishing is idle.
        ASSERT_TRUE(PlayThroughStory([this] { return fishing->IsIdle(); }));
        Step(31);
        ClickTile(TileAt(5, 2));
        ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
        ASSERT_TRUE(ClickThroughReel(2));
        ASSERT_TRUE(PlayThroughStory(after));
    }

    // Stops as soon as the bite minigame runs, leaving the outcome to the test: press for a win,
    // or let the time run out for a loss.
    void CastForTheBoss() {
        ASSERT_TRUE(PlayThroughStory([this] { return fishing->IsIdle(); }));
        Step(31);
        ClickTile(TileAt(6, 3));
        ASSERT_TRUE(PlayThroughStory([this] { return bite->IsMinigameActive(); }));
    }

    // Searches on each call, so it finds the current scene's panel after a reload.
    EndOfGamePanel* Panel() const { return engine::World::Instance().FindObjectOfType<EndOfGamePanel>(true); }

    // Sends the click through the pointer at the button's centre instead of calling its handler,
    // so a panel that refuses input really refuses it. Up to four frames let the injector empty
    // its queue, and one more lets the game react.
    void ClickOn(engine::Button* button) {
        engine::RectTransform* rect = engine::RectTransform::Of(button->gameObject());
        E().Input().Injector().Click(rect->ScreenRect().Center());
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
        Step();
    }

    KrakenEventManager* event = nullptr;
    KrakenBossFight* fight = nullptr;
    AnomalyMeterUI* meter = nullptr;
};

// ----------------------------------------------------------------- the meter

TEST_F(KrakenTest, LegendaryCatchesInTheEventZoneFillTheMeter) {
    struct Case {
        const char* name;
        const char* zone;
        std::vector<Catch> catches;
        int expected;
    };
    // In the clamping row 1 + 1 + 3 = 5 units, but the count stops at 4. The Rare triple shows
    // that units of lesser rarities add nothing.
    const std::vector<Case> cases = {
        {"single", kEventZone, {{FishRarity::Legendary, 1}}, 1},
        {"double", kEventZone, {{FishRarity::Legendary, 2}}, 2},
        {"triple", kEventZone, {{FishRarity::Legendary, 3}}, 3},
        {"a triple at two clamps at four", kEventZone, {{FishRarity::Legendary, 1}, {FishRarity::Legendary, 1}, {FishRarity::Legendary, 3}}, 4},
        {"another zone", "Open Ocean", {{FishRarity::Legendary, 1}}, 0},
        {"not legendary", kEventZone, {{FishRarity::Epic, 1}, {FishRarity::Rare, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.zone);
        EXPECT_EQ(event->LegendaryCount(), 0) << "every load starts the meter empty";
        for (const Catch& catchMade : c.catches) Log(catchMade);
        EXPECT_EQ(event->LegendaryCount(), c.expected);
        // The colours below are compared for equality, so they must have settled first.
        StepSeconds(0.6);
        // With an expected count of 2, segments 0 and 1 must have their target colours and 2 and 3
        // the empty one. A full meter is not checked by colour, as the sequence has already taken
        // over.
        if (c.expected < event->legendariesRequired) {
            for (int i = 0; i < 4; ++i) {
                engine::Color shown = meter->segments[static_cast<std::size_t>(i)]->color;
                if (i < c.expected) EXPECT_EQ(shown, meter->TargetColor(i, 4)) << "segment " << i;
                else EXPECT_EQ(shown, event->segmentEmptyColor) << "segment " << i;
            }
            EXPECT_FALSE(event->IsBossSequenceActive);
        } else {
            EXPECT_TRUE(event->IsBossSequenceActive) << "a full meter starts the sequence";
        }
    }
}

TEST_F(KrakenTest, TheSegmentsRunFromEmberToOrange) {
    Open();
    // Four segments make three equal steps between the end colours: red rises by 0.2 and green by
    // 0.37 / 3, about 0.12333, giving 0.18, 0.30333, 0.42667 and 0.55.
    const engine::Color expected[] = {{0.4f, 0.18f, 0.0f, 1.0f}, {0.6f, 0.30333f, 0.0f, 1.0f}, {0.8f, 0.42667f, 0.0f, 1.0f},
                                      {1.0f, 0.55f, 0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        engine::Color c = meter->TargetColor(i, 4);
        EXPECT_NEAR(c.r, expected[i].r, 1e-4f);
        EXPECT_NEAR(c.g, expected[i].g, 1e-4f);
        EXPECT_NEAR(c.b, expected[i].b, 1e-4f);
        EXPECT_NEAR(c.a, 1.0f, 1e-6f);
    }
    // A share of index / (count - 1) has no value when the count is 1, so this edge needs its own
    // answer.
    EXPECT_EQ(meter->TargetColor(0, 1), meter->filledColorEnd) << "a single segment is fully lit";
}

TEST_F(KrakenTest, ABeatenKrakenHidesTheMeterAndCountsNothing) {
    // Written before Open so that the scene loads as it would for a player who has already won.
    engine::Prefs::SetInt(KrakenEventManager::CaughtKey, 1);
    Open();
    Step(2);
    EXPECT_FALSE(meter->gameObject()->ActiveSelf());
    // The triple and the single make 4 units, enough to fill the meter if they were counted.
    Log({FishRarity::Legendary, 3});
    Log({FishRarity::Legendary, 1});
    EXPECT_EQ(event->LegendaryCount(), 0);
    EXPECT_FALSE(event->IsBossSequenceActive);
}

TEST_F(KrakenTest, TheFirstFillPlaysBothDialoguesALaterOneOnlyTheTimeline) {
    int dialogues = 0;
    // The callback writes to dialogues by reference; declared first, that variable outlives the
    // subscription.
    engine::Subscription counted = DialogueManager::OnDialogueEnd.Add([&dialogues] { ++dialogues; });
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first fill" : "after a new load");
        Open();
        ASSERT_TRUE(event->krakenTimeline && fight->defeatCutscene) << "the authored timelines load";
        ASSERT_TRUE(event->zoneData && fight->krakenFishSO && fight->retryDialogue && fight->postDefeatDialogue);
        // Reset after Open, so a dialogue that ends while the scene is opening is not counted.
        dialogues = 0;
        for (int i = 0; i < 4; ++i) Log({});
        ASSERT_TRUE(PlayThroughStory([this] { return event->IsWaitingForBossCast(); }));
        // A box may announce each end more than once; none at all is what tells the later fill apart.
        if (visit == 0) EXPECT_GE(dialogues, 2);
        else EXPECT_EQ(dialogues, 0);
        // The first pass must leave this key set. The second runs on the same prefs, and there the
        // dialogues stay away.
        EXPECT_EQ(engine::Prefs::GetInt(KrakenEventManager::SequenceSeenKey, 0), 1);
        EXPECT_FALSE(event->IsBossSequenceActive);
        StepSeconds(0.7);
        EXPECT_FALSE(meter->gameObject()->ActiveSelf()) << "the meter is gone for the rest of the scene";
        EXPECT_TRUE(fight->krakenModel->ActiveSelf()) << "the Kraken waits in the water";
        // A fifth Legendary after the four that filled the meter; the count must stay at 4.
        Log({});
        EXPECT_EQ(event->LegendaryCount(), 4) << "no more counting in this scene";
    }
}

// ----------------------------------------------------------------- the fight

TEST_F(KrakenTest, AMeterFullOnTheLastCastKeepsTheDayForTheBossAndALossEndsIt) {
    Open();
    OnlyLegendaries();
    // Three units are logged directly, so the single cast below brings the fourth and fills the
    // meter.
    for (int i = 0; i < 3; ++i) Log({});
    // One energy makes the coming cast the last of the day. It would normally use that up, yet 1
    // must remain afterwards, or the boss could not be cast for.
    day->currentEnergy = 1;
    PlayLegendaryCast([this] { return event->IsWaitingForBossCast() && fishing->IsIdle(); });
    EXPECT_EQ(day->currentEnergy, 1) << "the boss still needs a cast";
    EXPECT_FALSE(day->dayEnded);
    EXPECT_FALSE(EndOfDayPanel::IsVisible);

    // With casts to spare the loss still ends the day.
    day->currentEnergy = 5;
    CastForTheBoss();
    EXPECT_TRUE(fight->IsFighting());
    // Read while the boss's bite is running: it allows half as much time again as the player's
    // usual reaction time.
    EXPECT_FLOAT_EQ(bite->ReactionTimeLimit(), stats->ReactionTime() * 1.5f);
    EXPECT_FALSE(event->IsWaitingForBossCast()) << "only one cast is taken";
    // No press: the Kraken slips the hook.
    ASSERT_TRUE(PlayThroughStory([this] { return !fight->IsFighting() && day->dayEnded; }));
    // The day is marked as ended before its panel shows, so the panel gets a wait of its own.
    ASSERT_TRUE(PlayThroughStory([this] { return EndOfDayPanel::IsVisible; }, 5.0));
    EXPECT_TRUE(log.Contains("Player lost the boss fight"));
    // A loss must not store the win, because a stored win hides the meter on later loads.
    EXPECT_EQ(engine::Prefs::GetInt(KrakenEventManager::CaughtKey, 0), 0);
    EXPECT_FALSE(EndOfGamePanel::IsVisible);
    EXPECT_FALSE(FishLogManager::Instance()->HasCaughtSpecies("Kraken"));
}

TEST_F(KrakenTest, AFightThatCannotStartHandsTheCastBack) {
    Open();
    // Without its fish the fight cannot begin, and this shows only when the boss cast is made.
    fight->krakenFishSO = nullptr;
    for (int i = 0; i < 4; ++i) Log({});
    ASSERT_TRUE(PlayThroughStory([this] { return event->IsWaitingForBossCast(); }));
    int casts = day->currentEnergy;
    Step(31);
    ClickTile(TileAt(6, 3));
    // The error is awaited before idleness. Fishing could still read as idle just after the click,
    // and the second wait would then pass before the fight had been tried.
    ASSERT_TRUE(PlayThroughStory([this] { return log.Contains(engine::LogLevel::Error, "krakenFishSO"); }, 20.0));
    ASSERT_TRUE(PlayThroughStory([this] { return fishing->IsIdle(); }, 10.0)) << "the cast must not stay in its bite state";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "krakenFishSO is not assigned"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not start"));
    // The failed attempt still costs its cast, but unlike a lost fight it does not end the day.
    EXPECT_EQ(day->currentEnergy, casts - 1);
    EXPECT_FALSE(day->dayEnded);
}

TEST_F(KrakenTest, FromAnEmptyMeterToTheEndOfTheGame) {
    Open();
    OnlyLegendaries();
    GameManager* game = GameManager::Instance();
    // The first three casts only have to return to idle. The fourth fills the meter, so it also
    // waits until the boss cast is on offer.
    for (int i = 0; i < 4; ++i)
        PlayLegendaryCast([this, i] { return i < 3 ? fishing->IsIdle() : event->IsWaitingForBossCast() && fishing->IsIdle(); });
    EXPECT_EQ(event->LegendaryCount(), 4);
    // Taken after the four casts and before the boss, so the difference checked later is the
    // payout for the whole day.
    double before = game->totalMoney;

    CastForTheBoss();
    // The bite is already running when CastForTheBoss returns, so the count starts at 1. If
    // PerfectFrame() were 10, nine steps would pass here and the press would be handled on the
    // tenth.
    for (int i = 1; i < PerfectFrame(); ++i) Step();
    E().Input().Injector().PressKey(engine::Key::Space);
    Step();
    ASSERT_TRUE(ClickThroughReel(2));
    ASSERT_TRUE(PlayThroughStory([] { return EndOfGamePanel::IsVisible; }, 90.0));
    // The panel may appear while the fight is still finishing, so the end of the fight is awaited
    // separately.
    ASSERT_TRUE(PlayThroughStory([this] { return !fight->IsFighting(); }));

    EXPECT_TRUE(FishLogManager::Instance()->HasCaughtSpecies("Kraken"));
    const std::vector<CaughtFish>& dayCatch = fishing->inventory->caughtFish;
    // Four Legendaries and the Kraken. The Common from OnlyLegendaries went only to the fish log
    // and never into this inventory.
    ASSERT_EQ(dayCatch.size(), 5u);
    EXPECT_EQ(dayCatch.back().fishName, "Kraken");
    // Strictly more than the Kraken's own value, because the four Legendaries are paid along with
    // it.
    EXPECT_GT(fight->LastPayout(), kKrakenValue);
    EXPECT_DOUBLE_EQ(game->totalMoney - before, fight->LastPayout()) << "the whole day is paid, the Kraken included";
    EXPECT_EQ(engine::Prefs::GetInt(KrakenEventManager::CaughtKey, 0), 1);
    EXPECT_TRUE(day->dayEnded);
    EXPECT_FALSE(fishing->Enabled()) << "the panel holds the fishing loop";
    EndOfGamePanel* panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject()->ActiveInHierarchy());
    engine::CanvasGroup* hud = engine::World::Instance().Find("HUD")->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(hud);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(hud->alpha, 0.0f);
    EXPECT_FALSE(hud->blocksRaycasts) << "the hidden HUD's buttons must not answer";

    // Continue: the panel goes and a new day begins in the same waters.
    StepSeconds(1.6);
    // About 2.1 seconds have passed since the panel appeared, 0.5 and then 1.6, which is enough
    // for its entrance.
    ASSERT_TRUE(panel->IsInteractable());
    ClickOn(panel->continueJourneyButton.Get());
    EXPECT_FALSE(EndOfGamePanel::IsVisible);
    // IsVisible drops at once, while the object itself stays active until it has finished closing.
    StepSeconds(0.6);
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_FALSE(day->dayEnded);
    EXPECT_TRUE(fishing->Enabled());
    EXPECT_GT(day->currentEnergy, 0);
    EXPECT_TRUE(fishing->inventory->caughtFish.empty()) << "the paid catch is not sold twice";
    // The meter stays hidden on the new day too, since the Kraken has now been caught.
    EXPECT_FALSE(meter->gameObject()->ActiveSelf());
    EXPECT_TRUE(hud->blocksRaycasts);
    // The HUD takes clicks again before it is fully opaque, so its alpha is checked only after
    // this further wait.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(hud->alpha, 1.0f);
}

TEST_F(KrakenTest, TheKrakensGoldIsOnDiskBeforeTheCredits) {
    Open();
    double before = GameManager::Instance()->totalMoney;
    fight->Debug_InstantCatchKraken();
    // A payout above zero marks the moment the gold is granted, which may be well before the panel
    // has finished.
    ASSERT_TRUE(PlayThroughStory([this] { return fight->LastPayout() > 0.0; }));
    // Copied now because fight belongs to the scene that Restart throws away.
    double paid = fight->LastPayout();
    // The game dies while the end-of-game panel plays.
    Restart();
    LoadScene("MenuScene");
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, before + paid);
    EXPECT_EQ(engine::Prefs::GetInt(KrakenEventManager::CaughtKey, 0), 1);
}

// ----------------------------------------------------------------- the payout

namespace {
// The bonus fields default to values that change nothing, 1 for multipliers and 0 for additions.
// Both totals are written out by hand for each row instead of being computed with the game's
// formula.
struct PayoutCase {
    const char* name;
    std::vector<Catch> catches;
    float valueMultiplier = 1.0f;  // mult_fish_value
    float zoneSynergy = 1.0f;      // mult_fish_value_based_on_zone_level
    float sponsorAdd = 0.0f;       // add_sponsorship_bonus
    float sponsorMult = 1.0f;      // mult_sponsorship_bonus
    int zoneLevel = 1;
    double receipt;     // the day without the Kraken, as the receipt sells it
    double withKraken;  // the boss's payout
};

constexpr double K = kKrakenValue;
// The perfect double is 2 x 100 plus a quarter of that, so 250. Sponsorship adds 10 % x 2 = 20 %,
// making 1000 into 1200. At level 2 the synergy row doubles 100 to 200, and 2.5 % more gives 205.
// The Kraken's value goes through the same steps, so that row pays 50,000,200 x 1.025 = 51,250,205
// with it.
const PayoutCase kPayouts[] = {
    {"an empty day", {}, 1.0f, 1.0f, 0.0f, 1.0f, 1, 0.0, K},
    {"one plain fish", {{FishRarity::Rare, 1, false, 100}}, 1.0f, 1.0f, 0.0f, 1.0f, 1, 100.0, K + 100.0},
    {"a perfect double", {{FishRarity::Rare, 2, true, 100}}, 1.0f, 1.0f, 0.0f, 1.0f, 1, 250.0, K + 250.0},
    {"a triple", {{FishRarity::Rare, 3, false, 10}}, 1.0f, 1.0f, 0.0f, 1.0f, 1, 30.0, K + 30.0},
    // 12.5 rounds to 12 and 17.5 to 18.
    {"base halves to even", {{FishRarity::Rare, 1, false, 10}, {FishRarity::Epic, 1, false, 14}}, 1.25f, 1.0f, 0.0f,
     1.0f, 1, 30.0, K * 1.25 + 30.0},
    // Perfect bonuses of 2.5 and 3.5 round to 2 and 4.
    {"perfect halves to even", {{FishRarity::Rare, 1, true, 10}, {FishRarity::Epic, 1, true, 14}}, 1.0f, 1.0f, 0.0f,
     1.0f, 1, 30.0, K + 30.0},
    // 10 % of the subtotal, times a multiplier of 1.5 rounded to 2.
    {"sponsorship", {{FishRarity::Rare, 1, false, 1000}}, 1.0f, 1.0f, 10.0f, 1.5f, 1, 1200.0, (K + 1000.0) * 1.2},
    // Four levels of 2.5 % each.
    {"zone gold bonus", {{FishRarity::Rare, 1, false, 1000}}, 1.0f, 1.0f, 0.0f, 1.0f, 5, 1100.0, (K + 1000.0) * 1.1},
    // Half again per zone level: twice the value at level 2, plus 2.5 % gold.
    {"zone synergy", {{FishRarity::Rare, 1, false, 100}}, 1.0f, 1.5f, 0.0f, 1.0f, 2, 205.0, (2 * K + 200.0) * 1.025},
};
}  // namespace

// TEST_P needs a fixture with a parameter. Deriving one keeps the KrakenTest helpers while its
// TEST_F cases stay free of parameters.
class KrakenPayoutTest : public KrakenTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(KrakenPayoutTest, TheBossPaysTheDayAsTheReceiptPricesIt) {
    const PayoutCase& c = GetParam();
    Open();
    // Bonuses at their neutral value are not granted at all, so plain rows run with the player's
    // unmodified stats.
    if (c.valueMultiplier != 1.0f) GiveBonus(SkillBonusType::mult_fish_value, c.valueMultiplier);
    if (c.zoneSynergy != 1.0f) GiveBonus(SkillBonusType::mult_fish_value_based_on_zone_level, c.zoneSynergy);
    if (c.sponsorAdd != 0.0f) GiveBonus(SkillBonusType::add_sponsorship_bonus, c.sponsorAdd);
    if (c.sponsorMult != 1.0f) GiveBonus(SkillBonusType::mult_sponsorship_bonus, c.sponsorMult);
    Zone()->currentLevel = c.zoneLevel;
    Inventory* dayCatch = fishing->inventory.Get();
    // Goes into the day's inventory without passing through the fish log, so the meter is not
    // involved.
    for (const Catch& made : c.catches) dayCatch->AddFish(Make(made));

    ReceiptUI* receipt = engine::World::Instance().FindObjectOfType<ReceiptUI>(true);
    ASSERT_TRUE(receipt);
    // Priced before the debug catch, because afterwards the inventory holds the Kraken as well.
    EXPECT_DOUBLE_EQ(receipt->GenerateReceipt(dayCatch->caughtFish, stats->SponsorShipBonus()), c.receipt);

    // Read after the receipt is made, so the difference below covers the boss's payout alone.
    double before = GameManager::Instance()->totalMoney;
    fight->Debug_InstantCatchKraken();
    ASSERT_TRUE(PlayThroughStory([this] { return !fight->IsFighting(); }));
    EXPECT_DOUBLE_EQ(fight->LastPayout(), c.withKraken);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney - before, c.withKraken);
    EXPECT_EQ(dayCatch->caughtFish.size(), c.catches.size() + 1) << "the Kraken joins the day's catch before the payout";
}

INSTANTIATE_TEST_SUITE_P(Days, KrakenPayoutTest, ::testing::ValuesIn(kPayouts), NameField{});

// ----------------------------------------------------------------- the panel

TEST_F(KrakenTest, PlayTimeShowsInWholeHours) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // 59 * 60 + 59 is 3599, the last second without an hours part. Hours run past 24 instead of
    // turning into days, the 4.7 seconds are cut to 4 and not rounded, and a negative time shows
    // as zero.
    const Case cases[] = {{0.0, "00m 00s"},
                          {59 * 60 + 59, "59m 59s"},
                          {3600.0, "1h 00m 00s"},
                          {25 * 3600 + 3 * 60 + 4.7, "25h 03m 04s"},
                          {-5.0, "00m 00s"}};
    Open();
    EndOfGamePanel* panel = Panel();
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(EndOfGamePanel::FormatPlayTime(c.seconds), c.shown);
        GameManager::Instance()->totalPlayTime = c.seconds;
        panel->UpdateStats();
        // Searches for the time straight after its colour tag, so the label's other wording does
        // not matter.
        EXPECT_NE(panel->timeStat->Text().find(std::string("<c=yellow>") + c.shown), std::string::npos)
            << panel->timeStat->Text();
    }
}

TEST_F(KrakenTest, ThePanelShowsItsStatsUnderAnInactiveParentAndWaitsBeforeTakingClicks) {
    brindlecove::EnsurePersistentInterface();
    Open();
    EndOfGamePanel* panel = Panel();
    ASSERT_TRUE(panel);
    // An inactive parent keeps its children inactive in the hierarchy whatever their own flag
    // says, so showing the panel has to deal with the parent too.
    panel->gameObject()->Parent()->SetActive(false);
    engine::Prefs::SetInt(EndOfGamePanel::TotalSkillsKey, 17);
    FishLogManager* fishLog = FishLogManager::Instance();
    for (int i = 0; i < 3; ++i) Log({FishRarity::Common});
    panel->ShowEndOfGamePanel();
    EXPECT_TRUE(EndOfGamePanel::IsVisible);
    EXPECT_TRUE(panel->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(fishing->Enabled());
    // Compared with the log's own total instead of 3, so catches counted earlier do not upset the
    // check.
    EXPECT_NE(panel->fishStat->Text().find("<c=yellow>" + std::to_string(fishLog->TotalGlobalFishCaught())),
              std::string::npos);
    EXPECT_NE(panel->skillsStat->Text().find("<c=yellow>17"), std::string::npos);

    // Clicks during the entrance do nothing.
    StepSeconds(1.0);
    // One second in, the panel is visible but does not yet take clicks. The click that follows
    // must neither close it nor leave the scene.
    EXPECT_FALSE(panel->IsInteractable());
    ClickOn(panel->returnToMenuButton.Get());
    StepSeconds(0.5);
    EXPECT_TRUE(EndOfGamePanel::IsVisible);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "FishingScene");

    // Brings the time since the panel opened to a little over 2.1 seconds, past the entrance, so
    // the same click now works.
    StepSeconds(0.6);
    ASSERT_TRUE(panel->IsInteractable());
    ClickOn(panel->returnToMenuButton.Get());
    EXPECT_FALSE(EndOfGamePanel::IsVisible);
    EXPECT_TRUE(ArriveIn("MenuScene"));
}

TEST_F(KrakenTest, TheThousandsOfFishReadWithSeparators) {
    Open();
    EndOfGamePanel* panel = Panel();
    ASSERT_TRUE(panel);
    engine::Prefs::SetInt(FishLogManager::TotalFishKey, 12345);
    // Saved before Restart so that the new run reads the total from storage, as the running log
    // would not pick up a key changed behind its back.
    engine::Prefs::Save();
    Restart();
    Open();
    // Fetched again because the earlier pointer belonged to the scene before the restart.
    panel = Panel();
    panel->UpdateStats();
    EXPECT_NE(panel->fishStat->Text().find("<c=yellow>12,345"), std::string::npos) << panel->fishStat->Text();
}

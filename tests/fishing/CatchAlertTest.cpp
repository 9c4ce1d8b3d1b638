// The presentation of a landed fish on the real fishing scene: the catch card
// (gold, stars, the XP bar against the fish log, level-ups and odds, timing,
// hover) and the new-species reveal (its steps, skips and speed).
//
// Set BRINDLECOVE_SHOT_DIR to a folder to also keep screenshots of the card
// and the reveal at 1920x1080 and 1280x720.
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "core/CurrencyFormatter.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/input/Input.h"
#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishingManager.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/Tile.h"
#include "tests/fishing/FishingSceneTest.h"
#include "engine/audio/NullAudioDevice.h"
#include "presentation/SoundManager.h"
#include "ui/MaterialImage.h"

namespace {

// Used where the name's width matters or the catch should be as large as possible; one test below
// relies on this name being too wide for the card at full font size.
constexpr const char* kLongestName = "Hibiscus Triggerfish";

// Shared steps for the scene tests. A test opens the fishing scene first, then builds a fish with
// Catch and hands it to the card or the reveal directly, or plays a real cast through the base
// fixture. It then steps the engine's clock and reads the parts' public state, so no rendering is
// needed except for the screenshots.
class CatchAlertTest : public FishingSceneTest {
protected:
    // Needs an open scene: the alert is created with it, so the instance is there to dereference
    // after OpenFishing.
    FishCaughtAlert& Alert() { return *FishCaughtAlert::Instance(); }
    NewFishDiscoveryPanel& Reveal() { return *fishing->discoveryPanel.Get(); }
    // Returns a reference to the log's own entry, not a copy. A test that writes its XP or curve
    // therefore changes what LogFish starts from, and the same reference shows the new level and
    // XP after logging.
    Fish& Species(const std::string& name) {
        Fish* fish = FishLogManager::Instance()->FindSpecies(name);
        EXPECT_NE(fish, nullptr) << name;
        return *fish;
    }
    // Builds the fish straight from its species and rarity data, with no cast and no random roll.
    // It is not logged, so stored level and XP stay as they were, and flags such as isPerfectCatch
    // are left for the caller to set.
    CaughtFish Catch(const std::string& name, FishRarity rarity) {
        Fish& species = Species(name);
        const RarityData* data = species.GetRarityData(rarity);
        EXPECT_NE(data, nullptr);
        return CaughtFish(species, *data);
    }
    // A Legendary perfect triple of the longest-named species, logged and
    // handed to the card as the fishing manager does; returns the species.
    Fish& LandLegendaryTriple(int* levelBefore = nullptr) {
        CaughtFish fish = Catch(kLongestName, FishRarity::Legendary);
        fish.isPerfectCatch = true;
        fish.isTripleCatch = true;
        Fish& species = Species(kLongestName);
        // Taken before LogFish, which moves the level and XP on. The card needs the state before
        // the catch as the bar's starting point; read afterwards, the bar would begin where it is
        // meant to end and show no level-up.
        int level = species.currentLevel, xp = species.currentXp;
        if (levelBefore) *levelBefore = level;
        FishLogManager::Instance()->LogFish(fish);
        FishCaughtAlert::TriggerAlert(fish, level, static_cast<float>(xp), species.GetXpForNextLevel(level), false);
        return species;
    }
    // A new save on a fresh engine, for the next case of a table.
    void FreshSave() {
        // The order matters: the engine is shut down before its save folder is deleted, and the
        // folder is empty again before Boot. Callers open the scene again at the top of their
        // loop, and references into the old scene or log must not be used after this.
        Shutdown();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Boot();
    }
    // A part of the card or of the reveal by name, shown or not.
    engine::GameObject* Named(const std::string& name) {
        // The two roots are compared by name here because Under looks at descendants and not at
        // the root it is given.
        engine::GameObject* card = Alert().mainPanel->gameObject();
        if (name == "AlertCard") return card;
        engine::GameObject* reveal = Reveal().panelGroup->gameObject();
        if (name == "DiscoveryPanel") return reveal;
        // The card is searched before the reveal, so a name used in both resolves to the card's
        // part.
        for (engine::GameObject* root : {card, reveal})
            if (engine::GameObject* found = Under(root, name)) return found;
        // Records the failure but still returns an object, so a caller that chains calls on the
        // result goes on to the end of its test instead of dereferencing null.
        ADD_FAILURE() << "no part named " << name;
        return card;
    }
    // Depth-first search: a child is tested before its own descendants, and its whole subtree
    // before the next sibling. With duplicate names the first in that order wins; null means no
    // descendant has the name.
    static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* child = root->Child(i);
            if (child->Name() == name) return child;
            if (engine::GameObject* found = Under(child, name)) return found;
        }
        return nullptr;
    }
    // A HudText may point at a plain label or at a typewriter text, so both are tried. The text
    // comes back with its markup tags, which the tests use as anchors when they search for a
    // number. A missing target, or one with neither component, gives an empty string.
    std::string LabelText(const HudText& text) {
        engine::GameObject* go = text.target.Get();
        if (!go) return {};
        if (auto* label = go->GetComponent<engine::Label>()) return label->Text();
        if (auto* typed = go->GetComponent<engine::TypewriterText>()) return typed->Text();
        return {};
    }
    // Steps until the alert has gone, returning the seconds it was up.
    double SecondsUntilHidden(double bound = 60.0) {
        // Both readings come from the engine's clock, and the end falls on a step, so callers
        // compare with a tolerance. If the alert is still up after the bound, the expectation
        // fails and the elapsed time is returned all the same.
        double start = engine::Time::TimeSinceStart();
        EXPECT_TRUE(StepUntil([] { return !FishCaughtAlert::IsVisible; }, bound));
        return engine::Time::TimeSinceStart() - start;
    }
    // Turns the sound ID into its clip through the sound manager's list, then counts that clip's
    // one-shot plays on the null device. An ID that is not in the list gives 0, just like a sound
    // that was not played. The cast relies on the fixture running with the null audio device.
    std::size_t Played(std::string_view soundID) {
        for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
            if (entry.soundID == soundID)
                return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, entry.audioClip);
        return 0;
    }
    // Looks at direct children and their own active flag, so a child counts even when a parent
    // higher up is hidden.
    int ActiveChildren(engine::GameObject* parent, const std::string& except = "") {
        int n = 0;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveSelf() && parent->Child(i)->Name() != except) ++n;
        return n;
    }
    // Draws the scene on the software target and keeps the picture.
    void Shoot(engine::SoftwareRenderer& renderer, const std::string& name) {
        // One step before drawing lets changes made since the last step reach the picture. The
        // environment variable must be set by now, which the calling test checks first. The size
        // goes into the file name, as in alert_stars_1920x1080.png.
        Step();
        engine::RenderSystem::Instance().RenderFrame(false);
        engine::TextureSize size = renderer.OutputSize();
        EXPECT_TRUE(renderer.SaveScreenshot(std::string(std::getenv("BRINDLECOVE_SHOT_DIR")) + "/" + name + "_" +
                                            std::to_string(size.width) + "x" + std::to_string(size.height) + ".png"));
    }
    // A click in the middle of the screen, stepped until it has landed.
    void Tap() {
        // The injected click takes up to four steps to be delivered, so a tap uses a little game
        // time; timings measured across one need room for that.
        E().Input().Injector().Click({960, 540});
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
    }
};

// ---------------------------------------------------------------- numbers of the card

TEST(CatchAlertNumbers, GoldAndPerfectBonusForOneTwoAndThreeFish) {
    // H = 101 gold, perfect multiplier 1.25: the bonus rounds 25.25 to 25 once, then counts n times.
    struct Case {
        int n;
        bool perfect;
        double shown, bonus;
    };
    // The order of rounding shows at three fish: 25.25 rounds to 25 and gives 75, while rounding
    // the product 75.75 would give 76. The bonus is kept apart from the shown gold, which is the
    // same with or without a perfect catch.
    for (Case c : {Case{1, false, 101, 0}, Case{2, false, 202, 0}, Case{3, false, 303, 0}, Case{1, true, 101, 25},
                   Case{2, true, 202, 50}, Case{3, true, 303, 75}}) {
        SCOPED_TRACE(testing::Message() << c.n << (c.perfect ? " perfect" : ""));
        FishCaughtAlert::Gold gold = FishCaughtAlert::GoldFor(101.0, c.n, c.perfect, 1.25f);
        EXPECT_DOUBLE_EQ(gold.shown, c.shown);
        EXPECT_DOUBLE_EQ(gold.bonus, c.bonus);
    }
    // Half-way bonuses round to even before the multi-catch factor: 2.5 -> 2, 3.5 -> 4.
    EXPECT_DOUBLE_EQ(FishCaughtAlert::GoldFor(10.0, 3, true, 1.25f).bonus, 6.0);
    // 14 gold earns 3.5, rounded to 4 and doubled to 8. The line below covers a bonus of 0.25,
    // which rounds away to nothing although the catch is perfect.
    EXPECT_DOUBLE_EQ(FishCaughtAlert::GoldFor(14.0, 2, true, 1.25f).bonus, 8.0);
    EXPECT_DOUBLE_EQ(FishCaughtAlert::GoldFor(1.0, 1, true, 1.25f).bonus, 0.0);
}

TEST(CatchAlertNumbers, OddsSymbolsByPercentagePoints) {
    struct Case {
        float delta;
        const char* symbol;
    };
    // Values on both sides of each threshold: 3.99 is still one plus and 4.0 is two, with further
    // steps at 10, 25 and 50. No change gives the same minus as a loss.
    for (Case c : {Case{-12.0f, "-"}, Case{0.0f, "-"}, Case{0.02f, "+"}, Case{3.99f, "+"}, Case{4.0f, "++"},
                   Case{9.99f, "++"}, Case{10.0f, "+++"}, Case{24.9f, "+++"}, Case{25.0f, "++++"}, Case{49.9f, "++++"},
                   Case{50.0f, "+++++"}, Case{84.0f, "+++++"}}) {
        EXPECT_EQ(FishCaughtAlert::GetRaritySymbol(c.delta), c.symbol) << c.delta;
    }
}

// ---------------------------------------------------------------- the card in the scene

TEST_F(CatchAlertTest, APlainCatchHoldsForThePartsTimeAndNoLonger) {
    OpenFishing();
    ASSERT_NE(FishCaughtAlert::Instance(), nullptr) << "the scene builds the alert";
    EXPECT_FALSE(Named("AlertCard")->ActiveSelf()) << "it starts hidden";
    CaughtFish fish = Catch("Pebble Minnow", FishRarity::Common);
    FishCaughtAlert::TriggerAlert(fish, 1, 0.0f, Species("Pebble Minnow").GetXpForNextLevel(1), false);
    EXPECT_TRUE(Named("AlertCard")->ActiveSelf());
    // Slide-in wait 0.2, one star 0.08, the bar 0.6, hold 4, slide-out 0.35.
    EXPECT_NEAR(SecondsUntilHidden(), 0.2 + 0.08 + 0.6 + 4.0 + 0.35, 0.1);
    EXPECT_FALSE(Named("AlertCard")->ActiveSelf());

    // The gold text opens its bonus part with "(+", so the absence of that mark means no bonus is
    // written at all, not even a zero.
    EXPECT_EQ(LabelText(Alert().goldValueText).find("(+"), std::string::npos) << "no bonus without a perfect catch";

    FishCaughtAlert::TriggerAlert(fish, 1, 0.0f, 11, /*isFinalCatch=*/true);
    // The sum is 1.08 s: the slide-in wait falls from 0.2 to 0.05 and the 4 s hold is dropped,
    // while the star, the bar and the slide-out keep their lengths.
    EXPECT_NEAR(SecondsUntilHidden(), 0.05 + 0.08 + 0.6 + 0.35, 0.1) << "the day's last catch does not hold";

    // A perfect catch counts up to its exact bonus, to the last gold piece.
    fish.value = 1234.0;
    fish.isPerfectCatch = true;
    FishCaughtAlert::TriggerAlert(fish, 1, 0.0f, 11, false);
    // Long enough for the count-up to finish, yet well before the card slides out, so the text is
    // read in its final state.
    StepSeconds(2.5);
    ASSERT_GT(Alert().currentBonusGold, 0.0);
    // The "<" of the closing tag pins the end of the number. Without it a text still showing more
    // digits could match by its first ones.
    EXPECT_NE(LabelText(Alert().goldValueText).find("(+" + CurrencyFormatter::FormatMoney(Alert().currentBonusGold) + "<"),
              std::string::npos)
        << LabelText(Alert().goldValueText);
    // The perfect label fades out with its card, and a second perfect catch of
    // the species shows it in full again, its name typed in afresh.
    SecondsUntilHidden();
    FishCaughtAlert::TriggerAlert(fish, 1, 0.0f, 11, false);
    auto* name = Named("FishName")->GetComponent<engine::TypewriterText>();
    // Checked before any step is run: the same name is set again, and the typing must still
    // restart instead of keeping the text already printed.
    EXPECT_TRUE(name->IsPrinting());
    EXPECT_LT(name->VisibleCount(), name->CharacterCount());
    StepSeconds(1.0);
    EXPECT_TRUE(Named("Perfect")->ActiveSelf());
    EXPECT_FLOAT_EQ(Named("Perfect")->GetComponent<engine::Label>()->color.a, 1.0f);
}

TEST_F(CatchAlertTest, XpThatCouldNeverBeSpentStillEndsSoonAndWhereTheLogEnds) {
    // A curve whose requirement is 0 (it counts as 1) with a gain worth
    // thousands of levels, or a damaged save whose stored XP is far past the
    // requirement: filling level by level would hold the card for ever.
    struct Case {
        const char* name;
        float curve;
        int storedXp;
        int gain;
    };
    // With a requirement of 1, a gain of 50,000 means 50,000 levels. In the last case stored XP
    // plus gain is 2,147,488,000, more than the 2,147,483,647 a 32-bit int holds, so the card and
    // the log are also compared where the plain sum does not fit.
    for (Case c : {Case{"zero requirement", 0.0f, 0, 50'000}, Case{"damaged save", 1.0f, 2'000'000'000, 10},
                   Case{"both at the limit", 0.0f, 2'147'483'000, 5'000}}) {
        SCOPED_TRACE(c.name);
        OpenFishing();
        Fish& species = Species("Pebble Minnow");
        species.xpCurveMultiplier = c.curve;
        species.currentXp = c.storedXp;
        CaughtFish fish = Catch("Pebble Minnow", FishRarity::Common);
        // Set before the fish is logged, so that the log and the card work from the same gain.
        fish.xpValue = c.gain;
        int level = species.currentLevel, xp = species.currentXp;
        FishLogManager::Instance()->LogFish(fish);
        FishCaughtAlert::TriggerAlert(fish, level, static_cast<float>(xp), species.GetXpForNextLevel(level), false);
        EXPECT_LT(SecondsUntilHidden(), 9.0) << "well inside the end of day's 10 s wait";
        // The expected values are read from the log after the catch, not worked out here: whatever
        // shortcut the card takes, it has to stop on the stored level and XP.
        EXPECT_EQ(Alert().barLevel, species.currentLevel);
        EXPECT_FLOAT_EQ(Alert().barXp, static_cast<float>(species.currentXp));
        // Confirms that the case really went past the animation cap; with fewer level-ups the time
        // check above would prove nothing about it.
        EXPECT_GT(Alert().levelUps, FishCaughtAlert::kMaxAnimatedLevelUps);
        FreshSave();
    }
}

TEST_F(CatchAlertTest, TheXpBarEndsWhereTheFishLogStoredTheCatch) {
    // Whole casts through the scene (every press lands perfect), so the card
    // is fed by the fishing manager exactly as in play; the catch-XP stats and
    // the multi-catch factor must reach the bar as they reach the log.
    struct Case {
        const char* name;
        SkillBonusType bonus;
        float value;
    };
    // The chance bonuses are given as 100, so that the double and triple cases do not hang on a
    // lucky roll.
    for (Case c : {Case{"perfect", SkillBonusType::None, 0.0f},
                   Case{"with a catch-XP bonus", SkillBonusType::add_fish_catch_experience, 3.0f},
                   Case{"double", SkillBonusType::add_double_catch_chance, 100.0f},
                   Case{"triple", SkillBonusType::add_triple_catch_chance, 100.0f}}) {
        SCOPED_TRACE(c.name);
        OpenFishing();
        if (c.bonus != SkillBonusType::None) GiveBonus(c.bonus, c.value);
        std::optional<CaughtFish> logged;
        // The subscription is held in a local so that it stays alive through both casts. The
        // optional keeps its own copy of the logged fish for the checks that follow.
        engine::Subscription sub = FishLogManager::OnFishLoggedWithData.Add([&](const CaughtFish& f) { logged = f; });
        // The second cast, on another tile, runs against a log that already holds a catch, so the
        // bar is also tested on a save that is no longer new.
        for (int cast = 0; cast < 2; ++cast) {
            // Cleared so that the second cast cannot pass on the fish left over from the first.
            logged.reset();
            ASSERT_TRUE(PlayCast(TileAt(4 + 2 * cast, 2)));
            ASSERT_TRUE(logged.has_value());
            ASSERT_TRUE(StepUntil([] { return !FishCaughtAlert::IsVisible; }, 20.0));
            const Fish& species = *logged->fish;
            EXPECT_TRUE(logged->isPerfectCatch);
            EXPECT_EQ(Alert().barLevel, species.currentLevel);
            EXPECT_FLOAT_EQ(Alert().barXp, static_cast<float>(species.currentXp));
            float fill = Named("XpFill")->GetComponent<engine::Image>()->fillAmount;
            // The fill is the leftover XP over the requirement of the level reached, not of the
            // level before the catch: 5 XP towards 11 would be about 0.4545.
            EXPECT_NEAR(fill, static_cast<float>(species.currentXp) / species.GetXpForNextLevel(species.currentLevel),
                        1e-4);
            EXPECT_NE(LabelText(Alert().levelText).find(std::to_string(species.currentLevel)), std::string::npos);
        }
        FreshSave();
    }
}

TEST_F(CatchAlertTest, ALegendaryPerfectTripleLevelUpShowsEveryPart) {
    OpenFishing();
    int level = 0;
    Fish& species = LandLegendaryTriple(&level);
    // A second fish of the same kind, never logged, used further down for its value when the
    // expected gold is worked out.
    const CaughtFish fish = Catch(kLongestName, FishRarity::Legendary);
    // The banner and the perfect label wait at scale 0 for their turn.
    EXPECT_EQ(Alert().catchBonusText.Text(), engine::Locale::GetString("Skills", "#ui.text.triple.catch"));
    EXPECT_FLOAT_EQ(Named("Banner")->LocalRotation(), -Alert().textTiltAngle);
    EXPECT_NE(LabelText(Alert().goldValueText).find("(+0"), std::string::npos) << "the zero bonus shows until the count";
    StepSeconds(1.0);
    engine::GameObject* stars = Alert().starRatingParent.Get();
    // A Legendary fish has five stars, and the chime count below ties one sound to each.
    EXPECT_EQ(ActiveChildren(stars), 5);
    EXPECT_EQ(Played("SmallChime"), 5u);
    EXPECT_TRUE(Named("Perfect")->ActiveSelf());
    // The tolerance takes in the pulse, accepting 0.99 to 1.11; a banner still waiting at scale 0
    // would fail.
    EXPECT_NEAR(Named("Banner")->LocalScale().x, 1.05f, 0.06f) << "scaled in, now pulsing";

    StepSeconds(2.5);  // past the count-up, the bar and the level-up display
    EXPECT_GT(Alert().levelUps, 0);
    // The sound count in the next check holds while each level-up is animated on its own, so a
    // capped run has to stop the test here. Three level-ups, for example, give four plays.
    ASSERT_LE(Alert().levelUps, FishCaughtAlert::kMaxAnimatedLevelUps);
    EXPECT_EQ(Played("Fish_LevelUp"), static_cast<std::size_t>(Alert().levelUps) + 1) << "each crossing, then once more";
    EXPECT_TRUE(Named("LevelUpStamp")->ActiveSelf());
    EXPECT_EQ(Alert().levelUpStampText.Text(), engine::Locale::GetString("Skills", "#ui.text.level.up"));
    EXPECT_EQ(Alert().barLevel, species.currentLevel);
    // Odds rows: one per rarity whose share moved, Common falling, the symbols by size.
    engine::GameObject* odds = Alert().rarityTextParent.Get();
    EXPECT_TRUE(odds->ActiveSelf());
    RarityWeightTable before = species.GetLevelModifiedRarityWeights(level);
    RarityWeightTable after = species.GetLevelModifiedRarityWeights(species.currentLevel);
    // Worked out from the weight tables, independently of the card. Dividing by each table's sum
    // turns weights into shares: a weight going from 60 of 100 to 45 of 90 falls from 60% to 50%,
    // a change of -10 points and not -15. Changes of 0.01 points or less get no row.
    std::vector<std::string> expected;
    for (FishRarity r : {FishRarity::Common, FishRarity::Uncommon, FishRarity::Rare, FishRarity::Epic,
                         FishRarity::Legendary}) {
        float delta = after.Get(r) / after.Sum() * 100.0f - before.Get(r) / before.Sum() * 100.0f;
        if (std::fabs(delta) > 0.01f) expected.push_back(FishCaughtAlert::GetRaritySymbol(delta));
    }
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> shown;
    // The rows share their parent with a background object, which carries no odds and is left out.
    // Child order is taken as rarity order, from Common upwards.
    for (std::size_t i = 0; i < odds->ChildCount(); ++i)
        if (odds->Child(i)->Name() != "BackGround") shown.push_back(odds->Child(i)->GetComponent<engine::Label>()->Text());
    ASSERT_EQ(shown.size(), expected.size());
    // Matching from the ">" of the opening tag to the closing one compares the whole symbol; a
    // bare "+" would also be found inside "+++".
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i].find(">" + expected[i] + "</color>"), std::string::npos) << shown[i];
    EXPECT_EQ(expected.front(), "-") << "Common loses share";
    // The value of one fish is rounded first, and the factor of three is applied after. The bonus
    // uses nearbyint, which takes halves to even in the default rounding mode, while round takes
    // them away from zero, so the two calls are not interchangeable.
    double h = std::round(fish.value * stats->FishValueMultiplier());
    EXPECT_DOUBLE_EQ(Alert().shownGold, 3 * h);
    EXPECT_DOUBLE_EQ(Alert().currentBonusGold, 3 * std::nearbyint(h * (stats->perfectCatchBonusMultiplier - 1.0f)));
    // The count ends on the exact figures, the bonus included.
    EXPECT_NE(LabelText(Alert().goldValueText).find(": " + CurrencyFormatter::FormatMoney(Alert().shownGold) + "<"),
              std::string::npos);
    EXPECT_NE(LabelText(Alert().goldValueText).find("(+" + CurrencyFormatter::FormatMoney(Alert().currentBonusGold) + "<"),
              std::string::npos);
}

TEST_F(CatchAlertTest, TheLongestNameStaysOnOneLineAboveTheRarity) {
    OpenFishing();
    CaughtFish fish = Catch(kLongestName, FishRarity::Legendary);
    FishCaughtAlert::TriggerAlert(fish, 1, 0.0f, 11, false);
    // Gives the card time to slide in and lay out its text before the boxes are read in screen
    // coordinates.
    StepSeconds(0.6);
    auto* name = Named("FishName")->GetComponent<engine::TypewriterText>();
    const engine::TextLayoutResult& layout = name->Layout();
    EXPECT_EQ(layout.lines.size(), 1u);
    // One line alone could still be cut off or run over, so the layout must also report that it
    // fits. The smaller font size then shows that the name did need shrinking, which keeps the
    // test meaningful.
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(name->FontSizeUsed(), name->fontSize) << "it had to shrink";
    engine::Rect nameBox = engine::RectTransform::Of(Named("FishName"))->ScreenRect();
    engine::Rect badge = engine::RectTransform::Of(Named("RarityBadge"))->ScreenRect();
    // One pixel of slack allows for rounding in the layout.
    EXPECT_GE(badge.Min().y + 1.0f, nameBox.Max().y) << "the badge sits below the name's box (screen y grows down)";
    engine::Rect card = engine::RectTransform::Of(Named("AlertCard"))->ScreenRect();
    EXPECT_GE(nameBox.Min().x, card.Min().x);
    EXPECT_LE(nameBox.Max().x, card.Max().x);
}

TEST_F(CatchAlertTest, HoveringFadesTheCardAndLetsThePointerThrough) {
    OpenFishing();
    FishCaughtAlert::TriggerAlert(Catch("Pebble Minnow", FishRarity::Common), 1, 0.0f, 11, false);
    // The card has to be at rest before its rectangle is read; during the slide the centre would
    // be out of date by the time the pointer got there.
    StepSeconds(1.0);
    auto* group = Alert().panelGroup.Get();
    engine::Rect card = engine::RectTransform::Of(Named("AlertCard"))->ScreenRect();
    E().Input().Injector().MovePointer(card.Center());
    StepSeconds(0.3);
    EXPECT_TRUE(Alert().IsHovering());
    EXPECT_NEAR(group->Alpha(), Alert().hoverFadeAlpha, 1e-3);
    // The card lets the pointer through and yet still counts as hovered after 0.3 s. If hovering
    // ended as soon as raycasts passed, the card would flicker between faded and full.
    EXPECT_FALSE(group->blocksRaycasts);
    E().Input().Injector().MovePointer({1900, 60});
    StepSeconds(0.3);
    EXPECT_FALSE(Alert().IsHovering());
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(CatchAlertTest, ASecondCatchRestartsFromOffScreenAndForceHideEndsAtOnce) {
    OpenFishing();
    FishCaughtAlert::TriggerAlert(Catch("Pebble Minnow", FishRarity::Common), 1, 0.0f, 11, false);
    StepSeconds(2.0);
    engine::RectTransform* card = engine::RectTransform::Of(Named("AlertCard"));
    // Read while the first card is at rest, as the reference for where the second one starts.
    engine::Vec2 home = card->AnchoredPosition();
    FishCaughtAlert::TriggerAlert(Catch("Pebble Minnow", FishRarity::Common), 1, 5.0f, 11, false);
    // Read with no step in between, so the jump happens inside TriggerAlert. With a width of 400
    // and a home of 30, the card would start at -420.
    EXPECT_FLOAT_EQ(card->AnchoredPosition().x, home.x - card->Width() - 50.0f);
    // 5.23 s is the full length of a plain one-star card. Had the first presentation kept running,
    // its end would have hidden the card about two seconds early.
    EXPECT_NEAR(SecondsUntilHidden(), 5.23, 0.1) << "the whole presentation again";

    FishCaughtAlert::TriggerAlert(Catch("Pebble Minnow", FishRarity::Common), 1, 0.0f, 11, false);
    StepSeconds(0.5);
    Alert().ForceHide();
    EXPECT_FALSE(FishCaughtAlert::IsVisible);
    EXPECT_FALSE(Named("AlertCard")->ActiveSelf());
    // Longer than a whole presentation, so a leftover hold or slide from the stopped one would
    // have had time to act.
    StepSeconds(6.0);
    EXPECT_FALSE(Named("AlertCard")->ActiveSelf()) << "nothing of the stopped presentation comes back";
}

// ---------------------------------------------------------------- the reveal

TEST_F(CatchAlertTest, AFirstCatchInTheSceneIsRevealedThenAlerted) {
    OpenFishing();
    ASSERT_NE(fishing->discoveryPanel.Get(), nullptr) << "the scene wires the reveal";
    Step(31);
    // The cast is played in separate steps here instead of through PlayCast, because the test has
    // to look at the reveal while it is still up.
    ClickTile(TileAt(6, 2));
    ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
    ASSERT_TRUE(ClickThroughReel());
    ASSERT_TRUE(StepUntil([this] { return Reveal().IsShowing(); }, 5.0));
    EXPECT_TRUE(Named("DiscoveryPanel")->ActiveSelf());
    EXPECT_EQ(Reveal().discoveryBannerText.Text(), engine::Locale::GetString("Skills", "#ui.text.new.species"));
    EXPECT_EQ(Reveal().fishNameText.Text(), "?????");
    // The material on the image is what makes the silhouette; the skip test below finds it null
    // once the fish is revealed.
    EXPECT_NE(Reveal().fishImage->gameObject()->GetComponent<MaterialImage>()->material, nullptr) << "a silhouette until the pop";
    EXPECT_FALSE(FishCaughtAlert::IsVisible);
    ASSERT_TRUE(StepUntil([this] { return !Reveal().IsShowing(); }, 8.0));
    double hidden = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([] { return FishCaughtAlert::IsVisible; }, 1.0));
    // The card follows the reveal after a gap of about 0.2 s, so the two are not on screen
    // together.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - hidden, 0.2, 0.04);
    EXPECT_FALSE(Named("DiscoveryPanel")->ActiveSelf());
}

TEST_F(CatchAlertTest, TheRevealsStepsSkipsAndSpeed) {
    // Taps at these seconds after ShowDiscovery; the reveal's length follows.
    struct Case {
        const char* name;
        float speed;
        std::vector<double> taps;
        double seconds;
    };
    // The multiplier scales durations, so 0.5 makes the reveal shorter: 5.45 s becomes 2.725 s.
    // After a tap in the shakes come 2.0 of hold, then 0.5 and 0.7 of exit; a tap in the hold
    // leaves just the last two. At half speed these make (0.5 + 0.7) * 0.5 = 0.6. Tap times are
    // plain seconds and are not scaled.
    const std::vector<Case> cases = {
        {"untouched", 1.0f, {}, 5.45},
        {"untouched at half speed", 0.5f, {}, 5.45 * 0.5},
        {"a tap while rising does nothing", 1.0f, {0.3}, 5.45},
        {"a tap in the shakes jumps to the reveal", 1.0f, {1.0}, 1.0 + 2.0 + 0.5 + 0.7},
        {"a tap in the hold starts the exit", 1.0f, {3.0}, 3.0 + 0.5 + 0.7},
        {"two taps skip both", 1.0f, {1.0, 1.2}, 1.2 + 0.5 + 0.7},
        {"two taps at half speed", 0.5f, {0.5, 0.7}, 0.7 + 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFishing();
        // Set before ShowDiscovery, so the whole reveal runs at this speed.
        Reveal().globalSpeedMultiplier = c.speed;
        Reveal().ShowDiscovery(Catch(kLongestName, FishRarity::Epic));
        double start = engine::Time::TimeSinceStart();
        for (double at : c.taps) {
            // The wait is worked out again from the start time for each tap, so the steps used by
            // an earlier tap do not push the later one back.
            StepSeconds(start + at - engine::Time::TimeSinceStart());
            // Read before the tap, which changes the answer. It is false while the panel rises and
            // during the hold, so the checks inside apply to taps that cut the shakes short.
            bool inShakes = Reveal().CanSkipReveal();
            Tap();
            if (inShakes) {
                EXPECT_EQ(Reveal().fishNameText.Text(), Species(kLongestName).LocalizedName());
                EXPECT_EQ(Reveal().fishImage->gameObject()->GetComponent<MaterialImage>()->material, nullptr);
                // A skip has to leave the image as the pop does, enlarged to about 1.25 and
                // upright, with no tilt left from the shake it interrupted.
                EXPECT_NEAR(Reveal().fishImageRect->gameObject()->LocalScale().x, 1.25f, 0.05f);
                EXPECT_FLOAT_EQ(Reveal().fishImageRect->gameObject()->LocalRotation(), 0.0f);
            }
        }
        ASSERT_TRUE(StepUntil([this] { return !Reveal().IsShowing(); }, 10.0));
        EXPECT_NEAR(engine::Time::TimeSinceStart() - start, c.seconds, 0.1);
        EXPECT_FALSE(Named("DiscoveryPanel")->ActiveSelf());
    }
}

TEST_F(CatchAlertTest, TheRevealStandsStillWhileTheGameIsPaused) {
    OpenFishing();
    Reveal().ShowDiscovery(Catch("Pebble Minnow", FishRarity::Common));
    // One second in, the reveal is in its shakes, where a tap would normally skip ahead; that
    // makes the ignored tap below a real test.
    StepSeconds(1.0);
    engine::Time::SetTimeScale(0.0f);
    Tap();
    // Nearly twice the reveal's full 5.45 s, so one that ignored the time scale would be over by
    // now.
    StepSeconds(10.0);
    EXPECT_TRUE(Reveal().IsShowing());
    EXPECT_TRUE(Reveal().CanSkipReveal()) << "the tap while paused was not taken";
    // The time scale is global to the engine. Once restored, the reveal goes on from where it
    // stopped, with about 4.45 s left, inside the bound of 6.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil([this] { return !Reveal().IsShowing(); }, 6.0));
}

// ---------------------------------------------------------------- looks

TEST_F(CatchAlertTest, Screenshots) {
    // Also protects Shoot, which builds its path from this variable without checking it.
    if (!std::getenv("BRINDLECOVE_SHOT_DIR")) GTEST_SKIP() << "set BRINDLECOVE_SHOT_DIR to keep screenshots";
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        // Installed before the scene loads, so the art is painted for it.
        engine::SoftwareRenderer renderer({w, h});
        engine::Renderer::Install(&renderer);
        OpenFishing();
        LandLegendaryTriple();
        // The waits add up: pictures at about 0.3, 1.2 and 3.6 s, that is during the slide-in,
        // with the stars up, and with the level-up showing.
        StepSeconds(0.3);
        Shoot(renderer, "alert_sliding");
        StepSeconds(0.9);
        Shoot(renderer, "alert_stars");
        StepSeconds(2.4);
        Shoot(renderer, "alert_levelup");
        // Takes the card off the screen so that it does not appear in the reveal's pictures.
        Alert().ForceHide();
        Reveal().ShowDiscovery(Catch(kLongestName, FishRarity::Epic));
        // About 2.2 s in, around the moment the silhouette gives way to the fish; the next
        // picture, 0.6 s later, has the name.
        StepSeconds(0.7 + 0.8 + 0.6 + 0.1);
        Shoot(renderer, "reveal_pop");
        StepSeconds(0.6);
        Shoot(renderer, "reveal_named");
        // The engine goes down while the renderer is still installed, and the renderer is removed
        // before it leaves scope at the end of this pass, so no pointer to it stays behind. Boot
        // then gives the next size a new engine.
        Shutdown();
        engine::Renderer::Install(nullptr);
        Boot();
    }
}

}  // namespace

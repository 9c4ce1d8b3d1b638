// Loads the whole data pack and checks what the code relies on: every record
// parses, every name a record uses points at a record that exists, every text
// key the code builds has an English entry, and the economy climbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CaughtFish.h"
#include "core/FishCatalogue.h"
#include "core/GameLevel.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "tests/support/SceneFixture.h"

namespace {

// Level-1 shares of the built-in rarity weights (Common 1000 ... Legendary 1).
constexpr double kBaseShares[] = {1000.0 / 1181, 150.0 / 1181, 25.0 / 1181, 5.0 / 1181, 1.0 / 1181};

// Puts a space before each capital but the first: "StarterPond" becomes "Starter Pond". The cast
// is needed because isupper is undefined for negative char values.
std::string EnumDisplayName(std::string_view enumName) {
    std::string out;
    for (std::size_t i = 0; i < enumName.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(enumName[i]))) out += ' ';
        out += enumName[i];
    }
    return out;
}

// "Pebble Minnow" becomes "pebble_minnow", the form found in the text keys, such as
// "#fish.pebble_minnow.name".
std::string SpeciesKey(const Fish& fish) {
    return engine::Replace(engine::ToLowerInvariant(fish.speciesName), " ", "_");
}

// Zone keys join words with dots where species keys use underscores: "Starter Pond" gives
// "#ui.zone.starter.pond.title".
std::string ZoneTitleKey(const ZoneData& zone) {
    return "#ui.zone." + engine::Replace(engine::ToLowerInvariant(zone.zoneName), " ", ".") + ".title";
}

// The expected sale value of one catch in the zone at level 1, before skills.
double AverageCatchValue(const ZoneData& zone) {
    // The weights are summed first because they need not add up to 1: weights of 30 and 10 make
    // shares of 0.75 and 0.25. A zone without catches returns 0, since the second loop never
    // reaches the division.
    double totalWeight = 0;
    for (const FishEncounterData& e : zone.possibleCatches) totalWeight += e.encounterWeight;
    double value = 0;
    // GetRarityData falls back to a lower rarity, so the share of a rarity the species lacks is
    // paid at the lower value and not lost. A Common worth 4 at a share of 0.75 adds 0.75 x
    // 1000/1181 x 4, about 2.54. A zone's own rarity overrides are not applied, so zones are
    // compared by species and encounter weights alone.
    for (const FishEncounterData& e : zone.possibleCatches)
        for (FishRarity r : kAllFishRarities)
            if (const RarityData* d = e.fishSpecies->GetRarityData(r))
                value += e.encounterWeight / totalWeight * kBaseShares[static_cast<int>(r)] * d->value;
    return value;
}

class ContentPackTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Clear, load, count, in that order: loadErrors then holds the errors of this load and
        // none from the fixture's own start.
        log.Clear();
        catalogue = FishCatalogue::Load(E().Content());
        loadErrors = log.Count(engine::LogLevel::Error);
    }

    // Parses the file without the catalogue, so the tests can count records before the loader has
    // left any out. Bad JSON throws, which fails the test.
    nlohmann::json Raw(const std::string& file) {
        std::ifstream in(std::filesystem::path(contentDir) / file);
        return nlohmann::json::parse(in);
    }

    // The English "Skills" table as the game reads it.
    bool HasEnglishText(const std::string& key) { return !engine::Locale::GetString("Skills", key).empty(); }

    // Owns the records; the Fish and ZoneData pointers used in the tests are good for as long as
    // this lives.
    std::unique_ptr<FishCatalogue> catalogue;
    int loadErrors = 0;
};

TEST_F(ContentPackTest, SpeciesAndZonesLoadWithoutAComplaint) {
    EXPECT_EQ(loadErrors, 0);
    // Nothing was dropped on the way: every record and catch entry made it in.
    nlohmann::json fish = Raw("Fish.json");
    nlohmann::json zones = Raw("Zones.json");
    EXPECT_EQ(catalogue->AllFish().size(), fish.size());
    // Fatal, because the loop below uses one index for both lists. It also relies on the catalogue
    // keeping the order of the file.
    ASSERT_EQ(catalogue->AllZones().size(), zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ(catalogue->AllZones()[i]->possibleCatches.size(), zones[i]["possibleCatches"].size())
            << catalogue->AllZones()[i]->zoneName;
}

TEST_F(ContentPackTest, TheFourteenZonesComeInMapOrderUnderTheirEnumNames) {
    const auto& zones = catalogue->AllZones();
    // Must hold before the loop indexes zones up to kGameLevelCount. The position in the list is
    // the enum value, so moving a record in the file breaks the match.
    ASSERT_EQ(zones.size(), static_cast<std::size_t>(kGameLevelCount));
    for (int i = 0; i < kGameLevelCount; ++i) {
        SCOPED_TRACE(kGameLevelNames[i]);
        EXPECT_EQ(zones[i]->level, static_cast<GameLevel>(i));
        // The review prompt and analytics match zones by this display form of the enum name.
        EXPECT_EQ(zones[i]->zoneName, EnumDisplayName(kGameLevelNames[i]));
        // Compares pointers: the lookup must hand back the listed record itself.
        EXPECT_EQ(catalogue->FindZone(static_cast<GameLevel>(i)), zones[i]);
    }
}

TEST_F(ContentPackTest, CatchListsNameRealSpeciesOnceEach) {
    // Gathers species over all zones for the reverse check at the end, while listed starts empty
    // in each zone and catches repeats there. A species may therefore live in several zones.
    std::set<const Fish*> caught;
    for (const ZoneData* zone : catalogue->AllZones()) {
        SCOPED_TRACE(zone->zoneName);
        EXPECT_GE(zone->possibleCatches.size(), 4u);
        EXPECT_LE(zone->possibleCatches.size(), 7u);
        std::set<const Fish*> listed;
        for (const FishEncounterData& e : zone->possibleCatches) {
            ASSERT_NE(e.fishSpecies, nullptr);
            // Looking the species up by name must lead to the very same record, which shows that
            // the entry points into the catalogue.
            EXPECT_EQ(catalogue->FindFish(e.fishSpecies->speciesName), e.fishSpecies);
            EXPECT_TRUE(listed.insert(e.fishSpecies).second) << e.fishSpecies->speciesName << " listed twice";
            EXPECT_GT(e.encounterWeight, 0.0f) << e.fishSpecies->speciesName;
            EXPECT_FALSE(e.fishSpecies->isBossFish) << "the boss is fought, never rolled";
            caught.insert(e.fishSpecies);
        }
    }
    for (const Fish* fish : catalogue->AllFish()) {
        // The boss is excused, since the loop above forbids it in catch lists.
        if (!fish->isBossFish) {
            EXPECT_TRUE(caught.count(fish)) << fish->speciesName << " swims in no zone";
        }
    }
}

TEST_F(ContentPackTest, TheKrakenIsTheOnlyBossAndComesAsALegendary) {
    std::vector<const Fish*> bosses;
    for (const Fish* fish : catalogue->AllFish())
        if (fish->isBossFish) bosses.push_back(fish);
    ASSERT_EQ(bosses.size(), 1u);
    const Fish* kraken = catalogue->FindFish("Kraken");
    ASSERT_EQ(kraken, bosses.front());
    const RarityData* legendary = kraken->GetRarityData(FishRarity::Legendary);
    ASSERT_NE(legendary, nullptr);
    // GetRarityData may answer with a lower rarity, so a non-null result alone would not prove
    // that the Kraken has a Legendary entry.
    EXPECT_EQ(legendary->rarity, FishRarity::Legendary);
    EXPECT_FALSE(kraken->bossBorderSprite.empty());
    // White is what a new Fish starts with, so another colour shows that the record sets one.
    EXPECT_NE(kraken->bossAccentColor, engine::Color::White());
}

TEST_F(ContentPackTest, RarityDataClimbsWithRarity) {
    for (const Fish* fish : catalogue->AllFish()) {
        SCOPED_TRACE(fish->speciesName);
        // Fatal, because front() below needs an entry.
        ASSERT_FALSE(fish->availableRarities.empty());
        if (!fish->isBossFish) {
            // A first catch is always Common, so every ordinary species must have one.
            EXPECT_EQ(fish->availableRarities.front().rarity, FishRarity::Common);
        }
        // Compares neighbours, so a species with one rarity passes. The value has to rise at each
        // step, while experience and clicks may stay level.
        for (std::size_t i = 1; i < fish->availableRarities.size(); ++i) {
            const RarityData& lower = fish->availableRarities[i - 1];
            const RarityData& higher = fish->availableRarities[i];
            EXPECT_LT(lower.rarity, higher.rarity) << "rarities listed in ascending order, once each";
            EXPECT_LT(lower.value, higher.value);
            EXPECT_LE(lower.xpValue, higher.xpValue);
            EXPECT_LE(lower.clicks, higher.clicks);
        }
        for (const RarityData& d : fish->availableRarities) {
            EXPECT_GT(d.value, 0.0);
            EXPECT_GT(d.xpValue, 0);
            EXPECT_GE(d.clicks, 1);
            EXPECT_FALSE(d.artwork.empty());
        }
        EXPECT_FALSE(fish->preferences.empty());
        for (const FishPreference& p : fish->preferences)
            EXPECT_TRUE(p.strength == "Loves" || p.strength == "Likes" || p.strength == "Avoids") << p.strength;
    }
}

// Three floors hold for each step between neighbours: price, average catch and passive income. The
// last check ties the price to what the zone before pays: if its average catch is worth 5, the
// next zone must cost at least 2 x 10 x 5 = 100.
TEST_F(ContentPackTest, EachZoneCostsAndPaysNoticeablyMoreThanTheLast) {
    const auto& zones = catalogue->AllZones();
    ASSERT_FALSE(zones.empty());
    EXPECT_EQ(zones.front()->unlockCost, 0.0);
    for (std::size_t i = 1; i < zones.size(); ++i) {
        const ZoneData& before = *zones[i - 1];
        const ZoneData& zone = *zones[i];
        SCOPED_TRACE(zone.zoneName);
        // The first zone is free, so doubling alone would ask nothing of the second; the floor of
        // 100 covers that. After a zone costing 400 the next must cost at least 800.
        EXPECT_GE(zone.unlockCost, std::max(100.0, before.unlockCost * 2.0));
        EXPECT_GE(AverageCatchValue(zone), AverageCatchValue(before) * 1.5);
        EXPECT_GT(zone.passiveIncomePerLevel, before.passiveIncomePerLevel);
        // A handful of days in the previous zone, never a single lucky one.
        EXPECT_GE(zone.unlockCost / (10 * AverageCatchValue(before)), 2.0);
    }
}

TEST_F(ContentPackTest, EveryZoneAmbienceHasASoundRecipe) {
    nlohmann::json sounds = Raw("Sounds.json");
    // Fatal, because indexing a non-const json object with a missing key would add that key
    // instead of failing.
    ASSERT_TRUE(sounds.contains("clips") && sounds["clips"].is_object());
    for (const ZoneData* zone : catalogue->AllZones())
        EXPECT_TRUE(sounds["clips"].contains(zone->ambientSound)) << zone->zoneName << ": " << zone->ambientSound;
}

TEST_F(ContentPackTest, LegendaryIsRareEverywhere) {
    for (const ZoneData* zone : catalogue->AllZones()) {
        SCOPED_TRACE(zone->zoneName);
        // Used by zones without overrides: 1/1181, about 0.0008, well under the limit of 0.01.
        double legendaryShare = kBaseShares[4];
        if (zone->overrideGlobalRarity) {
            // Every override list names all five rarities, so the level shift can read them.
            std::set<FishRarity> named;
            double total = 0;
            for (const RarityChanceOverride& o : zone->rarityOverrides) {
                named.insert(o.rarity);
                total += o.chanceWeight;
            }
            // A set drops repeats, so a list naming one rarity twice and leaving another out
            // counts 4 and fails.
            EXPECT_EQ(named.size(), 5u);
            double legendary = 0;
            for (const RarityChanceOverride& o : zone->rarityOverrides)
                if (o.rarity == FishRarity::Legendary) legendary = o.chanceWeight;
            ASSERT_GT(total, 0.0);
            // Weights count relative to their sum: 5 out of 1000 is 0.005 and passes, while 10 out
            // of 1000 is exactly 0.01 and fails.
            legendaryShare = legendary / total;
        }
        EXPECT_GT(legendaryShare, 0.0);
        EXPECT_LT(legendaryShare, 0.01);
    }
}

TEST_F(ContentPackTest, ZonesCarryTheirPresentation) {
    for (const ZoneData* zone : catalogue->AllZones()) {
        SCOPED_TRACE(zone->zoneName);
        EXPECT_FALSE(zone->ambientSound.empty());
        // Silence is refused and full volume allowed: the range is above 0 up to and including 1.
        EXPECT_GT(zone->ambientVolume, 0.0f);
        EXPECT_LE(zone->ambientVolume, 1.0f);
        EXPECT_FALSE(zone->zoneIcon.empty());
        EXPECT_FALSE(zone->zonePrefab.empty());
        EXPECT_GT(zone->goldBonusPerLevel, 0.0f);
    }
}

TEST_F(ContentPackTest, EveryFishAndZoneTextHasAnEnglishEntry) {
    std::vector<std::string> keys;
    for (FishRarity r : kAllFishRarities) keys.push_back("#fish.rarity." + engine::ToLowerInvariant(FishRarityName(r)));
    for (const Fish* fish : catalogue->AllFish()) {
        keys.push_back("#fish." + SpeciesKey(*fish) + ".name");
        keys.push_back("#fish." + SpeciesKey(*fish) + ".desc");
    }
    for (const ZoneData* zone : catalogue->AllZones()) keys.push_back(ZoneTitleKey(*zone));
    // Missing keys are collected first, so a single failure gives their number and one example. An
    // entry with blank text counts as missing as well.
    std::vector<std::string> missing;
    for (const std::string& key : keys)
        if (!HasEnglishText(key)) missing.push_back(key);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << keys.size() << " keys missing, first "
                                 << (missing.empty() ? "" : missing.front());
}

TEST_F(ContentPackTest, EnglishIsListedAmongTheLocales) {
    const auto& locales = engine::Locale::AvailableLocales();
    EXPECT_TRUE(std::any_of(locales.begin(), locales.end(), [](const engine::LocaleInfo& l) {
        return l.code == "en" && l.nativeName == "English";
    }));
}

// ---------------------------------------------------------------- the records themselves

TEST(FishRecords, XpCurvesFloorInSinglePrecision) {
    // Uses the default multiplier of 1, so the table shows the bare curve.
    Fish fish;
    const std::pair<int, int> speciesCurve[] = {{1, 11}, {2, 13}, {3, 17}, {5, 28}, {10, 73}, {20, 229}, {50, 1153}};
    for (auto [level, xp] : speciesCurve) EXPECT_EQ(fish.GetXpForNextLevel(level), xp) << "species level " << level;
    // The doubled value for level 2 is about 26.96; rounding to the nearest number would give 27
    // instead of 26.
    fish.xpCurveMultiplier = 2.0f;
    EXPECT_EQ(fish.GetXpForNextLevel(1), 22);
    EXPECT_EQ(fish.GetXpForNextLevel(2), 26);  // 2 x 13.48, floored

    // Each entry is 100 x 1.2^(level - 1), floored once at the end. Level 5 is 207.36 and gives
    // 207; growing the already floored 172 of level 4 would give 206.
    const int zoneCurve[] = {100, 120, 144, 172, 207, 248, 298, 358, 429, 515};
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(ZoneData::GetXpForNextLevel(level), zoneCurve[level - 1]) << "zone level " << level;
    // The last level that fits an int: level 93 needs about 1.93 billion, while level 94 would
    // need about 2.31 billion, more than INT_MAX, and is held at that maximum.
    EXPECT_LT(ZoneData::GetXpForNextLevel(93), INT_MAX);
    EXPECT_EQ(ZoneData::GetXpForNextLevel(94), INT_MAX);
    EXPECT_EQ(ZoneData::GetXpForNextLevel(500), INT_MAX);
}

TEST(FishRecords, RarityDataFallsToTheNextLowerRarityOnly) {
    Fish fish;
    // The list has a gap between Common and Epic and holds Epic twice, so both the fall to a lower
    // rarity and the choice between equals can be seen.
    fish.availableRarities = {{FishRarity::Common, "c1", 1, 1, 1},
                              {FishRarity::Epic, "e1", 5, 1, 1},
                              {FishRarity::Epic, "e2", 6, 1, 1}};
    struct Case {
        FishRarity asked;
        const char* artwork;
    };
    const Case cases[] = {{FishRarity::Common, "c1"},
                          {FishRarity::Uncommon, "c1"},
                          {FishRarity::Rare, "c1"},  // Common, not the Epic above
                          {FishRarity::Epic, "e1"},  // the first of two equals
                          {FishRarity::Legendary, "e1"}};
    for (const Case& c : cases) {
        const RarityData* d = fish.GetRarityData(c.asked);
        ASSERT_NE(d, nullptr) << FishRarityName(c.asked);
        EXPECT_EQ(d->artwork, c.artwork) << FishRarityName(c.asked);
    }
    // With Common gone, nothing lies at or below the rarity asked for and the answer is null, so
    // callers have to check it.
    fish.availableRarities.erase(fish.availableRarities.begin());
    EXPECT_EQ(fish.GetRarityData(FishRarity::Common), nullptr);
}

TEST(FishRecords, NewRecordsStartFresh) {
    Fish fish;
    EXPECT_EQ(fish.currentLevel, 1);
    EXPECT_EQ(fish.currentXp, 0);
    EXPECT_EQ(fish.xpCurveMultiplier, 1.0f);
    EXPECT_TRUE(fish.preferences.empty());
    EXPECT_EQ(fish.bossAccentColor, engine::Color::White());

    ZoneData zone;
    // Level 1 is the base: bonuses count the levels above it and are therefore 0, while the next
    // level already costs 100.
    EXPECT_EQ(zone.currentLevel, 1);
    EXPECT_EQ(zone.GetCurrentGoldBonusPercent(), 0.0f);
    EXPECT_EQ(zone.GetCurrentXpBonusPercent(), 0.0f);
    EXPECT_EQ(zone.GetCurrentPassiveIncome(), 0.0f);
    EXPECT_EQ(zone.GetXpForNextLevel(), 100);
    EXPECT_EQ(zone.GetLevelProgressCof(), 0.0f);
}

TEST(FishRecords, ZoneBonusesGrowPerLevelAboveOne) {
    ZoneData zone;
    zone.passiveIncomePerLevel = 0.5f;
    // The gold rate is left at its default: the four levels above 1 give 0.1 in all, or 0.025
    // each.
    zone.currentLevel = 5;
    // Level 5 asks for 207 experience, so 103 is just under half of the way.
    zone.currentXp = 103;
    EXPECT_FLOAT_EQ(zone.GetCurrentGoldBonusPercent(), 0.1f);
    EXPECT_FLOAT_EQ(zone.GetLevelProgressCof(), 103.0f / 207.0f);
    zone.currentLevel = 3;
    EXPECT_EQ(zone.GetCurrentPassiveIncome(), 0.0f);  // locked
    // Naming a level asks what it would pay and ignores the lock: two levels above 1 at 0.5 each
    // make 1.0. The form without an argument pays nothing until the zone is unlocked.
    EXPECT_EQ(zone.GetCurrentPassiveIncome(3), 1.0f);
    zone.isUnlocked = true;
    EXPECT_EQ(zone.GetCurrentPassiveIncome(), 1.0f);
}

TEST_F(ContentPackTest, SpeciesTextsComeFromTheTableOrTheRecord) {
    Fish known;
    known.speciesName = "Pebble Minnow";
    // Fails if the table lacks the entry: GetString would then be empty while the name falls back
    // to the record's own.
    EXPECT_EQ(known.LocalizedName(), engine::Locale::GetString("Skills", "#fish.pebble_minnow.name"));
    Fish unknown;
    unknown.speciesName = "Grand Old Mudskipper";
    unknown.description = "Nobody wrote this one down.";
    EXPECT_EQ(unknown.LocalizedName(), "Grand Old Mudskipper");
    EXPECT_EQ(unknown.LocalizedDescription(), "Nobody wrote this one down.");
    EXPECT_EQ(FishRarityExtensions::GetLocalizedText(FishRarity::Legendary),
              engine::Locale::GetString("Skills", "#fish.rarity.legendary"));
    // A value outside the enum is shown as its number, without a crash or a blank.
    EXPECT_EQ(FishRarityExtensions::GetLocalizedText(static_cast<FishRarity>(9)), "9");
}

TEST(FishRecords, ACatchKeepsTheSpeciesAndRarityNamesUnlocalised) {
    Fish fish;
    fish.speciesName = "Lilypad Perch";
    // In order: rarity, artwork, sale value, experience, clicks. The numbers all differ, so a
    // mix-up of fields in CaughtFish would show.
    RarityData rare{FishRarity::Rare, "fish/lilypad_perch/rare", 18.0, 16, 10};
    CaughtFish caught(fish, rare);
    // The catch points at the species record, which must outlive it.
    EXPECT_EQ(caught.fish, &fish);
    EXPECT_EQ(caught.fishName, "Lilypad Perch");
    EXPECT_EQ(caught.rarityName, "Rare");
    EXPECT_EQ(caught.value, 18.0);
    EXPECT_EQ(caught.xpValue, 16);
    EXPECT_EQ(caught.baseClicks, 10);
    EXPECT_EQ(caught.artwork, "fish/lilypad_perch/rare");
    EXPECT_FALSE(caught.isPerfectCatch || caught.isDoubleCatch || caught.isTripleCatch);
}

TEST(FishRecords, BadRecordsAreReportedAndLeftOut) {
    // In place before the load, so that it hears the loader's errors.
    engine::LogCapture cap;
    // Of five records one survives: the others repeat a name, use a rarity that does not exist,
    // have no rarities or have no name.
    nlohmann::json fish = nlohmann::json::parse(R"([
        {"speciesName": "Good", "availableRarities": [{"rarity": "Common", "value": 1, "xpValue": 1, "clicks": 5}]},
        {"speciesName": "Good", "availableRarities": [{"rarity": "Common", "value": 2, "xpValue": 1, "clicks": 5}]},
        {"speciesName": "Shiny", "availableRarities": [{"rarity": "Sparkly", "value": 1, "xpValue": 1, "clicks": 5}]},
        {"speciesName": "Empty", "availableRarities": []},
        {"description": "no name", "availableRarities": [{"rarity": "Common", "value": 1, "xpValue": 1, "clicks": 5}]}
    ])");
    // The two levels of strictness: a bad catch entry costs the zone that entry, while a level
    // that does not exist costs the whole zone.
    nlohmann::json zones = nlohmann::json::parse(R"([
        {"zoneName": "Pond", "level": "StarterPond", "possibleCatches": [
            {"fishSpecies": "Good", "encounterWeight": 10},
            {"fishSpecies": "Ghost", "encounterWeight": 10},
            {"fishSpecies": "Good", "encounterWeight": 5}]},
        {"zoneName": "Nowhere", "level": "Atlantis"}
    ])");
    // Takes parsed JSON, so no files are needed; the two names serve to say in the errors where a
    // record came from.
    auto catalogue = FishCatalogue::FromJson(fish, "Fish.json", zones, "Zones.json");
    // The sizes are fatal checks because the lines after them read element 0.
    ASSERT_EQ(catalogue->AllFish().size(), 1u);
    EXPECT_EQ(catalogue->AllFish()[0]->availableRarities[0].value, 1.0);  // the first record of a name wins
    ASSERT_EQ(catalogue->AllZones().size(), 1u);
    ASSERT_EQ(catalogue->AllZones()[0]->possibleCatches.size(), 1u);  // the rest of the zone still plays
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "Fish.json: species 'Good'"));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "Sparkly"));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "species 'Empty'"));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "unknown species 'Ghost'"));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "lists 'Good' twice"));
    EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "Atlantis"));
}

// Cross-references of the other record kinds (skill prerequisites and bonus
// types, achievement targets naming species, rarities and zones) join this
// suite as tests of their own, reading through the same catalogue.

}  // namespace

/*
 * Checks the texts of one rarity row: its chance line and its caught line. Each test builds a
 * species that carries every rarity, passes one of them to Setup with the discovered flag, and
 * compares the strings the row then holds.
 */
#include "ui/RarityInfoUI.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Fish.h"
#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

namespace {

class RarityInfoUITest : public SceneFixture {
protected:
    RarityInfoUI* Row() { return engine::World::Instance().CreateObject("Row")->AddComponent<RarityInfoUI>(); }
    static Fish Species(bool boss) {
        Fish fish;
        fish.speciesName = "Test Pike";
        fish.isBossFish = boss;
        // The entries follow the order of kAllFishRarities, which the tests rely on when they
        // index: 0 is Common, 2 Rare and 4 Legendary.
        for (FishRarity r : kAllFishRarities) {
            RarityData data;
            data.rarity = r;
            fish.availableRarities.push_back(data);
        }
        return fish;
    }
    static std::string Name(FishRarity r) { return FishRarityExtensions::GetLocalizedText(r); }
};

TEST_F(RarityInfoUITest, ABossIsAlwaysLegendary) {
    Fish boss = Species(true);
    RarityInfoUI* row = Row();
    row->Setup(boss, boss.availableRarities[4], true);
    EXPECT_EQ(row->rarityText, "<c=Legendary><j>" + Name(FishRarity::Legendary) + "</c></j> -> 100%");
    row->Setup(boss, boss.availableRarities[2], true);
    EXPECT_EQ(row->rarityText, "<c=Rare><j>" + Name(FishRarity::Rare) + "</c></j> -> 0%");
}

TEST_F(RarityInfoUITest, AnUndiscoveredSpeciesHidesItsNumbers) {
    Fish fish = Species(false);
    RarityInfoUI* row = Row();
    row->Setup(fish, fish.availableRarities[0], false);
    // The hidden form also drops the colour and style tags.
    EXPECT_EQ(row->rarityText, Name(FishRarity::Common) + " -> ??%");
    EXPECT_EQ(row->caughtLine, "Caught: ??");
}

TEST_F(RarityInfoUITest, DiscoveredChancesShareOutTheSpeciesWeights) {
    Fish fish = Species(false);
    RarityInfoUI* row = Row();
    int sum = 0;
    for (const RarityData& data : fish.availableRarities) {
        row->Setup(fish, data, true);
        std::string prefix = "<c=" + FishRarityName(data.rarity) + "><j>" + Name(data.rarity) + "</c></j> -> ";
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. What follows the prefix is the number, and stoi stops at the percent sign.
        ASSERT_EQ(row->rarityText.rfind(prefix, 0), 0u) << row->rarityText;
        sum += std::stoi(row->rarityText.substr(prefix.size()));
        EXPECT_EQ(row->caughtLine, "Caught: 0");
    }
    EXPECT_NEAR(sum, 100, 2);  // each row rounds on its own
}

}  // namespace

// The skill tree and achievements of the real content pack: they load cleanly,
// name real things, price every level and use the whole bonus vocabulary.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishCatalogue.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

namespace {

// Loads the skills and achievements through the same components the game uses, so the tests see
// the parsed and linked objects rather than raw records.
class SkillContentTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Both are created after the base SetUp, which brings up the world they are added to.
        skills = engine::World::Instance().CreateObject("Skills")->AddComponent<SkillManager>();
        achievements = engine::World::Instance().CreateObject("Achievements")->AddComponent<AchievementManager>();
    }
    // Gold of one day in a zone at its Common values, with the default 11 casts.
    static double DayOfCommonCatches(const ZoneData& zone) {
        // Takes the average value weighted by encounter chance, times 11 casts. Weights 3 and 1
        // with values 10 and 30 give 11 x 60 / 4 = 165. A species without Common data adds weight
        // but no value, and a zone with no weight gives 0 instead of dividing by it.
        double weight = 0, value = 0;
        for (const FishEncounterData& e : zone.possibleCatches) {
            const RarityData* common = e.fishSpecies->GetRarityData(FishRarity::Common);
            weight += e.encounterWeight;
            value += e.encounterWeight * (common ? common->value : 0.0);
        }
        return weight > 0 ? 11.0 * value / weight : 0.0;
    }
    SkillManager* skills = nullptr;
    AchievementManager* achievements = nullptr;
};

TEST_F(SkillContentTest, TreeLoadsCleanlyAndPricesEveryLevel) {
    ASSERT_GE(skills->allSkills.size(), 40u);
    // Filled as the loop goes, so a skill may only need skills listed before it.
    std::set<const Skill*> earlier;  // prerequisites come first, so the tree has no cycle
    for (const auto& skill : skills->allSkills) {
        // IDs are the names as written and prerequisites the skills they were linked to. Fewer
        // links than IDs means that a name matched no skill.
        EXPECT_EQ(skill->prerequisites.size(), skill->prerequisiteIDs.size()) << skill->ID;
        EXPECT_GE(skill->MaxLevel, 1) << skill->ID;
        for (const Skill* p : skill->prerequisites) {
            EXPECT_TRUE(earlier.contains(p)) << skill->ID << " needs " << p->ID;
            EXPECT_LE(p->tier, skill->tier) << skill->ID << " needs " << p->ID;
        }
        earlier.insert(skill.get());
        // Tier 0 is kept for skills without prerequisites, and it has to hold in both directions.
        EXPECT_EQ(skill->tier == 0, skill->prerequisites.empty()) << skill->ID;
        EXPECT_TRUE(engine::Locale::HasString("Skills", "#ui.skill." + skill->LocalizationKey() + ".title")) << skill->ID;
        EXPECT_TRUE(engine::Locale::HasString("Skills", "#ui.skill." + skill->LocalizationKey() + ".desc")) << skill->ID;

        // Reset for each skill, so prices are compared within one skill, where they may stay level
        // but not fall.
        double previous = 0;
        for (int level = 0; level < skill->MaxLevel; ++level) {
            // The stored level is the one already owned, so the price is for the next: level 0
            // here gives the cost of level 1.
            skills->skillLevels[skill->ID] = level;
            double price = skills->CalculateUpgradeCost(*skill);
            EXPECT_LT(price, SkillManager::kNotForSale) << skill->ID << " level " << level + 1;
            EXPECT_GE(price, previous) << skill->ID << " level " << level + 1;
            previous = price;
        }
        // Put back so that the raised level cannot affect the skills priced after it.
        skills->skillLevels[skill->ID] = 0;
    }
    // The log is not cleared in this test, so these counts cover the loading in SetUp too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SkillContentTest, EveryBonusTypeIsUsedBySkillOrReward) {
    std::set<SkillBonusType> used;
    for (const auto& skill : skills->allSkills) used.insert(skill->bonusType);
    for (const Achievement& a : achievements->allAchievements) used.insert(a.rewardBonusType);
    // Walks the whole enum by number, so a type added without any content that uses it fails here
    // by name.
    for (int i = 0; i < kSkillBonusTypeCount; ++i)
        EXPECT_TRUE(used.contains(static_cast<SkillBonusType>(i))) << SkillBonusTypeName(static_cast<SkillBonusType>(i));
}

// Ties skill prices to what zones pay: the first tier costs tens of gold, and the last tier at
// least five days of Common catches in the last zone.
TEST_F(SkillContentTest, PricesSpanTheZoneEconomy) {
    std::shared_ptr<FishCatalogue> catalogue = FishCatalogue::Instance();
    // Stops the test here, because back() on an empty list would be undefined.
    ASSERT_TRUE(catalogue && !catalogue->AllZones().empty());
    double lastZoneDay = DayOfCommonCatches(*catalogue->AllZones().back());
    int lastTier = 0;
    // The deepest tier is found first, so the rule follows the content when the tree grows.
    for (const auto& skill : skills->allSkills) lastTier = std::max(lastTier, skill->tier);
    for (const auto& skill : skills->allSkills) {
        double first = skills->CalculateUpgradeCost(*skill);
        if (skill->tier == 1) {
            EXPECT_GE(first, 10.0) << skill->ID;  // tens of gold
            EXPECT_LT(first, 100.0) << skill->ID;
        }
        if (skill->tier == lastTier) {
            EXPECT_GE(first, 5.0 * lastZoneDay) << skill->ID;  // many days of the last zone
        }
    }
}

TEST_F(SkillContentTest, AchievementsNameRealThingsAndUseEveryRequirement) {
    std::shared_ptr<FishCatalogue> catalogue = FishCatalogue::Instance();
    ASSERT_TRUE(catalogue);
    std::set<AchievementRequirementType> types;
    int hidden = 0;
    for (const Achievement& a : achievements->allAchievements) {
        types.insert(a.requirementType);
        hidden += a.isHidden ? 1 : 0;
        EXPECT_GT(a.requirementValue, 0) << a.ID;
        EXPECT_TRUE(engine::Locale::HasString("Skills", "#ach." + a.ID + ".name")) << a.ID;
        std::string description = a.GetLocalizedDescription();
        EXPECT_FALSE(description.empty() || description.starts_with("#")) << a.ID;
        // A brace left in the text would mean that a placeholder was not filled in.
        EXPECT_EQ(description.find('{'), std::string::npos) << a.ID << ": " << description;
        // What the target must name depends on the requirement: a fish, a rarity or a zone. The
        // other types take no target, so a filled one is a mistake in the content.
        switch (a.requirementType) {
            case AchievementRequirementType::catch_specific_fish:
                EXPECT_TRUE(catalogue->FindFish(a.requirementTarget)) << a.ID;
                break;
            case AchievementRequirementType::catch_rarity:
                EXPECT_TRUE(ParseFishRarity(a.requirementTarget)) << a.ID;
                break;
            case AchievementRequirementType::catch_all_zone_species:
                EXPECT_TRUE(catalogue->FindZone(a.requirementTarget)) << a.ID;
                break;
            default: EXPECT_TRUE(a.requirementTarget.empty()) << a.ID;
        }
        if (a.rewardBonusType == SkillBonusType::None) {
            EXPECT_GT(a.rewardValue, 0.0f) << a.ID;
        }
    }
    // The set holds distinct types, so reaching the full count proves that each one is used by
    // some achievement.
    EXPECT_EQ(types.size(), static_cast<std::size_t>(kAchievementRequirementTypeCount));
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

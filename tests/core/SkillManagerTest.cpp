/*
 * Prices, sells and persists skills through a real SkillManager component living in the fixture's
 * world. Records are built as JSON and loaded as a catalogue, then levels are written straight
 * into the manager so that a test starts from a chosen state without paying for it. Two
 * parameterised tables push formulas through the same path: a good one must give an exact price
 * with no error logged, a bad one must give kNotForSale and a single error. The purchase test adds
 * a GameManager to hold the money, and the relaunch test carries levels through Prefs across
 * Restart.
 */
#include "core/SkillManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/CaseNames.h"
#include "tests/support/SceneFixture.h"

namespace {

using nlohmann::json;

// The defaults describe a ten-level skill without bonus or prerequisites, so a test spells out
// just the fields it is about. The id doubles as skillName; a test that needs the two to differ
// edits the record afterwards.
json SkillRecord(const std::string& id, const std::string& formula, int maxLevel = 10,
                 const std::string& bonus = "None", float value = 0.0f, std::vector<std::string> prerequisites = {},
                 int requiredLevel = 1) {
    return {{"ID", id},
            {"skillName", id},
            {"MaxLevel", maxLevel},
            {"CostFormula", formula},
            {"bonusType", bonus},
            {"bonusValue", value},
            {"prerequisites", prerequisites},
            {"requiredPrerequisiteLevel", requiredLevel}};
}

class SkillManagerTest : public SceneFixture {
protected:
    // The catalogue has to be loaded before the levels, because stored levels are taken up for
    // catalogue ids: an id that has left the catalogue reads as 0 even while its key is still in
    // the store.
    SkillManager* Skills(const json& records) {
        auto* sm = engine::World::Instance().CreateObject("SkillManager")->AddComponent<SkillManager>();
        sm->LoadSkillCatalogue(records, "test-skills");
        sm->LoadSkillData();
        return sm;
    }
    // Writes the map entry directly, so no price, prerequisite or maximum level is checked and
    // nothing is saved to Prefs.
    void SetLevel(SkillManager* sm, const std::string& id, int level) { sm->skillLevels[id] = level; }
};

// The formula is evaluated for the level being bought, which is currentLevel + 1. With "100 *
// 1.5^level" and level 0 owned, the price is 100 * 1.5^1 = 150.
struct CostCase {
    const char* name;
    const char* formula;
    int currentLevel;
    int maxLevel;
    // Compared exactly, which works because prices are rounded to whole numbers.
    double expected;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as CostCase; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.name << " (\"" << c.formula << "\" at level " << c.currentLevel << ")";
}

class SkillCostTable : public SkillManagerTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(SkillCostTable, PricesTheNextLevel) {
    const CostCase& c = GetParam();
    SkillManager* sm = Skills(json::array({SkillRecord("s", c.formula, c.maxLevel)}));
    SetLevel(sm, "s", c.currentLevel);
    EXPECT_EQ(sm->CalculateUpgradeCost(*sm->FindSkill("s")), c.expected) << c.formula << " at " << c.currentLevel;
    // This also covers the empty formula and the maxed skill: both are ordinary states and must
    // not be logged as errors.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// DoublingFromLevelOne owns level 4, so it prices level 5: 10 * 2^(5-1) = 160.
// MaxLevelIsNotForSale owns 3 of 3, and the limit wins over the formula, which would otherwise
// give 50 * 4 = 200.
INSTANTIATE_TEST_SUITE_P(
    Formulas, SkillCostTable,
    ::testing::Values(CostCase{"Exponential", "100 * 1.5^level", 0, 5, 150.0},
                      CostCase{"ExponentialHalfToEven", "100 * 1.5^level", 2, 5, 338.0},  // 337.5
                      CostCase{"TwoPowersAsWritten", "2^2+12^2", 0, 5, 148.0},
                      CostCase{"ConstantAtAnyLevel", "2^2+12^2", 3, 5, 148.0},
                      CostCase{"NextLevelSquared", "(level+1)^2", 0, 5, 4.0},
                      CostCase{"DoublingFromLevelOne", "10 * 2^(level-1)", 4, 9, 160.0},
                      CostCase{"HalfRoundsDownToEven", "2.5*level", 0, 5, 2.0},  // 2.5 -> 2
                      CostCase{"HalfRoundsUpToEven", "2.5*level", 2, 5, 8.0},    // 7.5 -> 8
                      CostCase{"NoFormulaIsFree", "", 0, 5, 0.0},
                      // Chained powers group from the right, as in ordinary arithmetic: 2^(3^2).
                      CostCase{"ChainedPowersGroupRight", "2^3^2", 0, 5, 512.0},
                      CostCase{"ChainedPowersWithLevel", "2^level^2", 1, 5, 16.0},  // 2^(2^2)
                      CostCase{"MaxLevelIsNotForSale", "50*level", 3, 3, SkillManager::kNotForSale}),
    NameField{});

struct BadFormula {
    const char* name;
    const char* formula;
    int currentLevel;
};
void PrintTo(const BadFormula& c, std::ostream* os) { *os << c.name << " (\"" << c.formula << "\")"; }

class BadFormulaTable : public SkillManagerTest, public ::testing::WithParamInterface<BadFormula> {};

TEST_P(BadFormulaTable, IsReportedOnceAndNeverForSale) {
    SkillManager* sm = Skills(json::array({SkillRecord("broken_rod", GetParam().formula)}));
    SetLevel(sm, "broken_rod", GetParam().currentLevel);
    const Skill& skill = *sm->FindSkill("broken_rod");
    EXPECT_EQ(sm->CalculateUpgradeCost(skill), SkillManager::kNotForSale);
    // The repeated call is deliberate: the answer must stay the same while the error count below
    // stays at 1, so a price asked for again and again does not flood the log.
    EXPECT_EQ(sm->CalculateUpgradeCost(skill), SkillManager::kNotForSale);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'broken_rod'"));
}

// The level matters in two cases. With level 0 owned, "100 / (level - 1)" is evaluated at 1 and
// divides by zero; with level 1 owned, "level - 5" gives 2 - 5 = -3. In NotFinite the product
// exceeds the range of a double and becomes infinity.
INSTANTIATE_TEST_SUITE_P(Formulas, BadFormulaTable,
                         ::testing::Values(BadFormula{"Syntax", "10 * (level", 0},
                                           BadFormula{"UnknownVariable", "10 * lvl", 0},
                                           BadFormula{"VariableIsLowerCase", "Level * 2", 0},
                                           BadFormula{"DivisionByZeroAtLevelOne", "100 / (level - 1)", 0},
                                           BadFormula{"NegativePrice", "level - 5", 1},
                                           BadFormula{"NotFinite", "1e308 * 10", 0},
                                           // Not empty, yet no price.
                                           BadFormula{"Blank", "   ", 0}),
                         NameField{});

TEST_F(SkillManagerTest, PriceFollowsTheSkillCostFactorWithinItsClamp) {
    struct Case {
        float skillCostValue;
        float allCostsValue;
        double expected;  // for 337.5 gold
    };
    // A factor of 20 is held at 10, giving 337.5 * 10 = 3375. That also shows that the factor is
    // applied before rounding, since 338 * 10 would be 3380.
    for (Case c : {Case{1.0f, 1.0f, 338.0}, Case{0.5f, 1.0f, 169.0}, Case{20.0f, 1.0f, 3375.0},
                   Case{0.1f, 0.1f, 3.0}}) {  // 0.1 x 0.1 = the 0.01 floor: 3.375 -> 3
        SkillManager* sm = Skills(json::array({SkillRecord("s", "100 * 1.5^level"),
                                               SkillRecord("cheap", "1", 1, "mult_skill_cost", c.skillCostValue),
                                               SkillRecord("cheaper", "1", 1, "mult_all_costs", c.allCostsValue)}));
        SetLevel(sm, "s", 2);
        SetLevel(sm, "cheap", 1);
        SetLevel(sm, "cheaper", 1);
        // PlayerStats is added after the levels are in place and no recalculation is requested
        // here, so it has to pick up the bonuses by itself.
        auto* stats = engine::World::Instance().CreateObject("Stats")->AddComponent<PlayerStats>();
        EXPECT_EQ(sm->CalculateUpgradeCost(*sm->FindSkill("s")), c.expected) << c.skillCostValue;
        // Both objects are destroyed and a frame is stepped, so the next case's manager and stats
        // do not meet the old ones.
        engine::Object::Destroy(stats->gameObject());
        engine::Object::Destroy(sm->gameObject());
        Step();
    }
}

TEST_F(SkillManagerTest, PurchaseRefusalsChargeNothing) {
    auto* gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
    // Each record triggers one refusal: "child" lacks "root", "broken" has an unclosed bracket,
    // "pricey" costs more than the 50 in hand and "maxed" is given its single level below.
    SkillManager* sm = Skills(json::array({SkillRecord("root", "10", 1), SkillRecord("child", "20", 3, "None", 0, {"root"}),
                                           SkillRecord("broken", "10 * (level"), SkillRecord("pricey", "1000"),
                                           SkillRecord("maxed", "5", 1)}));
    SetLevel(sm, "maxed", 1);
    struct Case {
        const char* id;
        SkillPurchaseResult expected;
    };
    for (Case c : {Case{"nope", SkillPurchaseResult::UnknownSkill}, Case{"child", SkillPurchaseResult::PrerequisitesNotMet},
                   Case{"broken", SkillPurchaseResult::NotForSale}, Case{"pricey", SkillPurchaseResult::NotEnoughMoney},
                   Case{"maxed", SkillPurchaseResult::MaxLevel}}) {
        gm->totalMoney = 50.0;
        EXPECT_EQ(sm->TryPurchaseSkill(c.id), c.expected) << c.id;
        EXPECT_EQ(gm->totalMoney, 50.0) << c.id;
    }
    // The 1 is the level set by hand on "maxed": the total follows the levels held, not the number
    // of successful purchases.
    EXPECT_EQ(sm->GetTotalSkillsPurchased(), 1);

    // Buying "root" also unlocks "child", which was refused in the loop. The money runs 50 - 10 =
    // 40, then 40 - 20 = 20.
    EXPECT_EQ(sm->TryPurchaseSkill("root"), SkillPurchaseResult::Purchased);
    EXPECT_EQ(gm->totalMoney, 40.0);
    EXPECT_EQ(sm->TryPurchaseSkill("child"), SkillPurchaseResult::Purchased);
    EXPECT_EQ(gm->totalMoney, 20.0);
    // No SaveSkillData call comes before this, so the purchase itself must write the store. The
    // total of 3 is one level each of "maxed", "root" and "child".
    EXPECT_EQ(engine::Prefs::GetInt("SkillLevel_child"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TotalSkillsPurchased"), 3);
}

TEST_F(SkillManagerTest, PurchaseWithoutGameManagerIsRefused) {
    SkillManager* sm = Skills(json::array({SkillRecord("root", "10", 1)}));
    EXPECT_EQ(sm->TryPurchaseSkill("root"), SkillPurchaseResult::NoGameManager);
    EXPECT_EQ(sm->GetSkillLevel("root"), 0);
}

TEST_F(SkillManagerTest, PrerequisiteLevelIsCappedByThePrerequisitesMaxLevel) {
    // "c" asks for level 3 of both prerequisites, but "p" ends at 1, so min(3, 1) = 1 is enough
    // there, while "q" really needs 3. Without the cap "c" could not be unlocked.
    SkillManager* sm = Skills(json::array({SkillRecord("p", "1", 1), SkillRecord("q", "1", 5),
                                           SkillRecord("c", "1", 5, "None", 0, {"p", "q"}, 3)}));
    const Skill& c = *sm->FindSkill("c");
    EXPECT_FALSE(sm->ArePrerequisitesMet(c));
    SetLevel(sm, "p", 1);
    SetLevel(sm, "q", 2);
    EXPECT_FALSE(sm->ArePrerequisitesMet(c));
    SetLevel(sm, "q", 3);
    EXPECT_TRUE(sm->ArePrerequisitesMet(c));
    EXPECT_TRUE(sm->ArePrerequisitesMet(*sm->FindSkill("p")));
}

TEST_F(SkillManagerTest, CatalogueSkipsRecordsWithoutIdAndKeepsTheFirstOfAnId) {
    json records = json::array({SkillRecord("a", "1"), SkillRecord("", "1"), SkillRecord("a", "999"),
                                SkillRecord("b", "1", 1, "None", 0, {"ghost"})});
    // The warning identifies a record without an ID by its skillName, which SkillRecord left empty
    // along with the id.
    records[1]["skillName"] = "Nameless";
    SkillManager* sm = Skills(records);
    ASSERT_EQ(sm->allSkills.size(), 2u);
    EXPECT_EQ(sm->FindSkill("a")->CostFormula, "1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Found a Skill asset with a missing ID: Nameless"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown prerequisite 'ghost'"));
    // The unknown prerequisite is dropped while the skill stays, so "b" is not locked behind
    // something that cannot be bought.
    EXPECT_TRUE(sm->FindSkill("b")->prerequisites.empty());
}

TEST_F(SkillManagerTest, LevelsSurviveARelaunchAndResetWritesZeros) {
    json records = json::array({SkillRecord("a", "1"), SkillRecord("b", "1"), SkillRecord("gone", "1")});
    SkillManager* sm = Skills(records);
    sm->LevelUpSkill("a");
    sm->LevelUpSkill("a");
    sm->LevelUpSkill("gone");
    sm->SaveSkillData();
    Restart();

    records.erase(2);  // "gone" left the catalogue
    sm = Skills(records);
    EXPECT_EQ(sm->GetSkillLevel("a"), 2);
    EXPECT_EQ(sm->GetSkillLevel("gone"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("SkillLevel_gone"), 1);  // left in the store, not loaded
    sm->SaveSkillData();
    // Level 2 of "a" alone: the stored level of "gone" does not enter the total.
    EXPECT_EQ(engine::Prefs::GetInt("TotalSkillsPurchased"), 2);

    sm->ResetSkillTree();
    // The default of -1 tells a zero that was written from a key that is absent.
    EXPECT_EQ(engine::Prefs::GetInt("SkillLevel_a", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("SkillLevel_b", -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt("TotalSkillsPurchased", -1), 0);
}

TEST_F(SkillManagerTest, LevelUpOfAnUnknownIdStartsItAtOne) {
    SkillManager* sm = Skills(json::array());
    // An unknown id brings a warning, yet its level is still stored.
    sm->LevelUpSkill("mystery");
    EXPECT_EQ(sm->GetSkillLevel("mystery"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skill 'mystery' was not found"));
    EXPECT_EQ(sm->GetSkillLevel(""), 0);
}

}  // namespace

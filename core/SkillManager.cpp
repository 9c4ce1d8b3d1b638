/*
 * Loads the skill catalogue, keeps the bought level of each skill, prices the next level and
 * carries out purchases. The catalogue has to be read before the saved levels, because loading
 * walks allSkills for the keys. A purchase runs through lookup, prerequisites, price and payment
 * before the level changes; then the levels are saved and PlayerStats recalculates from them. Cost
 * formulas are compiled on first use and cached by their text.
 */
#include "core/SkillManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/AchievementManager.h"
#include "core/ContentRecord.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/expr/Expression.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

struct SkillManager::Formula {
    engine::Expression expression;
};

namespace {

constexpr const char* kTotalSkillsKey = "TotalSkillsPurchased";

std::string LevelKey(std::string_view id) { return "SkillLevel_" + std::string(id); }

}  // namespace

// Constructor and destructor are defined here, where Formula is a complete type, because
// destroying the unique_ptr values in formulas_ needs its definition.
SkillManager::SkillManager() = default;
SkillManager::~SkillManager() = default;

void SkillManager::Awake() {
    // An object that does not get the instance leaves before it loads anything.
    if (!ClaimInstance(/*persistent=*/true)) return;
    LoadSkillCatalogue();
    LoadSkillData();
}

void SkillManager::OnApplicationQuit() {
    // A duplicate never ran LoadSkillData, so saving from it would overwrite the purchased total
    // with its own.
    if (IsRegisteredInstance()) SaveSkillData();
}

void SkillManager::LoadSkillCatalogue() {
    std::optional<nlohmann::json> records = engine::Engine::Instance().Content().Load("Skills");
    if (!records) {
        allSkills.clear();
        return;
    }
    LoadSkillCatalogue(*records, "Skills.json");
}

void SkillManager::LoadSkillCatalogue(const nlohmann::json& records, std::string_view file) {
    engine::ReadContentGuarded(file, [&] { ReadSkillRecords(records, file); });
}

void SkillManager::ReadSkillRecords(const nlohmann::json& records, std::string_view file) {
    // This destroys the Skill records, so pointers obtained from FindSkill before a reload must
    // not be kept. Clearing the reported errors lets a reloaded catalogue log its bad formulas
    // again.
    allSkills.clear();
    formulas_.clear();
    reportedFormulaErrors_.clear();
    if (!records.is_array()) {
        engine::Log::Error("[SkillManager] " + std::string(file) + ": expected an array of skill records.");
        return;
    }
    const auto& kBonusNames = SkillBonusTypeNames();
    int index = 0;
    for (const nlohmann::json& record : records) {
        // The index advances for skipped records too, so it stays the record's position in the
        // array.
        std::string context = RecordContext(record, "skill", "ID", index++);
        if (!IsObjectRecord(record, file, context)) continue;
        engine::RecordReader r(record, std::string(file), context);
        auto skill = std::make_unique<Skill>();
        skill->ID = r.String("ID", "");
        skill->skillName = r.String("skillName", "");
        skill->description = r.String("description", "");
        skill->icon = r.String("icon", "");
        skill->MaxLevel = r.Int("MaxLevel", 1);
        skill->CostFormula = r.String("CostFormula", "");
        skill->tier = r.Int("tier", 0);
        skill->requiredPrerequisiteLevel = r.Int("requiredPrerequisiteLevel", 1);
        skill->bonusType = r.Enum<SkillBonusType>("bonusType", std::span(kBonusNames), SkillBonusType::None);
        skill->bonusValue = r.Float("bonusValue", 0.0f);
        skill->prerequisiteIDs = r.StringArray("prerequisites", engine::RecordReader::Optional);

        // The ID keys both the level map and the saved value, so a record without one cannot be
        // tracked.
        if (skill->ID.empty()) {
            std::string name = skill->skillName.empty() ? context : skill->skillName;
            engine::Log::Warning("Found a Skill asset with a missing ID: " + name + ". It will not be loaded.");
            continue;
        }
        if (FindSkill(skill->ID)) continue;  // the first record of an ID wins
        allSkills.push_back(std::move(skill));
    }
    // Prerequisites name other records; resolve them once all are in.
    for (auto& skill : allSkills) {
        skill->prerequisites.clear();
        for (const std::string& id : skill->prerequisiteIDs) {
            const Skill* prerequisite = FindSkill(id);
            // A skill naming itself would wait for its own level before its first purchase. A
            // dropped prerequisite no longer blocks buying.
            if (!prerequisite || prerequisite == skill.get()) {
                engine::Log::Error("[SkillManager] " + std::string(file) + ": skill '" + skill->ID +
                                   "' names an unknown prerequisite '" + id + "'; it is ignored.");
                continue;
            }
            skill->prerequisites.push_back(prerequisite);
        }
    }
}

const Skill* SkillManager::FindSkill(std::string_view skillID) const {
    for (const auto& skill : allSkills)
        if (skill->ID == skillID) return skill.get();
    return nullptr;
}

int SkillManager::GetSkillLevel(std::string_view skillID) const {
    if (skillID.empty()) return 0;
    auto it = skillLevels.find(skillID);
    return it == skillLevels.end() ? 0 : it->second;
}

bool SkillManager::IsSkillUnlocked(std::string_view skillID) const { return GetSkillLevel(skillID) > 0; }

bool SkillManager::ArePrerequisitesMet(const Skill& skill) const {
    for (const Skill* prerequisite : skill.prerequisites) {
        if (!prerequisite) continue;
        // Capped at what the prerequisite can reach: a required level of 5 on a skill with
        // MaxLevel 3 asks for 3, otherwise it could never be met.
        int needed = std::min(skill.requiredPrerequisiteLevel, prerequisite->MaxLevel);
        if (GetSkillLevel(prerequisite->ID) < needed) return false;
    }
    return true;
}

int SkillManager::GetTotalSkillsPurchased() const {
    // Summed in 64 bits because several large levels could overflow an int.
    long long total = 0;
    for (const auto& [id, level] : skillLevels) total += level;
    return static_cast<int>(std::clamp<long long>(total, 0, 2147483647));
}

// Skills with identical formula text share one entry, and a text that fails to compile is cached
// too. The reference holds until ReadSkillRecords clears the cache.
SkillManager::Formula& SkillManager::CompiledFormula(const std::string& text) {
    auto it = formulas_.find(text);
    if (it == formulas_.end()) {
        auto formula = std::make_unique<Formula>();
        formula->expression = engine::Expression::Compile(text);
        it = formulas_.emplace(text, std::move(formula)).first;
    }
    return *it->second;
}

void SkillManager::ReportBadFormula(const Skill& skill, std::string_view problem) {
    // insert reports false for an ID already present, so a skill whose price is asked for
    // repeatedly logs only its first problem.
    if (!reportedFormulaErrors_.insert(skill.ID).second) return;
    engine::Log::Error("[SkillManager] Skill '" + skill.ID + "' has a bad cost formula '" + skill.CostFormula +
                       "': " + std::string(problem) + ". It cannot be bought.");
}

double SkillManager::CalculateUpgradeCost(const Skill& skill) {
    int level = GetSkillLevel(skill.ID);
    if (level >= skill.MaxLevel) return kNotForSale;
    // Only a formula with no text at all is free; a blank one gives no price and is not for sale.
    if (skill.CostFormula.empty()) return 0.0;

    // The formula is evaluated as written with "level" as a variable, rather
    // than by rewriting its text: a textual rewrite of "2^2" also hits the
    // tail of "12^2", and a parenthesised base such as (level+1)^2 is just as
    // valid arithmetic. Chained powers group from the right: 2^3^2 is 2^9.
    const engine::Expression& expression = CompiledFormula(skill.CostFormula).expression;
    if (!expression.Ok()) {
        ReportBadFormula(skill, expression.Error());
        return kNotForSale;
    }
    // The variable is the level being bought, so a skill at level 2 is priced with 3. Converting
    // before adding avoids integer overflow.
    engine::Expression::Result result = expression.Evaluate(static_cast<double>(level) + 1.0);
    if (!result.Ok()) {
        ReportBadFormula(skill, result.error);
        return kNotForSale;
    }
    if (result.value < 0.0) {
        // A negative price would pay the player for buying.
        ReportBadFormula(skill, "the price at level " + std::to_string(level + 1) + " is negative");
        return kNotForSale;
    }
    float factor = 1.0f;
    // The clamp keeps the factor positive, so a discount cannot turn a price negative. "100*level"
    // at level 2 with factor 0.9 gives 300 * 0.9 = 270.
    if (PlayerStats* stats = PlayerStats::Instance()) factor = std::clamp(stats->SkillCostMultiplier(), 0.01f, 10.0f);
    double price = engine::RoundHalfToEven(result.value * static_cast<double>(factor));
    // NaN passes the negative test above, since comparisons with it are false, and is caught here.
    // A price at or above kNotForSale would be mistaken for the refusal value.
    if (!std::isfinite(price) || price >= kNotForSale) {
        ReportBadFormula(skill, "the price at level " + std::to_string(level + 1) + " is too large");
        return kNotForSale;
    }
    return price;
}

// Checks neither price, prerequisites nor MaxLevel; TryPurchaseSkill does that first. Loading
// gives every catalogue skill an entry, at 0 if unbought, so the warning branch is for an ID that
// has none.
void SkillManager::LevelUpSkill(std::string_view skillID) {
    auto it = skillLevels.find(skillID);
    if (it != skillLevels.end()) {
        if (it->second < 2147483647) ++it->second;
    } else {
        skillLevels.emplace(std::string(skillID), 1);
        engine::Log::Warning("Skill '" + std::string(skillID) +
                             "' was not found in the levels dictionary. Initializing it to level 1.");
    }
    // Notified after the level is stored, so a listener that queries levels sees the new one.
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifySkillUnlocked();
}

void SkillManager::SaveSkillData() {
    for (const auto& [id, level] : skillLevels) engine::Prefs::SetInt(LevelKey(id), level);
    engine::Prefs::SetInt(kTotalSkillsKey, GetTotalSkillsPurchased());
    engine::Prefs::Save();
}

void SkillManager::LoadSkillData() {
    skillLevels.clear();
    // Only catalogue skills get an entry. A saved level whose skill has left the catalogue is not
    // counted in the total, and SaveSkillData does not touch its key.
    for (const auto& skill : allSkills)
        skillLevels[skill->ID] = engine::Prefs::ReadInt("[Save] ", LevelKey(skill->ID), 0, 0, std::max(0, skill->MaxLevel));
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
}

void SkillManager::ResetSkillTree() {
    // Levels are set to 0 rather than erased, because SaveSkillData writes only the entries in the
    // map; erased ones would keep their old saved level and return on the next load.
    for (auto& [id, level] : skillLevels) level = 0;
    SaveSkillData();
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
    RefreshOpenScreens();
}

SkillPurchaseResult SkillManager::TryPurchaseSkill(std::string_view skillID) {
    const Skill* skill = FindSkill(skillID);
    if (!skill) return SkillPurchaseResult::UnknownSkill;
    // CalculateUpgradeCost would also refuse a maxed skill, but only as NotForSale; testing here
    // gives the caller the exact reason.
    if (GetSkillLevel(skill->ID) >= skill->MaxLevel) return SkillPurchaseResult::MaxLevel;
    if (!ArePrerequisitesMet(*skill)) return SkillPurchaseResult::PrerequisitesNotMet;
    double price = CalculateUpgradeCost(*skill);
    if (price >= kNotForSale) return SkillPurchaseResult::NotForSale;
    GameManager* game = GameManager::Instance();
    if (!game) return SkillPurchaseResult::NoGameManager;
    // Payment is the last step that can refuse, so no earlier refusal costs money and the level
    // rises only once the price is paid.
    if (!game->SpendMoney(price, "Unlock Skill_" + skill->ID)) return SkillPurchaseResult::NotEnoughMoney;

    LevelUpSkill(skill->ID);
    engine::Log::Info(engine::Format(engine::Culture::Invariant(), "[SkillManager] Bought {0} level {1} for {2}.",
                                     skill->ID, GetSkillLevel(skill->ID), price));
    SaveSkillData();
    // Must follow LevelUpSkill, since the stats are rebuilt from the stored levels.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
    return SkillPurchaseResult::Purchased;
}

void SkillManager::RefreshOpenScreens() { OnSkillTreeReset.Invoke(); }

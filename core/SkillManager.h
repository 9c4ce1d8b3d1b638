#pragma once
// The skill tree's catalogue and the player's bought levels. It prices levels
// and checks prerequisites; it never moves gold by itself except through
// TryPurchaseSkill, which runs the whole purchase in the agreed order.
//
// Keys: "SkillLevel_" + ID (int), "TotalSkillsPurchased" (int).
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Skill.h"
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class Expression;
}

enum class SkillPurchaseResult {
    Purchased,
    UnknownSkill,
    MaxLevel,
    PrerequisitesNotMet,
    NotForSale,      // the price formula cannot be evaluated
    NotEnoughMoney,
    NoGameManager,
};

class SkillManager : public engine::SingleInstance<SkillManager> {
public:
    // The price of a level that can never be bought.
    static constexpr double kNotForSale = std::numeric_limits<double>::max();

    SkillManager();
    ~SkillManager() override;

    // Raised at the end of ResetSkillTree: the open skill tree and zone grid redraw themselves.
    static inline engine::Event<> OnSkillTreeReset;

    // In load order; the first record of an ID wins.
    std::vector<std::unique_ptr<Skill>> allSkills;
    // ID -> bought level (0 = not bought); an entry for every catalogue skill after a load.
    std::map<std::string, int, std::less<>> skillLevels;

    void Awake() override;
    void OnApplicationQuit() override;

    int GetSkillLevel(std::string_view skillID) const;
    bool IsSkillUnlocked(std::string_view skillID) const;
    bool ArePrerequisitesMet(const Skill& skill) const;
    int GetTotalSkillsPurchased() const;
    // The price of the next level: kNotForSale at MaxLevel or for a formula that
    // cannot be evaluated (reported once per skill), 0 for an empty formula.
    double CalculateUpgradeCost(const Skill& skill);
    // One level up, without checks, gold, save or stats (the caller's job).
    void LevelUpSkill(std::string_view skillID);
    void SaveSkillData();
    void LoadSkillData();
    void ResetSkillTree();

    // The skill tree screen's purchase: refusals first, then SpendMoney, and
    // only when that succeeds: LevelUpSkill, SaveSkillData, stats recalculation.
    SkillPurchaseResult TryPurchaseSkill(std::string_view skillID);

    const Skill* FindSkill(std::string_view skillID) const;
    // Reads content "Skills" (LoadSkillCatalogue() at Awake).
    void LoadSkillCatalogue();
    // The same from records already in memory; `file` names them in errors.
    void LoadSkillCatalogue(const nlohmann::json& records, std::string_view file);

private:
    struct Formula;
    void ReadSkillRecords(const nlohmann::json& records, std::string_view file);
    // Compiled formulas by their text, so each is parsed once.
    std::map<std::string, std::unique_ptr<Formula>, std::less<>> formulas_;
    std::set<std::string, std::less<>> reportedFormulaErrors_;

    Formula& CompiledFormula(const std::string& text);
    // Tells the screens of the open scene (through OnSkillTreeReset).
    void RefreshOpenScreens();
    void ReportBadFormula(const Skill& skill, std::string_view problem);
};

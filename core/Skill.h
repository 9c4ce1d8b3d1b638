#pragma once
// One node of the skill tree, as authored in content "Skills".
#include <string>
#include <vector>

#include "core/SkillBonusType.h"

class Skill {
public:
    std::string ID;
    std::string skillName;
    std::string description;
    std::string icon;
    int MaxLevel = 1;
    std::string CostFormula;  // arithmetic in the variable "level", the level being bought
    int tier = 0;
    int requiredPrerequisiteLevel = 1;
    SkillBonusType bonusType = SkillBonusType::None;
    float bonusValue = 0.0f;
    // Catalogue records owned by SkillManager::allSkills; resolved from
    // prerequisiteIDs when the catalogue loads.
    std::vector<const Skill*> prerequisites;
    std::vector<std::string> prerequisiteIDs;

    // "#ui.skill.<id>.title" of the table "Skills", or skillName.
    std::string LocalizedName() const;
    // "#ui.skill.<id>.desc", or description.
    std::string LocalizedDescription() const;
    // ID lower-cased with blanks as "_", the middle of the text keys.
    std::string LocalizationKey() const;
};

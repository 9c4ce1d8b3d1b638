#pragma once
// One achievement record (content "Achievements") and its player-facing texts.
#include <map>
#include <string>

#include "core/AchievementRequirementType.h"
#include "core/SkillBonusType.h"

class Achievement {
public:
    std::string ID;
    std::string achievementName;
    std::string description;
    std::string icon;
    std::string category;
    AchievementRequirementType requirementType = AchievementRequirementType::total_fish_caught;
    std::string requirementTarget;
    int requirementValue = 0;
    float rewardValue = 0.0f;
    SkillBonusType rewardBonusType = SkillBonusType::None;
    bool isHidden = false;
    int displayOrder = 0;

    // English labels of the requirement types.
    static const std::map<AchievementRequirementType, std::string>& RequirementTypeFallbacks();

    // The gold a claim pays: the reward rounded, for an achievement without a bonus; else 0.
    double GoldReward() const;

    std::string GetLocalizedName() const;
    std::string GetLocalizedDescription() const;
    std::string GetLocalizedRequirementType() const;

private:
    std::string GetLocalizedTarget() const;
};

class AchievementLocalizationHelper {
public:
    static std::string GetLocalizedFishName(const std::string& speciesName);
    static std::string GetLocalizedRarity(const std::string& rarityName);
};

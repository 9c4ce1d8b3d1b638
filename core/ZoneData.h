#pragma once
// A fishing zone: an authored content record that also carries the zone's
// run-time progress (unlock state, level, XP, visits). The record is shared:
// GameManager::allZones, the current zone, the map and the catch roll all
// point at the same object. GameManager loads and saves the progress; the
// record never touches the preferences store itself.
#include <string>
#include <vector>

#include "core/FishEncounterData.h"
#include "core/GameLevel.h"
#include "core/RarityChanceOverride.h"

class ZoneData {
public:
    std::string zoneName;  // display and identity name, part of the zone's save keys
    std::string zoneIcon;
    double unlockCost = 0.0;  // 0: always open
    bool isUnlocked = false;
    std::string zonePrefab;  // scenery id placed by the fishing scene
    int expeditionCount = 0;
    std::vector<FishEncounterData> possibleCatches;
    bool overrideGlobalRarity = false;
    std::vector<RarityChanceOverride> rarityOverrides;
    int currentLevel = 1;
    int currentXp = 0;
    float goldBonusPerLevel = 0.025f;
    float xpBonusPerLevel = 0.025f;
    float passiveIncomePerLevel = 0.0f;
    std::string ambientSound;  // ambience clip id
    float ambientVolume = 1.0f;
    // Which entry of the map this is; content names it, nothing saves it.
    GameLevel level = GameLevel::StarterPond;

    int GetXpForNextLevel() const { return GetXpForNextLevel(currentLevel); }
    // floor(1.2^(level-1) * 100) in single precision; INT_MAX once it leaves the int range.
    static int GetXpForNextLevel(int level);
    float GetLevelProgressCof() const;
    float GetCurrentGoldBonusPercent() const { return goldBonusPerLevel * static_cast<float>(currentLevel - 1); }
    float GetCurrentXpBonusPercent() const { return xpBonusPerLevel * static_cast<float>(currentLevel - 1); }
    float GetCurrentPassiveIncome() const { return isUnlocked ? GetCurrentPassiveIncome(currentLevel) : 0.0f; }
    float GetCurrentPassiveIncome(int level) const { return passiveIncomePerLevel * static_cast<float>(level - 1); }
};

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
    // Levels stop here, far past any reachable one (from about level 95 each
    // level costs the whole int range of XP), so level arithmetic never
    // overflows; a save holding more is read as this.
    static constexpr int LevelCap = 10'000'000;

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
    // Levels above 1 in float, so no level wraps the int range.
    static float LevelsGained(int level) { return static_cast<float>(level) - 1.0f; }
    float GetCurrentGoldBonusPercent() const { return goldBonusPerLevel * LevelsGained(currentLevel); }
    float GetCurrentXpBonusPercent() const { return xpBonusPerLevel * LevelsGained(currentLevel); }
    float GetCurrentPassiveIncome() const { return isUnlocked ? GetCurrentPassiveIncome(currentLevel) : 0.0f; }
    float GetCurrentPassiveIncome(int level) const { return passiveIncomePerLevel * LevelsGained(level); }
};

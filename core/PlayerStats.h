#pragma once
// The numbers the game plays with, rebuilt from scratch out of the bought
// skill levels and the claimed achievement rewards. One per scene (hub and
// fishing scene); it also keeps the player's rarity filter.
//
// Derived stats are valid from construction: they hold the base values until
// the first RecalculateAllStats, which runs at Awake and again at Start.
//
// Key: "DisabledRarities" (string, rarity names joined by ",").
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/FishRarity.h"
#include "core/SkillBonusType.h"
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class Fish;
class ZoneData;

class PlayerStats : public engine::SingleInstance<PlayerStats> {
public:
    // Whatever a save or the content holds (a skill at level 2^31-1, a bonus
    // of 3e38), every derived stat stays finite and usable: bonus totals are
    // held within +-StatTotalLimit, factors within 0.1..StatTotalLimit, and
    // each stat in seconds within +-StatSecondsLimit, so no wait of the
    // fishing loop can be stretched without end.
    static constexpr float StatTotalLimit = 1.0e6f;
    static constexpr float StatSecondsLimit = 60.0f;

    PlayerStats();

    // Base values (authored per scene; these are the defaults).
    int baseMaxEnergy = 10;
    int absoluteMaxDailyCasts = 10;
    int baseEnergyCostPerCast = 5;
    int baseReelInClickPower = 1;
    float baseReactionTime = 0.7f;
    float baseClicksRequiredMultiplier = 1.0f;
    float baseAutoHookChance = 0.0f;
    float baseCritClickChance = 0.0f;
    float baseCritClickMultiplier = 2.0f;
    int basePassiveClicks = 0;
    int basePassiveClickStrength = 1;
    float basePassiveClickSpeed = 1.0f;
    float baseSponsorshipBonus = 0.0f;
    float baseFasterCatching = 0.0f;
    float basePerfectCatchTime = 0.0f;
    float basePerfectStartProgress = 0.1f;
    float basePassiveIncomeAdditive = 0.0f;
    float basePassiveIncomeMultiplier = 1.0f;
    float baseReelInTimeLimit = 3.0f;
    float baseHoldClickRate = 6.0f;
    float baseTimePerCrit = 0.0f;
    float baseMaxReelInDuration = 10.0f;
    float baseTrackerPulseSpeed = 0.0f;
    // Not recomputed: the value factor of a perfect catch.
    float perfectCatchBonusMultiplier = 1.25f;
    int baseFishTrackerTier = 1;

    static inline engine::Event<> OnRarityFilterChanged;

    void Awake() override;
    void Start() override;

    void RecalculateAllStats();

    // Derived stats, as of the last recalculation.
    int EnergyCostPerCast() const { return energyCostPerCast_; }
    int MaxEnergy() const { return maxEnergy_; }
    float ReelInClickPower() const { return reelInClickPower_; }
    float ClickPowerMultiplier() const { return clickPowerMultiplier_; }
    float ReactionTime() const { return reactionTime_; }
    float ClicksRequiredMultiplier() const { return clicksRequiredMultiplier_; }
    float CritClickChance() const { return critClickChance_; }
    float CritClickMultiplier() const { return critClickMultiplier_; }
    int PassiveClicks() const { return passiveClicks_; }
    int PassiveClickStrength() const { return passiveClickStrength_; }
    float PassiveClickSpeed() const { return passiveClickSpeed_; }
    float RareFishChanceBonus() const { return rareFishChanceBonus_; }
    float RareFishChanceMultiplier() const { return rareFishChanceMultiplier_; }
    float FishValueMultiplier() const { return fishValueMultiplier_; }
    float AllCostsMultiplier() const { return allCostsMultiplier_; }
    float PondUnlockCostMultiplier() const { return pondUnlockCostMultiplier_; }
    float SkillCostMultiplier() const { return skillCostMultiplier_; }
    float AutoHookChance() const { return autoHookChance_; }
    float DoubleCatchChance() const { return doubleCatchChance_; }
    float TripleCatchChance() const { return tripleCatchChance_; }
    float FishValueZoneSynergyBonus() const { return fishValueZoneSynergyBonus_; }
    float RareChanceZoneSynergyBonus() const { return rareChanceZoneSynergyBonus_; }
    float FishCatchExperienceAdditive() const { return fishCatchExperienceAdditive_; }
    float FishCatchExperienceMultiplier() const { return fishCatchExperienceMultiplier_; }
    float PondExperienceAdditive() const { return pondExperienceAdditive_; }
    float PondExperienceMultiplier() const { return pondExperienceMultiplier_; }
    float ExperienceGainMultiplier() const { return experienceGainMultiplier_; }
    float FasterCatchingBonus() const { return fasterCatchingBonus_; }
    float PerfectCatchTimeWindow() const { return perfectCatchTimeWindow_; }
    float PerfectStartProgressBonus() const { return perfectStartProgressBonus_; }
    float SponsorshipAdditive() const { return sponsorshipAdditive_; }
    float SponsorshipMultiplier() const { return sponsorshipMultiplier_; }
    float SponsorShipBonus() const { return sponsorShipBonus_; }
    float PassiveIncomeAdditive() const { return passiveIncomeAdditive_; }
    float PassiveIncomeMultiplier() const { return passiveIncomeMultiplier_; }
    float ReelInTimeLimit() const { return reelInTimeLimit_; }
    float HoldClickRate() const { return holdClickRate_; }
    float TimePerCrit() const { return timePerCrit_; }
    float MaxReelInDuration() const { return maxReelInDuration_; }
    float PerfectCatchTimeRefund() const { return perfectCatchTimeRefund_; }
    float TrackerPulseSpeedBonus() const { return trackerPulseSpeedBonus_; }
    bool IsHoldToReelEnabled() const { return isHoldToReelEnabled_; }
    bool IsFrenzyModeEnabled() const { return isFrenzyModeEnabled_; }
    int FishTrackerTier() const { return fishTrackerTier_; }

    float GetFishValueZoneSynergyMultiplier(int zoneLevel) const;
    float GetRareChanceZoneSynergyMultiplier(int zoneLevel) const;

    // Rarity filter: the rarities the player chose not to catch.
    bool IsRarityEnabled(FishRarity rarity) const;
    const std::set<FishRarity>& DisabledRarities() const { return _disabledRarities; }
    // False only when disabling the last enabled rarity.
    bool SetRarityEnabled(FishRarity rarity, bool enabled);
    void LoadRarityFilter();

    // Developer operations.
    void WipeAllFishProgress();
    void WipeAllZoneProgress();
    void DebugLogValueBreakdown() const;

private:
    void ResetToBaseValues();

    std::set<FishRarity> _disabledRarities;
    // Remembered at Start for the developer operations.
    std::vector<Fish*> rememberedFish_;
    std::vector<ZoneData*> rememberedZones_;

    int energyCostPerCast_ = 0;
    int maxEnergy_ = 0;
    float reelInClickPower_ = 0;
    float clickPowerMultiplier_ = 1;
    float reactionTime_ = 0;
    float clicksRequiredMultiplier_ = 1;
    float critClickChance_ = 0;
    float critClickMultiplier_ = 0;
    int passiveClicks_ = 0;
    int passiveClickStrength_ = 0;
    float passiveClickSpeed_ = 0;
    float rareFishChanceBonus_ = 0;
    float rareFishChanceMultiplier_ = 1;
    float fishValueMultiplier_ = 1;
    float allCostsMultiplier_ = 1;
    float pondUnlockCostMultiplier_ = 1;
    float skillCostMultiplier_ = 1;
    float autoHookChance_ = 0;
    float doubleCatchChance_ = 0;
    float tripleCatchChance_ = 0;
    float fishValueZoneSynergyBonus_ = 0;
    float rareChanceZoneSynergyBonus_ = 0;
    float fishCatchExperienceAdditive_ = 0;
    float fishCatchExperienceMultiplier_ = 1;
    float pondExperienceAdditive_ = 0;
    float pondExperienceMultiplier_ = 1;
    float experienceGainMultiplier_ = 1;
    float fasterCatchingBonus_ = 0;
    float perfectCatchTimeWindow_ = 0;
    float perfectStartProgressBonus_ = 0;
    float sponsorshipAdditive_ = 0;
    float sponsorshipMultiplier_ = 1;
    float sponsorShipBonus_ = 0;
    float passiveIncomeAdditive_ = 0;
    float passiveIncomeMultiplier_ = 1;
    float reelInTimeLimit_ = 0;
    float holdClickRate_ = 0;
    float timePerCrit_ = 0;
    float maxReelInDuration_ = 0;
    float perfectCatchTimeRefund_ = 0;
    float trackerPulseSpeedBonus_ = 0;
    bool isHoldToReelEnabled_ = false;
    bool isFrenzyModeEnabled_ = false;
    int fishTrackerTier_ = 0;
};

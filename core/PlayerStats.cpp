/*
 * Turns skill levels and claimed achievement rewards into the numbers the rest of the game reads,
 * and keeps the filter of catchable rarities. RecalculateAllStats starts from the base values each
 * time, gathers the bonuses in BonusTotals, bounds them and derives each stat from its additive
 * and multiplicative total. Awake calculates once for early readers and Start again, after
 * remembering the fish and zone lists that the two wipe methods work from. The rarity filter is
 * stored apart from the stats and takes no part in the calculation.
 */
#include "core/PlayerStats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/SaturatingInt.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kDisabledRaritiesKey = "DisabledRarities";
// Lowest value of a multiplicative total, so stacked reductions cannot bring a factor to zero or
// below: twelve levels of a 0.9 cost bonus sum to -0.2 and are held at 0.1.
constexpr float kFactorFloor = 0.1f;

// Whole part toward zero, saturated to the int range.
int Whole(float value) {
    // Converting NaN or an out-of-range float to int is undefined behaviour, so those cases are
    // settled before the cast.
    if (std::isnan(value)) return 0;
    float t = std::trunc(value);
    // As a float this limit rounds up to 2147483648, so the test must include equality: that value
    // no longer fits an int.
    if (t >= 2147483647.0f) return 2147483647;
    if (t <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(t);
}

int CeilToInt(float value) { return Whole(std::ceil(value)); }

// Additive (A) and multiplicative (M) totals by bonus type.
struct BonusTotals {
    std::array<float, kSkillBonusTypeCount> add{};
    std::array<float, kSkillBonusTypeCount> mult;
    // Factors start at 1 because AddMult adds increments to them; a type without bonuses then
    // changes nothing.
    BonusTotals() { mult.fill(1.0f); }

    float A(SkillBonusType t) const { return add[static_cast<std::size_t>(t)]; }
    float M(SkillBonusType t) const { return mult[static_cast<std::size_t>(t)]; }
    bool Holds(SkillBonusType t) const { return add[static_cast<std::size_t>(t)] != 0.0f; }

    // Three levels of 0.2 on a non-cost factor add 0.6 and give 1.6. Three levels of 0.9 on a cost
    // add -0.1 each and give 0.7, since for costs a value below 1 is a reduction.
    void AddMult(SkillBonusType t, float value, float times) {
        // A value below 1 of a non-cost factor is its own increment; otherwise
        // each level adds value - 1, so 1.1 three times gives 1.3, not 1.1^3.
        float step = (IsCostKind(t) || value >= 1.0f) ? value - 1.0f : value;
        mult[static_cast<std::size_t>(t)] += step * times;
    }

    // Counts a bonus of `value`, `times` over, by its kind; returns the kind.
    SkillBonusKind Apply(SkillBonusType t, float value, float times) {
        SkillBonusKind kind = GetSkillBonusKind(t);
        switch (kind) {
            case SkillBonusKind::Add: add[static_cast<std::size_t>(t)] += value * times; break;
            case SkillBonusKind::Mult: AddMult(t, value, times); break;
            // Assigned, not summed, so further levels or a second source leave the switch at 1.
            case SkillBonusKind::Enable: add[static_cast<std::size_t>(t)] = 1.0f; break;
            case SkillBonusKind::None: break;
        }
        return kind;
    }
};

}  // namespace

PlayerStats::PlayerStats() { ResetToBaseValues(); }

void PlayerStats::Awake() {
    bool registered = ClaimInstance(/*persistent=*/false);
    // Loaded before the registration test, so an instance that failed to register still holds the
    // stored filter; the recalculation is for the registered one only.
    LoadRarityFilter();
    if (!registered) return;
    // Readers of the stats may start before this object's Start; give them
    // real numbers from the first moment.
    RecalculateAllStats();
}

void PlayerStats::Start() {
    if (FishLogManager* log = FishLogManager::Instance()) rememberedFish_ = log->allFish;
    if (GameManager* game = GameManager::Instance()) rememberedZones_ = game->allZones;
    // Repeated because skills or achievements that were not available during Awake may be by now.
    RecalculateAllStats();
}

// Each recalculation begins here, which keeps bonuses from piling up on the previous result. A new
// stat needs its line here as well, or it would carry its old value over when RecalculateAllStats
// returns early.
void PlayerStats::ResetToBaseValues() {
    energyCostPerCast_ = baseEnergyCostPerCast;
    // The allowance is one more than the base: a base of 9 gives 10.
    maxEnergy_ = SaturatingAdd(baseMaxEnergy, 1);
    reelInClickPower_ = static_cast<float>(baseReelInClickPower);
    clickPowerMultiplier_ = 1.0f;
    reactionTime_ = baseReactionTime;
    clicksRequiredMultiplier_ = baseClicksRequiredMultiplier;
    critClickChance_ = baseCritClickChance;
    critClickMultiplier_ = baseCritClickMultiplier;
    passiveClicks_ = basePassiveClicks;
    passiveClickStrength_ = basePassiveClickStrength;
    passiveClickSpeed_ = basePassiveClickSpeed;
    rareFishChanceBonus_ = 0.0f;
    rareFishChanceMultiplier_ = 1.0f;
    fishValueMultiplier_ = 1.0f;
    allCostsMultiplier_ = 1.0f;
    pondUnlockCostMultiplier_ = 1.0f;
    skillCostMultiplier_ = 1.0f;
    autoHookChance_ = baseAutoHookChance;
    doubleCatchChance_ = 0.0f;
    tripleCatchChance_ = 0.0f;
    fishValueZoneSynergyBonus_ = 0.0f;
    rareChanceZoneSynergyBonus_ = 0.0f;
    fishCatchExperienceAdditive_ = 0.0f;
    fishCatchExperienceMultiplier_ = 1.0f;
    pondExperienceAdditive_ = 0.0f;
    pondExperienceMultiplier_ = 1.0f;
    experienceGainMultiplier_ = 1.0f;
    fasterCatchingBonus_ = baseFasterCatching;
    perfectCatchTimeWindow_ = basePerfectCatchTime;
    perfectStartProgressBonus_ = basePerfectStartProgress;
    // The sponsorship parts are reset too, so the three stay consistent when
    // the skill catalogue is missing.
    sponsorshipAdditive_ = baseSponsorshipBonus;
    sponsorshipMultiplier_ = 1.0f;
    sponsorShipBonus_ = baseSponsorshipBonus;
    passiveIncomeAdditive_ = basePassiveIncomeAdditive;
    passiveIncomeMultiplier_ = basePassiveIncomeMultiplier;
    reelInTimeLimit_ = baseReelInTimeLimit;
    holdClickRate_ = baseHoldClickRate;
    timePerCrit_ = baseTimePerCrit;
    maxReelInDuration_ = baseMaxReelInDuration;
    perfectCatchTimeRefund_ = 0.0f;
    trackerPulseSpeedBonus_ = baseTrackerPulseSpeed;
    isHoldToReelEnabled_ = false;
    isFrenzyModeEnabled_ = false;
    fishTrackerTier_ = baseFishTrackerTier;
}

void PlayerStats::RecalculateAllStats() {
    ResetToBaseValues();
    SkillManager* skills = SkillManager::Instance();
    // With no skills to read, the base values stand and achievement rewards are not added either.
    if (!skills || skills->allSkills.empty()) return;

    using T = SkillBonusType;
    BonusTotals totals;
    for (const auto& skill : skills->allSkills) {
        int level = skills->GetSkillLevel(skill->ID);
        if (level < 1) continue;
        T type = skill->bonusType;
        float v = skill->bonusValue;
        float times = static_cast<float>(level);
        if (type == T::add_bobber_synergy) {
            // One skill feeds two chances: 0.02 at level 3 adds 0.06 to the auto-hook total and
            // 0.06 to the double-catch total.
            totals.add[static_cast<std::size_t>(T::add_auto_hook_chance)] += v * times;
            totals.add[static_cast<std::size_t>(T::add_double_catch_chance)] += v * times;
        }
        if (totals.Apply(type, v, times) == SkillBonusKind::Enable) {
            if (type == T::enable_hold_to_reel) isHoldToReelEnabled_ = true;
            if (type == T::enable_frenzy_mode) isFrenzyModeEnabled_ = true;
        }
    }

    if (AchievementManager* achievements = AchievementManager::Instance()) {
        for (const Achievement& a : achievements->allAchievements) {
            // A reward counts once, and only after it has been claimed; earning the achievement is
            // not enough.
            if (a.rewardBonusType != T::None && achievements->IsAchievementClaimed(a.ID))
                totals.Apply(a.rewardBonusType, a.rewardValue, 1.0f);
        }
    }

    // NaN (inf - inf) becomes the neutral value, then each total its bounds.
    for (float& a : totals.add) a = std::isnan(a) ? 0.0f : std::clamp(a, -StatTotalLimit, StatTotalLimit);
    // NaN is tested first because std::clamp cannot put it in order; infinities are brought to the
    // bounds.
    for (float& m : totals.mult) m = std::isnan(m) ? 1.0f : std::clamp(m, kFactorFloor, StatTotalLimit);
    auto A = [&](T t) { return totals.A(t); };
    auto M = [&](T t) { return totals.M(t); };

    // Energy cost and capacity keep their base values from ResetToBaseValues.
    clickPowerMultiplier_ = M(T::mult_click_power);
    // Flat bonuses are added before the factor applies: base 1 plus 2 at a factor of 1.5 gives
    // 4.5.
    reelInClickPower_ = (static_cast<float>(baseReelInClickPower) + A(T::add_click_power)) * clickPowerMultiplier_;
    reactionTime_ = baseReactionTime + A(T::add_reaction_time);
    clicksRequiredMultiplier_ = baseClicksRequiredMultiplier * M(T::mult_clicks_required);
    // The fraction is cut from the total, not from each level: three levels of 0.5 make 1.5 and
    // add 1.
    critClickChance_ = baseCritClickChance + static_cast<float>(Whole(A(T::add_crit_click_chance)));
    critClickMultiplier_ = baseCritClickMultiplier + A(T::add_crit_click_mult);
    passiveClicks_ = std::max(0, SaturatingAdd(basePassiveClicks, Whole(A(T::add_passive_clicks))));
    // The strength is raised to at least 1 before the factor and the product is rounded up, so 3
    // at 1.2 gives 4 and even the lowest factor leaves 1.
    passiveClickStrength_ =
        CeilToInt(M(T::mult_passive_click_strength) *
                  static_cast<float>(std::max(1, SaturatingAdd(basePassiveClickStrength,
                                                               Whole(A(T::add_passive_click_strength))))));
    // Kept at 0.1 or more, so the speed cannot become zero or negative.
    passiveClickSpeed_ = std::max(0.1f, basePassiveClickSpeed + A(T::add_passive_click_speed));
    rareFishChanceBonus_ = A(T::add_rare_fish_chance);
    rareFishChanceMultiplier_ = M(T::mult_rare_fish_chance);
    fishValueMultiplier_ = M(T::mult_fish_value);
    allCostsMultiplier_ = M(T::mult_all_costs);
    // The general cost factor stacks with the specific one: 0.8 and 0.9 give 0.72. Each is bounded
    // by itself, so the product can go down to about 0.01.
    pondUnlockCostMultiplier_ = M(T::mult_pond_unlock_cost) * M(T::mult_all_costs);
    skillCostMultiplier_ = M(T::mult_skill_cost) * M(T::mult_all_costs);
    autoHookChance_ = baseAutoHookChance + A(T::add_auto_hook_chance);
    doubleCatchChance_ = A(T::add_double_catch_chance);
    tripleCatchChance_ = A(T::add_triple_catch_chance);
    // Stored as the share gained per zone level: a total of 1.05 becomes 0.05, which
    // GetFishValueZoneSynergyMultiplier turns into 1.2 at zone level 4.
    fishValueZoneSynergyBonus_ = M(T::mult_fish_value_based_on_zone_level) - 1.0f;
    rareChanceZoneSynergyBonus_ = M(T::mult_rare_chance_based_on_zone_level) - 1.0f;
    fishCatchExperienceAdditive_ = A(T::add_fish_catch_experience);
    fishCatchExperienceMultiplier_ = M(T::mult_fish_catch_experience);
    pondExperienceAdditive_ = A(T::add_pond_experience);
    pondExperienceMultiplier_ = M(T::mult_pond_experience);
    experienceGainMultiplier_ = M(T::mult_experience_gain);
    fasterCatchingBonus_ = baseFasterCatching + A(T::add_faster_catching);
    perfectCatchTimeWindow_ = basePerfectCatchTime + A(T::add_perfect_catch_time);
    perfectStartProgressBonus_ = basePerfectStartProgress + A(T::add_perfect_start_progress);
    sponsorshipAdditive_ = baseSponsorshipBonus + A(T::add_sponsorship_bonus);
    sponsorshipMultiplier_ = M(T::mult_sponsorship_bonus);
    // The bonus is the product of the two parts set just above, so they must be assigned first:
    // (10 + 5) * 2 gives 30.
    sponsorShipBonus_ = sponsorshipMultiplier_ * sponsorshipAdditive_;
    passiveIncomeAdditive_ = basePassiveIncomeAdditive + A(T::add_passive_income);
    passiveIncomeMultiplier_ = M(T::mult_passive_income);
    // Both kinds of time bonus go into one sum, which extends the reel-in limit and the longest
    // reel-in by the same number of seconds.
    float extraReelTime = A(T::add_clicking_time) + A(T::add_catch_time);
    reelInTimeLimit_ = baseReelInTimeLimit + extraReelTime;
    holdClickRate_ = baseHoldClickRate + A(T::add_hold_click_rate);
    timePerCrit_ = baseTimePerCrit + A(T::add_time_per_crit);
    maxReelInDuration_ = extraReelTime + baseMaxReelInDuration;
    perfectCatchTimeRefund_ = A(T::add_time_refund_on_perfect_catch);
    trackerPulseSpeedBonus_ = baseTrackerPulseSpeed + A(T::add_tracker_pulse_speed);

    // Bounded again after the base values are added, in both directions, so a penalty may still
    // leave a negative time here.
    for (float* seconds : {&reactionTime_, &fasterCatchingBonus_, &perfectCatchTimeWindow_, &reelInTimeLimit_,
                           &timePerCrit_, &maxReelInDuration_, &perfectCatchTimeRefund_})
        *seconds = std::clamp(*seconds, -StatSecondsLimit, StatSecondsLimit);

    int tier = SaturatingAdd(baseFishTrackerTier, Whole(A(T::add_fish_tracker_tier)));
    // The switches set a minimum and add nothing: a sum of 1 with tier 2 enabled gives 2, and a
    // sum of 3 stays 3. Reading the totals lets a skill or a claimed achievement grant the tier.
    if (totals.Holds(T::enable_tracker_tier2)) tier = std::max(tier, 2);
    if (totals.Holds(T::enable_tracker_tier3)) tier = std::max(tier, 3);
    fishTrackerTier_ = tier;

    engine::Log::Info(engine::Format("[PlayerStats] FishTrackerTier calculated: {0} (Add: {1}, T2 Enable: {2}, T3 Enable: {3})",
                                     fishTrackerTier_, A(T::add_fish_tracker_tier), A(T::enable_tracker_tier2),
                                     A(T::enable_tracker_tier3)));
}

float PlayerStats::GetFishValueZoneSynergyMultiplier(int zoneLevel) const {
    return 1.0f + fishValueZoneSynergyBonus_ * static_cast<float>(zoneLevel);
}

float PlayerStats::GetRareChanceZoneSynergyMultiplier(int zoneLevel) const {
    return 1.0f + rareChanceZoneSynergyBonus_ * static_cast<float>(zoneLevel);
}

bool PlayerStats::IsRarityEnabled(FishRarity rarity) const { return !_disabledRarities.contains(rarity); }

// Returns whether the wanted state holds afterwards. Asking for the state already in place
// succeeds without a write or an event.
bool PlayerStats::SetRarityEnabled(FishRarity rarity, bool enabled) {
    if (!enabled) {
        if (_disabledRarities.contains(rarity)) return true;
        // At least one rarity must stay catchable: with four of the five off, switching off the
        // last is refused and nothing changes.
        if (_disabledRarities.size() >= kAllFishRarities.size() - 1) return false;
        _disabledRarities.insert(rarity);
    } else {
        if (_disabledRarities.erase(rarity) == 0) return true;
    }
    std::vector<std::string> names;
    for (FishRarity r : _disabledRarities) names.push_back(FishRarityName(r));
    // The whole set is rewritten as comma-separated names, the form LoadRarityFilter reads; an
    // empty set means everything is enabled. It is saved before the event is raised.
    engine::Prefs::SetString(kDisabledRaritiesKey, engine::Join(names, ","));
    engine::Prefs::Save();
    OnRarityFilterChanged.Invoke();
    return true;
}

void PlayerStats::LoadRarityFilter() {
    _disabledRarities.clear();
    for (const std::string& piece : engine::Split(engine::Prefs::GetString(kDisabledRaritiesKey, ""), ',')) {
        std::string_view name = engine::Trim(piece);
        if (name.empty()) continue;
        // Unknown names are skipped and repeated ones collapse in the set. The stored text is not
        // corrected here, only the set in memory.
        if (std::optional<FishRarity> rarity = ParseFishRarity(name)) _disabledRarities.insert(*rarity);
    }
    // A hand-edited store could name all five; keep the last one catchable.
    if (_disabledRarities.size() >= kAllFishRarities.size()) _disabledRarities.erase(FishRarity::Common);
}

void PlayerStats::WipeAllFishProgress() {
    if (rememberedFish_.empty()) {
        engine::Log::Error("[PlayerStats] WipeAllFishProgress: no fish catalogue remembered.");
        return;
    }
    // Stored keys and live records are reset together; clearing only the keys would leave the old
    // levels in play, ready to be saved again.
    for (Fish* fish : rememberedFish_) {
        if (!fish) continue;
        engine::Prefs::DeleteKey("FishLevel_" + fish->speciesName);
        engine::Prefs::DeleteKey("FishXP_" + fish->speciesName);
        for (const RarityData& data : fish->availableRarities)
            engine::Prefs::DeleteKey("FishLog_" + fish->speciesName + "_" + FishRarityName(data.rarity));
        fish->currentLevel = 1;
        fish->currentXp = 0;
    }
    engine::Prefs::Save();
    engine::Log::Info("[PlayerStats] Wiped the progress of every species.");
}

void PlayerStats::WipeAllZoneProgress() {
    if (rememberedZones_.empty()) {
        engine::Log::Error("[PlayerStats] WipeAllZoneProgress: no zone list remembered.");
        return;
    }
    // The key names must match those of the core save in GameManager, or the old progress would
    // come back at the next load.
    for (ZoneData* zone : rememberedZones_) {
        if (!zone) continue;
        engine::Prefs::DeleteKey(zone->zoneName + "_unlocked");
        engine::Prefs::DeleteKey("Zone_" + zone->zoneName + "_Level");
        engine::Prefs::DeleteKey("Zone_" + zone->zoneName + "_XP");
        zone->currentLevel = 1;
        zone->currentXp = 0;
        // Free zones stay open, so a wiped save still has any zone that costs nothing; the others
        // must be bought again.
        zone->isUnlocked = zone->unlockCost == 0.0;
    }
    engine::Prefs::Save();
    engine::Log::Info("[PlayerStats] Wiped the progress of every zone.");
}

// Traces a fish of 100 gold for the log and changes nothing. With value x1.5, synergy x1.2 and
// perfect x2 it shows 150, 180 and 360. Without a current zone it assumes level 1 and no gold
// bonus; that bonus and the sponsorship are printed but not multiplied in.
void PlayerStats::DebugLogValueBreakdown() const {
    int zoneLevel = 1;
    float goldBonus = 0.0f;
    if (GameManager* game = GameManager::Instance(); game && game->currentZone) {
        zoneLevel = game->currentZone->currentLevel;
        goldBonus = game->currentZone->GetCurrentGoldBonusPercent();
    }
    double base = 100.0;
    double afterValue = base * fishValueMultiplier_;
    double afterSynergy = afterValue * GetFishValueZoneSynergyMultiplier(zoneLevel);
    double perfect = afterSynergy * perfectCatchBonusMultiplier;
    engine::Log::Info(engine::Format(
        "[PlayerStats] A fish of {0} gold: x{1} value = {2}; zone level {3} synergy x{4} = {5}; perfect x{6} = {7}; "
        "zone gold bonus +{8:P1} on the day's sale; sponsorship {9}.",
        base, fishValueMultiplier_, afterValue, zoneLevel, GetFishValueZoneSynergyMultiplier(zoneLevel), afterSynergy,
        perfectCatchBonusMultiplier, perfect, goldBonus, sponsorShipBonus_));
}

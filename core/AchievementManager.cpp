/*
 * Tracks progress towards achievements, records when they are completed and pays out when the
 * player claims them. Game events arrive through the Notify hooks, which update counters and then
 * compare unfinished achievements with their current values. Some values come from these counters,
 * others are read live from the fish log, the skills or the game. Completion and claim are
 * separate flags kept per ID in two maps and mirrored in Prefs, and a claim requires completion.
 * Records have to be loaded before the saved data, because the flags are read for the achievements
 * in the list.
 */
#include "core/AchievementManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/CaughtFish.h"
#include "core/ContentRecord.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SaturatingInt.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

// The upper bound for counters read from Prefs and for the money total when it is turned into an
// int.
constexpr int kIntMax = 2147483647;

void Increment(int& counter) { counter = SaturatingCountAdd(counter, 1); }
// False, changing nothing, for an amount that is not positive.
bool AddToStatistic(int& counter, int amount) {
    if (amount <= 0) return false;
    counter = SaturatingCountAdd(counter, amount);
    return true;
}

std::string CompletedKey(std::string_view id) { return "Ach_" + std::string(id) + "_Completed"; }
std::string ClaimedKey(std::string_view id) { return "Ach_" + std::string(id) + "_Claimed"; }
std::string UnlockedKey(std::string_view id) { return "Ach_" + std::string(id) + "_Unlocked"; }

// Pairs a Prefs key with the counter it stores.
struct StatKey {
    const char* key;
    int AchievementManager::*field;
};
// Loading, saving and resetting all walk this table, so a new persistent counter needs a row here
// to take part in the three. The current streaks are left out because they are not saved.
constexpr StatKey kIntStats[] = {
    {"AchStat_XpEarned", &AchievementManager::totalXpEarned},
    {"AchStat_PerfectCatches", &AchievementManager::perfectCatches},
    {"AchStat_CritClicks", &AchievementManager::criticalClicks},
    {"AchStat_PassiveIncome", &AchievementManager::passiveIncomeEarned},
    {"AchStat_PassiveFish", &AchievementManager::passiveFishCaught},
    {"AchStat_EnergySpent", &AchievementManager::energyExpended},
    {"AchStat_MultiCatches", &AchievementManager::multiCatches},
    {"AchStat_TripleCatches", &AchievementManager::tripleCatches},
    {"AchStat_OneShotCatches", &AchievementManager::oneShotCatches},
    {"AchStat_BestPerfectStreak", &AchievementManager::bestPerfectStreak},
    {"AchStat_BestMultiCatchStreak", &AchievementManager::bestMultiCatchStreak},
};
// Money is stored as text to hold a double. The older integer key is read only when this one is
// absent, and saving writes only this one.
constexpr const char* kMoneyKey = "AchStat_MoneyEarnedDbl";
constexpr const char* kOldMoneyKey = "AchStat_MoneyEarned";

// An ID that has no entry counts as false, so callers need not check that it exists.
bool StateOf(const std::map<std::string, bool, std::less<>>& states, std::string_view id) {
    auto it = states.find(id);
    return it != states.end() && it->second;
}

}  // namespace

void AchievementManager::Awake() {
    // An object that does not become the instance stops here, before it touches the records or the
    // saved state.
    if (!ClaimInstance(/*persistent=*/true)) return;
    // This order matters: LoadAchievementData walks the list filled here, and with an empty list
    // it would restore no flags.
    LoadAchievements();
    LoadAchievementData();
}

// --- records ---------------------------------------------------------------

void AchievementManager::LoadAchievements() {
    std::optional<nlohmann::json> records = engine::Engine::Instance().Content().Load("Achievements");
    if (!records) {
        // Missing content empties the list, so records from an earlier load do not linger.
        allAchievements.clear();
        engine::Log::Info("[AchievementManager] Loaded 0 achievements.");
        return;
    }
    LoadAchievements(*records, "Achievements.json");
}

void AchievementManager::LoadAchievements(const nlohmann::json& records, std::string_view file) {
    engine::ReadContentGuarded(file, [&] { ReadAchievementRecords(records, file); });
}

void AchievementManager::ReadAchievementRecords(const nlohmann::json& records, std::string_view file) {
    // Clearing comes before the format check, so content that is not an array leaves no
    // achievements at all.
    allAchievements.clear();
    if (!records.is_array()) {
        engine::Log::Error("[AchievementManager] " + std::string(file) + ": expected an array of achievement records.");
        return;
    }
    // Built once from the names in Achievement.cpp, so the spellings accepted in the content are
    // the ones that file lists.
    static const auto kTypeNames =
        EnumNames<AchievementRequirementType>(kAchievementRequirementTypeCount, AchievementRequirementTypeName);
    const auto& kBonusNames = SkillBonusTypeNames();
    int index = 0;
    for (const nlohmann::json& record : records) {
        // The index advances for skipped records too, so it keeps matching the record's position
        // in the array.
        std::string objectName = RecordContext(record, "achievement", "ID", index++, /*emptyNameCounts=*/false);
        if (!IsObjectRecord(record, file, objectName)) continue;
        engine::RecordReader r(record, std::string(file), objectName);
        Achievement a;
        a.ID = r.String("ID", "");
        a.achievementName = r.String("achievementName", "");
        a.description = r.String("description", "");
        a.icon = r.String("icon", "");
        a.category = r.String("category", "");
        a.requirementType = r.Enum<AchievementRequirementType>("requirementType", std::span(kTypeNames),
                                                               AchievementRequirementType::total_fish_caught);
        a.requirementTarget = r.String("requirementTarget", "");
        a.requirementValue = r.Int("requirementValue", 0);
        a.rewardValue = r.Float("rewardValue", 0.0f);
        a.rewardBonusType = r.Enum<SkillBonusType>("rewardBonusType", std::span(kBonusNames), SkillBonusType::None);
        a.isHidden = r.Bool("isHidden", false);
        a.displayOrder = r.Int("displayOrder", 0);
        // The ID is the key to the flags and to the Prefs entries, so a record without one could
        // not keep its state. The warning uses the achievement's name, or the record context if
        // that is empty as well.
        if (a.ID.empty()) {
            std::string name = a.achievementName.empty() ? objectName : a.achievementName;
            engine::Log::Warning("[AchievementManager] Achievement '" + name + "' has no ID \u2014 skipped.");
            continue;
        }
        // Searches the records accepted so far, which is why the first of two equal IDs wins.
        if (FindAchievement(a.ID)) {
            // The flags are kept per ID, so a second record could only shadow the first.
            engine::Log::Warning("[AchievementManager] Achievement '" + a.ID + "' is listed twice; the first one is kept.");
            continue;
        }
        allAchievements.push_back(std::move(a));
    }
    engine::Log::Info("[AchievementManager] Loaded " + std::to_string(allAchievements.size()) + " achievements.");
}

// The pointer leads into allAchievements and is valid only until the list is reloaded or grows.
// Null means that no record has this ID.
const Achievement* AchievementManager::FindAchievement(std::string_view id) const {
    for (const Achievement& a : allAchievements)
        if (a.ID == id) return &a;
    return nullptr;
}

// --- queries ---------------------------------------------------------------

bool AchievementManager::IsAchievementCompleted(std::string_view id) const { return StateOf(completedState, id); }
bool AchievementManager::IsAchievementClaimed(std::string_view id) const { return StateOf(claimedState, id); }

// Looks at the recorded flags alone, so a requirement that is met but not yet recorded does not
// count.
bool AchievementManager::HasUnclaimedAchievements() const {
    for (const auto& [id, completed] : completedState)
        if (completed && !IsAchievementClaimed(id)) return true;
    return false;
}

float AchievementManager::GetProgress(const Achievement& achievement) const {
    // A completed achievement stays at full progress even if its value is lower now, as after a
    // forced completion.
    if (IsAchievementCompleted(achievement.ID)) return 1.0f;
    // Also keeps the division below from dividing by zero.
    if (achievement.requirementValue <= 0) return 0.0f;
    // Converting to float first avoids integer division: 15 of 60 gives 0.25 rather than 0. Values
    // beyond the requirement are clamped to 1.
    float progress = static_cast<float>(GetCurrentValue(achievement)) / static_cast<float>(achievement.requirementValue);
    return std::clamp(progress, 0.0f, 1.0f);
}

// Gives the number that is compared with requirementValue. A manager that does not exist yet makes
// its types report 0 instead of failing. The types that ask for a complete set report 1 or 0, so a
// requirementValue above 1 could not be reached for them.
int AchievementManager::GetCurrentValue(const Achievement& achievement) const {
    using T = AchievementRequirementType;
    FishLogManager* log = FishLogManager::Instance();
    SkillManager* skills = SkillManager::Instance();
    GameManager* game = GameManager::Instance();
    switch (achievement.requirementType) {
        case T::total_fish_caught: return log ? log->TotalGlobalFishCaught() : 0;
        case T::catch_specific_fish: return log ? log->GetTotalCatchCountForSpecies(achievement.requirementTarget) : 0;
        case T::catch_rarity: {
            if (!log) return 0;
            int total = 0;
            // Sums the catches of this one rarity over the species in the log; null entries are
            // passed over.
            for (const Fish* fish : log->allFish)
                if (fish)
                    total = SaturatingCountAdd(total, log->GetCatchCount(fish->speciesName, achievement.requirementTarget));
            return total;
        }
        case T::total_money_earned:
            // The clamp has to come before the cast, since converting a double beyond the int
            // range is undefined. A total of 1234.9 counts as 1234.
            return static_cast<int>(std::trunc(std::clamp(totalMoneyEarned, 0.0, static_cast<double>(kIntMax))));
        case T::total_xp_earned: return totalXpEarned;
        case T::perfect_catches: return perfectCatches;
        case T::critical_clicks: return criticalClicks;
        case T::passive_income_earned: return passiveIncomeEarned;
        case T::passive_fish_caught: return passiveFishCaught;
        case T::skills_unlocked: return skills ? skills->GetTotalSkillsPurchased() : 0;
        case T::energy_expended: return energyExpended;
        // The current day is not finished yet: on day 8 the value is 7, and on day 1 it is 0.
        case T::days_completed: return game ? std::max(0, game->CurrentDay() - 1) : 0;
        case T::multi_catches: return multiCatches;
        case T::catch_all_zone_species: {
            if (!game || !log) return 0;
            for (const ZoneData* zone : game->allZones) {
                // Zone names are compared without regard to case, and the first match decides the
                // result.
                if (!zone || !engine::EqualsIgnoreCaseInvariant(zone->zoneName, achievement.requirementTarget)) continue;
                // Without this a zone that has no catches would count as complete, because the
                // loop below would find nothing lacking.
                if (zone->possibleCatches.empty()) return 0;
                for (const FishEncounterData& entry : zone->possibleCatches)
                    if (entry.fishSpecies && !log->HasCaughtSpecies(entry.fishSpecies->speciesName)) return 0;
                return 1;
            }
            return 0;
        }
        case T::legendary_all_species: {
            if (!log) return 0;
            // A species that never comes in Legendary cannot hold one back.
            for (const Fish* fish : log->allFish) {
                if (!fish) continue;
                bool comesInLegendary = std::any_of(fish->availableRarities.begin(), fish->availableRarities.end(),
                                                    [](const RarityData& r) { return r.rarity == FishRarity::Legendary; });
                // One species still lacking a Legendary catch settles the answer, so the search
                // ends here.
                if (comesInLegendary && log->GetCatchCount(fish->speciesName, "Legendary") <= 0) return 0;
            }
            return 1;
        }
        case T::all_skills_maxed: {
            if (!skills) return 0;
            for (const auto& skill : skills->allSkills)
                if (skills->GetSkillLevel(skill->ID) < skill->MaxLevel) return 0;
            return 1;
        }
        case T::perfect_catch_streak: return bestPerfectStreak;
        case T::multi_catch_streak: return bestMultiCatchStreak;
        case T::triple_catches: return tripleCatches;
        case T::one_shot_catch: return oneShotCatches;
    }
    return 0;
}

// The first category that lists the bonus type wins; an empty string means that none does.
std::string AchievementManager::GetRewardIcon(SkillBonusType type) const {
    for (const RewardCategoryIcon& category : rewardCategoryIcons)
        if (std::find(category.bonusTypes.begin(), category.bonusTypes.end(), type) != category.bonusTypes.end())
            return category.icon;
    return {};
}

// --- hooks -----------------------------------------------------------------

void AchievementManager::OnFishCaught(const CaughtFish& /*fish*/) { CheckAllAchievements(); }

void AchievementManager::NotifyMoneyEarned(double amount) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    // An infinite amount would spoil the total for good, so it is refused too.
    if (!(amount > 0.0) || !std::isfinite(amount)) return;
    totalMoneyEarned += amount;
    CheckAllAchievements();
}

void AchievementManager::NotifyXpEarned(int amount) {
    // An amount of 0 or less changes nothing, so the check is skipped.
    if (AddToStatistic(totalXpEarned, amount)) CheckAllAchievements();
}

void AchievementManager::NotifyPerfectCatch() {
    Increment(perfectCatches);
    Increment(currentPerfectStreak);
    // The requirement is measured against the best streak, so it has to be raised before the
    // check. Three perfect catches, a miss and two more leave the best at 3 and the current streak
    // at 2.
    bestPerfectStreak = std::max(bestPerfectStreak, currentPerfectStreak);
    CheckAllAchievements();
}

// Only the running streak ends. The best one stays, so no achievement loses progress and no check
// is needed.
void AchievementManager::NotifyNonPerfectCatch() { currentPerfectStreak = 0; }

void AchievementManager::NotifyCriticalClick() {
    Increment(criticalClicks);
    CheckAllAchievements();
}

void AchievementManager::NotifyPassiveIncomeEarned(int amount) {
    if (AddToStatistic(passiveIncomeEarned, amount)) CheckAllAchievements();
}

void AchievementManager::NotifyPassiveFishCaught() {
    Increment(passiveFishCaught);
    CheckAllAchievements();
}

void AchievementManager::NotifyEnergyExpended(int amount) {
    if (AddToStatistic(energyExpended, amount)) CheckAllAchievements();
}

void AchievementManager::NotifyMultiCatch() {
    Increment(multiCatches);
    Increment(currentMultiCatchStreak);
    // Works like the perfect streak: the best value is raised first, because that is what the
    // check reads.
    bestMultiCatchStreak = std::max(bestMultiCatchStreak, currentMultiCatchStreak);
    CheckAllAchievements();
}

void AchievementManager::NotifyNonMultiCatch() { currentMultiCatchStreak = 0; }

void AchievementManager::NotifyTripleCatch() {
    Increment(tripleCatches);
    CheckAllAchievements();
}

void AchievementManager::NotifyOneShotCatch() {
    Increment(oneShotCatches);
    CheckAllAchievements();
}

// No counter is kept for days or skills. Their values are read from GameManager and SkillManager
// during the check, so the change has to be in place there before the call.
void AchievementManager::NotifyDayCompleted() { CheckAllAchievements(); }
void AchievementManager::NotifySkillUnlocked() { CheckAllAchievements(); }

// --- completion and claims -------------------------------------------------

void AchievementManager::CheckAllAchievements() {
    // By index: a completion handler may read the list, and nothing adds to it meanwhile.
    for (std::size_t i = 0; i < allAchievements.size(); ++i) {
        const Achievement& a = allAchievements[i];
        // A completed achievement is not measured again, so it neither loses its state nor
        // announces itself twice.
        if (IsAchievementCompleted(a.ID)) continue;
        if (GetCurrentValue(a) >= a.requirementValue) CompleteAchievement(a);
    }
}

// The flag is set and written before the events fire. A handler that triggers another check then
// finds the achievement completed and does not complete it again. The reference usually leads into
// allAchievements, so handlers must not reload the list.
void AchievementManager::CompleteAchievement(const Achievement& achievement) {
    completedState[achievement.ID] = true;
    engine::Prefs::SetInt(CompletedKey(achievement.ID), 1);
    engine::Prefs::Save();
    engine::Log::Info("[AchievementManager] Achievement completed (awaiting claim): " + achievement.achievementName);
    OnCompletionRecorded.Invoke(achievement);
    OnAchievementCompleted.Invoke(achievement);
}

// Catches up on requirements that are already met without firing OnAchievementCompleted; only
// OnCompletionRecorded is raised. Prefs is saved once after the loop rather than for each
// achievement.
void AchievementManager::RefreshCompletionStatus() {
    bool changed = false;
    for (const Achievement& a : allAchievements) {
        if (IsAchievementCompleted(a.ID) || a.requirementValue <= 0) continue;
        int value = GetCurrentValue(a);
        if (value < a.requirementValue) continue;
        completedState[a.ID] = true;
        engine::Prefs::SetInt(CompletedKey(a.ID), 1);
        engine::Log::Info(engine::Format("[AchievementManager] Auto-completed: {0} ({1}/{2})", a.achievementName, value,
                                         a.requirementValue));
        OnCompletionRecorded.Invoke(a);
        changed = true;
    }
    if (changed) engine::Prefs::Save();
}

// Repeated claims return silently, so a reward is not paid twice. An unmet requirement is logged,
// and an ID without a record is ignored.
void AchievementManager::ClaimAchievement(std::string_view id) {
    if (IsAchievementClaimed(id)) return;
    if (!IsAchievementCompleted(id)) {
        engine::Log::Warning("[AchievementManager] Tried to claim '" + std::string(id) + "' but requirement not yet met.");
        return;
    }
    const Achievement* found = FindAchievement(id);
    if (!found) return;
    // The record is copied: a handler of the events below may reload the list.
    const Achievement achievement = *found;
    // Marked before the payout, so a second claim made while the earnings are being added returns
    // at the first check.
    claimedState[achievement.ID] = true;
    engine::Prefs::SetInt(ClaimedKey(achievement.ID), 1);

    GameManager* game = GameManager::Instance();
    // GoldReward is 0 for an achievement with a stat bonus, so such a claim takes the other branch
    // and only needs Prefs written.
    if (double amount = achievement.GoldReward(); game && amount > 0.0) {
        game->AddEarnings(amount, "Achievement_" + achievement.ID);
        // The claim and the gold it paid reach the disk in one write, so a
        // crash cannot keep the one without the other.
        game->SaveGameData();
    } else {
        engine::Prefs::Save();
    }
    // Runs after the claim flag is set, so that the recalculation can take the new claim into
    // account.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
    engine::Log::Info("[AchievementManager] Achievement claimed: " + achievement.achievementName);
    OnAchievementClaimed.Invoke(achievement);
}

// --- persistence -----------------------------------------------------------

void AchievementManager::LoadAchievementData() {
    constexpr const char* kTag = "[Save] ";
    totalMoneyEarned = 0.0;
    if (engine::Prefs::HasKey(kMoneyKey)) {
        std::string text = engine::Prefs::ReadString(kTag, kMoneyKey, "");
        std::optional<double> money = engine::ParseDoubleInvariant(text);
        // Unreadable or non-finite text starts the statistic over rather than poisoning it.
        if (money && std::isfinite(*money) && *money >= 0.0)
            totalMoneyEarned = *money;
        else if (engine::Prefs::Type(kMoneyKey) == engine::PrefType::String)
            engine::Prefs::ReportUnusable(kTag, kMoneyKey, "value '" + text + "' is not an amount of 0 or more; it loads as 0");
    } else {
        // Reached only by a save that has no entry under the newer key; the whole amount becomes
        // the starting value of the double.
        totalMoneyEarned = engine::Prefs::ReadInt(kTag, kOldMoneyKey, 0, 0, kIntMax);
    }
    for (const StatKey& stat : kIntStats) this->*stat.field = engine::Prefs::ReadInt(kTag, stat.key, 0, 0, kIntMax);
    // Streaks in progress do not survive a load; only the best ones are stored.
    currentPerfectStreak = 0;
    currentMultiCatchStreak = 0;

    completedState.clear();
    claimedState.clear();
    // Without the fish log, achievements are restored from their saved flags alone and none is
    // completed by measuring.
    bool canMeasure = FishLogManager::Instance() != nullptr;
    auto flag = [&](const std::string& key) { return engine::Prefs::ReadInt(kTag, key, 0, 0, 1) == 1; };
    for (const Achievement& a : allAchievements) {
        // An "_Unlocked" flag stands for both completed and claimed, so the reward of such an
        // achievement cannot be claimed again.
        bool legacy = flag(UnlockedKey(a.ID));
        bool completed = legacy || flag(CompletedKey(a.ID));
        // Completes an achievement whose requirement is already met by the saved progress, for
        // instance one with a requirement of 50 when the counter holds 60. It still has to be
        // claimed.
        if (!completed && a.requirementValue > 0 && canMeasure && GetCurrentValue(a) >= a.requirementValue) {
            completed = true;
            engine::Prefs::SetInt(CompletedKey(a.ID), 1);
        }
        completedState[a.ID] = completed;
        claimedState[a.ID] = legacy || flag(ClaimedKey(a.ID));
    }
    // A separate pass, so that handlers see the flags of all achievements restored, not just those
    // up to the current one.
    for (const Achievement& a : allAchievements)
        if (IsAchievementCompleted(a.ID)) OnCompletionRecorded.Invoke(a);
    engine::Prefs::Save();
    // Claimed stat rewards are part of the stats from the moment they are known.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
}

// Writes both flags for each ID in the maps, false ones as 0, so an earlier 1 under the same key
// is overwritten.
void AchievementManager::SaveAchievementData() {
    for (const auto& [id, completed] : completedState) engine::Prefs::SetInt(CompletedKey(id), completed ? 1 : 0);
    for (const auto& [id, claimed] : claimedState) engine::Prefs::SetInt(ClaimedKey(id), claimed ? 1 : 0);
    // The round-trip format lets the next load read back the same double, fractions included.
    engine::Prefs::SetString(kMoneyKey, engine::FormatRoundTrip(totalMoneyEarned));
    for (const StatKey& stat : kIntStats) engine::Prefs::SetInt(stat.key, this->*stat.field);
    engine::Prefs::Save();
}

void AchievementManager::ResetAchievementData() {
    completedState.clear();
    claimedState.clear();
    totalMoneyEarned = 0.0;
    for (const StatKey& stat : kIntStats) this->*stat.field = 0;
    currentPerfectStreak = 0;
    currentMultiCatchStreak = 0;
    // SaveAchievementData writes only the IDs present in the maps. With the maps left empty, the
    // completed and claimed flags stored earlier would stay at 1.
    for (const Achievement& a : allAchievements) {
        completedState[a.ID] = false;
        claimedState[a.ID] = false;
    }
    SaveAchievementData();
    engine::Log::Info("[AchievementManager] All achievement data reset for new game.");
    // Comes last, when the claims are already gone from the maps.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->RecalculateAllStats();
}

// --- developer operations --------------------------------------------------

void AchievementManager::DebugCompleteSpecificAchievement() {
    // A blank ID means that nothing was chosen, so there is no warning.
    if (engine::Trim(debugAchievementIDToComplete).empty()) return;
    const Achievement* a = FindAchievement(debugAchievementIDToComplete);
    if (!a || IsAchievementCompleted(a->ID)) {
        engine::Log::Warning("Achievement '" + debugAchievementIDToComplete + "' not found or already completed!");
        return;
    }
    // Takes the same path as a regular completion, events and saving included, and leaves the
    // reward to be claimed.
    CompleteAchievement(*a);
    engine::Log::Info("Forced achievement '" + a->ID + "' to be ready to claim!");
}

void AchievementManager::DebugCompleteAllAchievements() {
    for (const Achievement& a : allAchievements) {
        // Entries that were completed before are passed over, so their event does not fire again.
        if (IsAchievementCompleted(a.ID)) continue;
        completedState[a.ID] = true;
        engine::Prefs::SetInt(CompletedKey(a.ID), 1);
        engine::Prefs::Save();
        OnAchievementCompleted.Invoke(a);
    }
    engine::Log::Info("Forced all achievements to be ready to claim!");
}

#pragma once
// Keeper of the achievements: lifetime statistics fed by the Notify... hooks,
// completion against each record's threshold, claiming and rewards. Flags are
// saved the moment they change; the statistics go with GameManager's core save.
//
// Keys: "Ach_" + ID + "_Completed" / "_Claimed" (int), read-only "_Unlocked";
// "AchStat_MoneyEarnedDbl" (string, round-trip), read-only "AchStat_MoneyEarned",
// and the int statistics "AchStat_XpEarned", "AchStat_PerfectCatches",
// "AchStat_CritClicks", "AchStat_PassiveIncome", "AchStat_PassiveFish",
// "AchStat_EnergySpent", "AchStat_MultiCatches", "AchStat_TripleCatches",
// "AchStat_OneShotCatches", "AchStat_BestPerfectStreak", "AchStat_BestMultiCatchStreak".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Achievement.h"
#include "core/SkillBonusType.h"
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class CaughtFish;

struct RewardCategoryIcon {
    std::string categoryName;
    std::vector<SkillBonusType> bonusTypes;
    std::string icon;
};

class AchievementManager : public engine::SingleInstance<AchievementManager> {
public:
    std::vector<Achievement> allAchievements;
    std::vector<RewardCategoryIcon> rewardCategoryIcons;
    std::map<std::string, bool, std::less<>> completedState;
    std::map<std::string, bool, std::less<>> claimedState;
    std::string debugAchievementIDToComplete;

    // Lifetime statistics. The counters saturate at the largest int.
    double totalMoneyEarned = 0.0;
    int totalXpEarned = 0;
    int perfectCatches = 0;
    int criticalClicks = 0;
    int passiveIncomeEarned = 0;
    int passiveFishCaught = 0;
    int energyExpended = 0;
    int multiCatches = 0;
    int tripleCatches = 0;
    int oneShotCatches = 0;
    int currentPerfectStreak = 0;  // not saved
    int bestPerfectStreak = 0;
    int currentMultiCatchStreak = 0;  // not saved
    int bestMultiCatchStreak = 0;

    static inline engine::Event<const Achievement&> OnAchievementCompleted;
    // Every completion as it becomes known: completed in play, found complete on
    // a refresh, or read back from the save at load. Outside services mirror it.
    static inline engine::Event<const Achievement&> OnCompletionRecorded;
    static inline engine::Event<const Achievement&> OnAchievementClaimed;

    void Awake() override;

    // Queries.
    bool IsAchievementCompleted(std::string_view id) const;
    bool IsAchievementClaimed(std::string_view id) const;
    bool HasUnclaimedAchievements() const;
    float GetProgress(const Achievement& achievement) const;
    int GetCurrentValue(const Achievement& achievement) const;
    // "" when no category lists the type.
    std::string GetRewardIcon(SkillBonusType type) const;
    const Achievement* FindAchievement(std::string_view id) const;

    // Statistic hooks.
    void OnFishCaught(const CaughtFish& fish);
    void NotifyMoneyEarned(double amount);
    void NotifyXpEarned(int amount);
    void NotifyPerfectCatch();
    void NotifyNonPerfectCatch();
    void NotifyCriticalClick();
    void NotifyPassiveIncomeEarned(int amount);
    void NotifyPassiveFishCaught();
    void NotifyEnergyExpended(int amount);
    void NotifyMultiCatch();
    void NotifyNonMultiCatch();
    void NotifyTripleCatch();
    void NotifyOneShotCatch();
    void NotifyDayCompleted();
    void NotifySkillUnlocked();

    // State changes.
    void CheckAllAchievements();
    void RefreshCompletionStatus();
    void ClaimAchievement(std::string_view id);

    // Persistence.
    void LoadAchievements();  // the records from content "Achievements"
    void LoadAchievements(const nlohmann::json& records, std::string_view file);
    void LoadAchievementData();
    void SaveAchievementData();
    void ResetAchievementData();

    // Developer operations.
    void DebugCompleteSpecificAchievement();
    void DebugCompleteAllAchievements();

private:
    void CompleteAchievement(const Achievement& achievement);
    void ReadAchievementRecords(const nlohmann::json& records, std::string_view file);
};

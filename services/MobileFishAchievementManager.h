#pragma once
// The 17 fixed phone achievements, unlocked by game events. Each is unlocked
// once per install (an int preference set to 1) and reported once while
// signed in (the same key + "_Reported"), so unlocks earned while signed out
// go out after a later sign-in. The "_Reported" flag is set only when the
// service has accepted the unlock. Created on first use.
#include <array>
#include <string_view>
#include <utility>

#include "core/FishRarity.h"
#include "engine/object/SingleInstance.h"

class CaughtFish;
class Fish;
class PlatformService;

class MobileFishAchievementManager : public engine::SingleInstance<MobileFishAchievementManager> {
public:
    static constexpr const char* TotalFishCaughtKey = "MobileAchStat_TotalFishCaught";
    static constexpr const char* ReportedKeySuffix = "_Reported";
    static const std::array<std::pair<int, std::string_view>, 17> AllAchievements;

    // Never null: made on a new persistent object when none exists.
    static MobileFishAchievementManager* Instance();

    void NotifyFishCaught(const CaughtFish& fish);
    void NotifyDoubleCatch();
    void NotifyTripleCatch();
    void NotifyCloseCall();
    void NotifyTripEnded(int catchCount);
    void NotifyBirdSpotted();
    void NotifyCritterPoked();
    void NotifyKrakenDefeated();
    // After a sign-in: sends every unlocked achievement not yet reported.
    static void ReconcilePendingUnlocks();
    // The new-game wipe deletes the preferences itself; this forgets the count.
    void ResetProgress() { totalFishCaught = 0; }

    int totalFishCaught = 0;

    void Awake() override;

    // Hears the platform moments and hands them to the instance (made if needed).
    static PlatformService& PlatformListener();

private:
    void TryUnlock(int achievementIndex, std::string_view ppKey, bool conditionMet);
    void ReportUnlock(int achievementIndex, std::string_view ppKey);
    void TryUnlockIndex(int achievementIndex, bool conditionMet);
    void CheckCollectionAchievements();
    static bool HasCaughtRarityOrBetter(const Fish& species, FishRarity minRarity);
};

/*
 * Turns fishing events into one-time unlocks and reports them to GooglePlayGamesIntegration by
 * index. The listener forwards game events to the single manager, whose Notify methods pass their
 * conditions to TryUnlock; that saves the unlock locally before ReportUnlock asks the service. Two
 * prefs per achievement keep the steps apart: one says it is earned, the other, with
 * ReportedKeySuffix, that the service accepted it. ReconcilePendingUnlocks sends again whatever
 * has the first but not the second.
 */
#include "services/MobileFishAchievementManager.h"

#include <string>

#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/PlatformService.h"

namespace {

class Listener final : public PlatformService {
public:
    void FishCaught(const CatchReport& report) override {
        MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
        mobile->NotifyFishCaught(report.fish);
        // A catch of 3 or more unlocks only the triple and a catch of 2 only the double. The size
        // is taken from the report here, while the running total in NotifyFishCaught goes by the
        // fish's own flags.
        if (report.catchAmount > 2) mobile->NotifyTripleCatch();
        else if (report.catchAmount == 2) mobile->NotifyDoubleCatch();
    }
    void CloseCall() override { MobileFishAchievementManager::Instance()->NotifyCloseCall(); }
    void KrakenDefeated() override { MobileFishAchievementManager::Instance()->NotifyKrakenDefeated(); }
    void TripEnded(int catchCount) override { MobileFishAchievementManager::Instance()->NotifyTripEnded(catchCount); }
    void ProgressReset(bool /*storeSideToo*/) override { MobileFishAchievementManager::Instance()->ResetProgress(); }
};

Listener listener;

}  // namespace

PlatformService& MobileFishAchievementManager::PlatformListener() { return listener; }

// Each pair's number must equal its position: TryUnlockIndex finds the key by position, while
// ReconcilePendingUnlocks reports the pair's number. The keys are also saved prefs, so renaming
// one would forget that unlock.
const std::array<std::pair<int, std::string_view>, 17> MobileFishAchievementManager::AllAchievements{{
    {0, "MobileAchFirstFishUnlocked"},
    {1, "MobileAchTenFishUnlocked"},
    {2, "MobileAchDidYouSeeThatUnlocked"},
    {3, "MobileAchYouJustBlankedUnlocked"},
    {4, "MobileAchCatch25FishUnlocked"},
    {5, "MobileAchCatch100FishUnlocked"},
    {6, "MobileAchCatch500FishUnlocked"},
    {7, "MobileAchCatchUncommonUnlocked"},
    {8, "MobileAchCatchRareUnlocked"},
    {9, "MobileAchCatchEpicUnlocked"},
    {10, "MobileAchCatchLegendaryUnlocked"},
    {11, "MobileAchCatchAllUnlocked"},
    {12, "MobileAchNotAFishUnlocked"},
    {13, "MobileAchKrakenSlayerUnlocked"},
    {14, "MobileAchDoubleCatchUnlocked"},
    {15, "MobileAchTripleCatchUnlocked"},
    {16, "MobileAchCloseCallUnlocked"},
}};

MobileFishAchievementManager* MobileFishAchievementManager::Instance() {
    return GetOrCreate("MobileFishAchievementManager");
}

void MobileFishAchievementManager::Awake() {
    // An object that fails to claim the instance stops here and doesn't load the total.
    if (!ClaimInstance(/*persistent=*/true)) return;
    totalFishCaught = engine::Prefs::GetInt(TotalFishCaughtKey, 0);
}

void MobileFishAchievementManager::NotifyFishCaught(const CaughtFish& fish) {
    // Triple is tested first, so a fish with both flags counts as 3. The total can jump past a
    // threshold, as from 9 to 11 with a double catch, which is why the tests below use >= and not
    // ==.
    int n = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
    totalFishCaught += n;
    engine::Prefs::SetInt(TotalFishCaughtKey, totalFishCaught);
    engine::Prefs::Save();
    TryUnlockIndex(0, true);
    // Each threshold is tested only when the smaller one holds. At a total of 120, indexes 0, 1, 4
    // and 5 are tried and 6 is not; those already unlocked end in TryUnlock without a new report.
    if (totalFishCaught >= 10) {
        TryUnlockIndex(1, true);
        if (totalFishCaught >= 25) {
            TryUnlockIndex(4, true);
            if (totalFishCaught >= 100) {
                TryUnlockIndex(5, true);
                if (totalFishCaught >= 500) TryUnlockIndex(6, true);
            }
        }
    }
    CheckCollectionAchievements();
}

void MobileFishAchievementManager::NotifyDoubleCatch() { TryUnlockIndex(14, true); }
void MobileFishAchievementManager::NotifyTripleCatch() { TryUnlockIndex(15, true); }
void MobileFishAchievementManager::NotifyCloseCall() { TryUnlockIndex(16, true); }
// Only a trip that ended without a catch unlocks this one.
void MobileFishAchievementManager::NotifyTripEnded(int catchCount) { TryUnlockIndex(3, catchCount == 0); }
void MobileFishAchievementManager::NotifyBirdSpotted() { TryUnlockIndex(2, true); }
void MobileFishAchievementManager::NotifyCritterPoked() { TryUnlockIndex(12, true); }
void MobileFishAchievementManager::NotifyKrakenDefeated() { TryUnlockIndex(13, true); }

// Goes by the saved unlocks and doesn't test the conditions again. ReportUnlock skips those the
// service has already accepted.
void MobileFishAchievementManager::ReconcilePendingUnlocks() {
    MobileFishAchievementManager* self = Instance();
    for (const auto& [index, ppKey] : AllAchievements)
        if (engine::Prefs::GetInt(ppKey, 0) != 0) self->ReportUnlock(index, ppKey);
}

// The index must be 0 to 16, since the array access does no range check.
void MobileFishAchievementManager::TryUnlockIndex(int achievementIndex, bool conditionMet) {
    TryUnlock(achievementIndex, AllAchievements[static_cast<std::size_t>(achievementIndex)].second, conditionMet);
}

void MobileFishAchievementManager::TryUnlock(int achievementIndex, std::string_view ppKey, bool conditionMet) {
    if (!conditionMet || engine::Prefs::GetInt(ppKey, 0) != 0) return;
    // Saved before the service is asked, so a refused or unanswered request doesn't lose the
    // unlock.
    engine::Prefs::SetInt(ppKey, 1);
    engine::Prefs::Save();
    ReportUnlock(achievementIndex, ppKey);
}

void MobileFishAchievementManager::ReportUnlock(int achievementIndex, std::string_view ppKey) {
    std::string reportedKey = std::string(ppKey) + ReportedKeySuffix;
    if (engine::Prefs::GetInt(reportedKey, 0) != 0) return;
    // A request the service turns down stays unreported and goes out again after the next sign-in.
    GooglePlayGamesIntegration::UnlockAchievement(achievementIndex, [reportedKey](bool accepted) {
        // Without a current engine the answer isn't recorded, and the unlock stays pending for the
        // next reconcile.
        if (!accepted || !engine::Engine::HasCurrent()) return;
        engine::Prefs::SetInt(reportedKey, 1);
        engine::Prefs::Save();
    });
}

// The flags start true and a species can only turn them off, so each tier asks for every species
// at that rarity or better, not for one such fish. With one species caught at Rare and another
// only at Uncommon, uncommon holds and rare fails.
void MobileFishAchievementManager::CheckCollectionAchievements() {
    FishLogManager* log = FishLogManager::Instance();
    if (!log) return;
    bool caughtAll = true, uncommon = true, rare = true, epic = true, legendary = true;
    for (Fish* species : log->allFish) {
        if (!species) continue;
        // One species never caught rules out all five, so the rest needn't be looked at.
        if (log->GetTotalCatchCountForSpecies(species->speciesName) <= 0) {
            caughtAll = uncommon = rare = epic = legendary = false;
            break;
        }
        if (uncommon) uncommon = HasCaughtRarityOrBetter(*species, FishRarity::Uncommon);
        if (rare) rare = HasCaughtRarityOrBetter(*species, FishRarity::Rare);
        if (epic) epic = HasCaughtRarityOrBetter(*species, FishRarity::Epic);
        if (legendary) legendary = log->GetCatchCount(species->speciesName, "Legendary") > 0;
    }
    TryUnlockIndex(11, caughtAll);
    TryUnlockIndex(7, uncommon);
    TryUnlockIndex(8, rare);
    TryUnlockIndex(9, epic);
    TryUnlockIndex(10, legendary);
}

// Relies on FishRarity values rising with rarity, and looks only at the rarities the species
// lists. For a minimum of Rare, a single Epic catch is enough. The log isn't checked for null here
// because CheckCollectionAchievements has done so.
bool MobileFishAchievementManager::HasCaughtRarityOrBetter(const Fish& species, FishRarity minRarity) {
    FishLogManager* log = FishLogManager::Instance();
    for (const RarityData& data : species.availableRarities)
        if (data.rarity >= minRarity && log->GetCatchCount(species.speciesName, FishRarityName(data.rarity)) > 0)
            return true;
    return false;
}

#pragma once
// The save's record of what was caught: counts per species and rarity, the
// lifetime total, the "new" flags, and every species' level and XP (kept on
// the shared Fish records). A logged catch is on disk before LogFish returns.
//
// Keys (all int): "FishLog_" + species + "_" + rarity, "FishLevel_" + species,
// "FishXP_" + species, "TotalGlobalFishCaught", "FishNew_" + species.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class Fish;
class CaughtFish;
class FishCatalogue;

class FishLogManager : public engine::SingleInstance<FishLogManager> {
public:
    struct LevelPrediction {
        int newLevel = 0;
        float newIncome = 0.0f;  // never filled here
        float xpFillAmount = 0.0f;
    };

    static constexpr const char* TotalFishKey = "TotalGlobalFishCaught";

    // The species catalogue, in load, save and scan order. Filled at Awake
    // from the shared catalogue when it is empty; tests may set it first.
    std::vector<Fish*> allFish;

    engine::Event<> OnLogUpdated;
    static inline engine::Event<const CaughtFish&> OnFishLoggedWithData;

    void Awake() override;

    void LogFish(const CaughtFish& fish);
    void ResetLog();
    void LoadLog();

    int GetCatchCount(std::string_view speciesName, std::string_view rarityName) const;
    int GetTotalCatchCountForSpecies(std::string_view speciesName) const;
    bool HasCaughtSpecies(std::string_view speciesName) const;
    int GetFishLevel(std::string_view speciesName) const;
    int GetFishXP(std::string_view speciesName) const;
    int TotalGlobalFishCaught() const { return totalGlobalFishCaught_; }
    // The catch's XP after the player's stats, without the multi-catch factor.
    int GetFinalXPGain(const CaughtFish& fish) const;
    // The XP LogFish adds to the species for this catch: the xpValue it
    // carries, times the multi-catch factor, after the player's stats.
    int GetSpeciesXpGain(const CaughtFish& fish) const;
    LevelPrediction PredictLevelUp(std::string_view speciesName, float xpToAdd) const;

    // Where `gain` XP takes a species from `level` with `xp`, by the rule a
    // logged catch follows (requirements of at least 1, the same caps), so a
    // screen that animates a catch ends where the log ends.
    struct LevelResult {
        int level = 1;
        int xp = 0;
        int levelsGained = 0;
    };
    static LevelResult SpendXp(const Fish& species, int level, int xp, int gain);
    // The XP a level needs, never below 1.
    static int LevelRequirement(const Fish& species, int level);

    bool IsFishNew(std::string_view speciesName) const;
    void MarkFishAsSeen(std::string_view speciesName, bool notify);
    bool HasAnyNewFish() const;
    void RefreshLogEvents();

    // Developer operations.
    void UnlockAllFish();
    void Debug_UnlockAllFishAllRarities();

    Fish* FindSpecies(std::string_view speciesName) const;

private:
    // Marks the first (or every) rarity of each species as caught once.
    void UnlockFishRarities(bool allRarities);
    void SaveLog();
    void SetFishAsNew(std::string_view speciesName, bool isNew, bool notify);
    // The flag alone, for callers that flush the store themselves.
    void WriteNewFlag(std::string_view speciesName, bool isNew);
    void AddCount(const std::string& speciesName, const std::string& rarityName, int amount);

    // species -> rarity name -> count (> 0). Kept per species rather than by the
    // joined key, so "Pike" never sums the catches of a species "Pike_Gold".
    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> catchCounts;
    int totalGlobalFishCaught_ = 0;
    // Keeps the shared species records alive while the log points at them.
    std::shared_ptr<FishCatalogue> catalogue_;
};

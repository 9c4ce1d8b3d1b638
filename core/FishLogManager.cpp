/*
 * Turns each catch into lasting progress: LogFish raises the counts, sets the new flag on a first
 * catch, adds species XP, writes the log to the preferences, and then tells achievements and
 * listeners. Levels and XP sit on the Fish records in allFish, so that list must be filled before
 * LoadLog runs. PredictLevelUp and SpendXp put local copies through the same level loop, so a
 * preview follows the rule of a real catch without touching the records.
 */
#include "core/FishLogManager.h"

#include <algorithm>
#include <climits>

#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/FishCatalogue.h"
#include "core/PlayerStats.h"
#include "core/SaturatingInt.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

// Level-ups granted by one gain at most; only a species whose requirement does
// not grow (a broken curve multiplier) ever gets near it.
constexpr int kMaxLevelUpsPerGain = 1000;

// LoadLog builds this key again from each species and its rarities and never splits a stored key,
// so an underscore inside a species name needs no parsing.
std::string CountKey(std::string_view species, std::string_view rarity) {
    return "FishLog_" + std::string(species) + "_" + std::string(rarity);
}
std::string LevelKey(std::string_view species) { return "FishLevel_" + std::string(species); }
std::string XpKey(std::string_view species) { return "FishXP_" + std::string(species); }
std::string NewKey(std::string_view species) { return "FishNew_" + std::string(species); }

// A requirement below 1 would never use up XP; it counts as 1.
int Requirement(const Fish& fish, int level) { return std::max(1, fish.GetXpForNextLevel(level)); }

// Spends xp on levels; returns the levels gained. `logName` set: one log line per level.
int RunLevelUps(const Fish& fish, int& level, int& xp, const std::string* logName) {
    // With 260 XP at level 1 and requirements of 100 and then 150, the loop leaves 160 at level 2,
    // then 10 at level 3, and returns 2.
    int gained = 0;
    // At the level cap the loop stops without spending, so further XP stays on the record unspent.
    while (gained < kMaxLevelUpsPerGain && level < Fish::LevelCap) {
        // Read before the level goes up: each step pays the requirement of the level being left.
        int need = Requirement(fish, level);
        if (xp < need) break;
        xp -= need;
        ++level;
        ++gained;
        if (logName) engine::Log::Info(engine::Format("{0} leveled up to Level {1}!", *logName, level));
    }
    return gained;
}

float ApplyXpStats(float x) {
    if (PlayerStats* stats = PlayerStats::Instance())
        x = (x + stats->FishCatchExperienceAdditive()) * stats->FishCatchExperienceMultiplier() *
            stats->ExperienceGainMultiplier();
    return x;
}

}  // namespace

void FishLogManager::Awake() {
    // An instance that fails to claim the role leaves before LoadLog can overwrite progress on the
    // shared records.
    if (!ClaimInstance(/*persistent=*/true)) return;
    if (allFish.empty()) {
        catalogue_ = FishCatalogue::Instance();
        if (catalogue_) allFish = catalogue_->AllFish();
    }
    LoadLog();
}

// Exact match in list order; if two records share a name, the first one takes all XP.
Fish* FishLogManager::FindSpecies(std::string_view speciesName) const {
    for (Fish* fish : allFish)
        if (fish && fish->speciesName == speciesName) return fish;
    return nullptr;
}

void FishLogManager::AddCount(const std::string& speciesName, const std::string& rarityName, int amount) {
    // Indexing creates a missing species or rarity at 0. Amounts must be positive to keep the
    // map's rule that stored counts are above 0.
    int& count = catchCounts[speciesName][rarityName];
    count = SaturatingCountAdd(count, amount);
}

void FishLogManager::LogFish(const CaughtFish& fish) {
    // Must be read before AddCount; afterwards the total is above 0 and a first catch could not be
    // told apart.
    int before = GetTotalCatchCountForSpecies(fish.fishName);
    // Triple is tested first, so a catch carrying both flags counts as 3.
    int amount = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
    AddCount(fish.fishName, fish.rarityName, amount);
    totalGlobalFishCaught_ = SaturatingCountAdd(totalGlobalFishCaught_, amount);

    // On a first catch OnLogUpdated fires here as well, with the count already in but the XP not
    // yet added; the later call shows the final state.
    if (before <= 0) SetFishAsNew(fish.fishName, true, true);

    // A species not in allFish still gets its count and new flag, but no XP.
    if (Fish* species = FindSpecies(fish.fishName)) {
        species->currentXp = SaturatingCountAdd(species->currentXp, GetSpeciesXpGain(fish));
        RunLevelUps(*species, species->currentLevel, species->currentXp, &species->speciesName);
    }

    // Achievements and listeners run after this flush, so the stored log they might read already
    // holds the catch.
    SaveLog();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->OnFishCaught(fish);
    OnLogUpdated.Invoke();
    OnFishLoggedWithData.Invoke(fish);
}

int FishLogManager::GetFinalXPGain(const CaughtFish& fish) const {
    // Ties round to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    return engine::RoundHalfToEvenToInt32(static_cast<double>(ApplyXpStats(static_cast<float>(fish.xpValue))));
}

// The fishing loop has already put the stats into the catch's xpValue; they
// act on it once more here, so a catch-XP bonus counts twice for the species.
int FishLogManager::GetSpeciesXpGain(const CaughtFish& fish) const {
    // The multi-catch factor comes before the stats, so an additive bonus is added once: a triple
    // of 10 XP with +5 and neutral multipliers gives 10 * 3 + 5 = 35, not 45.
    float x = static_cast<float>(fish.xpValue);
    if (fish.isTripleCatch)
        x *= 3.0f;
    else if (fish.isDoubleCatch)
        x *= 2.0f;
    // Held at 0, so negative stats cannot take XP away from a species.
    return std::max(0, engine::RoundHalfToEvenToInt32(static_cast<double>(ApplyXpStats(x))));
}

// Reads the species for its requirements only; level and xp are copies, and the null log name
// keeps the loop silent.
FishLogManager::LevelResult FishLogManager::SpendXp(const Fish& species, int level, int xp, int gain) {
    LevelResult result;
    result.level = level;
    result.xp = SaturatingCountAdd(xp, gain);
    result.levelsGained = RunLevelUps(species, result.level, result.xp, nullptr);
    return result;
}

int FishLogManager::LevelRequirement(const Fish& species, int level) { return Requirement(species, level); }

FishLogManager::LevelPrediction FishLogManager::PredictLevelUp(std::string_view speciesName, float xpToAdd) const {
    LevelPrediction prediction;
    const Fish* species = FindSpecies(speciesName);
    // An unknown species returns the defaults, with newLevel 0, a level LoadLog never assigns.
    if (!species) return prediction;
    int level = species->currentLevel;
    // xpToAdd is taken as final: no stats or multi-catch factor are applied here, and a negative
    // amount counts as 0.
    int xp = SaturatingCountAdd(species->currentXp,
                                std::max(0, engine::RoundHalfToEvenToInt32(static_cast<double>(xpToAdd))));
    RunLevelUps(*species, level, xp, nullptr);
    prediction.newLevel = level;
    // The fill is the XP left over the new level's requirement: 10 left of 200 gives 0.05. At the
    // level cap unspent XP can push it above 1.
    prediction.xpFillAmount = static_cast<float>(xp) / static_cast<float>(Requirement(*species, level));
    return prediction;
}

void FishLogManager::SaveLog() {
    for (const auto& [species, rarities] : catchCounts)
        for (const auto& [rarity, count] : rarities) engine::Prefs::SetInt(CountKey(species, rarity), count);
    for (const Fish* fish : allFish) {
        if (!fish) continue;
        engine::Prefs::SetInt(LevelKey(fish->speciesName), fish->currentLevel);
        engine::Prefs::SetInt(XpKey(fish->speciesName), fish->currentXp);
    }
    engine::Prefs::SetInt(TotalFishKey, totalGlobalFishCaught_);
    engine::Prefs::Save();
}

void FishLogManager::LoadLog() {
    constexpr const char* kTag = "[Save] ";
    // A reload (after a cloud save replaced the local one) must not keep counts the new save lacks.
    catchCounts.clear();
    for (Fish* fish : allFish) {
        if (!fish) continue;
        for (const RarityData& data : fish->availableRarities) {
            std::string rarity = FishRarityName(data.rarity);
            int count = engine::Prefs::ReadInt(kTag, CountKey(fish->speciesName, rarity), 0, 0, INT_MAX);
            // Zero counts stay out of the map, so an entry there means at least one catch.
            if (count > 0) catchCounts[fish->speciesName][rarity] = count;
        }
        fish->currentLevel = engine::Prefs::ReadInt(kTag, LevelKey(fish->speciesName), 1, 1, Fish::LevelCap);
        fish->currentXp = engine::Prefs::ReadInt(kTag, XpKey(fish->speciesName), 0, 0, INT_MAX);
    }
    totalGlobalFishCaught_ = engine::Prefs::ReadInt(kTag, TotalFishKey, 0, 0, INT_MAX);
}

void FishLogManager::ResetLog() {
    catchCounts.clear();
    totalGlobalFishCaught_ = 0;
    for (Fish* fish : allFish) {
        if (!fish) continue;
        fish->currentLevel = 1;
        fish->currentXp = 0;
    }
    SaveLog();
    engine::Log::Info("FishLog data reset.");
}

int FishLogManager::GetCatchCount(std::string_view speciesName, std::string_view rarityName) const {
    // The transparent comparator lets find take a string_view without building a string, and a
    // miss inserts nothing.
    auto species = catchCounts.find(speciesName);
    if (species == catchCounts.end()) return 0;
    auto rarity = species->second.find(rarityName);
    return rarity == species->second.end() ? 0 : rarity->second;
}

int FishLogManager::GetTotalCatchCountForSpecies(std::string_view speciesName) const {
    auto species = catchCounts.find(speciesName);
    if (species == catchCounts.end()) return 0;
    int total = 0;
    for (const auto& [rarity, count] : species->second) total = SaturatingCountAdd(total, count);
    return total;
}

bool FishLogManager::HasCaughtSpecies(std::string_view speciesName) const {
    return GetTotalCatchCountForSpecies(speciesName) > 0;
}

int FishLogManager::GetFishLevel(std::string_view speciesName) const {
    const Fish* species = FindSpecies(speciesName);
    // An unknown species answers 1, the same level a species without saved progress loads with.
    return species ? species->currentLevel : 1;
}

int FishLogManager::GetFishXP(std::string_view speciesName) const {
    const Fish* species = FindSpecies(speciesName);
    return species ? species->currentXp : 0;
}

bool FishLogManager::IsFishNew(std::string_view speciesName) const {
    // The flag lives in the preferences alone, with no copy in memory that LoadLog would have to
    // refresh.
    return engine::Prefs::GetInt(NewKey(speciesName), 0) == 1;
}

void FishLogManager::MarkFishAsSeen(std::string_view speciesName, bool notify) {
    // The test spares a disk flush and an event when the fish was already seen.
    if (IsFishNew(speciesName)) SetFishAsNew(speciesName, false, notify);
}

void FishLogManager::WriteNewFlag(std::string_view speciesName, bool isNew) {
    engine::Prefs::SetInt(NewKey(speciesName), isNew ? 1 : 0);
}

void FishLogManager::SetFishAsNew(std::string_view speciesName, bool isNew, bool notify) {
    WriteNewFlag(speciesName, isNew);
    engine::Prefs::Save();
    if (notify) OnLogUpdated.Invoke();
}

bool FishLogManager::HasAnyNewFish() const {
    return std::any_of(allFish.begin(), allFish.end(), [&](const Fish* f) { return f && IsFishNew(f->speciesName); });
}

void FishLogManager::RefreshLogEvents() { OnLogUpdated.Invoke(); }

void FishLogManager::UnlockAllFish() {
    UnlockFishRarities(false);
    engine::Log::Info("Unlocked all fish (Base Rarity)!");
}

void FishLogManager::Debug_UnlockAllFishAllRarities() {
    UnlockFishRarities(true);
    engine::Log::Info("Unlocked EVERYTHING in the Fish Log!");
}

void FishLogManager::UnlockFishRarities(bool allRarities) {
    for (Fish* fish : allFish) {
        if (!fish || fish->availableRarities.empty()) continue;
        // The first listed rarity serves as the base rarity.
        std::size_t count = allRarities ? fish->availableRarities.size() : 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::string rarity = FishRarityName(fish->availableRarities[i].rarity);
            // Rarities already caught are skipped, so running the unlock twice does not inflate
            // the lifetime total.
            if (GetCatchCount(fish->speciesName, rarity) == 0) {
                AddCount(fish->speciesName, rarity, 1);
                totalGlobalFishCaught_ = SaturatingCountAdd(totalGlobalFishCaught_, 1);
            }
        }
    }
    // The flags go to disk with the log's own flush below.
    for (Fish* fish : allFish)
        if (fish) WriteNewFlag(fish->speciesName, true);
    SaveLog();
    OnLogUpdated.Invoke();
}

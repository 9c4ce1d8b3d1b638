// The preferences file as anyone may have left it. Whatever the bytes, the
// store loads without a crash; what it loaded survives a save and a reload
// unchanged; and the game's own loaders read every value into its range.
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "fuzz/FuzzHost.h"
#include "ui/EndOfDayPanel.h"

namespace {
namespace fs = std::filesystem;

// Aborts in every build, where an assert would vanish under NDEBUG; the fuzzer reports the abort
// as a crash and keeps the input.
void Require(bool holds) {
    if (!holds) std::abort();
}

// The types have to agree before the values are read. Floats are compared by their bytes, so a NaN
// equals the same NaN, while 0.0 and -0.0 count as different. A key that neither store holds gives
// false.
bool SameValue(const engine::PreferencesStore& a, const engine::PreferencesStore& b, const std::string& key) {
    if (a.Type(key) != b.Type(key)) return false;
    switch (a.Type(key)) {
        case engine::PrefType::Int: return a.GetInt(key) == b.GetInt(key);
        case engine::PrefType::Float: {
            float x = a.GetFloat(key), y = b.GetFloat(key);
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case engine::PrefType::String: return a.GetString(key) == b.GetString(key);
        case engine::PrefType::None: break;
    }
    return false;
}

// Only adds or overwrites: keys that `to` already has and `from` lacks stay there, so the caller
// starts with an empty target.
void CopyValues(const engine::PreferencesStore& from, engine::PreferencesStore& to) {
    for (const std::string& key : from.Keys()) {
        switch (from.Type(key)) {
            case engine::PrefType::Int: to.SetInt(key, from.GetInt(key)); break;
            case engine::PrefType::Float: to.SetFloat(key, from.GetFloat(key)); break;
            case engine::PrefType::String: to.SetString(key, from.GetString(key)); break;
            case engine::PrefType::None: break;
        }
    }
}

// Files with this mark in their name would otherwise pile up in the folder over a long run. Errors
// go to `ec`, so a failed removal does not end the run.
void RemoveAsideCopies(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(entry.path(), ec);
}

}  // namespace

// Loads the input into a local store and uses that store twice: as the reference for a save and
// reload through copy.json, then as the source for the host's preferences, from which the managers
// load.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host& host = fuzz::Host::Instance();
    const fs::path dir = host.Scratch() / "prefs";
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json", copy = dir / "copy.json";
    fuzz::Host::Write(file, std::string_view(reinterpret_cast<const char*>(data), size));

    engine::PreferencesStore loaded(file.string());
    loaded.SetSyncOnSave(false);

    // Round trip: the file a save writes reads back to the same values, quietly.
    {
        engine::PreferencesStore writer(copy.string());
        writer.SetSyncOnSave(false);
        CopyValues(loaded, writer);
        Require(writer.Save());
        engine::PreferencesStore reread(copy.string());
        Require(reread.Keys() == loaded.Keys());
        for (const std::string& key : loaded.Keys()) Require(SameValue(loaded, reread, key));
        // The next input's writer opens the same path and must not pick up these values.
        fs::remove(copy);
    }

    // The game's loaders over the same values.
    engine::PreferencesStore& prefs = host.Engine().Prefs();
    // The host's store outlives each input, and CopyValues would leave the previous input's keys
    // in it.
    prefs.DeleteAll();
    CopyValues(loaded, prefs);
    GameManager* game = GameManager::Instance();
    SkillManager* skills = SkillManager::Instance();
    FishLogManager* log = FishLogManager::Instance();
    skills->LoadSkillData();
    log->LoadLog();
    game->LoadGameData();
    Require(std::isfinite(game->totalMoney) && game->totalMoney >= 0.0);
    Require(game->CurrentDay() >= 0 && game->CurrentDay() <= GameManager::MaxDay);
    for (ZoneData* zone : game->allZones) {
        Require(zone->currentLevel >= 1 && zone->currentLevel <= ZoneData::LevelCap);
        Require(zone->currentXp >= 0);
        // The result is dropped; the call runs the prediction with the largest possible gain on
        // top of whatever level and xp were loaded.
        EndOfDayPanel::PredictZoneLevel(zone->currentLevel, zone->currentXp, INT_MAX);
    }
    for (const auto& skill : skills->allSkills) {
        int level = skills->GetSkillLevel(skill->ID);
        // A MaxLevel below zero, say -1, makes the upper bound 0, so the level then has to be
        // exactly 0.
        Require(level >= 0 && level <= std::max(0, skill->MaxLevel));
        skills->CalculateUpgradeCost(*skill);
    }
    for (const Fish* fish : log->allFish) Require(fish->currentLevel >= 1 && fish->currentLevel <= Fish::LevelCap);
    if (!game->allZones.empty()) {
        // AddXpToCurrentZone needs a selected zone. It is cleared again afterwards so that the
        // next input does not load with one still selected.
        game->currentZone = game->allZones.front();
        game->AddXpToCurrentZone(INT_MAX);
        game->currentZone = nullptr;
    }
    if (PlayerStats* stats = PlayerStats::Instance()) {
        stats->RecalculateAllStats();
        Require(std::isfinite(stats->ReactionTime()) && std::isfinite(stats->PassiveIncomeMultiplier()));
    }
    RemoveAsideCopies(dir);
    return 0;
}

// The model's hot paths on a finished game: every skill at its maximum level
// and every achievement claimed (stat recalculation), and one landed fish
// logged with a full fish log behind it (counts, XP, the save, the checks).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/TempEngine.h"
#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/FishCatalogue.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

namespace {

class FinishedGame {
public:
    FinishedGame() : engine_("bench") {
        auto& world = engine::World::Instance();
        auto* managers = world.CreateObject("Managers");
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        skills = managers->AddComponent<SkillManager>();
        achievements = managers->AddComponent<AchievementManager>();
        fishLog = managers->AddComponent<FishLogManager>();
        stats = managers->AddComponent<PlayerStats>();
        for (const auto& skill : skills->allSkills) skills->skillLevels[skill->ID] = skill->MaxLevel;
        for (const Achievement& a : achievements->allAchievements) {
            achievements->completedState[a.ID] = true;
            achievements->claimedState[a.ID] = true;
        }
        for (ZoneData* zone : game->allZones) zone->isUnlocked = true;
        // A long history in the log: every species caught at every rarity it has.
        for (Fish* fish : fishLog->allFish)
            for (const RarityData& data : fish->availableRarities) fishLog->LogFish(CaughtFish(*fish, data));
        engine::Prefs::Instance().SetSyncOnSave(false);
        engine_->Step();
    }

    GameManager* game = nullptr;
    SkillManager* skills = nullptr;
    AchievementManager* achievements = nullptr;
    FishLogManager* fishLog = nullptr;
    PlayerStats* stats = nullptr;

private:
    bench::TempEngine engine_;
};

// Target: under 20 µs.
void BM_RecalculateAllStats(benchmark::State& state) {
    FinishedGame g;
    for (auto _ : state) {
        g.stats->RecalculateAllStats();
        benchmark::DoNotOptimize(g.stats->FishValueMultiplier());
    }
    state.counters["skills"] = static_cast<double>(g.skills->allSkills.size());
    state.counters["achievements"] = static_cast<double>(g.achievements->allAchievements.size());
}
BENCHMARK(BM_RecalculateAllStats)->Unit(benchmark::kMicrosecond);

// Target: under 1 ms, the store's disk sync excluded.
void BM_LogOneCatch(benchmark::State& state) {
    FinishedGame g;
    Fish* fish = g.fishLog->allFish.back();
    CaughtFish catchOfTheDay(*fish, fish->availableRarities.front());
    catchOfTheDay.isDoubleCatch = true;
    for (auto _ : state) g.fishLog->LogFish(catchOfTheDay);
    state.counters["keys"] = static_cast<double>(engine::Prefs::Instance().Count());
}
BENCHMARK(BM_LogOneCatch)->Unit(benchmark::kMicrosecond);

// The same catch as the player gets it, disk sync included, reported apart.
void BM_LogOneCatchWithDiskSync(benchmark::State& state) {
    FinishedGame g;
    engine::Prefs::Instance().SetSyncOnSave(true);
    Fish* fish = g.fishLog->allFish.back();
    CaughtFish catchOfTheDay(*fish, fish->availableRarities.front());
    for (auto _ : state) g.fishLog->LogFish(catchOfTheDay);
}
BENCHMARK(BM_LogOneCatchWithDiskSync)->Unit(benchmark::kMicrosecond);

}  // namespace

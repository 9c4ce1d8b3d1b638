// The game manager's per-frame work and its core save, on a full game: every
// zone unlocked and levelled, every species with a fish-log history.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/TempEngine.h"
#include "core/AchievementManager.h"
#include "core/FishCatalogue.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

namespace {

class FullGame {
public:
    FullGame() : engine_("bench") {
        // The managers a running game has, so the save writes their keys and flushes as it would.
        auto* managers = engine::World::Instance().CreateObject("Managers");
        managers->AddComponent<SkillManager>();
        managers->AddComponent<AchievementManager>();
        managers->AddComponent<FishLogManager>();
        managers->AddComponent<PlayerStats>();
        gm = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        catalogue_ = FishCatalogue::Instance();
        int level = 2;
        for (ZoneData* zone : gm->allZones) {
            zone->isUnlocked = true;
            zone->currentLevel = level++;
            zone->currentXp = 42;
        }
        // What the fish log keeps for every species, so the flush writes a full store.
        for (const Fish* fish : catalogue_->AllFish()) {
            for (FishRarity r : kAllFishRarities) engine::Prefs::SetInt("FishLog_" + fish->speciesName + "_" + FishRarityName(r), 17);
            engine::Prefs::SetInt("FishLevel_" + fish->speciesName, 9);
            engine::Prefs::SetInt("FishXP_" + fish->speciesName, 3);
            engine::Prefs::SetInt("FishNew_" + fish->speciesName, 0);
        }
        gm->totalMoney = 123456789.125;
        engine_->Step();  // the first frame's offline check is behind us
    }

    GameManager* gm = nullptr;

private:
    bench::TempEngine engine_;
    std::shared_ptr<FishCatalogue> catalogue_;
};

void BM_GameManagerFrame(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) {
        game.gm->Update();
        benchmark::DoNotOptimize(game.gm->totalMoney);
    }
    state.counters["zones"] = static_cast<double>(game.gm->allZones.size());
}
BENCHMARK(BM_GameManagerFrame);

// The save with the store's fsyncs off: building and writing the file (the
// skill manager's part of the save flushes once more on its own).
void BM_CoreSave(benchmark::State& state) {
    FullGame game;
    engine::Prefs::Instance().SetSyncOnSave(false);
    for (auto _ : state) game.gm->SaveGameData();
    state.counters["keys"] = static_cast<double>(engine::Prefs::Instance().Count());
}
BENCHMARK(BM_CoreSave)->Unit(benchmark::kMicrosecond);

// The same save as the player gets it, disk sync included.
void BM_CoreSaveWithDiskSync(benchmark::State& state) {
    FullGame game;
    engine::Prefs::Instance().SetSyncOnSave(true);
    for (auto _ : state) game.gm->SaveGameData();
}
BENCHMARK(BM_CoreSaveWithDiskSync)->Unit(benchmark::kMicrosecond);

}  // namespace

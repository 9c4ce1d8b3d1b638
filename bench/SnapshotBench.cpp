// Capturing the whole save into a cloud snapshot and restoring one, on a full
// game: every zone, skill, species and achievement with its keys in the store.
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
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "save/PlayerPrefsSnapshot.h"
#include "save/SaveKeyRegistry.h"

namespace {

using Brindlecove::Save::PlayerPrefsSnapshot;

class FullSave {
public:
    FullSave() : engine_("snapshot-bench") {
        auto* managers = engine::World::Instance().CreateObject("Managers");
        skills = managers->AddComponent<SkillManager>();
        achievements = managers->AddComponent<AchievementManager>();
        managers->AddComponent<FishLogManager>();
        managers->AddComponent<PlayerStats>();
        game = engine::World::Instance().CreateObject("GameManager")->AddComponent<GameManager>();
        catalogue_ = FishCatalogue::Instance();
        engine::Prefs::Instance().SetSyncOnSave(false);
        for (ZoneData* zone : game->allZones) zone->isUnlocked = true;
        for (const auto& skill : skills->allSkills) engine::Prefs::SetInt("SkillLevel_" + skill->ID, 1);
        for (const Achievement& a : achievements->allAchievements) {
            engine::Prefs::SetInt("Ach_" + a.ID + "_Completed", 1);
            engine::Prefs::SetInt("Ach_" + a.ID + "_Claimed", 1);
        }
        for (const Fish* fish : catalogue_->AllFish()) {
            for (const RarityData& data : fish->availableRarities)
                engine::Prefs::SetInt("FishLog_" + fish->speciesName + "_" + FishRarityName(data.rarity), 17);
            engine::Prefs::SetInt("FishLevel_" + fish->speciesName, 9);
            engine::Prefs::SetInt("FishXP_" + fish->speciesName, 3);
            engine::Prefs::SetInt("FishNew_" + fish->speciesName, 0);
        }
        game->totalMoney = 123456789.125;
        game->SaveGameData();
        Brindlecove::Save::SaveRegistryBootstrap::RegisterAll();
    }

    GameManager* game = nullptr;
    SkillManager* skills = nullptr;
    AchievementManager* achievements = nullptr;

private:
    bench::TempEngine engine_;
    std::shared_ptr<FishCatalogue> catalogue_;
};

void BM_SnapshotCapture(benchmark::State& state) {
    FullSave save;
    std::size_t keys = 0;
    for (auto _ : state) {
        PlayerPrefsSnapshot snap = PlayerPrefsSnapshot::Capture(1);
        keys = snap.keys.size();
        benchmark::DoNotOptimize(snap.ToJson());
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_SnapshotCapture)->Unit(benchmark::kMillisecond);

// Parsing the cloud file and writing it back, flush included (disk sync off).
void BM_SnapshotRestore(benchmark::State& state) {
    FullSave save;
    std::string json = PlayerPrefsSnapshot::Capture(1).ToJson();
    for (auto _ : state) {
        auto snap = PlayerPrefsSnapshot::FromJson(json);
        benchmark::DoNotOptimize(snap->RestoreToPlayerPrefs());
    }
    state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_SnapshotRestore)->Unit(benchmark::kMillisecond);

}  // namespace

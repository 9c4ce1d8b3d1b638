// Capturing the whole save into a cloud snapshot and restoring one, on a full
// game: every zone, skill, species and achievement with its keys in the store.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/FullGame.h"
#include "engine/prefs/Prefs.h"
#include "save/PlayerPrefsSnapshot.h"
#include "save/SaveKeyRegistry.h"

namespace {

using Brindlecove::Save::PlayerPrefsSnapshot;

// The full game with a bought level in every skill and every achievement
// completed and claimed, saved once, so every key of the registry is stored.
class FullSave {
public:
    FullSave() : game_("snapshot-bench") {
        engine::Prefs::Instance().SetSyncOnSave(false);
        for (const auto& skill : game_.skills->allSkills) engine::Prefs::SetInt("SkillLevel_" + skill->ID, 1);
        for (const Achievement& a : game_.achievements->allAchievements) {
            engine::Prefs::SetInt("Ach_" + a.ID + "_Completed", 1);
            engine::Prefs::SetInt("Ach_" + a.ID + "_Claimed", 1);
        }
        game_.gm->SaveGameData();
        Brindlecove::Save::SaveRegistryBootstrap::RegisterAll();
    }

private:
    bench::FullGame game_;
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

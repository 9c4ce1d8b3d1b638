// The cost of saving and loading a preferences file of about 3,000 keys, the
// size a long-played save reaches. The synced Save is what the player waits
// for on quit; the unsynced one shows how much of that is the disk flush.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 3000;

std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "brindle-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return fs::temp_directory_path().string();
    return pattern;
}

void Fill(engine::PreferencesStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "Fish_" + std::to_string(i);
        switch (i % 3) {
            case 0: store.SetInt(key + "_Caught", i * 7); break;
            case 1: store.SetFloat(key + "_Best", static_cast<float>(i) * 0.37f); break;
            default: store.SetString(key + "_Note", "caught near the old pier 🎣 #" + std::to_string(i)); break;
        }
    }
}

void BM_PrefsSave(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const std::string dir = MakeTempDir();
    engine::PreferencesStore store(dir + "/prefs.json");
    store.SetSyncOnSave(sync);
    Fill(store);
    for (auto _ : state) {
        if (!store.Save()) state.SkipWithError("Save failed");
    }
    state.SetLabel(sync ? "fsync" : "no fsync");
    state.SetItemsProcessed(state.iterations() * kKeys);
    state.counters["bytes"] = static_cast<double>(fs::file_size(dir + "/prefs.json"));
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad(benchmark::State& state) {
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/prefs.json";
    {
        engine::PreferencesStore store(path);
        Fill(store);
        store.Save();
    }
    for (auto _ : state) {
        engine::PreferencesStore store(path);
        benchmark::DoNotOptimize(store.Count());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// The hub on the null backend: the skill tree with every skill of the content pack on the
// tree (each at level 1, so none hides in the fog): opening the upgrades tab
// (the full rebuild: node set-up, lines, node states, line colours) and the
// once-a-second refresh of every node; the fish log with every species caught;
// and opening the achievements tab with every achievement of the content pack
// listed.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Scenes.h"
#include "bench/TempEngine.h"
#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneManager.h"
#include "ui/AchievementsPanel.h"
#include "ui/FishLogPanel.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillTreePanel.h"

namespace {

// The hub scene, loaded and through its first frames.
class HubScene {
public:
    explicit HubScene(const char* name) : engine_(name, 7) {
        brindlecove::RegisterScenes(engine_->Scenes());
        engine_->Scenes().LoadScene("MenuScene");
        for (int i = 0; i < 4; ++i) engine_->Step();
        hub = MenuUIManager::Instance();
    }
    engine::Engine& E() { return *engine_; }

    MenuUIManager* hub = nullptr;

private:
    bench::TempEngine engine_;
};

class HubRun : public HubScene {
public:
    HubRun() : HubScene("hubbench") {
        SkillManager* skills = SkillManager::Instance();
        for (const auto& skill : skills->allSkills) skills->skillLevels[skill->ID] = 1;
        PlayerStats::Instance()->RecalculateAllStats();
        GameManager::Instance()->totalMoney = 1e6;  // a mix of affordable and too dear
        tree = SkillTreePanel::Instance();
        hub->OnUpgradesButtonClicked();
        E().Step();
    }

    SkillTreePanel* tree = nullptr;
};

void BM_OpenSkillTree(benchmark::State& state) {
    HubRun run;
    for (auto _ : state) {
        run.hub->OnUpgradesButtonClicked();
        // The replaced lines go at the end of the frame, outside the measurement.
        state.PauseTiming();
        run.E().Step();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(run.tree->allSkillNodes.size());
    state.counters["lines"] = static_cast<double>(run.tree->LineConnections().size());
}
BENCHMARK(BM_OpenSkillTree)->Unit(benchmark::kMicrosecond);

void BM_RefreshAllSkillNodes(benchmark::State& state) {
    HubRun run;
    for (auto _ : state) run.tree->UpdateVisualsEvent.Invoke();
    state.counters["nodes"] = static_cast<double>(run.tree->UpdateVisualsEvent.Count());
}
BENCHMARK(BM_RefreshAllSkillNodes)->Unit(benchmark::kMicrosecond);

// The hub with every species of the content pack caught at every rarity: the
// fish log's full rebuild (what each change of the log costs) and opening its
// tab with the frame that lays out and draws it.
class FishLogRun : public HubScene {
public:
    FishLogRun() : HubScene("fishlogbench") {
        FishLogManager::Instance()->Debug_UnlockAllFishAllRarities();
        for (int i = 0; i < 2; ++i) E().Step();
        panel = hub->fishLogPanelScript.Get();
    }

    FishLogPanel* panel = nullptr;
};

void BM_FishLogRebuild(benchmark::State& state) {
    FishLogRun run;
    for (auto _ : state) {
        FishLogManager::Instance()->RefreshLogEvents();
        // The replaced rows go at the end of the frame, outside the measurement.
        state.PauseTiming();
        run.E().Step();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(run.panel->ListedSpecies().size());
}
BENCHMARK(BM_FishLogRebuild)->Unit(benchmark::kMicrosecond);

void BM_OpenFishLog(benchmark::State& state) {
    FishLogRun run;
    for (auto _ : state) {
        state.PauseTiming();
        run.hub->OnZonesButtonClicked();
        run.E().Step();
        state.ResumeTiming();
        run.hub->OnFishLogButtonClicked();
        run.E().Step();
    }
    state.counters["rows"] = static_cast<double>(run.panel->ListedSpecies().size());
}
BENCHMARK(BM_OpenFishLog)->Unit(benchmark::kMicrosecond);

// Every achievement listed, a third of them claimable and a third claimed.
void MixAchievementStates() {
    AchievementManager* achievements = AchievementManager::Instance();
    for (std::size_t i = 0; i < achievements->allAchievements.size(); ++i) {
        const std::string& id = achievements->allAchievements[i].ID;
        achievements->completedState[id] = i % 3 != 0;
        achievements->claimedState[id] = i % 3 == 2;
    }
}

// The click: the completion refresh and the rebuilt rows, as the skill tree's
// opening is measured above.
void BM_OpenAchievements(benchmark::State& state) {
    HubRun run;
    MixAchievementStates();
    AchievementsPanel* screen = run.hub->achievementsPanelScript.Get();
    for (auto _ : state) {
        run.hub->OnAchievementsButtonClicked();
        state.PauseTiming();
        run.E().Step();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(screen ? screen->SpawnedEntries().size() : 0);
}
BENCHMARK(BM_OpenAchievements)->Unit(benchmark::kMicrosecond);

// The click and the frame after it, which lays the new rows out and destroys
// the ones they replaced, beside a frame of the open tab with nothing new.
void BM_OpenAchievementsAndItsFrame(benchmark::State& state) {
    HubRun run;
    MixAchievementStates();
    for (auto _ : state) {
        run.hub->OnAchievementsButtonClicked();
        run.E().Step();
    }
}
BENCHMARK(BM_OpenAchievementsAndItsFrame)->Unit(benchmark::kMicrosecond);

void BM_AchievementsTabFrame(benchmark::State& state) {
    HubRun run;
    MixAchievementStates();
    run.hub->OnAchievementsButtonClicked();
    run.E().Step();
    for (auto _ : state) run.E().Step();
}
BENCHMARK(BM_AchievementsTabFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// A fresh save in a temporary folder with the fishing scene loaded, and a bot
// that plays it: casts as soon as the cooldown allows, hooks at the middle of
// the bite bar and clicks the reel every frame.
#include <cstdint>
#include <string>

#include "app/FishingSceneBuilder.h"
#include "app/Scenes.h"
#include "bench/TempEngine.h"
#include "core/PlayerManager.h"
#include "engine/app/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "story/CutsceneManager.h"

namespace bench {

class FishingRun {
public:
    explicit FishingRun(const std::string& tag = "fishbench") : engine_(tag, 99) {
        brindlecove::RegisterScenes(engine_->Scenes());
        // A player past the first days' story, so the frames are the fishing loop's.
        for (int day = 1; day <= 3; ++day) {
            engine::Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
            engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey("Starter Pond", day), 1);
        }
        brindlecove::SetFishingStartZone("Starter Pond");
        engine_->Scenes().LoadScene(brindlecove::kFishingScene);
        for (int i = 0; i < 3; ++i) engine_->Step();
        fishing = FishingManager::Instance();
        bite = BiteIndicatorMinigame::Instance();
        reel = ReelInMinigame::Instance();
        grid = GameGrid::Instance();
        day = PlayerManager::Instance();
    }
    engine::Engine& E() { return *engine_; }

    // One frame of the bot.
    void BotFrame(int& cast) {
        if (fishing->IsIdle() && engine::Time::TimeSinceStart() - fishing->lastCastTime > 0.6) {
            const auto& tiles = grid->AllTiles();
            tiles[static_cast<std::size_t>(cast++ * 7) % tiles.size()]->PointerPressed();
        }
        if (bite->IsMinigameActive() && bite->CurrentProgress() >= 0.45f) bite->SimulateClick();
        if (reel->IsActive()) reel->OnClick();
        engine_->Step();
    }

    FishingManager* fishing = nullptr;
    BiteIndicatorMinigame* bite = nullptr;
    ReelInMinigame* reel = nullptr;
    GameGrid* grid = nullptr;
    PlayerManager* day = nullptr;

private:
    TempEngine engine_;
};

}  // namespace bench

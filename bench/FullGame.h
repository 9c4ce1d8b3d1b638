#pragma once
// A full game for benchmarks: the managers a running game has, every zone
// unlocked and levelled, every species with a fish-log history in the store.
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

namespace bench {

class FullGame {
public:
    explicit FullGame(const std::string& tag = "bench") : engine_(tag) {
        // The managers a running game has, so the save writes their keys and flushes as it would.
        auto* managers = engine::World::Instance().CreateObject("Managers");
        skills = managers->AddComponent<SkillManager>();
        achievements = managers->AddComponent<AchievementManager>();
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
    SkillManager* skills = nullptr;
    AchievementManager* achievements = nullptr;

private:
    TempEngine engine_;
    std::shared_ptr<FishCatalogue> catalogue_;
};

}  // namespace bench

#pragma once
// The title screen's swimmers: fish cross the water in two bands, far (small,
// high, tinted, behind) and near (large, low, untinted, in front). Once the
// player has caught anything they wear the artwork of the species and
// rarities actually caught, and the water gets busier; before that, the
// template's own artwork. Each fish moves and removes itself (AmbientFish);
// the spawner only creates, places and counts them.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"

class Fish;
class FishLogManager;

class MenuFishSpawner : public engine::Behaviour {
public:
    engine::Prefab fishPrefab;  // nothing spawns without it

    int maxTotalFish = 10;
    int maxFrontFish = 3;
    int maxTotalFishWhenCaught = 20;
    int maxFrontFishWhenCaught = 6;

    bool useCaughtFishSprites = true;
    bool excludeBossFish = true;
    // The species asked when the fish log is absent or lists none.
    std::vector<Fish*> fishSpeciesPool;

    float minSpawnInterval = 1.0f, maxSpawnInterval = 3.0f;
    float minSpawnIntervalWhenCaught = 0.4f, maxSpawnIntervalWhenCaught = 1.2f;

    float spawnXOffset = 11.0f;
    float chanceForFarFish = 0.7f;
    float nearY = -4.0f, farY = 3.5f;
    float minScale = 0.5f, maxScale = 1.2f;
    engine::Color nearColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color farColor{0.5f, 0.6f, 0.7f, 1.0f};

    // Each band owns a run of sortingOrderSlotsPerBand draw orders from its
    // base, so the near base sits a full run above the far one.
    int farSortingOrder = 0;
    int frontSortingOrder = 64;

    float minSpeed = 1.0f, maxSpeed = 4.0f;

    bool prewarmOnStart = true;
    float prewarmFillRatio = 0.6f;
    float prewarmEdgePadding = 1.0f;

    bool useUniqueSortingOrder = true;
    int sortingOrderSlotsPerBand = 64;
    bool forceCameraZSort = true;
    bool useStableZSorting = true;
    float zStep = 0.001f;
    int zSlotCount = 256;

    // The limits in force: the "when caught" ones once caught artwork exists.
    int MaxTotal() const { return hasCaughtFish_ ? maxTotalFishWhenCaught : maxTotalFish; }
    int MaxFront() const { return hasCaughtFish_ ? maxFrontFishWhenCaught : maxFrontFish; }
    float MinInterval() const { return hasCaughtFish_ ? minSpawnIntervalWhenCaught : minSpawnInterval; }
    float MaxInterval() const { return hasCaughtFish_ ? maxSpawnIntervalWhenCaught : maxSpawnInterval; }

    bool HasCaughtFish() const { return hasCaughtFish_; }
    // Art ids of the caught species and rarities, in catalogue order.
    const std::vector<std::string>& CaughtSpriteCache() const { return caughtSpriteCache_; }
    // Live swimmers (destroyed ones are dropped at the next frame).
    const std::vector<engine::Ref<engine::GameObject>>& AllFish() const { return allFish_; }
    const std::vector<engine::Ref<engine::GameObject>>& FrontFish() const { return frontFish_; }
    float Timer() const { return timer_; }
    bool SpawnFromLeft() const { return spawnFromLeft_; }

    // Refills the caught-artwork cache from the fish log (or the
    // preferences); runs on every update the log reports.
    void BuildCaughtSpriteCache();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TrySubscribe();
    void Prewarm();
    void Spawn(bool prewarmed);
    bool IsCaught(const Fish& species, const std::string& rarityName) const;

    float timer_ = 0.0f;
    bool spawnFromLeft_ = true;
    std::vector<engine::Ref<engine::GameObject>> allFish_;
    std::vector<engine::Ref<engine::GameObject>> frontFish_;
    std::vector<std::string> caughtSpriteCache_;
    bool hasCaughtFish_ = false;
    int zCounter_ = 0, farOrderCounter_ = 0, frontOrderCounter_ = 0;
    engine::Ref<FishLogManager> subscribedLog_;
    engine::Subscription logUpdated_;
};

#pragma once
// Sends birds across the view now and then. On every enable a frequency
// preset sets the timing; one roll decides whether this scene load gets birds
// at all, then crossings follow, each a single bird or a V-shaped flock.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "presentation/BirdFlyby.h"

namespace engine {
class Camera;
}

class AmbientBirdSpawner : public engine::Behaviour {
public:
    struct BirdEntry {
        engine::Prefab prefab;  // its root carries a BirdFlyby
        float weight = 1.0f;
    };
    enum class SpawnFrequency : std::uint8_t { Rare = 0, Occasional = 1, Frequent = 2, DebugSpam = 3 };

    std::vector<BirdEntry> birds;
    SpawnFrequency frequency = SpawnFrequency::Occasional;
    bool fromRight = true;
    bool fromLeft = true;
    bool allowFlocks = false;
    int flockSize = 5;
    int spawnCount = 0;

    float spawnChance = 0.5f;
    float initialDelayMin = 3.0f, initialDelayMax = 30.0f;
    float repeatMin = 25.0f, repeatMax = 60.0f;
    int maxSpawns = 3;
    float flockChance = 0.25f;

    // Birds are created under this object's parent (the scene root when none).
    void OnEnable() override;
    void OnDisable() override;

    void ApplyFrequencyPreset();
    const engine::Prefab* PickWeightedBird() const;
    FlyDirection PickDirection() const;
    static engine::Vec2 GetSpawnPosition(const engine::Camera& camera, FlyDirection direction);
    void SpawnBird();
    void SpawnFlock();
    engine::GameObject* SpawnSingleBird(const engine::Prefab& prefab, engine::Vec2 position, FlyDirection direction);

private:
    engine::Routine SpawnLoop();
    engine::RoutineHandle loop_;
};

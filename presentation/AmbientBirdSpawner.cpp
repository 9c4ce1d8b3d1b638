/*
 * Rolls for birds on each enable, then runs a routine that waits, sends a bird or a flock, and
 * waits again until the spawn count is reached. The preset is copied into the public fields first,
 * because the roll, the waits and the flock choice all read those fields. Single birds and flocks
 * share the same picks of prefab, direction and start point, and the direction goes to each
 * BirdFlyby right after it is created, since its Start reads it.
 */
#include "presentation/AmbientBirdSpawner.h"

#include <cmath>

#include "engine/app/Random.h"
#include "engine/render/Camera.h"

using engine::Vec2;

namespace {

struct Preset {
    float chance, delayMin, delayMax, repeatMin, repeatMax;
    int maxSpawns;
    float flockChance;
};

// Rows follow the numeric values of SpawnFrequency, so a new or reordered enum value needs the
// same change here.
constexpr Preset kPresets[] = {
    {0.3f, 5.0f, 45.0f, 60.0f, 120.0f, 1, 0.15f},
    {0.5f, 3.0f, 30.0f, 25.0f, 60.0f, 3, 0.25f},
    {0.8f, 1.0f, 10.0f, 10.0f, 35.0f, 6, 0.35f},
    {1.0f, 0.5f, 1.0f, 2.0f, 4.0f, 999, 0.5f},
};

}  // namespace

// Overwrites whatever was set in the timing, chance and count fields, so hand-set values do not
// survive an enable; only frequency and allowFlocks steer the result.
void AmbientBirdSpawner::ApplyFrequencyPreset() {
    // The mask keeps the index inside the four rows: a stray value of 5 reads row 1.
    const Preset& p = kPresets[static_cast<int>(frequency) & 3];
    spawnChance = p.chance;
    initialDelayMin = p.delayMin;
    initialDelayMax = p.delayMax;
    repeatMin = p.repeatMin;
    repeatMax = p.repeatMax;
    maxSpawns = p.maxSpawns;
    flockChance = allowFlocks ? p.flockChance : 0.0f;
}

void AmbientBirdSpawner::OnEnable() {
    spawnCount = 0;
    ApplyFrequencyPreset();
    // A roll of 0.7 passes at Frequent (0.8) but ends here at Occasional (0.5), and no routine
    // runs until the next enable rolls again.
    if (engine::Random::Value() > spawnChance) return;
    if (!birds.empty()) loop_ = StartRoutine(SpawnLoop());
}

void AmbientBirdSpawner::OnDisable() { StopRoutine(loop_); }

engine::Routine AmbientBirdSpawner::SpawnLoop() {
    co_await engine::WaitSeconds(engine::Random::Range(initialDelayMin, initialDelayMax));
    while (spawnCount < maxSpawns) {
        if (engine::Random::Value() <= flockChance)
            SpawnFlock();
        else
            SpawnBird();
        // Counts turns rather than birds: a flock adds one, and so does a turn that found no
        // prefab or camera.
        ++spawnCount;
        co_await engine::WaitSeconds(engine::Random::Range(repeatMin, repeatMax));
    }
}

// The result points into birds, so it holds only while that vector is unchanged. Null means that
// no entry with a prefab adds any weight.
const engine::Prefab* AmbientBirdSpawner::PickWeightedBird() const {
    float total = 0.0f;
    for (const BirdEntry& e : birds)
        if (e.prefab) total += e.weight;
    if (total <= 0.0f) return nullptr;
    // With weights 1 and 3 the total is 4: r = 0.5 stops at the first entry, while r = 2.5 passes
    // its sum of 1 and stops at the second, whose sum is 4.
    float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (const BirdEntry& e : birds) {
        if (!e.prefab) continue;
        sum += e.weight;
        if (sum >= r) return &e.prefab;
    }
    return &birds.front().prefab;
}

FlyDirection AmbientBirdSpawner::PickDirection() const {
    if (fromRight && fromLeft) return engine::Random::Value() < 0.5f ? FlyDirection::Leftward : FlyDirection::Rightward;
    if (fromLeft) return FlyDirection::Rightward;
    // Also the answer when both sides are switched off.
    return FlyDirection::Leftward;
}

Vec2 AmbientBirdSpawner::GetSpawnPosition(const engine::Camera& camera, FlyDirection direction) {
    engine::Rect view = camera.WorldBounds();
    // Fractions of the view, a quarter of its width outside. For a view from x = -10 with width
    // 20, birds start at -15 or 15. This must stay within the 0.4 margin at which BirdFlyby
    // removes a bird, or it would vanish on its first update.
    float vx = direction == FlyDirection::Rightward ? -0.25f : 1.25f;
    float vy = engine::Random::Range(0.55f, 0.92f);
    return {view.x + vx * view.w, view.y + vy * view.h};
}

engine::GameObject* AmbientBirdSpawner::SpawnSingleBird(const engine::Prefab& prefab, Vec2 position,
                                                        FlyDirection direction) {
    engine::GameObject* bird = engine::Instantiate(prefab, gameObject()->Parent());
    if (!bird) return nullptr;
    bird->SetPosition(position);
    bird->SetLocalRotation(0.0f);
    if (auto* flyby = bird->GetComponent<BirdFlyby>()) flyby->SetDirection(direction);
    return bird;
}

void AmbientBirdSpawner::SpawnBird() {
    const engine::Prefab* prefab = PickWeightedBird();
    engine::Camera* camera = engine::Camera::Main();
    if (!prefab || !camera) return;
    FlyDirection direction = PickDirection();
    SpawnSingleBird(*prefab, GetSpawnPosition(*camera, direction), direction);
}

void AmbientBirdSpawner::SpawnFlock() {
    const engine::Prefab* prefab = PickWeightedBird();
    engine::Camera* camera = engine::Camera::Main();
    if (!prefab || !camera) return;
    FlyDirection direction = PickDirection();
    Vec2 leader = GetSpawnPosition(*camera, direction);
    const engine::Prefab& kind = *prefab;
    SpawnSingleBird(kind, leader, direction);
    Vec2 back, side;
    switch (direction) {
        case FlyDirection::Leftward: back = {1, 0}; side = {0, 1}; break;
        case FlyDirection::Rightward: back = {-1, 0}; side = {0, 1}; break;
        case FlyDirection::Upward: back = {0, -1}; side = {1, 0}; break;
        case FlyDirection::Downward: back = {0, 1}; side = {1, 0}; break;
    }
    // The leader is already out, so flockSize 5 adds four followers, and a size of 1 or less adds
    // none.
    for (int i = 0; i <= flockSize - 2; ++i) {
        // Followers pair up by row, one on each side: i = 3 gives row 2, 1.6 back and 0.96 to the
        // negative side.
        int row = i / 2 + 1;
        float b = static_cast<float>(row) * 0.8f;
        float w = static_cast<float>(row) * 0.48f * (i % 2 == 0 ? 1.0f : -1.0f);
        float jx = engine::Random::Range(-0.15f, 0.15f), jy = engine::Random::Range(-0.15f, 0.15f);
        SpawnSingleBird(kind, leader + back * b + side * w + Vec2{jx, jy}, direction);
    }
}

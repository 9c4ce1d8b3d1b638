#pragma once
// The scene's pool of short visual effects, played by string id. Every
// instance is made when a pool is added; playing hands out the oldest idle
// one, which comes back when its PooledVFXObject sees the effect end or after
// the record's dispose time, whichever is first. Pools never grow: an unknown
// id or an exhausted pool logs a warning and plays nothing.
#include <deque>
#include <map>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

struct VFXData {
    std::string id;
    engine::Prefab prefab;  // null: a bare object named after the id
    int initialPoolSize = 10;
    float disposeAfterSeconds = 2.0f;  // above 0: an instance handed out returns after this long
};

class VFXPooler : public engine::SingleInstance<VFXPooler> {
public:
    // Builds the pool of a kind; a repeated id keeps the first one.
    void AddPool(const VFXData& data);
    // The started instance, or null (with a warning) for an unknown id or an empty pool.
    engine::GameObject* PlayEffect(const std::string& id, engine::Vec2 position);
    void ReturnToPool(const std::string& id, engine::GameObject* objectToReturn);
    // Back to its own pool (by its PooledVFXObject's id); anything else is destroyed with a warning.
    void DisposeEffect(engine::GameObject* effectToDispose);

    std::size_t IdleCount(const std::string& id) const;

    void Awake() override { ClaimInstance(/*persistent=*/false); }

private:
    engine::Routine DisposeAfter(std::string id, engine::Ref<engine::GameObject> instance, float seconds);

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> pools_;
    std::map<std::string, VFXData> records_;
};

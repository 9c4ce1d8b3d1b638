/*
 * Keeps one queue of inactive instances per id, plus a copy of the record it was built from.
 * Playing takes from the front of the queue and returning appends to the back. In between, the
 * instance sits in no queue. DisposeEffect and the timed routine both end in ReturnToPool, and
 * AddPool has to run for an id before that id can be played.
 */
#include "presentation/VFXPooler.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "presentation/PooledVFXObject.h"

void VFXPooler::AddPool(const VFXData& data) {
    if (records_.count(data.id)) {
        engine::Log::Warning("VFX Pooler: Duplicate VFX ID found: '" + data.id + "'. The first one was loaded.");
        return;
    }
    // Indexing creates the queue even for a size of 0, so such an id counts as known and playing
    // it reports an empty pool.
    auto& queue = pools_[data.id];
    for (int i = 0; i < data.initialPoolSize; ++i) {
        engine::GameObject* go = data.prefab ? engine::Instantiate(data.prefab, gameObject())
                                             : engine::World::Instance().CreateObject(data.id, gameObject());
        // A failed creation is skipped, so the pool can start smaller than initialPoolSize.
        if (!go) continue;
        go->SetActive(false);
        queue.emplace_back(go);
    }
    records_[data.id] = data;
}

engine::GameObject* VFXPooler::PlayEffect(const std::string& id, engine::Vec2 position) {
    auto it = pools_.find(id);
    if (it == pools_.end()) {
        engine::Log::Warning("Pool with id '" + id + "' doesn't exist.");
        return nullptr;
    }
    auto& queue = it->second;
    while (!queue.empty() && !queue.front()) queue.pop_front();  // instances destroyed with their scene parts
    if (queue.empty()) {
        engine::Log::Warning("Pool with id '" + id + "' is empty. Consider increasing its initial size.");
        return nullptr;
    }
    engine::GameObject* go = queue.front().Get();
    queue.pop_front();
    // Placed before it wakes, so a burst fired on activation starts where the effect plays.
    go->SetPosition(position);
    // Marked before SetActive, so code that runs on activation already finds the flag set.
    if (PooledVFXObject* pooled = go->GetComponent<PooledVFXObject>()) pooled->SetHandedOut(true);
    go->SetActive(true);
    // At 0 or below no timer starts, and the instance stays out until something else returns it.
    float dispose = records_[id].disposeAfterSeconds;
    if (dispose > 0.0f) StartRoutine(DisposeAfter(id, engine::Ref<engine::GameObject>(go), dispose));
    return go;
}

// The id is taken by value because the coroutine outlives the caller's string; the Ref lets it
// notice an object destroyed during the wait.
engine::Routine VFXPooler::DisposeAfter(std::string id, engine::Ref<engine::GameObject> instance, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // An inactive instance has already gone back, and returning it again would queue it twice.
    if (engine::GameObject* go = instance.Get(); go && go->ActiveSelf()) ReturnToPool(id, go);
}

void VFXPooler::ReturnToPool(const std::string& id, engine::GameObject* objectToReturn) {
    if (!objectToReturn) return;
    auto it = pools_.find(id);
    if (it == pools_.end()) {
        engine::Log::Warning("Pool with id '" + id + "' doesn't exist.");
        engine::Object::Destroy(objectToReturn);
        return;
    }
    if (PooledVFXObject* pooled = objectToReturn->GetComponent<PooledVFXObject>()) pooled->SetHandedOut(false);
    objectToReturn->SetActive(false);
    it->second.emplace_back(objectToReturn);
}

std::size_t VFXPooler::IdleCount(const std::string& id) const {
    auto it = pools_.find(id);
    // Entries whose object was destroyed still count until PlayEffect drops them from the front.
    return it == pools_.end() ? 0 : it->second.size();
}

void VFXPooler::DisposeEffect(engine::GameObject* effectToDispose) {
    if (!effectToDispose) return;
    if (PooledVFXObject* pooled = effectToDispose->GetComponent<PooledVFXObject>()) {
        ReturnToPool(pooled->vfxId, effectToDispose);
        return;
    }
    engine::Log::Warning("Tried to dispose an object that is not a pooled VFX! It will be destroyed instead.");
    engine::Object::Destroy(effectToDispose);
}

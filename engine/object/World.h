#pragma once
// The open scenes, the persistent root for objects that survive scene changes,
// and the per-frame phases that drive behaviours.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
    const std::string& Name() const { return name_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // Increments with each load, so a reload of the same name is told apart.
    int LoadId() const { return loadId_; }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    bool persistent_;
    int loadId_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Instance();

    // A new object in the active scene, or under `parent` when given.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Moves a root object (or the root above it) into the persistent root.
    void DontDestroyOnLoad(GameObject* object);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const Scene* s : {persistent_.get(), active_.get()})
            for (auto& root : s->roots_)
                if (!root->destroyed_) root->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    GameObject* Find(const std::string& name) const;  // active objects only

    // Frame phases, called by Engine::Step in this order.
    void RunStarts();
    void TickDelayedDestroys();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroyQueue();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Destroys every object of the active scene (with their callbacks) and
    // opens a new, empty active scene.
    Scene& ReplaceActiveScene(const std::string& name);
    // Destroys everything, persistent objects included (engine shutdown).
    void DestroyAll();

    std::size_t UpdatingBehaviourCount() const;

    // Used by Object/GameObject/Behaviour.
    void MarkDestroyed(Object* object);
    void ScheduleDestroy(Object* object, float delay);
    void RegisterUpdate(Behaviour* b);
    void UnregisterUpdate(Behaviour* b);
    void QueueStart(Behaviour* b);
    void AddRoot(std::unique_ptr<GameObject> object, Scene& scene);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);

private:
    void MarkTree(GameObject* go);
    void FinishDestroy(GameObject* go);
    void CallDisableDestroy(GameObject* go);
    void CompactUpdateList();

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Behaviour*> updateList_;
    std::size_t holes_ = 0;
    std::vector<ObjectHandle> startQueue_;
    std::vector<ObjectHandle> startBatch_;
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> destroyBatch_;
    struct Delayed {
        ObjectHandle handle;
        double at;
    };
    std::vector<Delayed> delayed_;
    int loadCounter_ = 0;
};

}  // namespace engine

/*
 * Owns the object trees of two scenes and drives behaviours through the frame. Behaviours wait in
 * a start queue, then are called from an update list where a removed entry stays as a null hole
 * until the late update closes the gaps. Destruction has two steps: marking sets flags,
 * invalidates handles and queues the object at once, while ProcessDestroyQueue later runs
 * OnDisable and OnDestroy and frees the memory. Between the steps the memory still exists, but
 * handles resolve to nothing.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"

namespace engine {

World::World()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      active_(std::make_unique<Scene>("", false)) {}

// Leaving this to the member destructors would free the objects without their OnDisable and
// OnDestroy calls.
World::~World() { DestroyAll(); }

World& World::Instance() { return Engine::Instance().GetWorld(); }

// A child takes its parent's scene, so an object created under a persistent parent is persistent
// too. The returned pointer is not owning; the parent or scene holds the object.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(go));
    } else {
        AddRoot(std::move(go), *active_);
    }
    return raw;
}

void World::AddRoot(std::unique_ptr<GameObject> object, Scene& scene) {
    object->scene_ = &scene;
    object->parent_ = nullptr;
    scene.roots_.push_back(std::move(object));
}

// Passes ownership to the caller without running callbacks; dropping the result frees the object.
// Returns nullptr when the object is not a root of either scene.
std::unique_ptr<GameObject> World::DetachRoot(GameObject* object) {
    for (Scene* s : {persistent_.get(), active_.get()}) {
        auto& roots = s->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == object; });
        if (it != roots.end()) {
            auto owned = std::move(*it);
            roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // Already persistent: moving it again would only change its place among the roots.
    if (object->scene_ == persistent_.get()) return;
    auto owned = DetachRoot(object);
    if (!owned) return;
    AddRoot(std::move(owned), *persistent_);
    // Each object stores its own scene pointer, and AddRoot sets just the root's, so the whole
    // subtree is walked to update the rest.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = persistent_.get();
        for (auto& c : g->children_) stack.push_back(c.get());
    }
}

GameObject* World::Find(const std::string& name) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (auto& root : s->roots_) {
            // An inactive root hides its whole tree, so its children are not searched.
            if (root->destroyed_ || !root->activeSelf_) continue;
            if (root->name_ == name) return root.get();
            if (GameObject* g = root->FindChild(name); g && g->ActiveInHierarchy()) return g;
        }
    return nullptr;
}

// Update list ---------------------------------------------------------------

void World::RegisterUpdate(Behaviour* b) {
    // A negative updateIndex_ means "not listed", which keeps a behaviour from being entered
    // twice.
    if (b->updateIndex_ >= 0 || (!b->updates_ && !b->lateUpdates_)) return;
    b->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(b);
}

void World::UnregisterUpdate(Behaviour* b) {
    if (b->updateIndex_ < 0) return;
    // Leaves a hole instead of erasing: the stored indices of later entries stay right, and a
    // phase that is looping over the list neither skips nor repeats one.
    updateList_[b->updateIndex_] = nullptr;
    b->updateIndex_ = -1;
    ++holes_;
}

// Slides entries down in order and rewrites their indices: [A, null, B] becomes [A, B], and B's
// index goes from 2 to 1. Because entries move, it must not run inside a loop over the list.
void World::CompactUpdateList() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* b = updateList_[i];
        if (!b) continue;
        b->updateIndex_ = static_cast<int>(out);
        updateList_[out++] = b;
    }
    updateList_.resize(out);
    holes_ = 0;
}

std::size_t World::UpdatingBehaviourCount() const { return updateList_.size() - holes_; }

void World::QueueStart(Behaviour* b) {
    // The flag keeps a behaviour from being queued twice. The queue holds handles, so one
    // destroyed before its turn resolves to nullptr and is skipped.
    if (b->inStartQueue_ || b->started_) return;
    b->inStartQueue_ = true;
    startQueue_.push_back(b->Handle());
}

// Frame phases ----------------------------------------------------------------

void World::RunStarts() {
    // Starts may create objects whose Start also belongs to this phase.
    while (!startQueue_.empty()) {
        // The swap leaves startQueue_ empty to collect what Start calls add, while the batch being
        // looped over does not change.
        startBatch_.swap(startQueue_);
        for (ObjectHandle h : startBatch_) {
            auto* b = static_cast<Behaviour*>(h.Get());
            if (!b) continue;
            // Cleared before the active check, so a behaviour that is disabled now can be queued
            // again later.
            b->inStartQueue_ = false;
            if (b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            b->Start();
        }
        startBatch_.clear();
    }
}

void World::RunUpdates() {
    // The count is taken up front, so behaviours registered during this pass wait for the next
    // one. Indexing is needed because a registration may reallocate the list.
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->updates_ && b->started_ && !b->destroyed_) b->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->lateUpdates_ && b->started_ && !b->destroyed_) b->LateUpdate();
        // Neither call is its own: the behaviour leaves the list for good.
        if (b && !b->updates_ && !b->lateUpdates_) UnregisterUpdate(b);
    }
    CompactUpdateList();
}

// Stores an absolute time: a delay of 2.5 requested at 10 seconds falls due at 12.5.
void World::ScheduleDestroy(Object* object, float delay) {
    delayed_.push_back({object->Handle(), Time::TimeSinceStart() + delay});
}

void World::TickDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = Time::TimeSinceStart();
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].at <= now) {
            ObjectHandle h = delayed_[i].handle;
            // Fills the gap with the last entry and leaves i where it is, so the moved entry is
            // tested next. The order of the list is not kept.
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
            if (Object* o = h.Get()) MarkDestroyed(o);
        } else {
            ++i;
        }
    }
}

// Destruction -----------------------------------------------------------------

void World::MarkTree(GameObject* go) {
    // Flags and handles of the object and its components are all settled before ComponentsChanged
    // and StopAllRoutines run, so those calls find the whole object already destroyed.
    go->destroyed_ = true;
    ObjectRegistry::Invalidate(go->handle_);
    for (auto& c : go->components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        ObjectRegistry::Invalidate(c->handle_);
    }
    go->ComponentsChanged();
    for (auto& c : go->components_) c->StopAllRoutines();
    for (auto& child : go->children_)
        if (!child->destroyed_) MarkTree(child.get());
}

void World::MarkDestroyed(Object* object) {
    // Marking twice does nothing, so an object enters the queue once. For a tree only the top
    // object is queued; its children are reached through it.
    if (!object || object->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkTree(go);
    } else {
        object->destroyed_ = true;
        ObjectRegistry::Invalidate(object->handle_);
        if (auto* b = dynamic_cast<Behaviour*>(object)) {
            if (b->gameObject_) b->gameObject_->ComponentsChanged();
            b->StopAllRoutines();
        }
    }
    destroyQueue_.push_back(object);
}

void World::CallDisableDestroy(GameObject* go) {
    // Every OnDisable on an object comes before its first OnDestroy, and a parent's callbacks come
    // before its children's. Each flag is cleared before its call, so a callback is not repeated
    // if the object is visited again.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Behaviour* b = go->components_[i].get();
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            UnregisterUpdate(b);
            b->OnDisable();
        }
    }
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Behaviour* b = go->components_[i].get();
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
        UnregisterUpdate(b);
        b->StopAllRoutines();
    }
    for (std::size_t i = 0; i < go->children_.size(); ++i) CallDisableDestroy(go->children_[i].get());
}

void World::FinishDestroy(GameObject* go) {
    CallDisableDestroy(go);
    if (go->parent_) {
        auto& s = go->parent_->children_;
        auto it = std::find_if(s.begin(), s.end(), [&](auto& c) { return c.get() == go; });
        if (it != s.end()) {
            // Ownership moves out first, so the object is freed at the end of the block, after the
            // child list is consistent again.
            auto owned = std::move(*it);
            s.erase(it);
        }
    } else {
        DetachRoot(go);
    }
}

void World::ProcessDestroyQueue() {
    // OnDestroy handlers may destroy more objects; drain until quiet.
    while (!destroyQueue_.empty()) {
        // Objects marked by the callbacks go into the emptied queue and form the next batch.
        destroyBatch_.swap(destroyQueue_);
        for (Object* o : destroyBatch_) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                FinishDestroy(go);
            } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
                GameObject* owner = b->gameObject_;
                // Skip if the whole object went in this batch already (then b is freed).
                if (!owner) continue;
                if (b->enableCalled_) {
                    b->enableCalled_ = false;
                    UnregisterUpdate(b);
                    b->OnDisable();
                }
                if (b->awoken_) {
                    b->awoken_ = false;
                    b->OnDestroy();
                }
                UnregisterUpdate(b);
                auto& comps = owner->components_;
                auto it = std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.get() == b; });
                if (it != comps.end()) {
                    // As in FinishDestroy, the component is freed only after it has left its
                    // owner's list.
                    auto owned = std::move(*it);
                    comps.erase(it);
                }
            }
        }
        destroyBatch_.clear();
    }
}

void World::BroadcastApplicationPause(bool paused) {
    // The size is read again on each turn, so a behaviour registered by a handler gets the call as
    // well.
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Behaviour* b = updateList_[i]; b && !b->destroyed_) b->OnApplicationPause(paused);
}

void World::BroadcastApplicationQuit() {
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Behaviour* b = updateList_[i]; b && !b->destroyed_) b->OnApplicationQuit();
}

Scene& World::ReplaceActiveScene(const std::string& name) {
    // All roots are marked before any callback runs, so handles to the old scene's objects resolve
    // to nothing from the first OnDisable on.
    for (auto& root : active_->roots_) MarkDestroyed(root.get());
    ProcessDestroyQueue();
    auto old = std::move(active_);
    active_ = std::make_unique<Scene>(name, false);
    // The initial scene keeps load id 0; the first replacement gets 1.
    active_->loadId_ = ++loadCounter_;
    old.reset();
    return *active_;
}

void World::DestroyAll() {
    for (Scene* s : {active_.get(), persistent_.get()})
        if (s)
            for (auto& root : s->roots_) MarkDestroyed(root.get());
    ProcessDestroyQueue();
    CompactUpdateList();
}

}  // namespace engine

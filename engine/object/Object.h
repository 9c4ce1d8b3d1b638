#pragma once
// Engine objects, their components and the lifecycle that drives them.
//
// Lifecycle of a Behaviour (pinned by tests/engine/ObjectLifecycleTest.cpp):
//   Awake      once, when the behaviour first exists on an object that is active
//              in the hierarchy (at AddComponent, or at the object's first activation).
//   OnEnable   after Awake, and whenever the behaviour becomes enabled while its
//              object is active in the hierarchy.
//   Start      once, at the beginning of the next frame's update phase, before the
//              behaviour's first Update. Behaviours created during Start run Start
//              in the same phase.
//   Update / LateUpdate   every frame while active and enabled; LateUpdate runs after
//              every Update (cameras follow after tweens and movement).
//   OnDisable  when the behaviour is disabled, its object deactivated, or before OnDestroy.
//   OnDestroy  at the end of the frame in which Destroy was called.
// Deactivating an object (or an ancestor) disables its behaviours and stops their
// routines. Disabling only the behaviour (SetEnabled(false)) stops Update but its
// routines keep running. Destroy makes the object absent at once: every Ref to it
// tests false and it gets no further Update, but the memory lives to the frame's end.
// Parents are visited before children in every phase.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Scene;
class World;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // False from the moment Destroy is called.
    bool IsAlive() const { return !destroyed_; }

    // Deferred to the end of the frame (or `delay` scaled seconds later).
    static void Destroy(Object* object, float delay = 0.0f);

protected:
    friend class World;
    friend class GameObject;
    ObjectHandle handle_;
    bool destroyed_ = false;
};

template <class T>
Ref<T>::Ref(T* object) {
    if (object) handle_ = object->Handle();
}

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Timed routines owned by this behaviour: stopped when its object is
    // deactivated or it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reaching these defaults tells the world the behaviour has no per-frame
    // work of that kind, and it is not asked again (an override never calls them).
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool inStartQueue_ = false;
    int updateIndex_ = -1;        // slot in the world's update list, -1 when not updating
    bool updates_ = true;         // Update is overridden (as far as the world knows)
    bool lateUpdates_ = true;     // LateUpdate is overridden
};

struct Transform {
    Vec2 localPosition{};
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, counter-clockwise
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene).
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return children_[index].get(); }
    GameObject* FindChild(const std::string& name) const;  // direct children first, then deeper
    Scene* GetScene() const { return scene_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Transform
    Transform& LocalTransform() { return transform_; }
    const Transform& LocalTransform() const { return transform_; }
    Vec2 LocalPosition() const { return transform_.localPosition; }
    void SetLocalPosition(Vec2 p) { transform_.localPosition = p; }
    Vec2 LocalScale() const { return transform_.localScale; }
    void SetLocalScale(Vec2 s) { transform_.localScale = s; }
    float LocalRotation() const { return transform_.localRotation; }
    void SetLocalRotation(float degrees) { transform_.localRotation = degrees; }
    Vec2 Position() const;  // world
    void SetPosition(Vec2 world);
    float Rotation() const;  // world degrees
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // Layout and drawing ask every object for the same few types every frame:
    // answers, misses too, are kept until the object's components change.
    template <class T>
    T* GetComponent() const {
        const void* key = &typeid(T);
        if (lookupStamp_ != componentStamp_) {
            lookups_ = {};
            lookupStamp_ = componentStamp_;
        }
        for (const Lookup& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        lookups_[nextLookup_] = {key, found};
        nextLookup_ = (nextLookup_ + 1) % lookups_.size();
        return found;
    }
    // Changes whenever a component is added or destroyed; never repeats, not
    // even for another object at the same address.
    std::uint64_t ComponentStamp() const { return componentStamp_; }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (!child->destroyed_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_)
            if (!child->destroyed_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

private:
    friend class World;
    friend class Scene;
    friend class Behaviour;
    void AttachComponent(std::unique_ptr<Behaviour> component);
    void PropagateActivation(bool becameActive);
    void ComponentsChanged();

    struct Lookup {
        const void* key = nullptr;  // the asked type's type_info
        void* found = nullptr;
    };

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    std::uint64_t componentStamp_;
    mutable std::uint64_t lookupStamp_ = 0;
    mutable std::array<Lookup, 4> lookups_{};
    mutable std::size_t nextLookup_ = 0;
};

}  // namespace engine

#pragma once
// Managers with one live copy. The first copy to wake registers itself as
// Instance(); a later copy destroys its own object at once. Instance() is
// empty from the moment the registered copy is destroyed.
//
//   class GameManager : public engine::SingleInstance<GameManager> {
//       void Awake() override {
//           if (!ClaimInstance(/*persistent=*/true)) return;
//           ...
//       }
//   };
#include <string>
#include <typeinfo>

#include "engine/object/Object.h"
#include "engine/object/World.h"

namespace engine {

template <class T>
class SingleInstance : public Behaviour {
public:
    static T* Instance() { return instance_.Get(); }
    static bool HasInstance() { return instance_.IsAlive(); }

    // The instance, created on a new persistent object when none exists.
    static T* GetOrCreate(const std::string& objectName = {}) {
        if (T* t = instance_.Get()) return t;
        if (T* found = World::Instance().FindObjectOfType<T>(true); found && found->IsAlive()) {
            instance_ = Ref<T>(found);
            return found;
        }
        GameObject* go = World::Instance().CreateObject(objectName.empty() ? DefaultName() : objectName);
        World::Instance().DontDestroyOnLoad(go);
        T* t = go->AddComponent<T>();
        if (!instance_.IsAlive()) instance_ = Ref<T>(t);
        return instance_.Get();
    }

protected:
    // Returns false (and destroys this object) when another copy is registered.
    bool ClaimInstance(bool persistent) {
        T* self = static_cast<T*>(this);
        if (T* existing = instance_.Get(); existing && existing != self) {
            Object::Destroy(gameObject());
            return false;
        }
        instance_ = Ref<T>(self);
        if (persistent) World::Instance().DontDestroyOnLoad(gameObject());
        return true;
    }
    bool IsRegisteredInstance() const { return instance_.Get() == static_cast<const T*>(this); }

private:
    static std::string DefaultName() {
        std::string n = typeid(T).name();
        return n;
    }
    inline static Ref<T> instance_;
};

}  // namespace engine

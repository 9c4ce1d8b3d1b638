#pragma once
// Generational handles to engine objects. A handle looks its object up through
// the registry, so a destroyed object is absent at once, even while its memory
// waits for the end of the frame and while callers still hold the handle.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectHandle {
    std::uint32_t slot = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;

    Object* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const ObjectHandle&) const = default;
};

// One engine's slots (see HostServices). Generations come from one counter
// for the whole process, so a handle kept past its engine never resolves in
// the next one.
struct ObjectSlots {
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
        bool valid = false;
    };
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    // The handle stops resolving; the slot stays reserved until Release.
    static void Invalidate(ObjectHandle handle);
    static void Release(ObjectHandle handle);
    static Object* Lookup(ObjectHandle handle);
    static std::size_t LiveCount();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h, where T is complete

    T* Get() const { return static_cast<T*>(handle_.Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return handle_.IsAlive(); }
    bool IsAlive() const { return handle_.IsAlive(); }
    ObjectHandle Handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectHandle handle_;
};

}  // namespace engine

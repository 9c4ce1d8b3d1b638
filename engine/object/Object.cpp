/*
 * Implements the handle registry, the callbacks of behaviours and the object tree with its
 * transforms. An object takes a registry slot when constructed and gives it back when destructed,
 * and a handle resolves only while its slot is valid and the generations match. SetActive,
 * SetParent and AttachComponent work out whether an object is active through all its ancestors and
 * run the callbacks that follow, while the world keeps the update list and the Start queue.
 * Transforms are stored relative to the parent, and world values are computed by walking up the
 * parents on each call.
 */
#include "engine/object/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/HostServices.h"
#include "engine/object/World.h"

namespace engine {

// Registry ----------------------------------------------------------------

namespace {
using RegistryData = ObjectSlots;
using Slot = ObjectSlots::Slot;
RegistryData& Registry() { return HostServices::Instance().objects; }

// One counter serves all slots, so a reused slot gets a number that no earlier handle carries,
// until the 32-bit counter wraps.
std::uint32_t NextGeneration() {
    static std::uint32_t next = 0;
    if (++next == 0) ++next;  // 0 is the empty handle's
    return next;
}
}  // namespace

Object* ObjectHandle::Get() const { return ObjectRegistry::Lookup(*this); }

ObjectHandle ObjectRegistry::Register(Object* object) {
    RegistryData& r = Registry();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[index];
    s.object = object;
    s.generation = NextGeneration();
    s.valid = true;
    ++r.live;
    return {index, s.generation};
}

// Makes handles stop resolving while the object still exists; the slot itself is not reusable
// until Release. The valid check lets a second call pass without lowering the live count again.
void ObjectRegistry::Invalidate(ObjectHandle h) {
    RegistryData& r = Registry();
    if (h.slot == 0 || h.slot >= r.slots.size()) return;
    Slot& s = r.slots[h.slot];
    if (s.generation != h.generation || !s.valid) return;
    s.valid = false;
    --r.live;
}

void ObjectRegistry::Release(ObjectHandle h) {
    RegistryData& r = Registry();
    if (h.slot == 0 || h.slot >= r.slots.size()) return;
    Slot& s = r.slots[h.slot];
    // A stale handle must not free a slot that now belongs to another object.
    if (s.generation != h.generation) return;
    // An object that was invalidated earlier has already left the live count.
    if (s.valid) --r.live;
    s.valid = false;
    s.object = nullptr;
    s.generation = 0;  // no handle matches until the slot is reused
    r.freeSlots.push_back(h.slot);
}

Object* ObjectRegistry::Lookup(ObjectHandle h) {
    RegistryData& r = Registry();
    if (h.slot == 0 || h.slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[h.slot];
    return (s.valid && s.generation == h.generation) ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return Registry().live; }

// Object ------------------------------------------------------------------

Object::Object() : handle_(ObjectRegistry::Register(this)) {}
Object::~Object() { ObjectRegistry::Release(handle_); }

// Null and already destroyed objects are ignored, and a zero or negative delay marks the object
// immediately.
void Object::Destroy(Object* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0.0f)
        World::Instance().ScheduleDestroy(object, delay);
    else
        World::Instance().MarkDestroyed(object);
}

// Behaviour ---------------------------------------------------------------

Behaviour::~Behaviour() {
    // The engine may already be gone when a behaviour dies, and then there is no world to
    // unregister from.
    if (updateIndex_ >= 0 && Engine::HasCurrent()) Engine::Instance().GetWorld().UnregisterUpdate(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even when no callback is due. For an object that is inactive now,
    // PropagateActivation reads it on the next activation.
    if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy() || !awoken_) return;
    World& world = World::Instance();
    if (enabled && !enableCalled_) {
        // Set, like the registration, before OnEnable runs, so a callback that disables the
        // behaviour again finds a complete state to undo and gets its matching OnDisable.
        enableCalled_ = true;
        world.RegisterUpdate(this);
        if (!started_) world.QueueStart(this);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        world.UnregisterUpdate(this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // The routine is dropped without being started, and the caller gets an empty handle.
    if (destroyed_ || !gameObject_ || !gameObject_->ActiveInHierarchy()) return {};
    return Engine::Instance().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Instance().Routines().Stop(handle);
    handle = {};
}

void Behaviour::StopAllRoutines() { Engine::Instance().Routines().StopAll(this); }

// GameObject --------------------------------------------------------------

namespace {
// Stamps start at 1, so the lookupStamp_ of 0 in a new object never matches and its first
// GetComponent resets the cache.
std::uint64_t NextComponentStamp() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), componentStamp_(NextComponentStamp()) {}

void GameObject::ComponentsChanged() { componentStamp_ = NextComponentStamp(); }

GameObject::~GameObject() {
    // Children and components go first, while this object still exists.
    children_.clear();
    components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The effective state is compared before and after, because switching on a child of an
    // inactive parent changes only its own flag and must run no callbacks.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    if (was != now && !destroyed_) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool becameActive) {
    World& world = World::Instance();
    // Indexed because a callback may add components and reallocate the vector. The pointer b
    // survives that, since the vector holds owning pointers and not the behaviours themselves.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i].get();
        if (b->destroyed_) continue;
        if (becameActive) {
            if (!ActiveInHierarchy()) return;  // a callback switched us off again
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            // Checked again after Awake, which may have disabled or destroyed the behaviour,
            // switched the object off, or already caused OnEnable through SetEnabled.
            if (b->enabled_ && !b->enableCalled_ && !b->destroyed_ && ActiveInHierarchy()) {
                b->enableCalled_ = true;
                world.RegisterUpdate(b);
                if (!b->started_) world.QueueStart(b);
                b->OnEnable();
            }
        } else if (b->enableCalled_) {
            b->enableCalled_ = false;
            world.UnregisterUpdate(b);
            b->OnDisable();
            b->StopAllRoutines();
        } else {
            // A disabled behaviour can still have routines running, so they are stopped here
            // although no OnDisable is due.
            b->StopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* c = children_[i].get();
        // A child that is switched off itself stays inactive either way, so its whole subtree is
        // skipped.
        if (c->activeSelf_ && !c->destroyed_) c->PropagateActivation(becameActive);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* b = component.get();
    b->gameObject_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    // On an inactive object the component is only stored; Awake then waits for
    // PropagateActivation.
    if (destroyed_ || !ActiveInHierarchy()) return;
    b->awoken_ = true;
    b->Awake();
    if (b->enabled_ && !b->destroyed_ && !b->enableCalled_ && ActiveInHierarchy()) {
        World& world = World::Instance();
        b->enableCalled_ = true;
        world.RegisterUpdate(b);
        world.QueueStart(b);
        b->OnEnable();
    }
}

// Ownership moves from the old parent, or the world's roots, through the local self to the new
// owner, so the object stays alive throughout. Callbacks run last, once the tree, scene and
// transform are settled, and only if the effective active state changed.
void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // Read before the move, since both values are computed through the old parent.
    Vec2 worldPos = Position();
    float worldRot = Rotation();
    bool was = ActiveInHierarchy();
    World& world = World::Instance();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = world.DetachRoot(this);
    }
    parent_ = parent;
    if (parent) {
        scene_ = parent->scene_;
        parent->children_.push_back(std::move(self));
    } else {
        world.AddRoot(std::move(self), scene_ ? *scene_ : world.ActiveScene());
    }
    // Carries the scene down to all descendants, using an explicit stack instead of recursion.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = scene_;
        for (auto& c : g->children_) stack.push_back(c.get());
    }
    if (keepWorldPosition) {
        SetPosition(worldPos);
        // A world rotation of 90 under a parent at 30 is stored as 60. The local scale is left
        // alone, so the world size can still change.
        transform_.localRotation = worldRot - (parent ? parent->Rotation() : 0.0f);
    }
    bool now = ActiveInHierarchy();
    if (was != now && !destroyed_) PropagateActivation(now);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    // Each child's subtree is searched completely before the next child's, so a deep match under
    // the first child wins over a shallower one under the second. Inactive objects are found too,
    // destroyed ones are not.
    for (auto& c : children_)
        if (!c->destroyed_)
            if (GameObject* g = c->FindChild(name)) return g;
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    // The index is the final place, counted after the object is taken out: moving A to 1 in [A, B,
    // C] gives [B, A, C]. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    // Scale, then rotation, then offset. With scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec2 p = Rotate(local.Scaled(transform_.localScale), transform_.localRotation) + transform_.localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint in reverse, starting with the outermost ancestor.
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - transform_.localPosition, -transform_.localRotation);
    Vec2 s = transform_.localScale;
    // A zero scale can't be inverted, so that axis gives 0 instead of dividing by zero.
    return {s.x != 0.0f ? p.x / s.x : 0.0f, s.y != 0.0f ? p.y / s.y : 0.0f};
}

Vec2 GameObject::Position() const { return parent_ ? parent_->TransformPoint(transform_.localPosition) : transform_.localPosition; }

void GameObject::SetPosition(Vec2 world) {
    transform_.localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// A plain sum of angles, not wrapped to 0..360.
float GameObject::Rotation() const { return transform_.localRotation + (parent_ ? parent_->Rotation() : 0.0f); }

// Multiplies scales axis by axis and ignores rotation, so below a rotated parent with unequal
// scales it only approximates the true world size.
Vec2 GameObject::LossyScale() const {
    Vec2 s = transform_.localScale;
    return parent_ ? s.Scaled(parent_->LossyScale()) : s;
}

}  // namespace engine

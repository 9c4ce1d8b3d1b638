#pragma once
// Multicast events. A handler added with Add stays until its Subscription is
// reset or destroyed, or until Remove/RemoveAll. A handler added with an owner
// object is skipped once that object is destroyed, so a destroyed listener is
// never called even if it forgot to unsubscribe. Invoke is safe against
// handlers that add, remove or re-raise during dispatch: handlers added during
// a dispatch run from the next dispatch on; removed ones are not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void RemoveById(std::uint64_t id) = 0;
};
}  // namespace detail

// Unsubscribes when destroyed or reset. Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0)
            if (auto s = state_.lock()) s->RemoveById(id_);
        id_ = 0;
        state_.reset();
    }
    // Keeps the handler for the event's whole life.
    void Release() {
        id_ = 0;
        state_.reset();
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }
    std::uint64_t Id() const { return id_; }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

// Keeps many subscriptions for a behaviour; clearing it unsubscribes them all.
class SubscriptionBag {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    std::size_t Size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Add(Handler handler) { return Add(ObjectHandle{}, std::move(handler)); }
    // The handler is skipped once `owner` is destroyed.
    [[nodiscard]] Subscription Add(ObjectHandle owner, Handler handler) {
        std::uint64_t id = ++state_->nextId;
        state_->entries.push_back(
            {id, owner, owner.slot != 0, std::make_shared<Handler>(std::move(handler)), false});
        return Subscription(state_, id);
    }
    void Remove(Subscription& s) { s.Reset(); }
    void RemoveAll() {
        for (auto& e : state_->entries) e.removed = true;
        state_->Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : state_->entries)
            if (!e.removed && (!e.owned || e.owner.IsAlive())) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        // Keep the state alive even if a handler destroys the event's owner.
        std::shared_ptr<State> s = state_;
        ++s->depth;
        std::size_t n = s->entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Entries may be appended during dispatch; index access stays valid.
            auto& e = s->entries[i];
            if (e.removed) continue;
            if (e.owned && !e.owner.IsAlive()) continue;
            std::shared_ptr<Handler> h = e.handler;  // the vector may grow while h runs
            (*h)(args...);
        }
        if (--s->depth == 0) s->Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        std::uint64_t id;
        ObjectHandle owner;
        bool owned;
        std::shared_ptr<Handler> handler;
        bool removed;
    };
    struct State : detail::EventStateBase {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        int depth = 0;
        void RemoveById(std::uint64_t id) override {
            for (auto& e : entries)
                if (e.id == id) e.removed = true;
            Compact();
        }
        void Compact() {
            if (depth != 0) return;
            std::erase_if(entries, [](const Entry& e) { return e.removed; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine

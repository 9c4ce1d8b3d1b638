#pragma once
// Timed routines as C++20 coroutines, owned by a behaviour:
//
//   engine::Routine Blink(Widget* w) {
//       for (int i = 0; i < 3; ++i) {
//           w->SetVisible(false);
//           co_await engine::WaitSeconds(0.2f);
//           w->SetVisible(true);
//           co_await engine::NextFrame();
//       }
//   }
//   behaviour->StartRoutine(Blink(w));
//
// A started routine runs at once up to its first wait. Waits: NextFrame,
// WaitSeconds (scaled time, stands still at time scale 0), WaitRealtime
// (unscaled), WaitUntil / WaitWhile (checked once per frame), the same with a
// timeout (the co_await yields true when the condition was met), WaitForEndOfFrame,
// and another Routine (runs nested, the caller resumes when it ends). Every
// wait suspends for at least one frame, so a loop around a wait that is already
// satisfied cannot spin inside one frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineTask;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    bool unscaledTimeout = false;
    bool hasTimeout = false;
    bool conditionMet = false;
    std::int64_t frame = 0;     // frame in which the wait began
    double until = 0.0;         // target time for Seconds/Realtime
    double timeoutAt = 0.0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        WaitState wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    // co_await another routine: it runs nested inside the caller's task.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

    static void SetLeaf(RoutineTask* task, Handle leaf) noexcept;
private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid() || child.Done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        Handle h = child.GetHandle();
        h.promise().task = parent.promise().task;
        h.promise().continuation = parent;
        parent.promise().wait.kind = WaitKind::Child;
        SetLeaf(parent.promise().task, h);
        return h;
    }
    void await_resume() noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept { return ChildAwaiter{std::move(*this)}; }

// Awaitables -------------------------------------------------------------

struct WaitAwaiterBase {
    WaitState wait;
    Routine::Handle suspended;  // the routine waiting, whose promise holds the live wait state
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    bool ConditionMet() const noexcept { return suspended && suspended.promise().wait.conditionMet; }
};

struct NextFrame : WaitAwaiterBase {
    NextFrame() { wait.kind = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame : WaitAwaiterBase {
    WaitForEndOfFrame() { wait.kind = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};
struct WaitSeconds : WaitAwaiterBase {
    explicit WaitSeconds(double seconds);
    void await_resume() const noexcept {}
};
struct WaitRealtime : WaitAwaiterBase {
    explicit WaitRealtime(double seconds);
    void await_resume() const noexcept {}
};
struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> predicate);
    // Gives up after `timeoutSeconds` (scaled, or unscaled when asked); the
    // co_await then yields false.
    WaitUntil(std::function<bool()> predicate, double timeoutSeconds, bool unscaledTimeout = false);
    bool await_resume() const noexcept { return ConditionMet(); }
};
struct WaitWhile : WaitAwaiterBase {
    explicit WaitWhile(std::function<bool()> predicate);
    WaitWhile(std::function<bool()> predicate, double timeoutSeconds, bool unscaledTimeout = false);
    bool await_resume() const noexcept { return ConditionMet(); }
};

// Scheduler --------------------------------------------------------------

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineTask {
    std::uint64_t id = 0;
    const Behaviour* owner = nullptr;
    Routine root;
    Routine::Handle leaf;  // the innermost routine, whose wait is pending
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns an empty handle if it
    // finished right away.
    RoutineHandle Start(Routine routine, const Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;

    // Resumes routines whose waits are over (all but end-of-frame waits).
    void Update();
    // Resumes routines waiting for the end of the frame.
    void EndOfFrame();

    std::size_t ActiveCount() const;

private:
    void Resume(RoutineTask& task);
    bool Ready(const WaitState& w, bool endOfFramePhase) const;
    void Collect();
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine

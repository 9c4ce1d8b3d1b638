/*
 * Runs coroutines as tasks that are resumed from two passes, Update and EndOfFrame. Each wait
 * moves its state into the promise of the routine that awaits it and makes that routine the task's
 * leaf; a pass asks Ready about the leaf's wait and calls Resume when it is over. Awaiting another
 * routine moves the leaf down to the child, and the child's end moves it back up. Stopping only
 * sets a flag: Collect destroys the coroutine frames once depth_ shows that no pass or routine is
 * active.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// Runs when a routine ends. A nested one makes its parent the leaf again and transfers straight
// into it, in the same frame. A root has no continuation, so it marks the task finished and
// returns a no-op handle, which lets resume() return to the scheduler.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the frame keeps running.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] a routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Routine] a routine stopped on an unknown exception");
    }
    // Ends the whole task, even if a nested routine threw; the parent still runs on to its next
    // suspension before the task is collected.
    if (task) task->stopRequested = true;
}

void Routine::SetLeaf(RoutineTask* task, Handle leaf) noexcept {
    if (task) task->leaf = leaf;
}

void WaitAwaiterBase::await_suspend(Routine::Handle h) noexcept {
    // Ready compares this stamp with the current frame to hold the wait until a later one.
    wait.frame = Time::FrameCount();
    suspended = h;
    // The promise now owns the live state and the awaiter's copy is moved from, so ConditionMet
    // reads the result through the suspended handle.
    h.promise().wait = std::move(wait);
    if (h.promise().task) h.promise().task->leaf = h;
}

WaitSeconds::WaitSeconds(double seconds) {
    wait.kind = WaitKind::Seconds;
    // The deadline is fixed at construction, not at the co_await: built at time 10 with 0.5
    // seconds, it is due at 10.5 whenever it is awaited.
    wait.until = Time::TimeSinceStart() + seconds;
}

WaitRealtime::WaitRealtime(double seconds) {
    wait.kind = WaitKind::Realtime;
    wait.until = Time::UnscaledTime() + seconds;
}

static void SetTimeout(WaitState& w, double timeoutSeconds, bool unscaled) {
    w.hasTimeout = true;
    w.unscaledTimeout = unscaled;
    w.timeoutAt = (unscaled ? Time::UnscaledTime() : Time::TimeSinceStart()) + timeoutSeconds;
}

WaitUntil::WaitUntil(std::function<bool()> predicate) {
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(predicate);
}
WaitUntil::WaitUntil(std::function<bool()> predicate, double timeoutSeconds, bool unscaledTimeout)
    : WaitUntil(std::move(predicate)) {
    SetTimeout(wait, timeoutSeconds, unscaledTimeout);
}
WaitWhile::WaitWhile(std::function<bool()> predicate) {
    wait.kind = WaitKind::While;
    wait.predicate = std::move(predicate);
}
WaitWhile::WaitWhile(std::function<bool()> predicate, double timeoutSeconds, bool unscaledTimeout)
    : WaitWhile(std::move(predicate)) {
    SetTimeout(wait, timeoutSeconds, unscaledTimeout);
}

// ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* owner) {
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++nextId_;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.GetHandle();
    // Must be set before Resume: the first wait records its leaf through this pointer, and a
    // nested routine copies it from its parent.
    task->root.GetHandle().promise().task = task.get();
    // Stays valid if the routine starts others and tasks_ reallocates, since the vector moves only
    // the owning pointers.
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    Resume(*raw);
    if (raw->finished || raw->stopRequested) {
        RoutineHandle none{};
        Collect();
        return none;
    }
    return {raw->id};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    // Holds Collect off while the coroutine runs, so a routine that stops itself does not have its
    // frame destroyed underneath it.
    ++depth_;
    Routine::Handle leaf = task.leaf;
    // Only the kind is cleared; conditionMet has to survive, because await_resume reads it as soon
    // as the coroutine continues.
    leaf.promise().wait.kind = WaitKind::None;
    leaf.resume();
    --depth_;
    task.running = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_)
        if (t->id == handle.id) t->stopRequested = true;
    Collect();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    bool any = false;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->finished) {
            t->stopRequested = true;
            any = true;
        }
    if (any) Collect();
}

void RoutineScheduler::StopEverything() {
    for (auto& t : tasks_) t->stopRequested = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& t : tasks_)
        if (t->id == handle.id) return !t->finished && !t->stopRequested;
    return false;
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t n = 0;
    for (auto& t : tasks_)
        if (!t->finished && !t->stopRequested) ++n;
    return n;
}

bool RoutineScheduler::Ready(const WaitState& w, bool endOfFramePhase) const {
    const std::int64_t frame = Time::FrameCount();
    auto timedOut = [&] {
        if (!w.hasTimeout) return false;
        double now = w.unscaledTimeout ? Time::UnscaledTime() : Time::TimeSinceStart();
        return now >= w.timeoutAt;
    };
    switch (w.kind) {
        case WaitKind::None: return !endOfFramePhase;
        // A waiting parent is resumed by its child's end, not by a pass.
        case WaitKind::Child: return false;
        // No frame check here: a wait begun during Update can end in the same frame's EndOfFrame.
        // A pass visits each task once, so a loop over this wait advances one step per pass.
        case WaitKind::EndOfFrame: return endOfFramePhase;
        default: break;
    }
    // A wait begun in frame 10 is first considered in frame 11, and its predicate is not called
    // before then.
    if (endOfFramePhase || frame <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::TimeSinceStart() >= w.until;
        case WaitKind::Realtime: return Time::UnscaledTime() >= w.until;
        case WaitKind::Until:
            // The condition is tested before the timeout, so if both fall in the same frame the
            // co_await yields true.
            if (w.predicate && w.predicate()) {
                const_cast<WaitState&>(w).conditionMet = true;
                return true;
            }
            return timedOut();
        case WaitKind::While:
            // An empty predicate counts as false and ends the wait, whereas in Until it leaves
            // only the timeout.
            if (!w.predicate || !w.predicate()) {
                const_cast<WaitState&>(w).conditionMet = true;
                return true;
            }
            return timedOut();
        default: return false;
    }
}

void RoutineScheduler::Update() {
    // Held for the whole pass: a predicate or a resumed routine may stop tasks,
    // and the vector must not shift under the loop.
    ++depth_;
    // Tasks started during the pass land beyond n. Start has already run them to their first wait,
    // so they are left for the next pass.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.stopRequested || t.running) continue;
        // Ready() may run a predicate that stops this very task.
        if (Ready(t.leaf.promise().wait, false) && !t.stopRequested) Resume(t);
    }
    --depth_;
    Collect();
}

void RoutineScheduler::EndOfFrame() {
    ++depth_;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.stopRequested || t.running) continue;
        if (Ready(t.leaf.promise().wait, true)) Resume(t);
    }
    --depth_;
    Collect();
}

void RoutineScheduler::Collect() {
    // Frames are destroyed only when no routine is executing, so a routine that
    // stops itself (or its owner) finishes its current step first.
    if (depth_ != 0) return;
    // Destroying a frame can run destructors that start or stop routines; take
    // the dead tasks out first.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_)
        if (t->finished || t->stopRequested) dead.push_back(std::move(t));
    if (dead.empty()) return;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t; });
    // tasks_ holds only live tasks by now, so destructors that call Start or Stop find it
    // consistent, and a nested Collect uses its own list.
    dead.clear();
}

}  // namespace engine

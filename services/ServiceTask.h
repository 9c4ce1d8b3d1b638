#pragma once
// A result that arrives later, shared by everyone who asked for it. The
// platform services hand these out for their start-up steps: a caller keeps the
// task, tests IsCompleted() (a routine waits with WaitUntil) or adds a
// continuation, which runs at once when the task has already ended.
//
// A task ends once, with a value or with a failure message. Completion may
// come from any thread; continuations run on the completing thread, so the
// services complete their tasks on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The value of a task that only says "finished".
using TaskDone = std::monostate;

template <class T>
class ServiceTask {
public:
    ServiceTask() = default;

    // A task that has already ended.
    static ServiceTask FromResult(T value) {
        ServiceTask t = Pending();
        t.state_->Finish(std::move(value), {});
        return t;
    }
    static ServiceTask FromFailure(std::string message) {
        ServiceTask t = Pending();
        t.state_->Finish(std::nullopt, std::move(message));
        return t;
    }
    static ServiceTask Pending() {
        ServiceTask t;
        t.state_ = std::make_shared<State>();
        return t;
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->Completed(); }
    bool IsFaulted() const { return state_ && state_->Faulted(); }
    // The value of a task that ended well; a default value otherwise.
    T Result() const { return state_ ? state_->Value() : T{}; }
    std::string FailureMessage() const { return state_ ? state_->Failure() : std::string{}; }
    // Runs `then` with this task once it has ended (at once when it has).
    void ContinueWith(std::function<void(const ServiceTask&)> then) const {
        if (state_) state_->AddContinuation(std::move(then));
    }
    // The same shared result: copies of a task compare equal.
    bool SameAs(const ServiceTask& other) const { return state_ == other.state_; }

    // Ends the task. A second completion is ignored.
    void Complete(T value) const {
        if (state_) state_->Finish(std::move(value), {});
    }
    void Fail(std::string message) const {
        if (state_) state_->Finish(std::nullopt, std::move(message));
    }

private:
    // A waiting continuation does not hold its own task: a task that never
    // ends is freed with its last holder.
    class State : public std::enable_shared_from_this<State> {
    public:
        bool Completed() const {
            std::lock_guard lock(mutex_);
            return completed_;
        }
        bool Faulted() const {
            std::lock_guard lock(mutex_);
            return completed_ && !value_;
        }
        T Value() const {
            std::lock_guard lock(mutex_);
            return value_ ? *value_ : T{};
        }
        std::string Failure() const {
            std::lock_guard lock(mutex_);
            return failure_;
        }
        void AddContinuation(std::function<void(const ServiceTask&)> c) {
            {
                std::lock_guard lock(mutex_);
                if (!completed_) {
                    continuations_.push_back(std::move(c));
                    return;
                }
            }
            c(Self());
        }
        void Finish(std::optional<T> value, std::string failure) {
            std::vector<std::function<void(const ServiceTask&)>> run;
            {
                std::lock_guard lock(mutex_);
                if (completed_) return;
                completed_ = true;
                value_ = std::move(value);
                failure_ = std::move(failure);
                run.swap(continuations_);
            }
            ServiceTask self = Self();
            for (auto& c : run) c(self);
        }

    private:
        ServiceTask Self() {
            ServiceTask t;
            t.state_ = this->shared_from_this();
            return t;
        }

        mutable std::mutex mutex_;
        bool completed_ = false;
        std::optional<T> value_;
        std::string failure_;
        std::vector<std::function<void(const ServiceTask&)>> continuations_;
    };

    std::shared_ptr<State> state_;
};

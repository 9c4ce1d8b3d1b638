/*
 * Answers the review flow from script fields that a test sets. The platform hands out clients that
 * refer back to it, so they share its script, counters and pending tasks, and it must outlive
 * them. Each step is read when its call is made, so a test can still change the launch step after
 * the request.
 */
#pragma once
// A scripted review platform: who installed the game, and how each step of the
// store's flow ends (at once or when the test finishes it by hand).
#include <optional>
#include <stdexcept>
#include <string>

#include "services/ReviewPlatform.h"

class FakeReviewPlatform final : public ReviewPlatform {
public:
    // Throws raises from the call itself, FailsWith returns a task that failed with errorName, and
    // Held returns a task still pending.
    enum class Step { Succeeds, Throws, FailsWith, Held };

    std::optional<std::string> installer = std::string("com.android.vending");  // none: the question throws
    bool clientThrows = false;
    Step request = Step::Succeeds;
    Step launch = Step::Succeeds;
    std::string errorName = "PLAY_STORE_NOT_FOUND";

    // Each holds the answer to the latest call of its kind, whatever the step, so a test can reach
    // a held task.
    ServiceTask<ReviewInfo> pendingRequest;
    ServiceTask<TaskDone> pendingLaunch;
    int requests = 0;
    int launches = 0;

    std::string InstallerPackageName() override {
        if (!installer) throw std::runtime_error("no package manager here");
        return *installer;
    }
    std::unique_ptr<ReviewClient> CreateReviewClient() override {
        if (clientThrows) throw std::runtime_error("no review client");
        return std::make_unique<Client>(*this);
    }

private:
    class Client final : public ReviewClient {
    public:
        explicit Client(FakeReviewPlatform& p) : p_(p) {}
        ServiceTask<ReviewInfo> RequestReviewFlowAsync() override {
            // Counted before Answer runs, so a request that throws still counts, while
            // pendingRequest keeps its earlier value.
            ++p_.requests;
            ServiceTask<ReviewInfo> answer = Answer<ReviewInfo>(p_.request, ReviewInfo{"info"});
            p_.pendingRequest = answer;
            return answer;
        }
        ServiceTask<TaskDone> LaunchReviewFlowAsync(const ReviewInfo&) override {
            ++p_.launches;
            ServiceTask<TaskDone> answer = Answer<TaskDone>(p_.launch, TaskDone{});
            p_.pendingLaunch = answer;
            return answer;
        }

    private:
        template <class T>
        ServiceTask<T> Answer(Step step, T value) {
            switch (step) {
                case Step::Succeeds: return ServiceTask<T>::FromResult(std::move(value));
                case Step::Throws: throw std::runtime_error("the store said no");
                case Step::FailsWith: return ServiceTask<T>::FromFailure(p_.errorName);
                case Step::Held: break;
            }
            // Only Held gets here, since the other steps return or throw inside the switch; value
            // goes unused.
            return ServiceTask<T>::Pending();
        }
        FakeReviewPlatform& p_;
    };
};

#pragma once
// What the review prompt asks of the platform: who installed the game (the
// store's review flow exists only for a store install) and the store's review
// client, whose two steps end later with a result or an error code's name.
// Any step may throw std::exception when the platform cannot answer. The
// desktop game is not installed by a phone store: its installer question
// fails and no client can be made, so the flow never opens there.
#include <memory>
#include <string>

#include "services/ServiceTask.h"

// What the store hands back for one review flow.
struct ReviewInfo {
    std::string token;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    // A failed task's message is the error code's name.
    virtual ServiceTask<ReviewInfo> RequestReviewFlowAsync() = 0;
    virtual ServiceTask<TaskDone> LaunchReviewFlowAsync(const ReviewInfo& info) = 0;
};

class ReviewPlatform {
public:
    virtual ~ReviewPlatform() = default;
    // The installer package name of the game's own package.
    virtual std::string InstallerPackageName() = 0;
    virtual std::unique_ptr<ReviewClient> CreateReviewClient() = 0;
};

std::shared_ptr<ReviewPlatform> MakeDesktopReviewPlatform();

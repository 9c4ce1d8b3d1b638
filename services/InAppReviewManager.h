#pragma once
// When to ask the store for a rating, and the request itself. Two moments ask:
// five minutes of total play (once per run) and the first Epic or Legendary
// catch in the big-catch zone (once per install). Every request waits 3 s of
// game time and then passes the remote switch, the store-install check, a
// limit of 2 recorded requests and 7 days between them.
//
// The store's flow runs with the game at time scale 0; the time scale from
// before it comes back however it ends. One flow runs at a time: a request
// that passes its limits while one is up joins it, so a second flow can never
// take 0 for the time scale to restore.
//
// The platform answers come from a ReviewPlatform: on the desktop the
// installer check fails, so no flow opens.
#include <memory>
#include <string>

#include "core/FishRarity.h"
#include "core/GameLevel.h"
#include "engine/object/SingleInstance.h"

class PlatformService;
class ReviewPlatform;

class InAppReviewManager : public engine::SingleInstance<InAppReviewManager> {
public:
    static constexpr const char* REVIEW_REQUESTED_KEY = "InAppReview_Requested";
    static constexpr const char* REVIEW_REQUEST_COUNT_KEY = "InAppReview_RequestCount";
    static constexpr const char* LAST_REVIEW_REQUEST_TIME_KEY = "InAppReview_LastRequestTime";
    static constexpr const char* BIG_CATCH_PROMPT_FIRED_KEY = "InAppReview_BigCatchPromptFired";
    static constexpr int MAX_REVIEW_REQUESTS = 2;
    static constexpr int COOLDOWN_DAYS = 7;

    static void RequestReview();
    // Sends "review_gameplay_trigger", then RequestReview().
    static void RequestReviewForGameplayMoment();
    // Fire-and-forget check of the big-catch trigger, for every landed fish.
    static void NotifyBigCatch(const std::string& zoneName, FishRarity rarity);
    static bool ShouldFireBigCatchPrompt(const std::string& zoneName, FishRarity rarity, bool alreadyFired);

    // The platform asked from now on; none gives the desktop's answers.
    static void SetPlatform(std::shared_ptr<ReviewPlatform> platform) { s_platform = std::move(platform); }
    bool FlowRunning() const { return flowRunning_; }

    float m_reviewDelaySeconds = 3.0f;
    static inline GameLevel bigCatchReviewZone = GameLevel::ForestLake;

    void Awake() override { ClaimInstance(/*persistent=*/true); }
    // A manager taken down mid-flow still gives the time scale back.
    void OnDestroy() override { EndFlow(); }

    // Asks at the play-time milestone and checks every landed fish for the big catch.
    static PlatformService& PlatformListener();

private:
    engine::Routine RequestReviewDelayed();
    engine::Routine RequestReviewAndroid();
    engine::Routine NotifyBigCatchAfterRemoteConfig(std::string zoneName, FishRarity rarity);
    static void CheckBigCatch(const std::string& zoneName, FishRarity rarity);
    void RequestReviewInternal();
    bool ShouldRequestReview();
    void RecordReviewRequest();
    static bool IsInstalledFromPlayStore();
    static void LogReviewAnalytics(const std::string& eventName);
    static std::string NormalizeZoneName(const std::string& zoneName);
    static std::string ToDisplayName(const std::string& enumName);

    static ReviewPlatform& Platform();

    void EndFlow();

    bool flowRunning_ = false;
    float flowPreviousScale_ = 1.0f;
    inline static std::shared_ptr<ReviewPlatform> s_platform;
};

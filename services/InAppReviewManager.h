#pragma once
// When to ask the store for a rating, and the request itself. Two moments ask:
// five minutes of total play (once per run) and the first Epic or Legendary
// catch in the big-catch zone (once per install). Every request waits 3 s of
// game time and then passes the remote switch, the store-install check, a
// limit of 2 recorded requests and 7 days between them.
//
// Our builds are not installed from a phone store, so the install check fails
// and no flow opens; SetStoreInstallSimulated(true) runs a local stand-in of
// the store's flow (time scale 0 while it runs, then the request is recorded).
#include <string>

#include "core/FishRarity.h"
#include "core/GameLevel.h"
#include "engine/object/SingleInstance.h"

class PlatformService;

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

    static void SetStoreInstallSimulated(bool simulated) { storeInstallSimulated_ = simulated; }

    float m_reviewDelaySeconds = 3.0f;
    static inline GameLevel bigCatchReviewZone = GameLevel::ForestLake;

    void Awake() override { ClaimInstance(/*persistent=*/true); }

    // Asks at the play-time milestone and checks every landed fish for the big catch.
    static PlatformService& PlatformListener();

private:
    engine::Routine RequestReviewDelayed();
    engine::Routine RunStoreFlow();
    void RequestReviewInternal();
    bool ShouldRequestReview();
    void RecordReviewRequest();
    static bool IsInstalledFromPlayStore();
    static void LogReviewAnalytics(const std::string& eventName);
    static std::string NormalizeZoneName(const std::string& zoneName);
    static std::string ToDisplayName(const std::string& enumName);

    bool flowRunning_ = false;
    inline static bool storeInstallSimulated_ = false;
};

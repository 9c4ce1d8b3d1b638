/*
 * Decides when to ask the player for a store review and runs the platform's review flow. Big
 * catches and play-time milestones arrive through the listener, and RequestReview waits a delay
 * before RequestReviewInternal tests the limits. The flow stops game time while it runs, and
 * EndFlow gives it back. Only a completed flow is written to the preferences, which the next
 * request's limits are read from.
 */
#include "services/InAppReviewManager.h"

#include <cctype>
#include <exception>
#include <optional>

#include <fmt/format.h>

#include "core/CaughtFish.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/PlatformService.h"
#include "services/RemoteConfigManager.h"
#include "services/ReviewPlatform.h"

// The delay needs an object to run on, so one is created if none exists yet.
void InAppReviewManager::RequestReview() {
    InAppReviewManager* self = GetOrCreate("InAppReviewManager");
    self->StartRoutine(self->RequestReviewDelayed());
}

void InAppReviewManager::RequestReviewForGameplayMoment() {
    // Logged before any limit is tested, so the event counts the moments reached, including those
    // where no prompt follows.
    LogReviewAnalytics("review_gameplay_trigger");
    RequestReview();
}

engine::Routine InAppReviewManager::RequestReviewDelayed() {
    // A delay of zero or less goes straight on. The limits are tested after the wait, so they
    // reflect the state at that time.
    if (m_reviewDelaySeconds > 0.0f) co_await engine::WaitSeconds(m_reviewDelaySeconds);
    RequestReviewInternal();
}

void InAppReviewManager::RequestReviewInternal() {
    if (!ShouldRequestReview()) {
        engine::Log::Info("[InAppReviewManager] Review request skipped (cooldown or max requests reached)");
        return;
    }
    // Two requests may pass the limits together, because the count rises only when a flow
    // completes. The second stops here and is not logged as "review_requested".
    if (flowRunning_) {
        engine::Log::Info("[InAppReviewManager] A review flow is already running; this request joins it");
        return;
    }
    engine::Log::Info("[InAppReviewManager] Requesting in-app review");
    LogReviewAnalytics("review_requested");
    StartRoutine(RequestReviewAndroid());
}

// Every gate must pass: remote switch, store install, total count, then cooldown. Without a remote
// configuration manager the switch counts as on.
bool InAppReviewManager::ShouldRequestReview() {
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance();
        remote && !remote->GetBool(RemoteConfigManager::ReviewPromptsEnabledKey, true)) {
        engine::Log::Info("[InAppReviewManager] Review prompts disabled by RemoteConfig");
        return false;
    }
    if (!IsInstalledFromPlayStore()) {
        engine::Log::Info("[InAppReviewManager] Not installed from Play Store, skipping review request");
        return false;
    }
    int count = engine::Prefs::GetInt(REVIEW_REQUEST_COUNT_KEY, 0);
    if (count >= MAX_REVIEW_REQUESTS) {
        engine::Log::Info(fmt::format("[InAppReviewManager] Max review requests reached ({}/{})", count,
                                      MAX_REVIEW_REQUESTS));
        return false;
    }
    // No request recorded yet, so there is no cooldown to measure.
    if (count <= 0) return true;
    std::string text = engine::Prefs::GetString(LAST_REVIEW_REQUEST_TIME_KEY, "0");
    auto ticks = engine::ParseInt64Invariant(text);
    // Text that is no number, or a time beyond the largest valid one, refuses the request: a
    // damaged value must not lift the cooldown.
    if (!ticks || *ticks > engine::MaxTicks) {
        engine::Log::Error("[InAppReviewManager] Stored last review request time '" + text + "' is not a valid time");
        return false;
    }
    // Zero, also the default for a missing entry, means no known time and lets the request
    // through.
    if (*ticks <= 0) return true;
    // Divided as doubles to keep part days: 36 hours count as 1.5 days, not 1.
    double elapsedDays = static_cast<double>(engine::UtcNowTicks() - *ticks) / static_cast<double>(engine::TicksPerDay);
    if (elapsedDays < COOLDOWN_DAYS) {
        engine::Log::Info(fmt::format("[InAppReviewManager] Cooldown active ({} / {} days)",
                                      engine::FormatNumber(elapsedDays, "F1"), COOLDOWN_DAYS));
        return false;
    }
    return true;
}

ReviewPlatform& InAppReviewManager::Platform() {
    if (!s_platform) s_platform = MakeDesktopReviewPlatform();
    return *s_platform;
}

// The name compared is the Play Store's own package. A platform that throws counts as not
// installed from there, so no review is asked for.
bool InAppReviewManager::IsInstalledFromPlayStore() {
    try {
        return Platform().InstallerPackageName() == "com.android.vending";
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[InAppReviewManager] Could not determine installer source: ") + e.what());
        return false;
    }
}

namespace {

// The platform's steps, each caught where it is asked: a step that throws logs
// `failure` followed by its message and gives nothing.
template <class Step>
auto Attempt(const char* failure, Step step) -> std::optional<decltype(step())> {
    try {
        return step();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[InAppReviewManager] ") + failure + e.what());
        return std::nullopt;
    }
}

}  // namespace

// Runs in order: create the client, request the flow, wait, launch it with the received info,
// wait, record. Each step needs the result of the one before, and a failure ends the routine
// without recording, so it uses up neither the count nor the cooldown.
engine::Routine InAppReviewManager::RequestReviewAndroid() {
    // Set before the first wait, so a request arriving meanwhile is turned away. A second flow
    // would save the stopped scale of 0 as the one to restore.
    flowRunning_ = true;
    flowPreviousScale_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    // Every way out gives the time scale back (EndFlow); only a completed flow is recorded.
    std::shared_ptr<ReviewClient> client;
    if (auto made = Attempt("Failed to create ReviewManager: ", [] { return Platform().CreateReviewClient(); }))
        client = std::move(*made);
    // Covers both a creation that threw and one that returned a null client.
    if (!client) {
        EndFlow();
        co_return;
    }
    auto request = Attempt("Failed to start review flow request: ", [&] { return client->RequestReviewFlowAsync(); });
    if (!request) {
        EndFlow();
        co_return;
    }
    // Kept as a local of the routine, so the pointer taken below stays valid across the wait.
    ServiceTask<ReviewInfo> requestTask = *request;
    // Named waits with plain captures: a temporary holding the task inside the
    // co_await expression is one the compiler may destroy twice.
    const ServiceTask<ReviewInfo>* pendingRequest = &requestTask;
    // An invalid task also ends the wait, as it would never complete; the test after the wait
    // sorts it out.
    engine::WaitUntil requestDone([pendingRequest] { return !pendingRequest->IsValid() || pendingRequest->IsCompleted(); });
    co_await requestDone;
    if (!requestTask.IsValid() || requestTask.IsFaulted()) {
        engine::Log::Warning("[InAppReviewManager] Review flow request failed: " + requestTask.FailureMessage());
        EndFlow();
        co_return;
    }
    ReviewInfo info = requestTask.Result();
    auto launch = Attempt("Failed to launch review flow: ", [&] { return client->LaunchReviewFlowAsync(info); });
    if (!launch) {
        EndFlow();
        co_return;
    }
    ServiceTask<TaskDone> launchTask = *launch;
    const ServiceTask<TaskDone>* pendingLaunch = &launchTask;
    engine::WaitUntil launchDone([pendingLaunch] { return !pendingLaunch->IsValid() || pendingLaunch->IsCompleted(); });
    co_await launchDone;
    // Comes before the result is judged, so game time returns after a failed launch as well as a
    // good one.
    EndFlow();
    if (!launchTask.IsValid() || launchTask.IsFaulted()) {
        engine::Log::Warning("[InAppReviewManager] Review flow launch failed: " + launchTask.FailureMessage());
        co_return;
    }
    engine::Log::Info("[InAppReviewManager] Android review flow completed");
    RecordReviewRequest();
}

void InAppReviewManager::EndFlow() {
    // Without a running flow the saved scale is stale, and writing it would overwrite the current
    // one.
    if (!flowRunning_) return;
    flowRunning_ = false;
    engine::Time::SetTimeScale(flowPreviousScale_);
}

// Writes the count and time that ShouldRequestReview reads. The time is stored as decimal text,
// which that method parses back as a 64-bit number.
void InAppReviewManager::RecordReviewRequest() {
    engine::Prefs::SetInt(REVIEW_REQUESTED_KEY, 1);
    int count = engine::Prefs::GetInt(REVIEW_REQUEST_COUNT_KEY, 0) + 1;
    engine::Prefs::SetInt(REVIEW_REQUEST_COUNT_KEY, count);
    engine::Prefs::SetString(LAST_REVIEW_REQUEST_TIME_KEY, std::to_string(engine::UtcNowTicks()));
    engine::Prefs::Save();
    LogReviewAnalytics("review_prompt_shown");
    engine::Log::Info(fmt::format("[InAppReviewManager] Review request recorded (count: {})", count));
}

void InAppReviewManager::LogReviewAnalytics(const std::string& eventName) {
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance()) analytics->LogEvent(eventName);
}

void InAppReviewManager::NotifyBigCatch(const std::string& zoneName, FishRarity rarity) {
    // The remote switch may still change: a catch before the configuration is
    // ready is looked at once it is.
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // With no remote configuration manager there is nothing to wait for, so the catch is checked
    // at once.
    if (!remote || remote->IsReady()) {
        CheckBigCatch(zoneName, rarity);
        return;
    }
    InAppReviewManager* self = GetOrCreate("InAppReviewManager");
    self->StartRoutine(self->NotifyBigCatchAfterRemoteConfig(zoneName, rarity));
}

// The zone name is taken by value: the routine outlives the call that started it, and a reference
// could dangle after the wait.
engine::Routine InAppReviewManager::NotifyBigCatchAfterRemoteConfig(std::string zoneName, FishRarity rarity) {
    // Needs an existing RemoteConfigManager; NotifyBigCatch tests for it before starting this
    // routine.
    ServiceTask<bool> ready = RemoteConfigManager::Instance()->WaitUntilReady();
    const ServiceTask<bool>* pending = &ready;
    engine::WaitUntil readyNow([pending] { return pending->IsCompleted(); });
    co_await readyNow;
    // Several catches may wait together. The fired flag is read only now, so once one has set it
    // the others do nothing.
    CheckBigCatch(zoneName, rarity);
}

void InAppReviewManager::CheckBigCatch(const std::string& zoneName, FishRarity rarity) {
    bool alreadyFired = engine::Prefs::GetInt(BIG_CATCH_PROMPT_FIRED_KEY, 0) == 1;
    if (!ShouldFireBigCatchPrompt(zoneName, rarity, alreadyFired)) return;
    // Saved before the request is made, so this prompt fires once even if the request is then
    // refused by the limits or fails.
    engine::Prefs::SetInt(BIG_CATCH_PROMPT_FIRED_KEY, 1);
    engine::Prefs::Save();
    RequestReviewForGameplayMoment();
}

bool InAppReviewManager::ShouldFireBigCatchPrompt(const std::string& zoneName, FishRarity rarity, bool alreadyFired) {
    // Relies on FishRarity being declared in rising order: Epic and everything after it qualifies.
    if (alreadyFired || rarity < FishRarity::Epic || zoneName.empty()) return false;
    std::string target(GameLevelName(bigCatchReviewZone));
    std::string normalized = NormalizeZoneName(zoneName);
    return normalized == NormalizeZoneName(target) || normalized == NormalizeZoneName(ToDisplayName(target));
}

// Makes spellings comparable: "Deep Sea" and "DeepSea" both become "deepsea". The loop uses
// unsigned char because isspace is undefined for negative values.
std::string InAppReviewManager::NormalizeZoneName(const std::string& zoneName) {
    std::string out;
    for (unsigned char c : zoneName)
        if (!std::isspace(c)) out += static_cast<char>(c);
    return engine::ToLowerInvariant(out);
}

// Puts a space before a capital that does not follow another capital: "CoralReef" becomes "Coral
// Reef", while "ZoneABC" becomes "Zone ABC".
std::string InAppReviewManager::ToDisplayName(const std::string& enumName) {
    std::string out;
    for (std::size_t i = 0; i < enumName.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(enumName[i]);
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(enumName[i - 1]))) out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

namespace {

class Listener final : public PlatformService {
public:
    void FishCaught(const CatchReport& report) override {
        // A report without a zone is skipped, since the prompt depends on where the fish was
        // caught.
        if (report.zone) InAppReviewManager::NotifyBigCatch(report.zone->zoneName, report.fish.rarityData.rarity);
    }
    // Has no once-only flag, unlike the big catch; repeated milestones are held back by the limits
    // in ShouldRequestReview.
    void PlayTimeMilestone() override { InAppReviewManager::RequestReviewForGameplayMoment(); }
};

// Has static lifetime, so the reference PlatformListener hands out does not depend on an
// InAppReviewManager object existing.
Listener listener;

}  // namespace

PlatformService& InAppReviewManager::PlatformListener() { return listener; }

#include "services/InAppReviewManager.h"

#include <cctype>

#include <fmt/format.h>

#include "core/CaughtFish.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "services/PlatformService.h"

void InAppReviewManager::RequestReview() {
    InAppReviewManager* self = GetOrCreate("InAppReviewManager");
    self->StartRoutine(self->RequestReviewDelayed());
}

void InAppReviewManager::RequestReviewForGameplayMoment() {
    LogReviewAnalytics("review_gameplay_trigger");
    RequestReview();
}

engine::Routine InAppReviewManager::RequestReviewDelayed() {
    if (m_reviewDelaySeconds > 0.0f) co_await engine::WaitSeconds(m_reviewDelaySeconds);
    RequestReviewInternal();
}

void InAppReviewManager::RequestReviewInternal() {
    if (!ShouldRequestReview()) {
        engine::Log::Info("[InAppReviewManager] Review request skipped (cooldown or max requests reached)");
        return;
    }
    // A second request while the store's flow is up would remember time scale 0
    // as the one to restore; one flow at a time answers both.
    if (flowRunning_) return;
    engine::Log::Info("[InAppReviewManager] Requesting in-app review");
    LogReviewAnalytics("review_requested");
    StartRoutine(RunStoreFlow());
}

bool InAppReviewManager::ShouldRequestReview() {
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
    if (count <= 0) return true;
    std::string text = engine::Prefs::GetString(LAST_REVIEW_REQUEST_TIME_KEY, "0");
    auto ticks = engine::ParseInt64Invariant(text);
    if (!ticks || *ticks > engine::MaxTicks) {
        engine::Log::Error("[InAppReviewManager] Stored last review request time '" + text + "' is not a valid time");
        return false;
    }
    if (*ticks <= 0) return true;
    double elapsedDays = static_cast<double>(engine::UtcNowTicks() - *ticks) / static_cast<double>(engine::TicksPerDay);
    if (elapsedDays < COOLDOWN_DAYS) {
        engine::Log::Info(fmt::format("[InAppReviewManager] Cooldown active ({} / {} days)",
                                      engine::FormatNumber(elapsedDays, "F1"), COOLDOWN_DAYS));
        return false;
    }
    return true;
}

bool InAppReviewManager::IsInstalledFromPlayStore() {
    if (storeInstallSimulated_) return true;
    engine::Log::Warning("[InAppReviewManager] Could not determine installer source: no phone store on this platform");
    return false;
}

// Stands in for the store's rating dialog: the game holds still while it is
// up, and a flow that completes counts as a request.
engine::Routine InAppReviewManager::RunStoreFlow() {
    flowRunning_ = true;
    float previousScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    co_await engine::WaitRealtime(0.5);
    engine::Time::SetTimeScale(previousScale);
    flowRunning_ = false;
    engine::Log::Info("[InAppReviewManager] Android review flow completed");
    RecordReviewRequest();
}

void InAppReviewManager::RecordReviewRequest() {
    engine::Prefs::SetInt(REVIEW_REQUESTED_KEY, 1);
    int count = engine::Prefs::GetInt(REVIEW_REQUEST_COUNT_KEY, 0) + 1;
    engine::Prefs::SetInt(REVIEW_REQUEST_COUNT_KEY, count);
    engine::Prefs::SetString(LAST_REVIEW_REQUEST_TIME_KEY, std::to_string(engine::UtcNowTicks()));
    engine::Prefs::Save();
    LogReviewAnalytics("review_prompt_shown");
    engine::Log::Info(fmt::format("[InAppReviewManager] Review request recorded (count: {})", count));
}

void InAppReviewManager::LogReviewAnalytics(const std::string& /*eventName*/) {
    // The game has no analytics service, so these events go nowhere.
}

void InAppReviewManager::NotifyBigCatch(const std::string& zoneName, FishRarity rarity) {
    bool alreadyFired = engine::Prefs::GetInt(BIG_CATCH_PROMPT_FIRED_KEY, 0) == 1;
    if (!ShouldFireBigCatchPrompt(zoneName, rarity, alreadyFired)) return;
    engine::Prefs::SetInt(BIG_CATCH_PROMPT_FIRED_KEY, 1);
    engine::Prefs::Save();
    RequestReviewForGameplayMoment();
}

bool InAppReviewManager::ShouldFireBigCatchPrompt(const std::string& zoneName, FishRarity rarity, bool alreadyFired) {
    if (alreadyFired || rarity < FishRarity::Epic || zoneName.empty()) return false;
    std::string target(GameLevelName(bigCatchReviewZone));
    std::string normalized = NormalizeZoneName(zoneName);
    return normalized == NormalizeZoneName(target) || normalized == NormalizeZoneName(ToDisplayName(target));
}

std::string InAppReviewManager::NormalizeZoneName(const std::string& zoneName) {
    std::string out;
    for (unsigned char c : zoneName)
        if (!std::isspace(c)) out += static_cast<char>(c);
    return engine::ToLowerInvariant(out);
}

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
        if (report.zone) InAppReviewManager::NotifyBigCatch(report.zone->zoneName, report.fish.rarityData.rarity);
    }
    void PlayTimeMilestone() override { InAppReviewManager::RequestReviewForGameplayMoment(); }
};

Listener listener;

}  // namespace

PlatformService& InAppReviewManager::PlatformListener() { return listener; }

#pragma once
// The game's analytics events: one operation per event so callers pass plain
// values. Events logged before the backend is up wait in a queue of at most
// 100 (the oldest goes first when it is full); when the backend comes up it
// sends "app_open", "new_player" once per install, then the queue in order.
// A player who set "Setting_UseAnalytics" to anything but 1 sends nothing.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/GameLevel.h"
#include "engine/object/SingleInstance.h"
#include "services/ServiceTask.h"

class AnalyticsBackend;

// A parameter's value: text, 32-bit int, 64-bit int, double or float are
// sent; none (monostate) and any other kind (bool) are left out.
using AnalyticsValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, double, float, bool>;
// Parameters in the order they are sent.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class FirebaseAnalyticsManager : public engine::SingleInstance<FirebaseAnalyticsManager> {
public:
    static constexpr const char* NEW_PLAYER_KEY = "FirebaseNewPlayerTracked";
    static constexpr const char* LEVEL_REACHED_KEY_PREFIX = "FirebaseLevelReached_";
    static constexpr const char* ANALYTICS_ENABLED_KEY = "Setting_UseAnalytics";
    static constexpr int MAX_PENDING_EVENTS = 100;

    struct Events {
        static constexpr const char* APP_OPEN = "app_open";
        static constexpr const char* NEW_PLAYER = "new_player";
        static constexpr const char* LEVEL_REACHED = "level_reached";
        static constexpr const char* ZONE_ENTERED = "zone_entered";
        static constexpr const char* ZONE_UNLOCKED = "zone_unlocked";
        static constexpr const char* ZONE_COMPLETE = "zone_complete";
        static constexpr const char* FISH_CAUGHT = "fish_caught";
        static constexpr const char* FISH_MISSED = "fish_missed";
        static constexpr const char* SKILL_PURCHASED = "skill_purchased";
        static constexpr const char* DAY_COMPLETE = "day_complete";
        static constexpr const char* ACHIEVEMENT_COMPLETED = "achievement_completed";
        static constexpr const char* KRAKEN_DEFEATED = "kraken_defeated";
        static constexpr const char* FPS_REPORT = "fps_report";
        static constexpr const char* REVIEW_REQUESTED = "review_requested";
        static constexpr const char* REVIEW_PROMPT_SHOWN = "review_prompt_shown";
        static constexpr const char* REVIEW_GAMEPLAY_TRIGGER = "review_gameplay_trigger";
        static constexpr const char* AD_SHOWN = "ad_shown";
        static constexpr const char* AD_COMPLETED = "ad_completed";
        static constexpr const char* AD_FAILED = "ad_failed";
        static constexpr const char* OFFLINE_EARNINGS = "offline_earnings";
        static constexpr const char* ACHIEVEMENT_CLAIMED = "achievement_claimed";
    };

    struct PendingEvent {
        std::string EventName;
        std::optional<AnalyticsParameters> Parameters;
    };

    // Preference "Setting_UseAnalytics" (default 1) is 1.
    static bool UseAnalytics();

    // The one entry for every event; `parameters` none counts as empty.
    void LogEvent(const std::string& eventName, const std::optional<AnalyticsParameters>& parameters = std::nullopt);

    // Text arguments given as none are sent as the empty text where the event
    // needs the parameter (placement, ad unit, failure reason, level name) and
    // left out otherwise.
    using Text = std::optional<std::string>;
    void LogLevelReached(int levelIndex, const Text& levelName);
    void LogLevelReached(GameLevel level);
    void LogZoneEntered(const Text& zoneName, double totalMoney);
    void LogZoneUnlocked(const Text& zoneName, int zoneIndex, double cost, double moneyAfter);
    void LogZoneComplete(GameLevel level);
    void LogLevelComplete(GameLevel level);
    void LogFishCaught(const Text& fishName, const Text& rarity, double fishValue, int fishXp, float catchDuration,
                       double totalMoney);
    void LogFishMissed(const Text& fishName, const Text& rarity, float catchDuration);
    void LogSkillPurchased(const Text& skillId, int skillLevel, double cost, double moneyAfter);
    void LogDayComplete(const Text& zoneName, int day, int fishCaught, double moneyGained, double totalMoney);
    void LogAchievementCompleted(const Text& achievementId);
    void LogKrakenDefeated();
    void LogAdShown(const Text& adFormat, const Text& placement, const Text& adUnitId);
    void LogAdCompleted(const Text& adFormat, const Text& placement, const Text& adUnitId);
    void LogAdFailed(const Text& adFormat, const Text& placement, const Text& adUnitId, const Text& reason);
    void LogOfflineEarnings(double amount, double totalMoney);
    void LogAchievementClaimed(const Text& achievementId, double reward, double totalMoney);

    // Re-applies the opt-out to the backend.
    void OnAnalyticsPreferenceChanged();

    bool IsInitialized() const { return m_IsInitialized; }
    std::size_t PendingEventCount() const { return m_PendingEvents.size(); }
    static int GetZoneIndex(GameLevel level) { return static_cast<int>(level); }

    // The backend the next manager sends to; the default is the local one over
    // the data folder.
    static void SetBackend(std::shared_ptr<AnalyticsBackend> backend);
    AnalyticsBackend* Backend() const { return backend_.get(); }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void InitializeFirebase();
    void OnFirebaseAvailable(bool available);
    void TrackNewPlayerIfFirst();
    void QueuePendingEvent(const std::string& eventName, const std::optional<AnalyticsParameters>& parameters);
    void LogEventInternal(const std::string& eventName, const std::optional<AnalyticsParameters>& parameters);
    void FlushPendingEvents();

    bool m_IsInitialized = false;
    std::deque<PendingEvent> m_PendingEvents;
    std::shared_ptr<AnalyticsBackend> backend_;
    static inline std::shared_ptr<AnalyticsBackend> s_Backend;
};

// A scene hook that runs the first time the player reaches a trigger.
class EventBase : public engine::Behaviour {
public:
    // Runs the hook (what reaches it is up to the scene).
    void TriggerOnce() {
        if (triggered_) return;
        triggered_ = true;
        PlayerEnteredTriggerOnce();
    }

protected:
    virtual void PlayerEnteredTriggerOnce() {}

private:
    bool triggered_ = false;
};

// Sends its configured event, without parameters, when its hook runs.
class FirebaseAnalyticsTrigger : public EventBase {
public:
    std::string eventName;

protected:
    void PlayerEnteredTriggerOnce() override;
};

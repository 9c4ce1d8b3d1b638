/*
 * Turns game moments into named analytics events with typed parameters and hands them to a
 * backend. The typed Log methods build a parameter list and go through LogEvent, which drops the
 * event when the player has analytics off, sends it once initialization has succeeded, and queues
 * it until then. Awake picks the backend and starts the asynchronous Firebase check; its
 * continuation sets the initialized flag and then empties the queue. Saved preferences hold the
 * opt-in choice and the marks that keep the new-player and level-reached events from repeating
 * across launches.
 */
#include "services/FirebaseAnalyticsManager.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/AnalyticsBackend.h"
#include "services/FirebaseInitializer.h"
#include "services/FpsAnalyticsReporter.h"

namespace {

// A level without a name is reported by its number, so a nameless level of value 7 gives "7" and
// the text is not empty.
std::string LevelName(GameLevel level) {
    std::string_view name = GameLevelName(level);
    return name.empty() ? std::to_string(static_cast<int>(level)) : std::string(name);
}

// A missing text that the event needs goes out empty.
AnalyticsValue TextOrEmpty(const FirebaseAnalyticsManager::Text& text) { return text.value_or(std::string()); }
// A missing text that the event can do without is left out.
AnalyticsValue TextOrNone(const FirebaseAnalyticsManager::Text& text) {
    // Only an absent text is left out; one that is present but empty still goes out as an empty
    // string.
    return text ? AnalyticsValue(*text) : AnalyticsValue();
}

}  // namespace

// A player who has not chosen yet counts as opted in, because a missing key reads as 1. The
// preference is read afresh on each call, so LogEvent follows a change at once.
bool FirebaseAnalyticsManager::UseAnalytics() { return engine::Prefs::GetInt(ANALYTICS_ENABLED_KEY, 1) == 1; }

// Takes effect for a manager that wakes later: Awake copies the pointer, so a manager already
// awake keeps the backend it has.
void FirebaseAnalyticsManager::SetBackend(std::shared_ptr<AnalyticsBackend> backend) { s_Backend = std::move(backend); }

void FirebaseAnalyticsManager::Awake() {
    // An object that fails to become the instance stops here with backend_ not assigned, which is
    // why the pause, quit and destroy handlers test it.
    if (!ClaimInstance(/*persistent=*/true)) return;
    backend_ = s_Backend;
    if (!backend_) backend_ = MakeLocalAnalyticsBackend(engine::Application::Instance().DataPath());
    if (!gameObject()->GetComponent<FpsAnalyticsReporter>()) gameObject()->AddComponent<FpsAnalyticsReporter>();
    // Comes last because the continuation ends in OnFirebaseAvailable, which uses backend_ without
    // testing it.
    InitializeFirebase();
}

void FirebaseAnalyticsManager::InitializeFirebase() {
    engine::Log::Info("[FirebaseAnalyticsManager] Starting Firebase Analytics initialization...");
    engine::Log::Info("[FirebaseAnalyticsManager] Checking Firebase dependencies...");
    // The result can arrive after this manager has been destroyed, so the continuation holds a Ref
    // and tests it before calling, instead of capturing a bare this.
    engine::Ref<FirebaseAnalyticsManager> self(this);
    FirebaseInitializer::EnsureInitializedAsync().ContinueWith([self](const ServiceTask<bool>& done) {
        if (self) self->OnFirebaseAvailable(done.Result());
    });
}

// On a false result the initialized flag stays off, so later events go on to the queue, which its
// cap keeps bounded. An exception thrown in here is logged and does not reach the task that called
// it.
void FirebaseAnalyticsManager::OnFirebaseAvailable(bool available) {
    try {
        engine::Log::Info(fmt::format("[FirebaseAnalyticsManager] Firebase available: {}", available ? "True" : "False"));
        if (!available) {
            engine::Log::Error("[FirebaseAnalyticsManager] Could not resolve Firebase dependencies");
            return;
        }
        bool use = UseAnalytics();
        engine::Log::Info(
            fmt::format("[FirebaseAnalyticsManager] Setting analytics collection enabled: {}", use ? "True" : "False"));
        // The player's choice reaches the backend before the first event does.
        backend_->SetAnalyticsCollectionEnabled(use);
        // Must be set before the calls below: with it off, LogEvent would queue APP_OPEN, and
        // FlushPendingEvents would return at once. With it on, a zone event queued during startup
        // arrives after APP_OPEN and, on a first launch, after NEW_PLAYER.
        m_IsInitialized = true;
        engine::Log::Info("[FirebaseAnalyticsManager] Firebase Analytics initialized successfully");
        LogEvent(Events::APP_OPEN);
        TrackNewPlayerIfFirst();
        FlushPendingEvents();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FirebaseAnalyticsManager] Firebase initialization failed: ") + e.what() +
                           "\nStack trace: ");
    }
}

void FirebaseAnalyticsManager::TrackNewPlayerIfFirst() {
    bool tracked = engine::Prefs::GetInt(NEW_PLAYER_KEY, 0) == 1;
    engine::Log::Info(std::string("[FirebaseAnalyticsManager] Checking new player status: ") +
                      (tracked ? "Returning Player" : "New Player"));
    if (tracked) return;
    // Sent before the key is written, so an exception here leaves the player still marked as new
    // for the next launch. With analytics off the event is dropped but the key is written all the
    // same.
    LogEvent(Events::NEW_PLAYER);
    engine::Prefs::SetInt(NEW_PLAYER_KEY, 1);
    engine::Prefs::Save();
    engine::Log::Info("[FirebaseAnalyticsManager] New player event tracked");
}

void FirebaseAnalyticsManager::LogEvent(const std::string& eventName,
                                        const std::optional<AnalyticsParameters>& parameters) {
    // Tested ahead of the queue, so an event raised while the player is opted out is not kept for
    // later.
    if (!UseAnalytics()) return;
    if (m_IsInitialized)
        LogEventInternal(eventName, parameters);
    else
        QueuePendingEvent(eventName, parameters);
}

void FirebaseAnalyticsManager::QueuePendingEvent(const std::string& eventName,
                                                 const std::optional<AnalyticsParameters>& parameters) {
    if (eventName.empty()) return;
    // At the cap one event leaves for each that enters, so the newest survive and the size holds
    // steady. The cap has to be at least 1, or pop_front would run on an empty queue.
    if (m_PendingEvents.size() >= static_cast<std::size_t>(MAX_PENDING_EVENTS)) {
        m_PendingEvents.pop_front();
        engine::Log::Warning("[FirebaseAnalyticsManager] Pending analytics queue full. Dropped oldest event.");
    }
    m_PendingEvents.push_back({eventName, parameters});
    engine::Log::Info("[FirebaseAnalyticsManager] Queued event while initializing: " + eventName);
}

// Sends without testing the preference or the initialized flag, so callers must have done so. An
// event without parameters goes out with an empty list.
void FirebaseAnalyticsManager::LogEventInternal(const std::string& eventName,
                                                const std::optional<AnalyticsParameters>& parameters) {
    std::vector<AnalyticsParameter> sent;
    if (parameters) {
        sent.reserve(parameters->size());
        for (const auto& [name, value] : *parameters) {
            // The name is copied into the lambda by an init capture because C++17 does not let a
            // lambda capture a structured binding directly.
            std::visit(
                [&, n = name](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // Numbers are widened to two kinds: an int level_index of 3 goes out as a
                    // 64-bit 3, and a float catch_duration of 1.5 as a double 1.5.
                    if constexpr (std::is_same_v<V, std::string>)
                        sent.push_back({n, v});
                    else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
                        sent.push_back({n, static_cast<std::int64_t>(v)});
                    else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
                        sent.push_back({n, static_cast<double>(v)});
                    // none and other kinds are left out
                },
                value);
        }
    }
    backend_->LogEvent(eventName, sent);
    engine::Log::Info("[FirebaseAnalyticsManager] Event logged: " + eventName);
}

void FirebaseAnalyticsManager::FlushPendingEvents() {
    if (!m_IsInitialized || m_PendingEvents.empty()) return;
    int count = 0;
    while (!m_PendingEvents.empty()) {
        // Taken off the queue before it is sent, so if the backend throws, this event is not sent
        // twice and the ones behind it stay queued. Events leave in the order they were raised.
        PendingEvent e = std::move(m_PendingEvents.front());
        m_PendingEvents.pop_front();
        LogEventInternal(e.EventName, e.Parameters);
        ++count;
    }
    engine::Log::Info(fmt::format("[FirebaseAnalyticsManager] Flushed {} queued event(s)", count));
}

void FirebaseAnalyticsManager::OnAnalyticsPreferenceChanged() {
    // Nothing to do this early, since OnFirebaseAvailable reads the preference itself when it
    // finishes.
    if (!m_IsInitialized) return;
    bool use = UseAnalytics();
    backend_->SetAnalyticsCollectionEnabled(use);
    engine::Log::Info(fmt::format("[FirebaseAnalyticsManager] Analytics collection set to: {}", use ? "True" : "False"));
}

// Reports each level index once per saved preferences, with indexes counted from 1; 0 and below
// are ignored.
void FirebaseAnalyticsManager::LogLevelReached(int levelIndex, const Text& levelName) {
    if (levelIndex <= 0) return;
    // Each level has its own key, the prefix followed by the index, so level 3 ends in "3" and
    // does not block level 4.
    std::string key = LEVEL_REACHED_KEY_PREFIX + std::to_string(levelIndex);
    if (engine::Prefs::GetInt(key, 0) == 1) return;
    // Set before sending, so a dropped or opted-out event is not retried.
    engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
    LogEvent(Events::LEVEL_REACHED, AnalyticsParameters{{"level_index", levelIndex}, {"level_name", TextOrEmpty(levelName)}});
}

void FirebaseAnalyticsManager::LogLevelReached(GameLevel level) {
    if (static_cast<int>(level) < 0) return;
    // Enum values count from 0 and event indexes from 1, so value 0 becomes 1, the lowest index
    // the other overload accepts.
    LogLevelReached(static_cast<int>(level) + 1, LevelName(level));
}

void FirebaseAnalyticsManager::LogZoneEntered(const Text& zoneName, double totalMoney) {
    LogEvent(Events::ZONE_ENTERED, AnalyticsParameters{{"zone_name", TextOrNone(zoneName)}, {"total_money", totalMoney}});
}

void FirebaseAnalyticsManager::LogZoneUnlocked(const Text& zoneName, int zoneIndex, double cost, double moneyAfter) {
    LogEvent(Events::ZONE_UNLOCKED, AnalyticsParameters{{"zone_name", TextOrNone(zoneName)},
                                                        {"zone_index", zoneIndex},
                                                        {"cost", cost},
                                                        {"money_after", moneyAfter}});
}

// Completing the same zone twice sends ZONE_COMPLETE twice but LEVEL_REACHED once, as the latter
// is guarded by its saved key. The zone_index here comes from GetZoneIndex, not from the level
// index plus 1.
void FirebaseAnalyticsManager::LogZoneComplete(GameLevel level) {
    LogLevelReached(level);
    LogEvent(Events::ZONE_COMPLETE,
             AnalyticsParameters{{"zone_name", LevelName(level)}, {"zone_index", GetZoneIndex(level)}});
}

void FirebaseAnalyticsManager::LogLevelComplete(GameLevel level) { LogZoneComplete(level); }

// The total comes last here, while AnalyticsLogger::LogFishCaught takes it third. The number types
// convert into each other silently, so arguments passed in the wrong order would still compile.
void FirebaseAnalyticsManager::LogFishCaught(const Text& fishName, const Text& rarity, double fishValue, int fishXp,
                                             float catchDuration, double totalMoney) {
    LogEvent(Events::FISH_CAUGHT, AnalyticsParameters{{"fish_name", TextOrNone(fishName)},
                                                      {"rarity", TextOrNone(rarity)},
                                                      {"fish_value", fishValue},
                                                      {"fish_xp", fishXp},
                                                      {"catch_duration", catchDuration},
                                                      {"total_money", totalMoney}});
}

void FirebaseAnalyticsManager::LogFishMissed(const Text& fishName, const Text& rarity, float catchDuration) {
    LogEvent(Events::FISH_MISSED, AnalyticsParameters{{"fish_name", TextOrNone(fishName)},
                                                      {"rarity", TextOrNone(rarity)},
                                                      {"catch_duration", catchDuration}});
}

void FirebaseAnalyticsManager::LogSkillPurchased(const Text& skillId, int skillLevel, double cost, double moneyAfter) {
    LogEvent(Events::SKILL_PURCHASED, AnalyticsParameters{{"skill_id", TextOrNone(skillId)},
                                                          {"skill_level", skillLevel},
                                                          {"cost", cost},
                                                          {"money_after", moneyAfter}});
}

void FirebaseAnalyticsManager::LogDayComplete(const Text& zoneName, int day, int fishCaught, double moneyGained,
                                              double totalMoney) {
    LogEvent(Events::DAY_COMPLETE, AnalyticsParameters{{"zone_name", TextOrNone(zoneName)},
                                                       {"day", day},
                                                       {"fish_caught", fishCaught},
                                                       {"money_gained", moneyGained},
                                                       {"total_money", totalMoney}});
}

void FirebaseAnalyticsManager::LogAchievementCompleted(const Text& achievementId) {
    LogEvent(Events::ACHIEVEMENT_COMPLETED, AnalyticsParameters{{"achievement_id", TextOrNone(achievementId)}});
}

void FirebaseAnalyticsManager::LogKrakenDefeated() { LogEvent(Events::KRAKEN_DEFEATED); }

// A missing format is left out, but placement and unit id are sent as empty strings, so those two
// parameters are present on each ad event.
void FirebaseAnalyticsManager::LogAdShown(const Text& adFormat, const Text& placement, const Text& adUnitId) {
    LogEvent(Events::AD_SHOWN, AnalyticsParameters{{"ad_format", TextOrNone(adFormat)},
                                                   {"placement", TextOrEmpty(placement)},
                                                   {"ad_unit_id", TextOrEmpty(adUnitId)}});
}

void FirebaseAnalyticsManager::LogAdCompleted(const Text& adFormat, const Text& placement, const Text& adUnitId) {
    LogEvent(Events::AD_COMPLETED, AnalyticsParameters{{"ad_format", TextOrNone(adFormat)},
                                                       {"placement", TextOrEmpty(placement)},
                                                       {"ad_unit_id", TextOrEmpty(adUnitId)}});
}

void FirebaseAnalyticsManager::LogAdFailed(const Text& adFormat, const Text& placement, const Text& adUnitId,
                                           const Text& reason) {
    LogEvent(Events::AD_FAILED, AnalyticsParameters{{"ad_format", TextOrNone(adFormat)},
                                                    {"placement", TextOrEmpty(placement)},
                                                    {"ad_unit_id", TextOrEmpty(adUnitId)},
                                                    {"failure_reason", TextOrEmpty(reason)}});
}

void FirebaseAnalyticsManager::LogOfflineEarnings(double amount, double totalMoney) {
    LogEvent(Events::OFFLINE_EARNINGS, AnalyticsParameters{{"amount", amount}, {"total_money", totalMoney}});
}

void FirebaseAnalyticsManager::LogAchievementClaimed(const Text& achievementId, double reward, double totalMoney) {
    LogEvent(Events::ACHIEVEMENT_CLAIMED, AnalyticsParameters{{"achievement_id", TextOrNone(achievementId)},
                                                              {"reward", reward},
                                                              {"total_money", totalMoney}});
}

// The system may end a paused app without a quit call, so the backend is flushed on the way into
// the background; resuming does nothing.
void FirebaseAnalyticsManager::OnApplicationPause(bool paused) {
    if (paused && backend_) backend_->Flush();
}

void FirebaseAnalyticsManager::OnApplicationQuit() {
    if (backend_) backend_->Flush();
}

void FirebaseAnalyticsManager::OnDestroy() {
    if (backend_) backend_->Flush();
}

// Does nothing when no name is set or no manager exists. It keeps no record of earlier calls, so
// holding it to one entry is up to the caller.
void FirebaseAnalyticsTrigger::PlayerEnteredTriggerOnce() {
    if (eventName.empty()) return;
    if (FirebaseAnalyticsManager* manager = FirebaseAnalyticsManager::Instance()) manager->LogEvent(eventName);
}

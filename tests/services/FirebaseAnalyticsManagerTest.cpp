/*
 * Checks how analytics events travel from the manager to its backend, which is either a recording
 * fake or the local one that writes JSON lines. The backend is chosen before the manager is
 * created, and a scripted dependency check can hold start-up open, so that events logged meanwhile
 * wait in a queue until the check's task completes. Preferences carry what must outlast a launch:
 * the opt-out setting, the new-player mark and the levels already reported. Several tests let
 * start-up finish inside Create() and clear the recorded events before logging their own.
 */
#include "services/FirebaseAnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "services/FpsAnalyticsReporter.h"
#include "tests/services/ServiceFakes.h"

namespace {

using engine::Prefs;
using Value = std::variant<std::string, std::int64_t, double>;
using Sent = std::vector<std::pair<std::string, Value>>;

// Holds the fake backend by shared pointer, so a test can still read the record after handing the
// same object to the manager. The relaunch test swaps in a fresh one, which keeps the events of
// the two launches apart.
class FirebaseAnalyticsManagerTest : public ServiceFixture {
protected:
    // A manager whose backend check ends when the test says.
    FirebaseAnalyticsManager* CreatePending() {
        // The check has to be in place before Create(), because the manager runs its start-up
        // while the component is being added. Installed any later, it would find start-up already
        // over and nothing would queue.
        check.Install();
        return Create();
    }
    FirebaseAnalyticsManager* Create() {
        // The backend belongs to the class, not to an instance, and must be set before
        // AddComponent, as start-up sends app_open from there. With no check installed, start-up
        // is over when Create() returns.
        FirebaseAnalyticsManager::SetBackend(backend);
        return engine::World::Instance()
            .CreateObject("FirebaseAnalyticsManager")
            ->AddComponent<FirebaseAnalyticsManager>();
    }
    // Turns a recorded event into name and value pairs in the order sent. Comparing these also
    // compares the kind each variant holds: std::int64_t{3} does not equal 3.0, so a count sent as
    // a double fails the test.
    static Sent Params(const FakeAnalyticsBackend::Sent& e) {
        Sent out;
        for (const AnalyticsParameter& p : e.parameters) out.emplace_back(p.Name, p.Value);
        return out;
    }
    std::shared_ptr<FakeAnalyticsBackend> backend = std::make_shared<FakeAnalyticsBackend>();
    ScriptedDependencyCheck check;
};

TEST_F(FirebaseAnalyticsManagerTest, EventsBeforeStartUpFollowAppOpenAndNewPlayerInOrder) {
    FirebaseAnalyticsManager* analytics = CreatePending();
    analytics->LogZoneEntered("Starter Pond", 10.0);
    analytics->LogSkillPurchased("sturdy_reel", 1, 150.0, 5.0);
    analytics->LogEvent("review_requested");
    EXPECT_EQ(analytics->PendingEventCount(), 3u);
    EXPECT_TRUE(backend->events.empty());
    EXPECT_TRUE(log.Contains("[FirebaseAnalyticsManager] Queued event while initializing: zone_entered"));

    // Completing the task ends start-up within this call. The two start-up events go out first and
    // the three waiting ones follow in the order logged, which makes five names.
    check.task.Complete(DependencyStatus::Available);
    EXPECT_EQ(backend->Names(), (std::vector<std::string>{"app_open", "new_player", "zone_entered", "skill_purchased",
                                                          "review_requested"}));
    EXPECT_EQ(backend->collection, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("[FirebaseAnalyticsManager] Flushed 3 queued event(s)"));
    EXPECT_EQ(Prefs::GetInt("FirebaseNewPlayerTracked", 0), 1);
    // Once up, events go out at once.
    analytics->LogKrakenDefeated();
    EXPECT_EQ(backend->Names().back(), "kraken_defeated");
    EXPECT_EQ(analytics->PendingEventCount(), 0u);

    // The next launch is a returning player's.
    Restart();
    ResetServices();
    // Preferences survive the restart, so FirebaseNewPlayerTracked is still 1 and new_player must
    // not be sent again. The second launch needs its own check, since the fixture's task has
    // already completed.
    backend = std::make_shared<FakeAnalyticsBackend>();
    ScriptedDependencyCheck again;
    again.Install();
    FirebaseAnalyticsManager* relaunched = Create();
    relaunched->LogFishMissed("Perch", "Common", 0.0f);
    again.task.Complete(DependencyStatus::Available);
    EXPECT_EQ(backend->Names(), (std::vector<std::string>{"app_open", "fish_missed"}));
    EXPECT_TRUE(log.Contains("[FirebaseAnalyticsManager] Checking new player status: Returning Player"));
}

TEST_F(FirebaseAnalyticsManagerTest, TheHundredAndFirstWaitingEventDropsTheOldest) {
    FirebaseAnalyticsManager* analytics = CreatePending();
    // The queue holds 100 events and gives up its oldest to take a new one, so the 101st call
    // pushes out e1.
    for (int i = 1; i <= 101; ++i) analytics->LogEvent("e" + std::to_string(i));
    EXPECT_EQ(analytics->PendingEventCount(), 100u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[FirebaseAnalyticsManager] Pending analytics queue full. Dropped oldest event."));
    check.task.Complete(DependencyStatus::Available);
    std::vector<std::string> names = backend->Names();
    // app_open and new_player plus the 100 kept events make 102, so index 2 is the first queued
    // event, e2. The ASSERT stops the test before names[2] is read from a shorter list.
    ASSERT_EQ(names.size(), 102u);
    EXPECT_EQ(names[2], "e2");
    EXPECT_EQ(names.back(), "e101");
}

TEST_F(FirebaseAnalyticsManagerTest, AnUnavailableBackendKeepsTheLastHundredAndSendsNothing) {
    FirebaseAnalyticsManager* analytics = CreatePending();
    check.task.Complete(DependencyStatus::UnavailableDisabled);
    // These are logged after the check has failed, with no start-up left to flush them. The cap
    // still applies: of 150 events the last 100 stay, so a long session without a backend cannot
    // grow the queue further.
    for (int i = 0; i < 150; ++i) analytics->LogEvent("late");
    EXPECT_FALSE(analytics->IsInitialized());
    EXPECT_EQ(analytics->PendingEventCount(), 100u);
    EXPECT_TRUE(backend->events.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[FirebaseAnalyticsManager] Could not resolve Firebase dependencies"));
}

// An opted-out player sends nothing at all, yet the once-only steps are still
// remembered, so opting in later does not report the past.
TEST_F(FirebaseAnalyticsManagerTest, OptingOutDropsEveryEventButRemembersTheOnceOnlyOnes) {
    // Set before the manager exists, so that start-up already sees the opt-out and passes false to
    // the backend's collection switch.
    Prefs::SetInt("Setting_UseAnalytics", 0);
    FirebaseAnalyticsManager* analytics = CreatePending();
    analytics->LogZoneEntered("Starter Pond", 1.0);
    // An opted-out event is dropped, not queued. If it waited, it could still go out once the
    // player opted in.
    EXPECT_EQ(analytics->PendingEventCount(), 0u);
    check.task.Complete(DependencyStatus::Available);
    analytics->LogLevelReached(2, "Forest Lake");
    EXPECT_TRUE(backend->events.empty());
    EXPECT_EQ(backend->collection, std::vector<bool>{false});
    EXPECT_EQ(Prefs::GetInt("FirebaseNewPlayerTracked", 0), 1);
    EXPECT_EQ(Prefs::GetInt("FirebaseLevelReached_2", 0), 1);

    Prefs::SetInt("Setting_UseAnalytics", 1);
    // Writing the preference does not reach the backend by itself. This call passes it on, which
    // adds the true to the recorded collection switches.
    analytics->OnAnalyticsPreferenceChanged();
    // Level 2 was marked while the player was opted out, so this call finds FirebaseLevelReached_2
    // set and sends nothing, although collection is on again.
    analytics->LogLevelReached(2, "Forest Lake");
    EXPECT_TRUE(backend->events.empty());
    EXPECT_EQ(backend->collection, (std::vector<bool>{false, true}));
}

TEST_F(FirebaseAnalyticsManagerTest, EachLevelIsReachedOncePerInstall) {
    FirebaseAnalyticsManager* analytics = Create();
    // Create() has already sent the start-up events, which would otherwise lead the list compared
    // below.
    backend->events.clear();
    // Level 0 is refused outright. ForestLake is level 2, so it uses up that level for the plain
    // index 2 that follows. A missing name is sent as an empty text. Four calls therefore leave
    // two events, for levels 2 and 3.
    analytics->LogLevelReached(0, "nothing");
    analytics->LogLevelReached(GameLevel::ForestLake);
    analytics->LogLevelReached(2, "again");
    analytics->LogLevelReached(3, std::nullopt);
    ASSERT_EQ(backend->Names(), (std::vector<std::string>{"level_reached", "level_reached"}));
    EXPECT_EQ(Params(backend->events[0]), (Sent{{"level_index", std::int64_t{2}}, {"level_name", std::string("ForestLake")}}));
    EXPECT_EQ(Params(backend->events[1]), (Sent{{"level_index", std::int64_t{3}}, {"level_name", std::string()}}));
}

// Every event's parameters by name, kind and order; texts a caller leaves
// out are empty where the event needs them and missing otherwise.
TEST_F(FirebaseAnalyticsManagerTest, EachEventCarriesItsParametersInOrder) {
    using T = FirebaseAnalyticsManager::Text;
    // Pairs a logging call with the event name and parameters it must produce. The call is kept as
    // a function, so one loop can run the whole table against the same manager.
    struct Case {
        const char* event;
        std::function<void(FirebaseAnalyticsManager&)> log;
        Sent expected;
    };
    const std::string s = "s";
    // The float arguments 1.5, 0.25 and 0.5 are exact in binary, so they widen to double without
    // error and can be compared for equality. A zone index of -1 and a day of 0 pass through
    // unchanged. T{} is a text left out: fish_missed then has no fish_name at all, while the ad
    // events send an empty string in its place.
    const std::vector<Case> cases = {
        {"zone_entered", [](auto& a) { a.LogZoneEntered("Forest Lake", 12.5); },
         {{"zone_name", std::string("Forest Lake")}, {"total_money", 12.5}}},
        {"zone_unlocked", [](auto& a) { a.LogZoneUnlocked("Cave", -1, 500.0, 20.0); },
         {{"zone_name", std::string("Cave")}, {"zone_index", std::int64_t{-1}}, {"cost", 500.0}, {"money_after", 20.0}}},
        {"fish_caught", [](auto& a) { a.LogFishCaught("Perch", "Rare", 40.0, 7, 1.5f, 99.0); },
         {{"fish_name", std::string("Perch")}, {"rarity", std::string("Rare")}, {"fish_value", 40.0},
          {"fish_xp", std::int64_t{7}}, {"catch_duration", 1.5}, {"total_money", 99.0}}},
        {"fish_missed", [](auto& a) { a.LogFishMissed(T{}, "Common", 0.25f); },
         {{"rarity", std::string("Common")}, {"catch_duration", 0.25}}},
        {"skill_purchased", [](auto& a) { a.LogSkillPurchased("sturdy_reel", 3, 150.0, 1.0e20); },
         {{"skill_id", std::string("sturdy_reel")}, {"skill_level", std::int64_t{3}}, {"cost", 150.0},
          {"money_after", 1.0e20}}},
        {"day_complete", [](auto& a) { a.LogDayComplete("Starter Pond", 0, 4, 80.0, 180.0); },
         {{"zone_name", std::string("Starter Pond")}, {"day", std::int64_t{0}}, {"fish_caught", std::int64_t{4}},
          {"money_gained", 80.0}, {"total_money", 180.0}}},
        {"zone_complete", [](auto& a) { a.LogZoneComplete(GameLevel::IcePond); },
         {{"zone_name", std::string("IcePond")}, {"zone_index", std::int64_t{7}}}},
        {"achievement_completed", [](auto& a) { a.LogAchievementCompleted("first_catch"); },
         {{"achievement_id", std::string("first_catch")}}},
        {"kraken_defeated", [](auto& a) { a.LogKrakenDefeated(); }, {}},
        {"ad_shown", [](auto& a) { a.LogAdShown("rewarded", T{}, T{}); },
         {{"ad_format", std::string("rewarded")}, {"placement", std::string()}, {"ad_unit_id", std::string()}}},
        {"ad_completed", [](auto& a) { a.LogAdCompleted("rewarded", "double_earnings", "unit"); },
         {{"ad_format", std::string("rewarded")}, {"placement", std::string("double_earnings")},
          {"ad_unit_id", std::string("unit")}}},
        {"ad_failed", [](auto& a) { a.LogAdFailed("init", T{}, "", T{}); },
         {{"ad_format", std::string("init")}, {"placement", std::string()}, {"ad_unit_id", std::string()},
          {"failure_reason", std::string()}}},
        {"custom", [](auto& a) {
             // The empty value and the bool are dropped, so three of the five parameters remain. 1
             // << 40 does not fit in 32 bits and would expose a narrowing on the way; the plain 3
             // arrives as a 64-bit integer and 0.5f as a double.
             a.LogEvent("custom", AnalyticsParameters{{"none", std::monostate{}}, {"flag", true},
                                                      {"big", std::int64_t{1} << 40}, {"ratio", 0.5f}, {"n", 3}});
         },
         {{"big", std::int64_t{1} << 40}, {"ratio", 0.5}, {"n", std::int64_t{3}}}},
    };
    FirebaseAnalyticsManager* analytics = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        backend->events.clear();
        c.log(*analytics);
        // back() on an empty vector is undefined, hence the ASSERT. Only the last event is
        // compared, so a call that sent several would be judged by its last.
        ASSERT_FALSE(backend->events.empty());
        EXPECT_EQ(backend->events.back().name, c.event);
        EXPECT_EQ(Params(backend->events.back()), c.expected);
    }
}

TEST_F(FirebaseAnalyticsManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsQueue) {
    FirebaseAnalyticsManager* first = CreatePending();
    first->LogEvent("waiting");
    // If the later manager took over the instance, the event waiting in the first would be out of
    // reach for callers that go through Instance().
    engine::World::Instance().CreateObject("FirebaseAnalyticsManager (2)")->AddComponent<FirebaseAnalyticsManager>();
    Step();
    EXPECT_EQ(FirebaseAnalyticsManager::Instance(), first);
    EXPECT_EQ(first->PendingEventCount(), 1u);
    // The frame-rate reporter rides on the manager's object, once.
    EXPECT_NE(first->gameObject()->GetComponent<FpsAnalyticsReporter>(), nullptr);
}

TEST_F(FirebaseAnalyticsManagerTest, ASceneTriggerSendsItsConfiguredEvent) {
    Create();
    backend->events.clear();
    for (const char* name : {"", "reached_the_dock"}) {
        auto* trigger = engine::World::Instance().CreateObject("Trigger")->AddComponent<FirebaseAnalyticsTrigger>();
        trigger->eventName = name;
        trigger->TriggerOnce();
        // A repeated call on the same trigger adds nothing, so the configured event is sent once
        // however often the scene fires it.
        trigger->TriggerOnce();
    }
    EXPECT_EQ(backend->Names(), std::vector<std::string>{"reached_the_dock"});
}

// The desktop's backend: one JSON line per event in the data folder, the
// parameters in the order sent.
TEST_F(FirebaseAnalyticsManagerTest, TheLocalBackendAppendsJsonLinesInOrder) {
    // With no backend set, the manager falls back to the local one, which writes to
    // analytics_events.jsonl.
    FirebaseAnalyticsManager::SetBackend(nullptr);
    auto* analytics = engine::World::Instance()
                          .CreateObject("FirebaseAnalyticsManager")
                          ->AddComponent<FirebaseAnalyticsManager>();
    analytics->LogFishCaught("Perch, Yellow", "Common", 4.0, 2, 1.25f, 10.0);
    // The file is read only after a flush, as lines may still sit in a buffer.
    analytics->Backend()->Flush();
    std::ifstream in(dataDir + "/analytics_events.jsonl");
    // ordered_json keeps the keys as they stand in the file. Plain nlohmann::json would sort them
    // by name and hide a wrong order.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "app_open");
    EXPECT_EQ(lines[1]["event"], "new_player");
    EXPECT_EQ(lines[2]["event"], "fish_caught");
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[2]["params"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fish_name", "rarity", "fish_value", "fish_xp", "catch_duration",
                                              "total_money"}));
    EXPECT_EQ(lines[2]["params"]["fish_name"], "Perch, Yellow");
    EXPECT_EQ(lines[2]["params"]["fish_xp"], 2);
    EXPECT_FALSE(lines[2]["time"].get<std::string>().empty());

    Prefs::SetInt("Setting_UseAnalytics", 0);
    analytics->OnAnalyticsPreferenceChanged();
    // Switched on again without telling the manager: its own look at the preference would now let
    // the event through, which leaves the backend's switch as the thing that stops it.
    Prefs::SetInt("Setting_UseAnalytics", 1);
    analytics->LogKrakenDefeated();  // the collection switch is off in the backend too
    // Without this flush a wrongly accepted event might still be buffered, and the count of 3
    // would prove nothing.
    analytics->Backend()->Flush();
    std::ifstream again(dataDir + "/analytics_events.jsonl");
    int count = 0;
    for (std::string line; std::getline(again, line);) ++count;
    EXPECT_EQ(count, 3);
}

}  // namespace

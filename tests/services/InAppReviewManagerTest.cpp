/*
 * Checks when the game may ask for a store review and that its time scale survives the asking. A
 * request waits out a delay on game time, then passes the gates and only then starts the
 * platform's flow, which holds the time scale at 0 until it ends. A big catch has its own entry,
 * which waits for the remote configuration and fires once. Counts, times and marks live in
 * preferences, while the UTC clock is fixed and a fake platform scripts how the flow goes.
 */
#include "services/InAppReviewManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "services/AnalyticsBackend.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/RemoteConfigBackend.h"
#include "services/RemoteConfigManager.h"
#include "tests/support/FakeReviewPlatform.h"
#include "tests/support/SceneFixture.h"

namespace {

// The decision rests on the three arguments alone, so no fixture is needed. Case and the space in
// the zone name do not matter: "Forest Lake", "ForestLake" and "forest lake" all fire. Epic is
// enough and Rare is not, and an earlier firing rules out another.
TEST(InAppReviewBigCatch, FiresForTheFirstEpicOrBetterInTheReviewZone) {
    struct Case {
        const char* zone;
        FishRarity rarity;
        bool alreadyFired;
        bool fires;
    };
    for (const Case& c : std::vector<Case>{{"Forest Lake", FishRarity::Legendary, false, true},
                                           {"ForestLake", FishRarity::Epic, false, true},
                                           {"forest lake", FishRarity::Epic, false, true},
                                           {"Forest Lake", FishRarity::Rare, false, false},
                                           {"Starter Pond", FishRarity::Legendary, false, false},
                                           {"Forest Lake", FishRarity::Legendary, true, false},
                                           {"", FishRarity::Legendary, false, false}})
        EXPECT_EQ(InAppReviewManager::ShouldFireBigCatchPrompt(c.zone, c.rarity, c.alreadyFired), c.fires)
            << c.zone << " " << FishRarityName(c.rarity);
}

// A remote configuration whose fetch waits until the test lets it end.
class HeldRemoteConfig final : public RemoteConfigBackend {
public:
    // FetchAsync() hands out this task and the test completes it later through the member, so
    // copies of a task have to share their state.
    ServiceTask<TaskDone> fetch = ServiceTask<TaskDone>::Pending();
    // Setting defaults and activating end at once, which leaves the fetch as the one step that
    // keeps the manager from becoming ready.
    ServiceTask<TaskDone> SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>&) override {
        return ServiceTask<TaskDone>::FromResult({});
    }
    ServiceTask<TaskDone> FetchAsync(double) override { return fetch; }
    ServiceTask<bool> ActivateAsync() override { return ServiceTask<bool>::FromResult(true); }
    RemoteConfigValue GetValue(const std::string&) override { return {}; }
};

// The store's flow is the scripted platform; the limits are the game's.
class InAppReviewManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The date is a valid one, so the result can be dereferenced directly. StepSeconds() moves
        // game time, while this clock moves only when a test sets it, which keeps the day
        // arithmetic exact.
        now = *engine::TicksFromCivil(2024, 6, 1, 12, 0, 0);
        engine::SetUtcNowOverride(now);
        platform = std::make_shared<FakeReviewPlatform>();
        InAppReviewManager::SetPlatform(platform);
    }
    void TearDown() override {
        // Platform, remote backend and clock are not tied to the fixture object, so without this
        // they would carry over into the next test.
        InAppReviewManager::SetPlatform(nullptr);
        RemoteConfigManager::SetBackend(nullptr);
        engine::SetUtcNowOverride(std::nullopt);
        SceneFixture::TearDown();
    }
    int Count() { return engine::Prefs::GetInt(InAppReviewManager::REVIEW_REQUEST_COUNT_KEY, 0); }
    // The request's 3 s run on game time: at `timeScale` they take longer.
    void Request(float timeScale = 1.0f) {
        InAppReviewManager::RequestReviewForGameplayMoment();
        // Four seconds of game time cover the delay with room to spare. At a scale of 0.5, 4.0 /
        // 0.5 = 8 s are stepped, which is again 4 s in the game.
        StepSeconds(4.0 / timeScale);
    }
    void Remote(const std::string& json) {
        // A cache left by an earlier case could supply its value in place of the new file's.
        std::remove((dataDir + "/remote_config_cache.json").c_str());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the manager is created to read it.
        std::ofstream(dataDir + "/remote_config.json") << json;
        auto* remote = engine::World::Instance().CreateObject("Remote")->AddComponent<RemoteConfigManager>();
        // The limit of 20 frames turns a configuration that never gets ready into a failed ASSERT
        // instead of an endless loop.
        for (int i = 0; i < 20 && !remote->IsReady(); ++i) Step();
        ASSERT_TRUE(remote->IsReady());
    }
    std::int64_t now = 0;
    std::shared_ptr<FakeReviewPlatform> platform;
};

TEST_F(InAppReviewManagerTest, AtMostTwoRequestsSevenDaysApart) {
    Request();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(engine::Prefs::GetString(InAppReviewManager::LAST_REVIEW_REQUEST_TIME_KEY), std::to_string(now));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // the flow gives the time scale back

    // Multiplying before dividing keeps 6.9 days exact in integers; 69 / 10 on its own would be 6.
    engine::SetUtcNowOverride(now + engine::TicksPerDay * 69 / 10);
    Request();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(log.Contains("[InAppReviewManager] Cooldown active (6.9 / 7 days)"));

    // The limit is inclusive: exactly seven days after the first request, the second may go.
    engine::SetUtcNowOverride(now + engine::TicksPerDay * 7);
    Request();
    EXPECT_EQ(Count(), 2);

    // This is 23 days after the second request, well past the cooldown, so the refusal can only
    // come from the count.
    engine::SetUtcNowOverride(now + engine::TicksPerDay * 30);
    Request();
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(log.Contains("[InAppReviewManager] Max review requests reached (2/2)"));
}

// Describes the state a request meets, from the remote file to the stored time, and what must come
// of it.
struct GateCase {
    const char* name;
    const char* remote;                     // remote configuration file, or null for none
    std::optional<std::string> installer;   // none: the platform cannot tell
    // Requests already stored when the case begins; one that goes through adds 1 to it.
    int count;
    const char* lastTicks;                  // null: not stored
    bool requested;
    const char* line;                       // the refusal's log line, or null
};

// The gates in their order: the remote switch, the installer, the count, the stored time.
TEST_F(InAppReviewManagerTest, TheReviewGatesInOrder) {
    // These strings have to outlive the cases, which keep only the c_str() pointers.
    const std::string sixDays = std::to_string(now - engine::TicksPerDay * 6);
    const std::string eightDays = std::to_string(now - engine::TicksPerDay * 8);
    // With a count of 0 the stored time is not examined, so "soon" does no harm; with a count of 1
    // the unreadable "yesterday" refuses the request. 9223372036854775807 fits in 64 bits but lies
    // past the last valid date, and the 20-digit number does not fit at all, so both refuse too.
    // Two requests made are refused by count even though eight days have passed.
    const std::vector<GateCase> cases{
        {"first request", nullptr, "com.android.vending", 0, nullptr, true, nullptr},
        {"first request ignores a garbled time", nullptr, "com.android.vending", 0, "soon", true, nullptr},
        {"switched off remotely, before the installer", R"({"review_prompts_enabled": false})", std::nullopt, 0,
         nullptr, false, "[InAppReviewManager] Review prompts disabled by RemoteConfig"},
        {"switched on remotely", R"({"review_prompts_enabled": true})", "com.android.vending", 0, nullptr, true,
         nullptr},
        {"another installer", nullptr, "com.example.sideload", 0, nullptr, false,
         "[InAppReviewManager] Not installed from Play Store, skipping review request"},
        {"no installer answer", nullptr, std::nullopt, 0, nullptr, false,
         "[InAppReviewManager] Could not determine installer source: no package manager here"},
        {"two requests made", nullptr, "com.android.vending", 2, eightDays.c_str(), false,
         "[InAppReviewManager] Max review requests reached (2/2)"},
        {"six days after the first", nullptr, "com.android.vending", 1, sixDays.c_str(), false,
         "[InAppReviewManager] Cooldown active (6.0 / 7 days)"},
        {"eight days after the first", nullptr, "com.android.vending", 1, eightDays.c_str(), true, nullptr},
        {"a stored time of 0", nullptr, "com.android.vending", 1, "0", true, nullptr},
        {"a stored time that is no number", nullptr, "com.android.vending", 1, "yesterday", false,
         "[InAppReviewManager] Stored last review request time 'yesterday' is not a valid time"},
        {"a stored time past any date", nullptr, "com.android.vending", 1, "9223372036854775807", false,
         "is not a valid time"},
        {"a stored time too long for 64 bits", nullptr, "com.android.vending", 1, "99999999999999999999", false,
         "is not a valid time"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Prefs::DeleteAll();  // each case starts from a fresh install
        InAppReviewManager::SetPlatform(platform);
        // The platform object is shared by the cases, so its installer answer and request counter
        // are set anew each time.
        platform->installer = c.installer;
        platform->requests = 0;
        if (c.remote) Remote(c.remote);
        engine::Prefs::SetInt(InAppReviewManager::REVIEW_REQUEST_COUNT_KEY, c.count);
        if (c.lastTicks) engine::Prefs::SetString(InAppReviewManager::LAST_REVIEW_REQUEST_TIME_KEY, c.lastTicks);
        // Cleared last, so that lines logged while arranging the case can neither satisfy nor
        // spoil the checks below.
        log.Clear();
        Request();
        EXPECT_EQ(platform->requests, c.requested ? 1 : 0);
        EXPECT_EQ(Count(), c.count + (c.requested ? 1 : 0));
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        // This is the case switched off remotely. It has no installer answer either, so if the
        // installer had been asked first, its "installer source" line would be in the log.
        if (c.remote && !c.requested) {
            EXPECT_FALSE(log.Contains("installer source"));
        }
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// arrange scripts where the fake store goes wrong. recorded tells whether both the count and the
// requested mark must be stored afterwards.
struct FlowCase {
    const char* name;
    std::function<void(FakeReviewPlatform&)> arrange;
    bool recorded;
    const char* line;
};

// Every way the store's flow can end gives back the time scale from before it;
// only a completed flow is recorded.
TEST_F(InAppReviewManagerTest, EveryWayTheFlowEndsRestoresTheTimeScale) {
    using Step = FakeReviewPlatform::Step;
    // Throws is a call that fails on the spot, FailsWith a task that starts and then ends in an
    // error. Both are tried at the request and at the launch, since the manager logs the four
    // apart and has to undo the stopped time from each.
    const std::vector<FlowCase> cases{
        {"completes", [](FakeReviewPlatform&) {}, true, "[InAppReviewManager] Android review flow completed"},
        {"no client", [](FakeReviewPlatform& p) { p.clientThrows = true; }, false,
         "[InAppReviewManager] Failed to create ReviewManager: no review client"},
        {"request cannot start", [](FakeReviewPlatform& p) { p.request = Step::Throws; }, false,
         "[InAppReviewManager] Failed to start review flow request: the store said no"},
        {"request fails", [](FakeReviewPlatform& p) { p.request = Step::FailsWith; }, false,
         "[InAppReviewManager] Review flow request failed: PLAY_STORE_NOT_FOUND"},
        {"launch cannot start", [](FakeReviewPlatform& p) { p.launch = Step::Throws; }, false,
         "[InAppReviewManager] Failed to launch review flow: the store said no"},
        {"launch fails", [](FakeReviewPlatform& p) { p.launch = Step::FailsWith; }, false,
         "[InAppReviewManager] Review flow launch failed: PLAY_STORE_NOT_FOUND"},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Prefs::DeleteAll();
        // A new platform for each case keeps one case's failure from carrying over into the next.
        auto fresh = std::make_shared<FakeReviewPlatform>();
        InAppReviewManager::SetPlatform(fresh);
        c.arrange(*fresh);
        // A scale other than 1 tells giving back the earlier value from merely setting it to 1.
        engine::Time::SetTimeScale(0.5f);
        Request(0.5f);
        EXPECT_EQ(Count(), c.recorded ? 1 : 0);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
        EXPECT_EQ(engine::Prefs::GetInt(InAppReviewManager::REVIEW_REQUESTED_KEY, 0), c.recorded ? 1 : 0);
    }
}

// A second request while the store's flow is up must not take its 0 for the
// time scale to give back: it joins the running flow.
TEST_F(InAppReviewManagerTest, OverlappingRequestsNeverLeaveTheGameStopped) {
    // Held leaves the store's answer open until the test completes pendingRequest, so the flow
    // stays up as long as needed.
    platform->request = FakeReviewPlatform::Step::Held;
    InAppReviewManager::RequestReviewForGameplayMoment();
    StepSeconds(3.5);
    ASSERT_EQ(platform->requests, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game holds while the store's flow is up";
    // The big catch asks too; its delay runs on game time, which stands still,
    // so it is examined only once the time scale is back.
    InAppReviewManager::RequestReview();
    InAppReviewManager* manager = InAppReviewManager::Instance();
    // With the delay gone, the next call is examined at once while the flow is still up. It is the
    // one that logs "already running"; the call before it is still waiting.
    manager->m_reviewDelaySeconds = 0.0f;
    InAppReviewManager::RequestReview();
    StepSeconds(1.0);
    EXPECT_EQ(platform->requests, 1);
    EXPECT_TRUE(log.Contains("[InAppReviewManager] A review flow is already running"));
    // The flow can now finish and game time runs again, so the waiting request gets through its 3
    // s within the 4 s stepped. By then one request is stored at this same fixed time, so the
    // cooldown turns it down and the count stays at 1.
    platform->pendingRequest.Complete(ReviewInfo{"info"});
    StepSeconds(4.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(manager->FlowRunning());
    EXPECT_EQ(Count(), 1);
}

TEST_F(InAppReviewManagerTest, ADestroyedManagerGivesTheTimeScaleBack) {
    platform->request = FakeReviewPlatform::Step::Held;
    Request();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // The flow is still held open here, so it can no longer end in the usual way. Unless the
    // manager gives the scale back as it goes, the game would stay at 0.
    engine::Object::Destroy(InAppReviewManager::Instance()->gameObject());
    Step();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(InAppReviewManagerTest, WithNoDelayTheRequestIsExaminedAtOnce) {
    // Makes sure there is a manager whose delay can be changed. No frame is stepped in this test,
    // so this call's own delay never runs out, and the one request counted comes from the second
    // call.
    InAppReviewManager::RequestReview();
    InAppReviewManager::Instance()->m_reviewDelaySeconds = 0.0f;
    platform->requests = 0;
    InAppReviewManager::RequestReview();
    EXPECT_EQ(platform->requests, 1);
}

TEST_F(InAppReviewManagerTest, TheDesktopNeverOpensTheFlow) {
    // A null platform is the desktop's case. An installer that cannot be determined counts as not
    // being the store's, so both lines are logged and nothing is stored.
    InAppReviewManager::SetPlatform(nullptr);
    Request();
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[InAppReviewManager] Could not determine installer source"));
    EXPECT_TRUE(log.Contains("Not installed from Play Store"));
}

TEST_F(InAppReviewManagerTest, ABigCatchBeforeTheRemoteConfigurationIsReadyWaitsForIt) {
    auto held = std::make_shared<HeldRemoteConfig>();
    // Set before the manager is created, so that its first fetch is already the held one.
    RemoteConfigManager::SetBackend(held);
    auto* remote = engine::World::Instance().CreateObject("Remote")->AddComponent<RemoteConfigManager>();
    StepSeconds(0.5);
    ASSERT_FALSE(remote->IsReady());
    InAppReviewManager::NotifyBigCatch("Forest Lake", FishRarity::Legendary);
    // Longer than the 3 s review delay, so a mark still at 0 shows that the configuration holds
    // the catch back, not the delay.
    StepSeconds(5.0);
    EXPECT_EQ(engine::Prefs::GetInt(InAppReviewManager::BIG_CATCH_PROMPT_FIRED_KEY, 0), 0);
    // The catch must have been remembered and not dropped: once the fetch ends, the next 5 s cover
    // both the configuration becoming ready and the review delay.
    held->fetch.Complete({});
    StepSeconds(5.0);
    EXPECT_EQ(engine::Prefs::GetInt(InAppReviewManager::BIG_CATCH_PROMPT_FIRED_KEY, 0), 1);
    EXPECT_EQ(Count(), 1);
    // Spent: a second big catch asks nothing.
    InAppReviewManager::NotifyBigCatch("Forest Lake", FishRarity::Legendary);
    StepSeconds(5.0);
    EXPECT_EQ(platform->requests, 1);
}

TEST_F(InAppReviewManagerTest, EachStepIsAnAnalyticsEvent) {
    auto* analytics = engine::World::Instance().CreateObject("Analytics")->AddComponent<FirebaseAnalyticsManager>();
    // Waits for start-up within a limit of 20 frames, so that the review events are logged to a
    // running backend.
    for (int i = 0; i < 20 && !analytics->IsInitialized(); ++i) Step();
    Request();
    analytics->Backend()->Flush();
    std::ifstream in(dataDir + "/analytics_events.jsonl");
    std::vector<std::string> events;
    // Picks the review events in file order and skips others, such as those of start-up. The
    // search text includes the closing quote, so a longer name with the same beginning does not
    // match, and it relies on the backend writing no space after the colon.
    for (std::string line; std::getline(in, line);)
        for (const char* name : {"review_gameplay_trigger", "review_requested", "review_prompt_shown"})
            if (line.find(std::string("\"event\":\"") + name + "\"") != std::string::npos) events.push_back(name);
    EXPECT_EQ(events, (std::vector<std::string>{"review_gameplay_trigger", "review_requested", "review_prompt_shown"}));
}

}  // namespace

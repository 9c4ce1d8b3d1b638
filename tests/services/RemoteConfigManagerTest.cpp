/*
 * Takes RemoteConfigManager through its start-up (dependency check, defaults, fetch, activation)
 * and checks what the typed getters answer at each stage. Most tests script a fake backend, whose
 * tasks can be left pending or made to fail; the later ones use the local backend with a settings
 * file and the assembled scenes. A getter's answer can come from the backend, the manager's own
 * table or the caller's fallback, and the values are chosen to tell these apart. Backends and
 * checks have to be installed before the manager component is added.
 */
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/object/World.h"
#include "engine/time/DateTime.h"
#include "tests/services/ServiceFakes.h"

namespace {

class RemoteConfigManagerTest : public ServiceFixture {
protected:
    // The backend goes in before the component is added, since start-up runs from there: with
    // tasks that have already ended, the manager is ready when this returns. Script the backend
    // before calling.
    RemoteConfigManager* Create() {
        RemoteConfigManager::SetBackend(backend);
        return engine::World::Instance().CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    }
    std::shared_ptr<FakeRemoteConfigBackend> backend = std::make_shared<FakeRemoteConfigBackend>();
};

using Answer = std::variant<bool, int, double, std::string>;

// One query: the getter (by the fallback's type), the key, what the backend
// holds for it (none: the key has no value there), and the answer.
struct Query {
    const char* what;
    const char* key;
    std::optional<std::string> remote;
    // Its type picks the getter, so text is spelled as std::string: a bare literal could become a
    // bool in the variant under older library rules.
    Answer fallback;
    Answer expected;
};

// Visits the fallback to find its type and calls the matching getter. The getter's return type
// becomes the alternative held by the Answer, so comparing answers also compares types: int 2 does
// not equal double 2.0.
Answer Ask(const RemoteConfigManager& config, const Query& q) {
    return std::visit(
        [&](const auto& fallback) -> Answer {
            using F = std::decay_t<decltype(fallback)>;
            if constexpr (std::is_same_v<F, bool>) return config.GetBool(q.key, fallback);
            else if constexpr (std::is_same_v<F, int>) return config.GetInt(q.key, fallback);
            else if constexpr (std::is_same_v<F, double>) return config.GetDouble(q.key, fallback);
            else return config.GetString(q.key, fallback);
        },
        q.fallback);
}

std::string Show(const Answer& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Text is quoted so that the text 12 and the number 12 look different in a failure
            // message; bool is handled before to_string, which would print it as 1 or 0.
            if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        a);
}

// After activation each getter converts what the backend holds by the type of
// the key's default (the table's, or the caller's fallback for other keys).
TEST_F(RemoteConfigManagerTest, GettersConvertByTheTypeOfTheDefault) {
    // Fallback and table default often differ on purpose, so the answer shows where it came from.
    // For ads_enabled holding "sometimes" the fallback is false and the answer true, which can
    // only be the table's; max_casts holding "lots" has no table entry and gives its fallback, 5.
    const std::vector<Query> queries = {
        // A bool default.
        {"bool default, remote off", "ads_enabled", "false", true, false},
        {"bool default, read as int gives the fallback", "ads_enabled", "1", 7, 7},
        {"bool default, read as double gives the fallback", "ads_enabled", "1", 1.5, 1.5},
        {"bool default, read as text is its text form", "interstitial_ads_enabled", "false", std::string("x"),
         std::string("False")},
        {"bool default without a remote value keeps the table's", "rewarded_ads_enabled", std::nullopt, false, true},
        // A text default.
        {"text default read as bool parses the text", "balance_curve_version", " TRUE ", false, true},
        {"text default that is no bool gives the fallback", "balance_curve_version", "v2", true, true},
        {"text default read as int parses it", "balance_curve_version", "12", 3, 12},
        {"text default that is no int gives the fallback", "balance_curve_version", "v2", 3, 3},
        {"text default read as double parses it", "balance_curve_version", "2.5", 0.5, 2.5},
        {"text default read as text", "balance_curve_version", "curve_b", std::string("x"), std::string("curve_b")},
        {"text default without a remote value", "balance_curve_version", std::nullopt, std::string("x"),
         std::string("default")},
        // Keys without a default: the fallback's type decides.
        {"unknown key as int", "max_casts", "12", 0, 12},
        {"unknown key as int from a fraction, half to even", "max_casts", "2.5", 0, 2},
        {"unknown key as int from a fraction rounds up past the half", "max_casts", "3.5", 0, 4},
        {"unknown key as int with white space and sign", "max_casts", "  -7 ", 0, -7},
        {"unknown key as double", "price_scale", "2.5", 1.0, 2.5},
        {"unknown key as bool", "new_shop", "true", false, true},
        {"unknown key as text", "motd", "hello", std::string("x"), std::string("hello")},
        {"unknown key absent from the backend", "motd", std::nullopt, std::string("x"), std::string("x")},
        // A reading that fails is that key's read failure: its default.
        {"unknown key whose text is no int", "max_casts", "lots", 5, 5},
        {"unknown key whose text is no bool", "new_shop", "maybe", true, true},
        {"bool default whose text is no bool", "ads_enabled", "sometimes", false, true},
        {"an empty key never reaches the backend", "", "12", 9, 9},
    };
    // Fills the backend before the manager starts; for a repeated key the last value stays, so
    // max_casts holds "lots" until the loop below sets it again.
    for (const Query& q : queries)
        if (q.remote) backend->values[q.key] = *q.remote;
    RemoteConfigManager* config = Create();
    ASSERT_TRUE(config->IsReady());
    for (const Query& q : queries) {
        SCOPED_TRACE(q.what);
        // The value changes while the manager is already ready, so each getter has to ask the
        // backend at the time of the call and keep no converted copy.
        if (q.remote) backend->values[q.key] = *q.remote;
        else backend->values.erase(q.key);
        Answer got = Ask(*config, q);
        EXPECT_EQ(got, q.expected) << Show(got);
    }
    // The empty key has a stored value here, so only a check ahead of the backend keeps it out of
    // the reads.
    for (const std::string& key : backend->reads) EXPECT_FALSE(key.empty());
}

// Until the fetch ends, and whenever it failed, the backend is never asked:
// every answer is the table's default, converted by the getter, or the fallback.
TEST_F(RemoteConfigManagerTest, BeforeAndWithoutActivationAnswersAreDefaults) {
    struct Case {
        const char* what;
        // Runs before the manager exists and settles the check and the tasks it will meet; backend
        // steps left alone succeed at once, while the check stays pending until completed.
        std::function<void(FakeRemoteConfigBackend&, ScriptedDependencyCheck&)> script;
        bool readyAfterScript;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"fetch still running", [](FakeRemoteConfigBackend& b, ScriptedDependencyCheck& c) {
             c.task.Complete(DependencyStatus::Available);
             b.fetch = ServiceTask<TaskDone>::Pending();
         }, false, nullptr},
        {"backend unavailable", [](FakeRemoteConfigBackend&, ScriptedDependencyCheck& c) {
             c.task.Complete(DependencyStatus::UnavailableMissing);
         }, true, "[RemoteConfigManager] Firebase dependencies unavailable; using local defaults."},
        {"fetch fails", [](FakeRemoteConfigBackend& b, ScriptedDependencyCheck& c) {
             c.task.Complete(DependencyStatus::Available);
             b.fetch = ServiceTask<TaskDone>::FromFailure("no network");
         }, true, "[RemoteConfigManager] Remote config fetch failed; using local defaults. no network"},
        {"setting defaults throws", [](FakeRemoteConfigBackend& b, ScriptedDependencyCheck& c) {
             c.task.Complete(DependencyStatus::Available);
             b.setDefaults = ServiceTask<TaskDone>::FromFailure("defaults refused");
         }, true, "[RemoteConfigManager] Remote config fetch failed; using local defaults. defaults refused"},
        {"activation fails", [](FakeRemoteConfigBackend& b, ScriptedDependencyCheck& c) {
             c.task.Complete(DependencyStatus::Available);
             // The fetch has succeeded by this point, yet without activation the fetched values
             // must stay unused.
             b.activate = ServiceTask<bool>::FromFailure("activation refused");
         }, true, "[RemoteConfigManager] Remote config fetch failed; using local defaults. activation refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dependency check runs once per process, so without this reset a later case would get
        // the result of the case before it.
        ResetServices();
        backend = std::make_shared<FakeRemoteConfigBackend>();
        // Values an earlier launch fetched: never used without this launch's activation.
        backend->values = {{"ads_enabled", "false"}, {"max_casts", "12"}};
        ScriptedDependencyCheck check;
        check.Install();
        c.script(*backend, check);
        log.Clear();
        RemoteConfigManager* config = Create();
        EXPECT_EQ(config->IsReady(), c.readyAfterScript);
        EXPECT_EQ(config->WaitUntilReady().IsCompleted(), c.readyAfterScript);
        if (c.readyAfterScript) {
            // Ready means that the answers are settled, not that the fetch worked: the task ends
            // with true after each failure too.
            EXPECT_TRUE(config->WaitUntilReady().Result());
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The backend holds false and the caller's fallback is false, so true can only be the
        // table's default. In the same way max_casts answers 4 although 12 is stored.
        EXPECT_TRUE(config->GetBool("ads_enabled", false));
        EXPECT_EQ(config->GetInt("max_casts", 4), 4);
        EXPECT_EQ(config->GetString("balance_curve_version", "x"), "default");
        EXPECT_EQ(config->GetInt("", 4), 4);
        EXPECT_TRUE(backend->reads.empty());
        // A manager created while another lives removes itself, so this one has to be gone before
        // the next case.
        engine::Object::Destroy(config->gameObject());
        Step();
    }
}

TEST_F(RemoteConfigManagerTest, TheReadyTaskEndsOnceWhenTheFetchEnds) {
    backend->fetch = ServiceTask<TaskDone>::Pending();
    RemoteConfigManager* config = Create();
    int completions = 0;
    config->WaitUntilReady().ContinueWith([&](const ServiceTask<bool>&) { ++completions; });
    EXPECT_FALSE(config->IsReady());
    EXPECT_EQ(backend->fetchExpiration, 3600.0);  // a cached copy up to an hour old will do
    backend->values["ads_enabled"] = "false";
    EXPECT_TRUE(config->GetBool("ads_enabled", false));  // not yet activated
    // Completing the test's copy also completes the one handed to the manager, as copies of a task
    // share their state. Activation and the ready task follow inside this call; no Step() is
    // needed.
    backend->fetch.Complete({});
    EXPECT_TRUE(config->IsReady());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(config->GetBool("ads_enabled", true));
    EXPECT_TRUE(log.Contains("[RemoteConfigManager] Remote config fetched and activated."));
    // The backend was handed the whole table as its defaults.
    EXPECT_EQ(backend->defaults.size(), RemoteConfigManager::DefaultValues().size());
    EXPECT_EQ(std::get<std::string>(backend->defaults.at("balance_curve_version")), "default");
}

TEST_F(RemoteConfigManagerTest, AKeyThatCannotBeReadAnswersItsDefaultAndNamesTheKey) {
    backend->values = {{"rewarded_ads_enabled", "false"}, {"interstitial_ads_enabled", "false"}};
    backend->throwingKeys = {{"rewarded_ads_enabled", 1}};
    RemoteConfigManager* config = Create();
    EXPECT_TRUE(config->GetBool("rewarded_ads_enabled", false));
    EXPECT_TRUE(log.Contains("[RemoteConfigManager] Failed reading key 'rewarded_ads_enabled': storage unreadable"));
    EXPECT_FALSE(config->GetBool("interstitial_ads_enabled", true));
}

TEST_F(RemoteConfigManagerTest, ALaterManagerRemovesItselfWithoutFetching) {
    RemoteConfigManager* first = Create();
    engine::GameObject* second = engine::World::Instance().CreateObject("RemoteConfigManager (2)");
    second->AddComponent<RemoteConfigManager>();
    // Gives the second manager a step to remove itself; the first stays the instance and the fetch
    // count stays at 1.
    Step();
    EXPECT_EQ(RemoteConfigManager::Instance(), first);
    EXPECT_EQ(backend->fetches, 1);
}

// Every caller gets the same check, and it runs once, pending or ended; a
// check that throws is a false answer for all of them.
TEST_F(RemoteConfigManagerTest, TheBackendCheckRunsOncePerProcess) {
    ScriptedDependencyCheck check;
    check.Install();
    ServiceTask<bool> a = FirebaseInitializer::EnsureInitializedAsync();
    ServiceTask<bool> b = FirebaseInitializer::EnsureInitializedAsync();
    // Both callers hold one task while the check is pending, so ending it answers both.
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_FALSE(a.IsCompleted());
    check.task.Complete(DependencyStatus::Available);
    EXPECT_TRUE(b.Result());
    EXPECT_TRUE(FirebaseInitializer::EnsureInitializedAsync().SameAs(a));
    EXPECT_EQ(check.runs, 1);
    EXPECT_TRUE(log.Contains("[FirebaseInitializer] Dependency check result: Available"));

    // The check can fail by throwing when called or by returning a failed task. Both must become a
    // normally completed false, so a caller can read Result() without handling an exception.
    for (bool throwsAtOnce : {true, false}) {
        SCOPED_TRACE(throwsAtOnce);
        FirebaseInitializer::ResetForTesting();
        log.Clear();
        if (throwsAtOnce)
            FirebaseInitializer::SetDependencyCheck([]() -> ServiceTask<DependencyStatus> {
                throw std::runtime_error("no services");
            });
        else
            FirebaseInitializer::SetDependencyCheck([] { return ServiceTask<DependencyStatus>::FromFailure("no services"); });
        ServiceTask<bool> failed = FirebaseInitializer::EnsureInitializedAsync();
        EXPECT_TRUE(failed.IsCompleted());
        EXPECT_FALSE(failed.IsFaulted());
        EXPECT_FALSE(failed.Result());
        EXPECT_TRUE(log.Contains("[FirebaseInitializer] Firebase dependency check failed: no services"));
    }
}

// The desktop's backend: the settings in remote_config.json, a fetched copy
// cached for the hour the fetch allows.
TEST_F(RemoteConfigManagerTest, TheLocalBackendReadsTheDataFolderAndCachesForAnHour) {
    std::ofstream(dataDir + "/remote_config.json") << R"({"ads_enabled": false, "max_casts": 12, "motd": "hi"})";
    // The clock is held still so that the age of the cached copy is exact in the relaunches below.
    std::int64_t now = engine::UtcNowTicks();
    engine::SetUtcNowOverride(now);
    auto launch = [&] {
        RemoteConfigManager::SetBackend(nullptr);
        engine::World::Instance().CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        return RemoteConfigManager::Instance();
    };
    RemoteConfigManager* config = launch();
    ASSERT_TRUE(config->IsReady());
    EXPECT_FALSE(config->GetBool("ads_enabled", true));
    EXPECT_EQ(config->GetInt("max_casts", 0), 12);
    EXPECT_EQ(config->GetString("motd", ""), "hi");
    EXPECT_TRUE(config->GetBool("review_prompts_enabled", false));

    struct Relaunch {
        const char* what;
        std::int64_t later;
        int maxCasts;
    };
    // The file changes while the cached copy still holds 12, so the number returned tells which of
    // the two was read.
    std::ofstream(dataDir + "/remote_config.json") << R"({"max_casts": 20})";
    for (const Relaunch& r : {Relaunch{"within the hour: the cached copy", 59 * engine::TicksPerMinute, 12},
                              Relaunch{"past the hour: fetched again", 61 * engine::TicksPerMinute, 20}}) {
        SCOPED_TRACE(r.what);
        // Both times count from the first launch: 59 minutes is inside the 60 the fetch allows, 61
        // is outside.
        engine::SetUtcNowOverride(now + r.later);
        // A relaunch drops the scene and the process-wide state, and the cached copy has to
        // survive it.
        Restart();
        ResetServices();
        EXPECT_EQ(launch()->GetInt("max_casts", 0), r.maxCasts);
    }
    // The override is global; left in place, it would hold the clock for the tests that follow.
    engine::SetUtcNowOverride(std::nullopt);
}

TEST_F(RemoteConfigManagerTest, ADamagedSettingsFileLeavesTheDefaults) {
    // The literal is cut off, so the JSON does not parse and the whole file is refused.
    std::ofstream(dataDir + "/remote_config.json") << R"({"ads_enabled": fal)";
    RemoteConfigManager::SetBackend(nullptr);
    engine::World::Instance().CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    RemoteConfigManager* config = RemoteConfigManager::Instance();
    EXPECT_TRUE(config->IsReady());
    EXPECT_TRUE(config->GetBool("ads_enabled", false));
    EXPECT_TRUE(log.Contains("[RemoteConfigManager] Remote config fetch failed; using local defaults. remote_config.json"));
}

TEST_F(RemoteConfigManagerTest, TheAssembledScenesCarryAReadyManager) {
    for (const char* scene : {"MainMenu", "MenuScene", "FishingScene"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        RemoteConfigManager* config = RemoteConfigManager::Instance();
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->IsReady());
        // The fallback is false, so true has to come from the manager.
        EXPECT_TRUE(config->GetBool(RemoteConfigManager::AdsEnabledKey, false));
    }
}

}  // namespace

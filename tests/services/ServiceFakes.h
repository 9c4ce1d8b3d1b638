/*
 * Each fake answers from public fields that a test sets and records calls in others that it reads
 * afterwards. Asynchronous steps can be held open: the remote config and dependency fakes return a
 * stored task, and the phone fake keeps the callback until the test runs it. Install the fakes
 * after ServiceFixture::SetUp(), whose reset puts null backends back.
 */
#pragma once
// Scripted stand-ins for the platform backends, and a fixture that installs
// them and forgets the process-wide start-up between tests.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/AnalyticsBackend.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/FirebaseInitializer.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/PhoneGamesBackend.h"
#include "services/RemoteConfigBackend.h"
#include "services/RemoteConfigManager.h"
#include "tests/support/SceneFixture.h"

// Records what reaches it.
class FakeAnalyticsBackend : public AnalyticsBackend {
public:
    struct Sent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Sent> events;
    std::vector<bool> collection;
};

// Each step answers with the task it is given (ended at once by default).
class FakeRemoteConfigBackend : public RemoteConfigBackend {
public:
    ServiceTask<TaskDone> SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& d) override {
        defaults = d;
        return setDefaults;
    }
    ServiceTask<TaskDone> FetchAsync(double cacheExpirationSeconds) override {
        fetchExpiration = cacheExpirationSeconds;
        ++fetches;
        return fetch;
    }
    ServiceTask<bool> ActivateAsync() override { return activate; }
    RemoteConfigValue GetValue(const std::string& key) override {
        // Recorded before the throw, so a failed read is seen too.
        reads.push_back(key);
        if (throwingKeys.count(key)) throw std::runtime_error("storage unreadable");
        auto it = values.find(key);
        // A missing key is marked by its source, which keeps it apart from a key stored with empty
        // text.
        if (it == values.end()) return {RemoteConfigValue::ValueSource::Static, {}};
        return {RemoteConfigValue::ValueSource::Remote, it->second};
    }

    ServiceTask<TaskDone> setDefaults = ServiceTask<TaskDone>::FromResult({});
    ServiceTask<TaskDone> fetch = ServiceTask<TaskDone>::FromResult({});
    ServiceTask<bool> activate = ServiceTask<bool>::FromResult(true);
    std::map<std::string, std::string> values;
    std::map<std::string, int> throwingKeys;
    std::map<std::string, RemoteConfigDefault> defaults;
    std::vector<std::string> reads;
    double fetchExpiration = 0.0;
    int fetches = 0;
};

// A phone whose sign-in and unlock answers the test gives.
class FakePhoneGamesBackend : public PhoneGamesBackend {
public:
    bool IsPhone() const override { return phone; }
    std::string PlatformName() const override { return phone ? "Android" : "Linux"; }
    void SetDebugLogEnabled(bool enabled) override { debugLog = enabled; }
    void Activate() override { ++activations; }
    // Holds one callback only: a second call before FinishSignIn() replaces the first, which then
    // never runs.
    void Authenticate(std::function<void(SignInStatus)> callback) override {
        ++signIns;
        pendingSignIn = std::move(callback);
    }
    void UnlockAchievement(const std::string& id, std::function<void(bool)> callback) override {
        unlocks.push_back(id);
        // Answered inside the call by default; otherwise the callback waits in pendingUnlocks
        // until the test invokes it.
        if (answerUnlocksAtOnce)
            callback(acceptUnlocks);
        else
            pendingUnlocks.push_back(std::move(callback));
    }
    void ShowAchievementsUI() override { ++screens; }

    void FinishSignIn(SignInStatus status) {
        // The callback is taken out before it runs, so one that starts a new sign-in can store its
        // own callback, and finishing twice runs nothing the second time.
        auto callback = std::exchange(pendingSignIn, nullptr);
        if (callback) callback(status);
    }

    bool phone = true;
    bool debugLog = false;
    bool acceptUnlocks = true;
    bool answerUnlocksAtOnce = true;
    int activations = 0, signIns = 0, screens = 0;
    std::function<void(SignInStatus)> pendingSignIn;
    std::vector<std::function<void(bool)>> pendingUnlocks;
    std::vector<std::string> unlocks;
};

// A dependency check that ends when the test says.
struct ScriptedDependencyCheck {
    ServiceTask<DependencyStatus> task = ServiceTask<DependencyStatus>::Pending();
    int runs = 0;
    void Install() {
        // The check keeps a pointer to this object, which must therefore stay in place and alive
        // while the check is installed. Every run returns the same task, so one Complete() ends
        // them all.
        FirebaseInitializer::SetDependencyCheck([this] {
            ++runs;
            return task;
        });
    }
};

class ServiceFixture : public SceneFixture {
protected:
    void SetUp() override {
        // Reset first, so the scene fixture sets up without a backend or check left by the test
        // before.
        ResetServices();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        // The scene goes down while its backends are still installed; only then are they dropped.
        SceneFixture::TearDown();
        ResetServices();
    }
    static void ResetServices() {
        FirebaseInitializer::ResetForTesting();
        RemoteConfigManager::SetBackend(nullptr);
        FirebaseAnalyticsManager::SetBackend(nullptr);
        GooglePlayGamesIntegration::ResetForTesting();
        // Back to empty identifiers, so a test that needs them fills them after this reset.
        GooglePlayGamesIntegration::AchievementIds = {};
    }
};

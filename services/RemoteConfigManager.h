#pragma once
// A few named settings that may be changed without a new build: the ad
// switches and the review-prompt switch. Every setting has a local default;
// at start-up the manager fetches the backend's values once (a cached copy up
// to an hour old will do), activates them and from then on answers queries
// with the backend's value converted to the type of the default. Before that,
// and whenever anything fails, queries answer with the default, or with the
// caller's fallback for a key that has none. Nothing here throws to a caller.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/object/SingleInstance.h"
#include "services/ServiceTask.h"

class RemoteConfigBackend;
struct RemoteConfigValue;

class RemoteConfigManager : public engine::SingleInstance<RemoteConfigManager> {
public:
    static constexpr const char* AdsEnabledKey = "ads_enabled";
    static constexpr const char* RewardedAdsEnabledKey = "rewarded_ads_enabled";
    static constexpr const char* InterstitialAdsEnabledKey = "interstitial_ads_enabled";
    static constexpr const char* BalanceCurveVersionKey = "balance_curve_version";
    static constexpr const char* ReviewPromptsEnabledKey = "review_prompts_enabled";

    // A value boxed in its own type; monostate stands for none.
    using Boxed = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, float, std::string>;
    // The defaults table, in its order.
    static const std::vector<std::pair<std::string, Boxed>>& DefaultValues();

    // True once the start-up fetch has ended, whatever its outcome.
    bool IsReady() const { return isReady_; }
    // Completes once, with true, when the start-up fetch ends; never fails.
    ServiceTask<bool> WaitUntilReady() const { return m_ReadyTcs; }

    bool GetBool(const std::string& key, bool fallback) const;
    int GetInt(const std::string& key, int fallback) const;
    double GetDouble(const std::string& key, double fallback) const;
    std::string GetString(const std::string& key, std::string fallback) const;

    // The backend the next manager fetches from; the default is the local one
    // over the data folder.
    static void SetBackend(std::shared_ptr<RemoteConfigBackend> backend);

    void Awake() override;

private:
    Boxed GetValue(const std::string& key, const Boxed& fallback) const;
    static Boxed GetDefaultValue(const std::string& key, const Boxed& fallback);
    static Boxed ConvertRemoteValue(const RemoteConfigValue& remoteValue, const Boxed& fallback);
    static int ResolveRemoteInt(const RemoteConfigValue& remoteValue, int fallback);
    void FetchRemoteConfig();
    void FinishFetch();

    bool isReady_ = false;
    bool m_RemoteValuesActivated = false;
    ServiceTask<bool> m_ReadyTcs = ServiceTask<bool>::Pending();
    std::shared_ptr<RemoteConfigBackend> backend_;
    static inline std::shared_ptr<RemoteConfigBackend> s_Backend;
};

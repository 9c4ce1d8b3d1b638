#pragma once
// The ad network behind the game's ad offers: one rewarded and one
// interstitial unit, started when the manager's first frame runs, each kept
// loaded (reloaded after every close, failed loads retried after 5, 10, 20,
// 40 and then 60 s of real time) and shown for a named placement on request.
// Every shown, completed and failed ad is also an analytics event. Three
// remote switches ("ads_enabled", "rewarded_ads_enabled",
// "interstitial_ads_enabled") and the player's own switch (the setting
// "Setting_AdsEnabled", or `--ads off` for one run) turn ads off; the game
// then sees no ad ready. The manager decides nothing about when an ad may be
// offered: that is AdGateController's.
//
// The network is whatever UseNetwork hands over: the desktop game plays
// LocalAdNetwork. Without a network nothing initialises and every show fails.
#include <memory>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"
#include "services/AdNetwork.h"

class AdsManager : public engine::SingleInstance<AdsManager> {
public:
    // Per platform; configuration of the ad service account. Blank means not
    // configured. The phone values are left blank here.
    std::string androidAppKey, iosAppKey, desktopAppKey;
    std::string androidRewardedAdUnitId, iosRewardedAdUnitId, desktopRewardedAdUnitId;
    std::string androidInterstitialAdUnitId, iosInterstitialAdUnitId, desktopInterstitialAdUnitId;

    // Simulated ads, inside a development editor only, when no app key is set.
    bool allowMockAdsInEditor = true;
    float mockAdShowDelaySeconds = 0.5f;
    // Our host has no editor; tests set this to play the simulated path.
    bool runningInEditor = false;

    // (placement) a rewarded ad granted its reward.
    engine::Event<const std::string&> RewardedAdCompleted;
    // (placement) an interstitial closed.
    engine::Event<const std::string&> InterstitialAdClosed;
    // (adFormat: "rewarded", "interstitial" or "init", reason) anything that failed.
    engine::Event<const std::string&, const std::string&> AdFailed;

    static constexpr float RewardedRetryBaseDelaySeconds = 5.0f;
    static constexpr float InterstitialRetryBaseDelaySeconds = 5.0f;
    static constexpr float RetryMaxDelaySeconds = 60.0f;
    // The player's switch, 1 on (default) or 0 off.
    static constexpr const char* PREF_ADS_ENABLED = "Setting_AdsEnabled";
    // `--ads off`: per process, like the command line it comes from.
    static inline bool turnedOffForThisRun = false;

    // min(base x 2^attempt, 60) s; any attempt count, however large, gives 60.
    static float RetryDelaySeconds(float baseDelay, int attempt);

    void UseNetwork(std::unique_ptr<AdNetwork> network) { network_ = std::move(network); }

    std::string GetAppKey() const;
    std::string GetRewardedAdUnitId() const;
    std::string GetInterstitialAdUnitId() const;

    bool IsInitialized() const { return isInitialized || UseMockAds(); }
    bool CanShowAds() const { return UseMockAds() || AreAdsEnabled(); }
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;

    void Initialize();
    // True when an ad (or a simulated ad) started showing.
    bool ShowRewarded(const std::string& placement);
    bool ShowInterstitial(const std::string& placement);
    void LoadRewarded();
    void LoadInterstitial();
    // A full-screen ad (or a simulated one) is up: it has the player's eyes and keys.
    bool IsShowingAd() const { return adShowing_; }

    int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
    int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    bool RewardedRetryPending() const { return static_cast<bool>(rewardedRetryRoutine); }
    bool InterstitialRetryPending() const { return static_cast<bool>(interstitialRetryRoutine); }

    void Awake() override { ClaimInstance(/*persistent=*/true); }
    void Start() override { Initialize(); }
    void OnDestroy() override;

private:

    bool UseMockAds() const;
    bool AreAdsEnabled() const;
    bool RewardedAdsEnabled() const;
    bool InterstitialAdsEnabled() const;
    bool PrepareToShow(const std::string& adFormat, const std::string& placement, const std::string& adUnitId,
                       bool formatEnabled);
    void CreateAdUnits();
    void OnAdSdkInitialized();
    void OnAdSdkInitFailed(const std::optional<std::string>& error);
    void RetryLoadRewarded();
    void RetryLoadInterstitial();
    engine::Routine RetryLoadRewardedAfterDelay();
    engine::Routine RetryLoadInterstitialAfterDelay();
    engine::Routine MockShowAd(std::string adFormat, std::string placement, bool isRewarded);
    void LogAdShown(const std::string& adFormat, const std::string& placement, const std::string& adUnitId);
    void LogAdCompleted(const std::string& adFormat, const std::string& placement, const std::string& adUnitId);
    void LogAdFailed(const std::string& adFormat, const std::string& placement, const std::string& adUnitId,
                     const std::optional<std::string>& reason);

    std::unique_ptr<AdNetwork> network_;
    std::unique_ptr<AdUnit> rewardedAd;
    std::unique_ptr<AdUnit> interstitialAd;
    bool adShowing_ = false;
    bool isInitialized = false;
    bool isInitializing = false;
    std::string pendingRewardedPlacement;
    std::string pendingInterstitialPlacement;
    int rewardedRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    engine::RoutineHandle rewardedRetryRoutine;
    engine::RoutineHandle interstitialRetryRoutine;
};

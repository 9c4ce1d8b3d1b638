/*
 * Runs one rewarded and one interstitial ad unit over an installed ad network. Initialize asks the
 * network to start; its success callback creates the units, wires their notifications and begins
 * the first loads. A show request passes the switch and readiness checks, records its placement
 * and hands over to the unit, whose notifications then drive reporting, public events and the next
 * load. Failed loads go through a delayed retry routine, one per format. With mock ads active,
 * none of this touches the network: a timed routine raises the same completion events instead.
 */
#include "services/AdsManager.h"

#include <cctype>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/RemoteConfigManager.h"

namespace {

// Empty text counts as blank. The loop reads unsigned char because std::isspace is undefined for
// negative values, which bytes of non-ASCII text can have.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

enum class RunningPlatform { Android, IOS, Desktop };

// A platform name other than the two phone names falls back to Desktop, so the desktop values are
// also the default.
RunningPlatform Platform() {
    std::string name = engine::Engine::Instance().App().Platform();
    if (name == "Android") return RunningPlatform::Android;
    if (name == "iOS") return RunningPlatform::IOS;
    return RunningPlatform::Desktop;
}

// Returns a reference to one of its arguments, so a caller must copy the result or pass strings
// that outlive its use; the getters below pass members and return copies.
const std::string& ForPlatform(const std::string& android, const std::string& ios, const std::string& desktop) {
    switch (Platform()) {
        case RunningPlatform::Android: return android;
        case RunningPlatform::IOS: return ios;
        case RunningPlatform::Desktop: break;
    }
    return desktop;
}

// A switch of the remote configuration, read afresh; on while there is none.
bool RemoteSwitch(const char* key) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    return !remote || remote->GetBool(key, true);
}

}  // namespace

float AdsManager::RetryDelaySeconds(float baseDelay, int attempt) {
    // 2^attempt is built by doubling and stops at the cap, so no attempt count
    // can overflow it; a negative count counts as none.
    float delay = baseDelay;
    // With base 5 and attempt 3 the delay goes 10, 20, 40 and 40 is returned. With attempt 4 it
    // reaches 80, which ends the loop and is cut to 60 below.
    for (int i = 0; i < attempt && delay < RetryMaxDelaySeconds; ++i) delay *= 2.0f;
    return delay < RetryMaxDelaySeconds ? delay : RetryMaxDelaySeconds;
}

std::string AdsManager::GetAppKey() const { return ForPlatform(androidAppKey, iosAppKey, desktopAppKey); }

std::string AdsManager::GetRewardedAdUnitId() const {
    return ForPlatform(androidRewardedAdUnitId, iosRewardedAdUnitId, desktopRewardedAdUnitId);
}

std::string AdsManager::GetInterstitialAdUnitId() const {
    return ForPlatform(androidInterstitialAdUnitId, iosInterstitialAdUnitId, desktopInterstitialAdUnitId);
}

// Evaluated afresh on each call, so setting an app key or clearing either flag ends the simulation
// from the next call on.
bool AdsManager::UseMockAds() const { return runningInEditor && allowMockAdsInEditor && IsBlank(GetAppKey()); }

// The command line and the player's setting are tested before the remote switch, so a remote "on"
// cannot override either of them. A setting that was never stored reads as 1, on.
bool AdsManager::AreAdsEnabled() const {
    if (turnedOffForThisRun || engine::Prefs::GetInt(PREF_ADS_ENABLED, 1) == 0) return false;
    return RemoteSwitch(RemoteConfigManager::AdsEnabledKey);
}

bool AdsManager::RewardedAdsEnabled() const { return RemoteSwitch(RemoteConfigManager::RewardedAdsEnabledKey); }

bool AdsManager::InterstitialAdsEnabled() const { return RemoteSwitch(RemoteConfigManager::InterstitialAdsEnabledKey); }

bool AdsManager::IsRewardedReady() const {
    // Mock ads are tested before the switches, so a simulated ad is ready even while ads are
    // turned off.
    if (UseMockAds()) return true;
    if (!AreAdsEnabled()) return false;
    return rewardedAd && rewardedAd->IsAdReady();
}

bool AdsManager::IsInterstitialReady() const {
    if (UseMockAds()) return true;
    if (!AreAdsEnabled()) return false;
    return interstitialAd && interstitialAd->IsAdReady();
}

// ---------------------------------------------------------------- start-up

void AdsManager::Initialize() {
    if (UseMockAds()) {
        isInitialized = true;
        engine::Log::Info("[AdsManager] Mock ads active (no app key set in Editor) — ads will be simulated.");
        return;
    }
    // Makes repeated calls harmless, which matters because PrepareToShow calls this for each show
    // request that finds the network not started. After a failed start both flags are false, so
    // such a request tries again.
    if (isInitialized || isInitializing || !AreAdsEnabled()) return;
    std::string appKey = GetAppKey();
    if (IsBlank(appKey)) {
        LogAdFailed("init", "", "", std::string("The ad network's app key is missing"));
        return;
    }
    if (!network_) {
        LogAdFailed("init", "", "", std::string("No ad network is installed"));
        return;
    }
    // Set before the network is called: if a callback ran inside network_->Initialize, it would
    // clear the flag, and setting it afterwards would leave it stuck and block later attempts.
    isInitializing = true;
    // The callbacks hold a Ref and test it, because the network may answer after this manager has
    // been destroyed.
    engine::Ref<AdsManager> self(this);
    network_->SetPauseGameWhileShowing(true);
    network_->Initialize(
        appKey,
        [self] {
            if (self) self->OnAdSdkInitialized();
        },
        [self](const std::optional<std::string>& error) {
            if (self) self->OnAdSdkInitFailed(error);
        });
}

// The order matters: the load calls return early unless isInitialized is set and the unit exists,
// so the flag and CreateAdUnits come first.
void AdsManager::OnAdSdkInitialized() {
    isInitialized = true;
    isInitializing = false;
    CreateAdUnits();
    LoadRewarded();
    LoadInterstitial();
    engine::Log::Info("[AdsManager] Ad network initialised.");
}

// Only the "initializing" flag is cleared. isInitialized stays false, so shows keep failing, but
// the next one may start the network again.
void AdsManager::OnAdSdkInitFailed(const std::optional<std::string>& error) {
    isInitializing = false;
    LogAdFailed("init", "", "", error ? *error : std::string("The ad network failed to initialise"));
}

// A format whose unit id is blank gets no unit, and one that already has a unit keeps it. Loads
// for a missing unit do nothing and shows report "not ready".
void AdsManager::CreateAdUnits() {
    if (!network_) return;
    engine::Ref<AdsManager> self(this);
    // Wraps a step in a callback that runs it only while the manager is alive. The steps are plain
    // function pointers, so they cannot capture anything and reach the manager only through their
    // parameter. guardError does the same for notifications that carry an error.
    auto guard = [self](void (*step)(AdsManager&)) {
        return [self, step] {
            if (AdsManager* m = self.Get()) step(*m);
        };
    };
    auto guardError = [self](void (*step)(AdsManager&, const std::optional<std::string>&)) {
        return [self, step](const std::optional<std::string>& error) {
            if (AdsManager* m = self.Get()) step(*m, error);
        };
    };
    if (std::string id = GetRewardedAdUnitId(); !IsBlank(id) && !rewardedAd) {
        rewardedAd = network_->CreateAdUnit(AdFormat::Rewarded, id);
        AdUnit::Notifications& n = rewardedAd->notify;
        // A successful load starts the back-off over: the next failure waits 5 s again, however
        // long the last wait was.
        n.loaded = guard([](AdsManager& m) { m.rewardedRetryAttempt = 0; });
        n.displayed = guard([](AdsManager& m) {
            m.LogAdShown("rewarded", m.pendingRewardedPlacement, m.GetRewardedAdUnitId());
        });
        n.rewarded = guard([](AdsManager& m) {
            // Copied first: a listener may start the next ad and move the placement on.
            std::string placement = m.pendingRewardedPlacement;
            m.LogAdCompleted("rewarded", placement, m.GetRewardedAdUnitId());
            m.RewardedAdCompleted.Invoke(placement);
        });
        // The flag falls before the next load is requested. Closing raises no public event here,
        // unlike the interstitial; listeners hear of a rewarded ad only through its reward.
        n.closed = guard([](AdsManager& m) {
            m.adShowing_ = false;
            m.LoadRewarded();
        });
        // A failed load leaves adShowing_ alone, since no ad came up, and goes through the delayed
        // retry. The placement reported is that of the last show request that reached the unit, or
        // empty before the first.
        n.loadFailed = guardError([](AdsManager& m, const std::optional<std::string>& error) {
            m.LogAdFailed("rewarded", m.pendingRewardedPlacement, m.GetRewardedAdUnitId(), error);
            m.RetryLoadRewarded();
        });
        // A unit whose ad could not be displayed holds no ad any more: it loads
        // the next one, or every later offer would wait for a close that never comes.
        n.displayFailed = guardError([](AdsManager& m, const std::optional<std::string>& error) {
            m.adShowing_ = false;
            m.LogAdFailed("rewarded", m.pendingRewardedPlacement, m.GetRewardedAdUnitId(), error);
            m.LoadRewarded();
        });
    }
    if (std::string id = GetInterstitialAdUnitId(); !IsBlank(id) && !interstitialAd) {
        interstitialAd = network_->CreateAdUnit(AdFormat::Interstitial, id);
        AdUnit::Notifications& n = interstitialAd->notify;
        n.loaded = guard([](AdsManager& m) { m.interstitialRetryAttempt = 0; });
        n.displayed = guard([](AdsManager& m) {
            m.LogAdShown("interstitial", m.pendingInterstitialPlacement, m.GetInterstitialAdUnitId());
        });
        // The flag is cleared before the event, so a listener that asks IsShowingAd sees that the
        // screen is free again. The next load is requested only after the listeners have run.
        n.closed = guard([](AdsManager& m) {
            m.adShowing_ = false;
            m.InterstitialAdClosed.Invoke(m.pendingInterstitialPlacement);
            m.LoadInterstitial();
        });
        n.loadFailed = guardError([](AdsManager& m, const std::optional<std::string>& error) {
            m.LogAdFailed("interstitial", m.pendingInterstitialPlacement, m.GetInterstitialAdUnitId(), error);
            m.RetryLoadInterstitial();
        });
        n.displayFailed = guardError([](AdsManager& m, const std::optional<std::string>& error) {
            m.adShowing_ = false;
            m.LogAdFailed("interstitial", m.pendingInterstitialPlacement, m.GetInterstitialAdUnitId(), error);
            m.LoadInterstitial();
        });
    }
}

// ---------------------------------------------------------------- showing

bool AdsManager::PrepareToShow(const std::string& adFormat, const std::string& placement, const std::string& adUnitId,
                               bool formatEnabled) {
    // The checks run from the general switch to the format's own switch to the network's state,
    // and the first that blocks supplies the reported reason.
    std::string reason;
    if (!AreAdsEnabled())
        reason = "Ads are disabled";
    else if (!formatEnabled)
        reason = adFormat + " disabled by remote config";
    else if (isInitialized)
        return true;
    else {
        // Starts the network for later requests; this one fails even if initialisation finishes at
        // once. When Initialize itself stops on a missing key or network, two failures are
        // reported: one for "init" and one for this format.
        Initialize();
        reason = "Ads SDK not initialized";
    }
    LogAdFailed(adFormat, placement, adUnitId, reason);
    return false;
}

bool AdsManager::ShowRewarded(const std::string& placement) {
    if (UseMockAds()) {
        // Set before the routine starts, so IsShowingAd is already true when this returns;
        // MockShowAd clears it. The mock path passes none of the checks in PrepareToShow.
        adShowing_ = true;
        StartRoutine(MockShowAd("rewarded", placement, true));
        return true;
    }
    std::string unitId = GetRewardedAdUnitId();
    if (!PrepareToShow("rewarded", placement, unitId, RewardedAdsEnabled())) return false;
    if (rewardedAd && rewardedAd->IsAdReady()) {
        // Placement and flag are set before Show, because notifications may arrive from inside it:
        // the displayed step reads the placement, and a display failure must be able to clear the
        // flag for good.
        pendingRewardedPlacement = placement;
        adShowing_ = true;
        rewardedAd->Show(placement);
        return true;
    }
    // The request fails, but a load is asked for now, so a later request may find an ad. This also
    // replaces a retry that is still waiting out its delay.
    LoadRewarded();
    LogAdFailed("rewarded", placement, unitId, std::string("Rewarded ad not ready"));
    return false;
}

bool AdsManager::ShowInterstitial(const std::string& placement) {
    if (UseMockAds()) {
        adShowing_ = true;
        StartRoutine(MockShowAd("interstitial", placement, false));
        return true;
    }
    std::string unitId = GetInterstitialAdUnitId();
    if (!PrepareToShow("interstitial", placement, unitId, InterstitialAdsEnabled())) return false;
    if (interstitialAd && interstitialAd->IsAdReady()) {
        pendingInterstitialPlacement = placement;
        adShowing_ = true;
        interstitialAd->Show(placement);
        return true;
    }
    LoadInterstitial();
    LogAdFailed("interstitial", placement, unitId, std::string("Interstitial ad not ready"));
    return false;
}

// The strings are taken by value because the routine is suspended while its caller returns;
// references could dangle by the time the wait ends.
engine::Routine AdsManager::MockShowAd(std::string adFormat, std::string placement, bool isRewarded) {
    engine::Log::Info("[AdsManager] MOCK " + adFormat + " ad showing (placement: " + placement + ")...");
    co_await engine::WaitRealtime(mockAdShowDelaySeconds);
    // Cleared before the event, so if a listener starts another ad, the flag that ad sets is not
    // wiped afterwards.
    adShowing_ = false;
    if (isRewarded) {
        engine::Log::Info("[AdsManager] MOCK rewarded ad completed (placement: " + placement + ").");
        RewardedAdCompleted.Invoke(placement);
    } else {
        engine::Log::Info("[AdsManager] MOCK interstitial ad closed (placement: " + placement + ").");
        InterstitialAdClosed.Invoke(placement);
    }
}

// ---------------------------------------------------------------- loading

void AdsManager::LoadRewarded() {
    // These conditions let the callers ask for a load at any time; a request made while ads are
    // off or the network is not ready is simply dropped.
    if (UseMockAds() || !isInitialized || !rewardedAd || !AreAdsEnabled() || !RewardedAdsEnabled()) return;
    // A load made now makes the waiting retry pointless; left running, it would request a second
    // load when its delay ended.
    StopRoutine(rewardedRetryRoutine);
    rewardedAd->Load();
}

void AdsManager::LoadInterstitial() {
    if (UseMockAds() || !isInitialized || !interstitialAd || !AreAdsEnabled() || !InterstitialAdsEnabled()) return;
    StopRoutine(interstitialRetryRoutine);
    interstitialAd->Load();
}

void AdsManager::RetryLoadRewarded() {
    // Stopping the earlier routine keeps at most one retry waiting per format, even if failures
    // arrive close together.
    StopRoutine(rewardedRetryRoutine);
    rewardedRetryRoutine = StartRoutine(RetryLoadRewardedAfterDelay());
}

void AdsManager::RetryLoadInterstitial() {
    StopRoutine(interstitialRetryRoutine);
    interstitialRetryRoutine = StartRoutine(RetryLoadInterstitialAfterDelay());
}

namespace {
// Stops counting at a million so the int cannot overflow. With a base of 5 s the delay has been at
// its cap since attempt 4, so the limit never changes a delay.
int NextAttempt(int attempt) { return attempt < 1'000'000 ? attempt + 1 : attempt; }
}  // namespace

engine::Routine AdsManager::RetryLoadRewardedAfterDelay() {
    // The delay uses the count from before this failure: the first failure waits 5 s with attempt
    // 0, the second 10 s with attempt 1, and from the fifth on it is 60 s.
    float delay = RetryDelaySeconds(RewardedRetryBaseDelaySeconds, rewardedRetryAttempt);
    rewardedRetryAttempt = NextAttempt(rewardedRetryAttempt);
    co_await engine::WaitRealtime(delay);
    // The handle is emptied before Load, because a failure reported from inside Load leads to
    // RetryLoadRewarded, which stops whatever routine the handle names; that would be this one,
    // still running.
    rewardedRetryRoutine = {};
    // Checked again because switches can change during the wait. If ads are off by now the chain
    // of retries ends here, and a later show request has to ask for the load.
    if (isInitialized && rewardedAd && AreAdsEnabled() && RewardedAdsEnabled()) rewardedAd->Load();
}

engine::Routine AdsManager::RetryLoadInterstitialAfterDelay() {
    float delay = RetryDelaySeconds(InterstitialRetryBaseDelaySeconds, interstitialRetryAttempt);
    interstitialRetryAttempt = NextAttempt(interstitialRetryAttempt);
    co_await engine::WaitRealtime(delay);
    interstitialRetryRoutine = {};
    if (isInitialized && interstitialAd && AreAdsEnabled() && InterstitialAdsEnabled()) interstitialAd->Load();
}

// ---------------------------------------------------------------- reporting

void AdsManager::LogAdShown(const std::string& adFormat, const std::string& placement, const std::string& adUnitId) {
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogAdShown(adFormat, placement, adUnitId);
}

void AdsManager::LogAdCompleted(const std::string& adFormat, const std::string& placement,
                                const std::string& adUnitId) {
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogAdCompleted(adFormat, placement, adUnitId);
}

// The one way out for failures, start-up included, where format is "init" and placement and unit
// id are empty. A missing reason becomes empty text for the log and the event, while analytics
// receives it still marked as missing.
void AdsManager::LogAdFailed(const std::string& adFormat, const std::string& placement, const std::string& adUnitId,
                             const std::optional<std::string>& reason) {
    engine::Log::Warning("[AdsManager] " + adFormat + " failed: " + reason.value_or(""));
    AdFailed.Invoke(adFormat, reason.value_or(""));
    if (FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance())
        analytics->LogAdFailed(adFormat, placement, adUnitId, reason);
}

void AdsManager::OnDestroy() {
    // Initialisation is cancelled and the retry routines are stopped before the units go, so
    // neither is left pending on a manager that is being torn down.
    if (network_) network_->CancelInitialization();
    StopRoutine(rewardedRetryRoutine);
    StopRoutine(interstitialRetryRoutine);
    rewardedAd.reset();
    interstitialAd.reset();
}

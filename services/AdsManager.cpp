#include "services/AdsManager.h"

#include "engine/log/Log.h"

void AdsManager::Awake() { ClaimInstance(/*persistent=*/true); }

bool AdsManager::ShowRewarded(const std::string& placement) {
    if (!IsRewardedReady()) {
        LogAdFailed("rewarded", placement, "Rewarded ad not ready");
        return false;
    }
    pendingRewardedPlacement_ = placement;
    showing_ = true;
    StartRoutine(SimulateAd("rewarded", placement, true));
    return true;
}

bool AdsManager::ShowInterstitial(const std::string& placement) {
    if (!IsInterstitialReady()) {
        LogAdFailed("interstitial", placement, "Interstitial ad not ready");
        return false;
    }
    pendingInterstitialPlacement_ = placement;
    showing_ = true;
    StartRoutine(SimulateAd("interstitial", placement, false));
    return true;
}

engine::Routine AdsManager::SimulateAd(std::string format, std::string placement, bool rewarded) {
    engine::Log::Info("[AdsManager] Simulated " + format + " ad showing (placement: " + placement + ")...");
    co_await engine::WaitRealtime(simulatedAdSeconds);
    showing_ = false;
    if (!rewarded) {
        engine::Log::Info("[AdsManager] Simulated interstitial ad closed (placement: " + placement + ").");
        InterstitialAdClosed.Invoke(pendingInterstitialPlacement_);
        co_return;
    }
    if (rewardedOutcome_ == RewardedOutcome::Grant) {
        engine::Log::Info("[AdsManager] Simulated rewarded ad completed (placement: " + placement + ").");
        RewardedAdCompleted.Invoke(pendingRewardedPlacement_);
    } else {
        engine::Log::Info("[AdsManager] Simulated rewarded ad closed without a reward (placement: " + placement +
                          ").");
    }
}

void AdsManager::LogAdFailed(const std::string& format, const std::string& /*placement*/, const std::string& reason) {
    engine::Log::Warning("[AdsManager] " + format + " failed: " + reason);
    AdFailed.Invoke(format, reason);
}

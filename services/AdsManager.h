#pragma once
// The ad network behind the game's ad offers. There is no ad SDK on our
// platforms: this is a local simulation of one rewarded and one interstitial
// unit. Nothing is ready by default, so every offer degrades to "no ad"; tests
// and the developer tools make an ad ready and choose how it ends.
//
// A shown ad stands for a full-screen placeholder that closes after
// `simulatedAdSeconds` of real time; a rewarded one then raises
// RewardedAdCompleted (outcome Grant) or closes without a reward (Withhold).
#include <string>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class AdsManager : public engine::SingleInstance<AdsManager> {
public:
    enum class RewardedOutcome { Grant, Withhold };

    bool IsInitialized() const { return true; }
    bool CanShowAds() const { return true; }
    bool IsRewardedReady() const { return rewardedReady_ && !showing_; }
    bool IsInterstitialReady() const { return interstitialReady_ && !showing_; }

    // True when a (simulated) ad started showing.
    bool ShowRewarded(const std::string& placement);
    bool ShowInterstitial(const std::string& placement);
    bool IsShowingAd() const { return showing_; }

    // The rewarded ad granted its reward; carries the placement of the last show.
    engine::Event<const std::string&> RewardedAdCompleted;
    engine::Event<const std::string&> InterstitialAdClosed;
    // (adFormat: "rewarded" / "interstitial", reason)
    engine::Event<const std::string&, const std::string&> AdFailed;

    // Simulation controls. An ad stays ready after it is shown, as if the next
    // one loaded at once.
    void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedOutcome(RewardedOutcome outcome) { rewardedOutcome_ = outcome; }
    float simulatedAdSeconds = 3.0f;

    void Awake() override;
    void OnDisable() override { showing_ = false; }

private:
    engine::Routine SimulateAd(std::string format, std::string placement, bool rewarded);
    void LogAdFailed(const std::string& format, const std::string& placement, const std::string& reason);

    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    bool showing_ = false;
    RewardedOutcome rewardedOutcome_ = RewardedOutcome::Grant;
    std::string pendingRewardedPlacement_;
    std::string pendingInterstitialPlacement_;
};

#pragma once
// The ad policy in front of AdsManager: nothing is offered before ten minutes
// of total play time (the grace period, which rests on the saved play time),
// and interstitials are at least five minutes of real time apart (the
// cooldown, kept in memory only, so every launch starts with it cleared).
#include <string>

#include "engine/object/SingleInstance.h"

class AdGateController : public engine::SingleInstance<AdGateController> {
public:
    static constexpr float GracePeriodSeconds = 600.0f;
    static constexpr float InterstitialCooldownSeconds = 300.0f;

    bool IsPastGracePeriod() const;
    bool IsInterstitialOffCooldown() const;
    bool CanOfferRewarded() const { return IsPastGracePeriod(); }

    // Shows an interstitial when the policy allows it; true when one was shown.
    bool TryShowInterstitial(const std::string& placement);
    // No interstitial for the next 300 s of real time.
    void ResetInterstitialCooldown();
    // The next interstitial may show at once (grace period permitting).
    void ClearInterstitialCooldown() { lastInterstitialShownAt = -InterstitialCooldownSeconds; }

    void Awake() override { ClaimInstance(/*persistent=*/true); }

    // Unscaled seconds of the last interstitial; minus the cooldown means none.
    double lastInterstitialShownAt = -InterstitialCooldownSeconds;
};

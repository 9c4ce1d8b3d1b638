#pragma once
// The ad network of the desktop game, played on this machine: it starts a
// moment after it is asked, each unit loads its next ad `loadDelaySeconds` of
// real time after a load request, and a shown ad is a full-screen card
// (LocalAdCard) counting `adSeconds` of real time with a close button. A
// rewarded ad closed after its countdown rewards, closed early it does not.
// Everything runs on the main thread, on unscaled delayed calls.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "services/AdNetwork.h"

class LocalAdCard;

class LocalAdNetwork : public AdNetwork {
public:
    // The identifiers of this network; not an account's keys.
    static constexpr const char* AppKey = "local";
    static constexpr const char* RewardedUnitId = "local-rewarded";
    static constexpr const char* InterstitialUnitId = "local-interstitial";

    // The card's widgets, built by the application; without a look the card
    // is a bare object that counts down unseen.
    static inline std::function<LocalAdCard*(AdFormat format)> cardLook;

    float initDelaySeconds = 0.25f;
    float loadDelaySeconds = 1.5f;
    float adSeconds = 5.0f;

    ~LocalAdNetwork() override;
    void Initialize(const std::string& appKey, std::function<void()> onInitialized,
                    AdUnit::ErrorHandler onInitFailed) override;
    void CancelInitialization() override;
    void SetPauseGameWhileShowing(bool pause) override { pauseGameWhileShowing_ = pause; }
    std::unique_ptr<AdUnit> CreateAdUnit(AdFormat format, const std::string& unitId) override;

    bool PausesGameWhileShowing() const { return pauseGameWhileShowing_; }

private:
    engine::Tween initCall_;
    bool pauseGameWhileShowing_ = false;
};

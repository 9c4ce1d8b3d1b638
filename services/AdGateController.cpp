/*
 * Decides whether an ad may be offered now, from the saved play time and the time since the last
 * interstitial.
 */
#include "services/AdGateController.h"

#include "core/GameManager.h"
#include "engine/time/Time.h"
#include "services/AdsManager.h"

bool AdGateController::IsPastGracePeriod() const {
    GameManager* gm = GameManager::Instance();
    // Without a game manager the grace period counts as still running.
    return gm && gm->totalPlayTime >= GracePeriodSeconds;
}

bool AdGateController::IsInterstitialOffCooldown() const {
    return engine::Time::UnscaledTime() - lastInterstitialShownAt >= InterstitialCooldownSeconds;
}

bool AdGateController::TryShowInterstitial(const std::string& placement) {
    if (!IsPastGracePeriod()) return false;
    if (!IsInterstitialOffCooldown()) return false;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    if (!ads->ShowInterstitial(placement)) return false;
    // Stamped only after a successful show, so a refused attempt does not start the cooldown.
    lastInterstitialShownAt = engine::Time::UnscaledTime();
    return true;
}

void AdGateController::ResetInterstitialCooldown() { lastInterstitialShownAt = engine::Time::UnscaledTime(); }

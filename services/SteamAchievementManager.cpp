/*
 * Passes platform events on to the SteamAchievementManager that exists when each event arrives.
 * The listener keeps no state and looks the instance up every time, so an event without an
 * instance is simply dropped.
 */
#include "services/SteamAchievementManager.h"

#include "services/PlatformService.h"

namespace {

class Listener final : public PlatformService {
public:
    void FishCaught(const CatchReport& report) override {
        SteamAchievementManager* steam = SteamAchievementManager::Instance();
        if (!steam) return;
        steam->NotifyFishCaught(report.fish);
        // One catch raises at most one of these: 3 or more is a triple only, 2 a double, 1 or less
        // neither.
        if (report.catchAmount > 2) steam->NotifyTripleCatch();
        else if (report.catchAmount == 2) steam->NotifyDoubleCatch();
    }
    void CloseCall() override {
        if (SteamAchievementManager* steam = SteamAchievementManager::Instance()) steam->NotifyCloseCall();
    }
    void KrakenDefeated() override {
        if (SteamAchievementManager* steam = SteamAchievementManager::Instance()) steam->NotifyKrakenDefeated();
    }
    void TripEnded(int catchCount) override {
        if (SteamAchievementManager* steam = SteamAchievementManager::Instance()) steam->NotifyTripEnded(catchCount);
    }
    void ProgressReset(bool storeSideToo) override {
        SteamAchievementManager* steam = SteamAchievementManager::Instance();
        if (!steam) return;
        steam->ResetProgress();
        if (storeSideToo) steam->ResetSteamSideProgress();
    }
};

// Has static lifetime, so the reference from PlatformListener() does not depend on any manager
// instance.
Listener listener;

}  // namespace

PlatformService& SteamAchievementManager::PlatformListener() { return listener; }

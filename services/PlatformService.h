#pragma once
// What a platform service hears of play: one call per moment, each empty by
// default, so a service overrides only what it uses. A service registers once,
// in PlatformServices.cpp. Listeners keep no state: they find their service's
// instance on every call, so one listener serves every engine.
#include <string>
#include <vector>

class Achievement;
class CaughtFish;
class ZoneData;

// One landed or lost fish as the cast ends.
struct CatchReport {
    const CaughtFish& fish;
    int catchAmount = 1;  // fish this cast brought in
    double totalMoney = 0.0;
    float catchDuration = 0.0f;  // seconds of the reel-in
    const ZoneData* zone = nullptr;
};

// The sale at the end of a fishing day.
struct DayReport {
    const ZoneData& zone;
    const std::vector<CaughtFish>& fish;
    double moneyGained = 0.0;
    double totalMoney = 0.0;
};

class PlatformService {
public:
    virtual ~PlatformService() = default;

    virtual void FishCaught(const CatchReport& /*report*/) {}
    virtual void FishMissed(const CatchReport& /*report*/) {}
    // A fish landed in the reel-in's last moments.
    virtual void CloseCall() {}
    virtual void TripEnded(int /*catchCount*/) {}
    // The Kraken boss fight won, after the Kraken is marked caught.
    virtual void KrakenDefeated() {}
    virtual void DayReported(const DayReport& /*report*/) {}
    virtual void AchievementCompleted(const Achievement& /*achievement*/) {}
    virtual void ZoneEntered(const ZoneData& /*zone*/, double /*totalMoney*/) {}
    virtual void ZoneUnlocked(const ZoneData& /*zone*/, double /*cost*/, double /*moneyAfter*/) {}
    virtual void UpgradeBought(const std::string& /*skillId*/, double /*cost*/, double /*moneyAfter*/,
                               int /*skillLevel*/) {}
    virtual void PlayTimeMilestone() {}
    // Gold paid for time away, and gold held after.
    virtual void OfflineRewardPaid(double /*amount*/, double /*totalMoney*/) {}
    // An achievement's reward collected.
    virtual void AchievementClaimed(const Achievement& /*achievement*/) {}
    // A new game or a wiped save; `storeSideToo` also clears what the store keeps.
    virtual void ProgressReset(bool /*storeSideToo*/) {}
};

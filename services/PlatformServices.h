#pragma once
// The one way game code tells the platform services about play: each call here
// reaches every registered service in turn. The model's own moments (a trip
// ended, an achievement completed, a zone entered or unlocked, the play-time
// milestone) arrive through its events once Subscribe has connected them.
#include <string>

#include "engine/event/Event.h"
#include "services/PlatformService.h"

class PlatformServices {
public:
    // Connects the model's events to the services; the subscriptions go into `bag`.
    static void Subscribe(engine::SubscriptionBag& bag);

    static void FishCaught(const CatchReport& report);
    static void FishMissed(const CatchReport& report);
    static void CloseCall();
    static void TripEnded(int catchCount);
    static void KrakenDefeated();
    static void DayReported(const DayReport& report);
    static void AchievementCompleted(const Achievement& achievement);
    static void ZoneEntered(const ZoneData& zone, double totalMoney);
    static void ZoneUnlocked(const ZoneData& zone, double cost, double moneyAfter);
    static void UpgradeBought(const std::string& skillId, double cost, double moneyAfter, int skillLevel);
    static void PlayTimeMilestone();
    static void OfflineRewardPaid(double amount, double totalMoney);
    static void AchievementClaimed(const Achievement& achievement);
    static void ProgressReset(bool storeSideToo);
};

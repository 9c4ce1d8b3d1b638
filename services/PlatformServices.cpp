/*
 * Fans each moment of play out to the five platform services, one after another and on the
 * caller's own call stack. ForEachService holds the list, and the PlatformServices functions
 * differ just in which PlatformService method they call and what they pass along. Seven of them
 * are also handlers that Subscribe attaches to events of the player, game and achievement
 * managers; the other seven are heard only when code calls them directly. No state is kept here.
 */
#include "services/PlatformServices.h"

#include "core/AchievementManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "services/AnalyticsLogger.h"
#include "services/InAppReviewManager.h"
#include "services/MobileAchievementReporter.h"
#include "services/MobileFishAchievementManager.h"
#include "services/SteamAchievementManager.h"

namespace {

// Every platform service, in the order each moment reaches them.
template <class Call>
void ForEachService(Call call) {
    // Adding a service means adding its listener here. The five listeners are looked up anew for
    // each moment, before the first of them is called, and an exception from one ends the loop, so
    // the ones after it miss that moment.
    for (PlatformService* service : {
             &SteamAchievementManager::PlatformListener(),
             &MobileFishAchievementManager::PlatformListener(),
             &MobileAchievementReporter::PlatformListener(),
             &AnalyticsLogger::PlatformListener(),
             &InAppReviewManager::PlatformListener(),
         })
        call(*service);
}

}  // namespace

// Code that raises one of these events must not also call the matching function, or the services
// hear the moment twice.
void PlatformServices::Subscribe(engine::SubscriptionBag& bag) {
    bag += PlayerManager::OnTripEnded.Add(TripEnded);
    bag += AchievementManager::OnCompletionRecorded.Add(AchievementCompleted);
    bag += GameManager::OnZoneEntered.Add(ZoneEntered);
    bag += GameManager::OnZoneUnlocked.Add(ZoneUnlocked);
    bag += GameManager::OnPlayTimeMilestone.Add(PlayTimeMilestone);
    bag += GameManager::OnOfflineRewardPaid.Add(OfflineRewardPaid);
    bag += AchievementManager::OnAchievementClaimed.Add(AchievementClaimed);
}

// The report holds a reference to the fish, so it is good for the length of this call; a listener
// that needs the fish later has to copy it.
void PlatformServices::FishCaught(const CatchReport& report) {
    ForEachService([&](PlatformService& s) { s.FishCaught(report); });
}

void PlatformServices::FishMissed(const CatchReport& report) {
    ForEachService([&](PlatformService& s) { s.FishMissed(report); });
}

void PlatformServices::CloseCall() {
    ForEachService([](PlatformService& s) { s.CloseCall(); });
}

void PlatformServices::TripEnded(int catchCount) {
    ForEachService([&](PlatformService& s) { s.TripEnded(catchCount); });
}

void PlatformServices::KrakenDefeated() {
    ForEachService([](PlatformService& s) { s.KrakenDefeated(); });
}

void PlatformServices::DayReported(const DayReport& report) {
    ForEachService([&](PlatformService& s) { s.DayReported(report); });
}

void PlatformServices::AchievementCompleted(const Achievement& achievement) {
    ForEachService([&](PlatformService& s) { s.AchievementCompleted(achievement); });
}

void PlatformServices::ZoneEntered(const ZoneData& zone, double totalMoney) {
    ForEachService([&](PlatformService& s) { s.ZoneEntered(zone, totalMoney); });
}

void PlatformServices::ZoneUnlocked(const ZoneData& zone, double cost, double moneyAfter) {
    ForEachService([&](PlatformService& s) { s.ZoneUnlocked(zone, cost, moneyAfter); });
}

void PlatformServices::UpgradeBought(const std::string& skillId, double cost, double moneyAfter, int skillLevel) {
    ForEachService([&](PlatformService& s) { s.UpgradeBought(skillId, cost, moneyAfter, skillLevel); });
}

void PlatformServices::OfflineRewardPaid(double amount, double totalMoney) {
    ForEachService([&](PlatformService& s) { s.OfflineRewardPaid(amount, totalMoney); });
}

void PlatformServices::AchievementClaimed(const Achievement& achievement) {
    ForEachService([&](PlatformService& s) { s.AchievementClaimed(achievement); });
}

void PlatformServices::PlayTimeMilestone() {
    ForEachService([](PlatformService& s) { s.PlayTimeMilestone(); });
}

void PlatformServices::ProgressReset(bool storeSideToo) {
    ForEachService([&](PlatformService& s) { s.ProgressReset(storeSideToo); });
}

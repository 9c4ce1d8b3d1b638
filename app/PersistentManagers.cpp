#include "app/PersistentManagers.h"

#include "app/QualityBuilder.h"
#include "app/hub/AchievementsBuilder.h"

#include "core/AchievementManager.h"
#include "core/DropChanceManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "engine/object/World.h"
#include "presentation/SoundManager.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"
#include "services/LocalAdNetwork.h"
#include "services/AnalyticsLogger.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/RemoteConfigManager.h"

namespace brindlecove {
namespace {

template <class T>
void Ensure(const char* name) {
    if (T::Instance()) return;
    engine::World::Instance().CreateObject(name)->AddComponent<T>();
}

// The desktop game's ads come from the local network, under its own identifiers.
void EnsureAdsManager() {
    if (AdsManager::Instance()) return;
    auto* ads = engine::World::Instance().CreateObject("AdsManager")->AddComponent<AdsManager>();
    ads->UseNetwork(std::make_unique<LocalAdNetwork>());
    ads->desktopAppKey = LocalAdNetwork::AppKey;
    ads->desktopRewardedAdUnitId = LocalAdNetwork::RewardedUnitId;
    ads->desktopInterstitialAdUnitId = LocalAdNetwork::InterstitialUnitId;
}

}  // namespace

void EnsurePersistentManagers() {
    // Skills and achievements first: the game manager's load hands the
    // achievement counters over and the stats read skill levels.
    Ensure<SkillManager>("SkillManager");
    Ensure<AchievementManager>("AchievementManager");
    if (AchievementManager* achievements = AchievementManager::Instance(); achievements->rewardCategoryIcons.empty())
        achievements->rewardCategoryIcons = AchievementRewardIcons();
    Ensure<FishLogManager>("FishLogManager");
    Ensure<DropChanceManager>("DropChanceManager");
    Ensure<GameManager>("GameManager");
    // The ad switches read the remote settings; both start the shared backend check.
    Ensure<RemoteConfigManager>("RemoteConfigManager");
    Ensure<FirebaseAnalyticsManager>("FirebaseAnalyticsManager");
    Ensure<GooglePlayGamesIntegration>("GooglePlayGamesIntegration");
    EnsureAdsManager();
    Ensure<AdGateController>("AdGateController");
    Ensure<AnalyticsLogger>("AnalyticsLogger");
    SoundManager::Instance();
    EnsureQualityManager();
}

}  // namespace brindlecove

#pragma once
// The desktop store's achievement notifier. It hears the same game events as
// the phone achievements; this build has no desktop store, so every hook is
// empty. Callers test Instance() first: it exists only where a scene places one.
#include "engine/object/SingleInstance.h"

class CaughtFish;
class PlatformService;

class SteamAchievementManager : public engine::SingleInstance<SteamAchievementManager> {
public:
    void NotifyFishCaught(const CaughtFish& /*fish*/) {}
    void NotifyDoubleCatch() {}
    void NotifyTripleCatch() {}
    void NotifyCloseCall() {}
    void NotifyTripEnded(int /*catchCount*/) {}
    void NotifyBirdSpotted() {}
    void NotifyCritterPoked() {}
    void NotifyKrakenDefeated() {}
    void ResetProgress() {}
    void ResetSteamSideProgress() {}

    void Awake() override { ClaimInstance(/*persistent=*/true); }

    // Hears the platform moments and hands them to the instance, when there is one.
    static PlatformService& PlatformListener();
};

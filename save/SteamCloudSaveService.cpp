#include "save/SteamCloudSaveService.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"

namespace Brindlecove::Save {

void SteamCloudSaveService::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    if (s_EverAwoken)
        engine::Log::Warning(
            "[Cloud] A previous SteamCloudSaveService was destroyed mid-run; keep its object at the root of its scene "
            "so it survives scene changes.");
    s_EverAwoken = true;
    InitialSyncCompletedThisSession = false;
    StartRoutine(WaitForStore());
}

void SteamCloudSaveService::OnDestroy() {
    if (IsRegisteredInstance()) HasPendingConflict = false;
}

// No store is ever ready in this build, so the wait always ends in the warning.
engine::Routine SteamCloudSaveService::WaitForStore() {
    bool ready = co_await engine::WaitUntil([this] { return IsAvailable(); }, SteamReadyTimeoutSeconds,
                                            /*unscaledTimeout=*/true);
    if (!ready)
        engine::Log::Warning(engine::Format(
            "[Cloud] SteamManager never ready within {0:0}s — cloud sync skipped this session.", SteamReadyTimeoutSeconds));
}

void SteamCloudSaveService::ResolveConflict(ConflictChoice choice) {
    if (!HasPendingConflict) {
        engine::Log::Warning("[Cloud] ResolveConflict called but no pending conflict.");
        return;
    }
    engine::Log::Info(choice == ConflictChoice::UseLocal
                          ? "[Cloud] User chose Local. Pushing local to cloud (overwrites cloud)."
                          : "[Cloud] User chose Cloud. Applying cloud save.");
    HasPendingConflict = false;
    engine::Prefs::SetInt(ConflictResolvedKey, 1);
    engine::Prefs::Save();
    OnCloudStateChanged.Invoke();
}

}  // namespace Brindlecove::Save

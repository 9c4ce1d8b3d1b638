/*
 * Keeps one cloud file in step with the local preferences. Waking starts a routine that waits for
 * the store and then the game manager, and runs the first sync, which ends in a push, a pull, a
 * match, a refusal or a pending conflict. Later saves stamp their time and push through a gate of
 * session flags that this first sync opens. Every push ends in WriteLocalToCloud and every pull in
 * ApplySnapshotToLocal. The session flags are static and outlive an instance, while the pending
 * conflict and the retry flag belong to the instance.
 */
#include "save/SteamCloudSaveService.h"

#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"
#include "save/LanguageSync.h"
#include "save/SaveKeyRegistry.h"

namespace Brindlecove::Save {

void SteamCloudSaveService::Awake() {
    // A duplicate stops here, before it can reset the static session flags the live instance
    // relies on.
    if (!ClaimInstance(/*persistent=*/true)) return;
    if (s_EverAwoken)
        engine::Log::Warning(
            "[Cloud] A previous SteamCloudSaveService was destroyed mid-run; keep its object at the root of its scene "
            "so it survives scene changes.");
    s_EverAwoken = true;
    // Static flags keep their values when an instance is destroyed, so a replacement lowers them
    // and holds pushes back until its own first sync.
    InitialSyncCompletedThisSession = false;
    PushBlockedThisSession = false;
    if (!storage) storage = std::make_unique<NeverReadyCloudStorage>();
    // The key registry has to be filled before the routine below can reach a capture or a restore.
    SaveRegistryBootstrap::RegisterAll();
    StartRoutine(WaitForStore());
}

void SteamCloudSaveService::OnDestroy() {
    if (IsRegisteredInstance()) ClearPendingConflict();
}

bool SteamCloudSaveService::IsSteamReady() { return storage && storage->IsReady(); }

bool SteamCloudSaveService::IsAvailable() { return IsSteamReady(); }

engine::Routine SteamCloudSaveService::WaitForStore() {
    // Unscaled time lets the limit run out even while the game is paused at time scale 0.
    bool ready = co_await engine::WaitUntil([this] { return IsSteamReady(); }, SteamReadyTimeoutSeconds,
                                            /*unscaledTimeout=*/true);
    if (!ready) {
        engine::Log::Warning(engine::Format(
            "[Cloud] SteamManager never ready within {0:0}s — cloud sync skipped this session.", SteamReadyTimeoutSeconds));
        // Leaving here keeps InitialSyncCompletedThisSession false, so later saves are neither
        // stamped nor pushed.
        co_return;
    }
    // The zone, skill, species and achievement keys come from the managers, so
    // the saves are compared (and the local one captured) once they are up.
    co_await engine::WaitUntil([] { return GameManager::Instance() != nullptr; });
    TrySyncFromCloud();
}

// ---------------------------------------------------------------- hooks of the game manager

void SteamCloudSaveService::NotifyLocalSave() {
    if (!InitialSyncCompletedThisSession) {
        engine::Log::Info("[Cloud] Skipping LocalLastSaveTs stamp — initial cloud sync did not complete this session.");
        return;
    }
    // The game manager's flush follows at once and carries the stamp.
    engine::Prefs::SetString(LocalLastSaveTsKey, std::to_string(engine::UtcNowUnixMs()));
}

void SteamCloudSaveService::TryPushToCloud() {
    SteamCloudSaveService* service = Instance();
    if (!service) {
        engine::Log::Info("[Cloud] TryPushToCloud: no Instance — save NOT mirrored to cloud.");
        return;
    }
    service->PushToCloud();
}

void SteamCloudSaveService::FlushPendingUploads(int) {
    // Pushes are written before the save returns, so only a failed one can still be due.
    SteamCloudSaveService* service = Instance();
    // The retry goes through PushToCloud and its gates; if one of them holds it back, pushDue_
    // stays set.
    if (service && service->pushDue_) service->PushToCloud();
}

// ---------------------------------------------------------------- transfers

bool SteamCloudSaveService::PushToCloud() {
    // Only ordinary pushes pass these gates. The first sync, a resolved conflict and
    // ForcePushToCloud call WriteLocalToCloud directly, because they have already decided that the
    // local save may replace the cloud file.
    if (!InitialSyncCompletedThisSession || PushBlockedThisSession || HasPendingConflict || !IsSteamReady()) return false;
    return WriteLocalToCloud();
}

// Callers check IsSteamReady first, since storage is used here without a test. The preferences are
// captured afresh on each call, so a retry sends the current state and not the one that failed to
// go out.
bool SteamCloudSaveService::WriteLocalToCloud() {
    std::string json = PlayerPrefsSnapshot::Capture(CurrentSchemaVersion).ToJson();
    std::string error;
    if (!storage->Write(CloudFileName, json, error)) {
        pushDue_ = true;
        engine::Log::Error("[Cloud] Push of " + std::string(CloudFileName) + " failed: " + error +
                           " — the cloud keeps its previous save; retrying at the next save.");
        return false;
    }
    pushDue_ = false;
    Log("Pushed " + std::to_string(json.size()) + " bytes to " + CloudFileName + ".");
    return true;
}

std::optional<PlayerPrefsSnapshot> SteamCloudSaveService::ReadCloudSnapshot(bool& refused) {
    refused = false;
    std::string error;
    std::optional<std::string> text = storage->Read(CloudFileName, error);
    if (!text) {
        // No text and no error means there is no cloud file, which is a normal outcome; an error
        // text means a file that could not be read, and that counts as refused.
        if (error.empty()) return std::nullopt;
        refused = true;
        engine::Log::Warning("[Cloud] Cloud save refused: " + error + ". Local save unchanged.");
        return std::nullopt;
    }
    std::optional<PlayerPrefsSnapshot> snap = PlayerPrefsSnapshot::FromJson(*text, &error);
    // An empty file lands here too: it exists, so it is refused rather than taken for an absent
    // one.
    if (!snap) {
        refused = true;
        engine::Log::Warning("[Cloud] Cloud save " + std::string(CloudFileName) + " refused: " +
                             (text->empty() ? std::string("the file is empty") : error) + ". Local save unchanged.");
    }
    return snap;
}

void SteamCloudSaveService::TrySyncFromCloud() {
    if (!IsSteamReady()) return;
    ClearPendingConflict();
    bool refused = false;
    std::optional<PlayerPrefsSnapshot> cloud = ReadCloudSnapshot(refused);
    // Raised even when the file was refused, so local saves are stamped again; from then on
    // PushBlockedThisSession alone keeps that file from being overwritten by ordinary pushes.
    InitialSyncCompletedThisSession = true;
    if (refused) {
        PushBlockedThisSession = true;
        engine::Log::Warning("[Cloud] Pushes are blocked this session so the refused cloud file is kept.");
        return;
    }
    SaveSummary local = SaveSummary::FromLocalPlayerPrefs();
    if (!cloud) {
        Log("No cloud save yet.");
        // Without a local save nothing is written, so a fresh install does not create a cloud file
        // of defaults.
        if (local.hasSave) WriteLocalToCloud();
        return;
    }
    SaveSummary remote = SaveSummary::FromSnapshot(&*cloud);
    if (remote.LooksEquivalentTo(local)) {
        Log("Cloud and local saves match.");
        return;
    }
    if (IsResolved()) {
        // A tie goes to the local save. A cloud time of 5000 beats a local stamp of 4000, but 5000
        // against 5000 pushes the local one. A local save that was never stamped counts as 0 and
        // loses to any positive cloud time.
        if (remote.savedAtUnixMs > GetLocalLastSaveTs()) {
            engine::Log::Info("[Cloud] Cloud save is newer. Applying cloud save.");
            ApplySnapshotToLocal(*cloud);
            OnCloudStateChanged.Invoke();
        } else {
            engine::Log::Info("[Cloud] Local save is newer. Pushing local to cloud.");
            WriteLocalToCloud();
        }
        return;
    }
    // The summaries were built before this move and hold their own values. The snapshot is kept so
    // that ResolveConflict applies exactly the save the player was shown, without reading the file
    // again.
    _pendingCloudSnapshot = std::move(cloud);
    PendingCloudSummary = remote;
    PendingLocalSummary = local;
    HasPendingConflict = true;
    engine::Log::Info("[Cloud] Cloud and local saves differ; waiting for the player's choice.");
}

// Replaces the local save without comparing, and raises no OnCloudStateChanged. An absent file and
// a refused one both return false with the local save untouched.
bool SteamCloudSaveService::ForcePullFromCloud() {
    if (!IsSteamReady()) return false;
    bool refused = false;
    std::optional<PlayerPrefsSnapshot> cloud = ReadCloudSnapshot(refused);
    if (!cloud) return false;
    ApplySnapshotToLocal(*cloud);
    return true;
}

// Skips the session gates, so it can also overwrite a refused file or one that is waiting on a
// conflict.
bool SteamCloudSaveService::ForcePushToCloud() { return IsSteamReady() && WriteLocalToCloud(); }

// Removes only the cloud file; the local save stays, and the next push creates the file again.
bool SteamCloudSaveService::DeleteCloudSave() {
    if (!IsSteamReady()) return false;
    std::string error;
    if (storage->Delete(CloudFileName, error)) return true;
    engine::Log::Warning("[Cloud] Could not delete " + std::string(CloudFileName) + ": " + error);
    return false;
}

// ---------------------------------------------------------------- conflict

void SteamCloudSaveService::ResolveConflict(ConflictChoice choice) {
    if (!HasPendingConflict) {
        engine::Log::Warning("[Cloud] ResolveConflict called but no pending conflict.");
        return;
    }
    // Taken out first, because ClearPendingConflict resets the stored snapshot.
    std::optional<PlayerPrefsSnapshot> cloud = std::move(_pendingCloudSnapshot);
    ClearPendingConflict();
    if (choice == ConflictChoice::UseLocal) {
        engine::Log::Info("[Cloud] User chose Local. Pushing local to cloud (overwrites cloud).");
        if (IsSteamReady()) WriteLocalToCloud();
    } else {
        engine::Log::Info("[Cloud] User chose Cloud. Applying cloud save.");
        if (cloud) ApplySnapshotToLocal(*cloud);
    }
    // Recorded after either choice, so later first syncs on this device go by save time instead of
    // asking again.
    MarkResolved();
    OnCloudStateChanged.Invoke();
}

void SteamCloudSaveService::ApplySnapshotToLocal(const PlayerPrefsSnapshot& snap) {
    snap.RestoreToPlayerPrefs();
    // The local save takes over the snapshot's own time, not the current one. The next sync then
    // sees equal times, and the restored save does not pass for a newer one. Written after the
    // restore and flushed together with it.
    engine::Prefs::SetString(LocalLastSaveTsKey, std::to_string(snap.savedAtUnixMs));
    engine::Prefs::Save();
    // Every manager that keeps saved state in memory reads it again, or its next
    // save would write the old values over the restored keys. The fish log
    // comes first: the achievement load measures progress from it.
    if (FishLogManager* log = FishLogManager::Instance()) log->LoadLog();
    if (SkillManager* skills = SkillManager::Instance()) skills->LoadSkillData();
    if (GameManager* game = GameManager::Instance()) game->LoadGameData();
    if (PlayerStats* stats = PlayerStats::Instance()) stats->LoadRarityFilter();
    LanguageSync::ApplyFromPref();
}

void SteamCloudSaveService::MarkResolved() {
    engine::Prefs::SetInt(ConflictResolvedKey, 1);
    engine::Prefs::Save();
}

bool SteamCloudSaveService::IsResolved() const { return engine::Prefs::GetInt(ConflictResolvedKey, 0) == 1; }

// Snapshot, flag and both summaries are reset together, so no summary outlives the conflict it
// describes.
void SteamCloudSaveService::ClearPendingConflict() {
    _pendingCloudSnapshot.reset();
    HasPendingConflict = false;
    PendingCloudSummary = SaveSummary{};
    PendingLocalSummary = SaveSummary{};
}

std::int64_t SteamCloudSaveService::GetLocalLastSaveTs() {
    std::optional<std::int64_t> ts = engine::ParseInt64Invariant(engine::Prefs::GetString(LocalLastSaveTsKey, "0"));
    // A missing or unreadable stamp becomes 0, which the first sync treats as older than any
    // stamped cloud save.
    return ts ? *ts : 0;
}

void SteamCloudSaveService::Log(const std::string& msg) const {
    if (verboseLogging) engine::Log::Info("[Cloud] " + msg);
}

// ---------------------------------------------------------------- developer actions

void SteamCloudSaveService::DebugResetConflictFlag() {
    // Affects only later syncs; a conflict already pending in this run stays as it is.
    engine::Prefs::DeleteKey(ConflictResolvedKey);
    engine::Prefs::Save();
    engine::Log::Info(
        "[Cloud] DEBUG: conflict-resolved flag cleared. Next launch will re-check cloud and show prompt if saves differ.");
}

void SteamCloudSaveService::DebugLogState() {
    auto yes = [](bool b) { return b ? "True" : "False"; };
    engine::Log::Info(std::string("[Cloud] DEBUG state:\n") + engine::Format("  IsAvailable: {0}\n", yes(IsAvailable())) +
                      engine::Format("  ConflictResolved: {0}\n", yes(IsResolved())) +
                      engine::Format("  HasPendingConflict: {0}\n", yes(HasPendingConflict)) +
                      engine::Format("  LocalLastSaveTs: {0}\n", GetLocalLastSaveTs()) +
                      engine::Format("  Registered exact keys: {0}", SaveKeyRegistry::ExactKeyCount()));
}

}  // namespace Brindlecove::Save

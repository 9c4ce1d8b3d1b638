#pragma once
// The mirror of the save in the desktop store's cloud storage: every local save
// is stamped with its time and written to the cloud file as a snapshot; the
// first sync of a run compares the cloud save with the local one and, when
// they differ and this device has not settled a conflict before, holds a
// pending conflict for the title screen's prompt.
//
// Without a ready store (the default, as on the phone build) the service waits
// 15 s, logs that cloud sync is skipped, and every transfer does nothing.
//
// The first sync decides without asking when:
//   - there is no cloud file: the local save (if any) is pushed;
//   - the cloud file cannot be used (unreadable, not JSON, wrong shape or
//     types): it is refused, nothing local changes, and pushes are blocked for
//     the run so the file stays for inspection rather than being overwritten;
//   - the two saves look the same;
//   - this device resolved a conflict before: the newer save wins (the cloud
//     when its time is later than the local save stamp, else the local one).
// Pushes wait until the first sync completed and while a conflict is pending,
// so a save made meanwhile cannot overwrite the cloud save being compared. A
// failed push is logged and tried again at the next save and at quit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"
#include "save/CloudStorage.h"
#include "save/PlayerPrefsSnapshot.h"
#include "save/SaveSummary.h"

namespace Brindlecove::Save {

enum class ConflictChoice { UseCloud = 0, UseLocal = 1 };

class SteamCloudSaveService : public engine::SingleInstance<SteamCloudSaveService> {
public:
    static constexpr const char* CloudFileName = "brindlecove_save.json";
    static constexpr const char* LocalLastSaveTsKey = "__cloud_last_local_save_ts";
    static constexpr const char* ConflictResolvedKey = "__cloud_conflict_resolved";
    static constexpr int CurrentSchemaVersion = 1;
    static constexpr float SteamReadyTimeoutSeconds = 15.0f;

    static inline engine::Event<> OnCloudStateChanged;
    static inline bool InitialSyncCompletedThisSession = false;
    static inline bool PushBlockedThisSession = false;

    bool HasPendingConflict = false;
    SaveSummary PendingCloudSummary;
    SaveSummary PendingLocalSummary;
    bool verboseLogging = false;
    // Set before the service wakes; the store that is never ready when left empty.
    std::unique_ptr<CloudStorage> storage;

    // Hooks of the game manager's save and quit.
    static void NotifyLocalSave();
    static void TryPushToCloud();
    static void FlushPendingUploads(int maxMilliseconds);

    void ResolveConflict(ConflictChoice choice);

    // Cloud operations; each does nothing while the store is not ready. The
    // bool results say whether the cloud file was written, read or removed.
    bool PushToCloud();
    void TrySyncFromCloud();
    bool ForcePullFromCloud();
    bool ForcePushToCloud();
    bool DeleteCloudSave();
    bool IsAvailable();

    // Developer actions.
    void DebugResetConflictFlag();
    void DebugLogState();

    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<PlayerPrefsSnapshot> _pendingCloudSnapshot;
    // A push failed; the next save or the quit flush tries again.
    bool pushDue_ = false;
    static inline bool s_EverAwoken = false;

    engine::Routine WaitForStore();
    bool IsSteamReady();
    bool WriteLocalToCloud();
    // The cloud snapshot; nullopt when absent (`refused` false) or unusable (`refused` true, logged).
    std::optional<PlayerPrefsSnapshot> ReadCloudSnapshot(bool& refused);
    void ApplySnapshotToLocal(const PlayerPrefsSnapshot& snap);
    void MarkResolved();
    bool IsResolved() const;
    void ClearPendingConflict();
    static std::int64_t GetLocalLastSaveTs();
    void Log(const std::string& msg) const;
};

}  // namespace Brindlecove::Save

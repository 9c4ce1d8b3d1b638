#pragma once
// The mirror of the save in the desktop store's cloud storage, as far as the
// title screen relies on it: whether the first sync of this run completed,
// whether a conflict waits for the player's choice, its resolution, and the
// event raised after one. This build has no store: the service waits 15 s for
// one, logs that cloud sync is skipped, and no conflict ever arises.
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

namespace Brindlecove::Save {

enum class ConflictChoice { UseCloud = 0, UseLocal = 1 };

class SteamCloudSaveService : public engine::SingleInstance<SteamCloudSaveService> {
public:
    static constexpr const char* CloudFileName = "brindlecove_save.json";
    static constexpr const char* ConflictResolvedKey = "__cloud_conflict_resolved";
    static constexpr float SteamReadyTimeoutSeconds = 15.0f;

    static inline engine::Event<> OnCloudStateChanged;
    static inline bool InitialSyncCompletedThisSession = false;
    static inline bool PushBlockedThisSession = false;

    bool HasPendingConflict = false;

    void ResolveConflict(ConflictChoice choice);
    bool IsAvailable() const { return false; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForStore();
    static inline bool s_EverAwoken = false;
};

}  // namespace Brindlecove::Save

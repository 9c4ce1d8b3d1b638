#pragma once
// The one start of the analytics and remote-configuration backend: its
// dependency check runs once per process and every caller gets the same task,
// pending or ended. The desktop backend is local (files in the data folder),
// so its check answers Available; tests install a check of their own.
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "services/ServiceTask.h"

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

class FirebaseInitializer {
public:
    // True when the backend's dependencies are available. Never fails.
    static ServiceTask<bool> EnsureInitializedAsync();

    // The backend's check-and-fix of its dependencies; it may throw or hand
    // back a task that fails.
    using DependencyCheck = std::function<ServiceTask<DependencyStatus>()>;
    // Used by the next check of the process; the default is the local backend's.
    static void SetDependencyCheck(DependencyCheck check);
    // Forgets the process's check, so a test can run another one.
    static void ResetForTesting();

private:
    static ServiceTask<bool> InitializeOnce();

    static inline std::optional<ServiceTask<bool>> s_InitTask;
    static inline std::mutex s_Lock;
    static inline DependencyCheck s_Check;
};

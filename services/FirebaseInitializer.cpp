/*
 * Runs the backend's dependency check once and shares its outcome. The first
 * EnsureInitializedAsync call starts InitializeOnce and keeps its task, and later calls get that
 * stored task. InitializeOnce reduces a status, a faulted or invalid task and a thrown exception
 * to a plain true or false. The stored task and the replaceable check are guarded by one lock.
 */
#include "services/FirebaseInitializer.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "UnavailableOther";
}

ServiceTask<bool> FirebaseInitializer::EnsureInitializedAsync() {
    std::lock_guard lock(s_Lock);
    // The lock is still held while the check is started, so a check must not call back into this
    // class on the same thread.
    if (!s_InitTask) s_InitTask = InitializeOnce();
    return *s_InitTask;
}

// A task that has already started is not touched: the new check counts only if set before the
// first EnsureInitializedAsync or after a reset.
void FirebaseInitializer::SetDependencyCheck(DependencyCheck check) {
    std::lock_guard lock(s_Lock);
    s_Check = std::move(check);
}

void FirebaseInitializer::ResetForTesting() {
    std::lock_guard lock(s_Lock);
    s_InitTask.reset();
    s_Check = nullptr;
}

ServiceTask<bool> FirebaseInitializer::InitializeOnce() {
    engine::Log::Info("[FirebaseInitializer] Checking Firebase dependencies...");
    ServiceTask<bool> result = ServiceTask<bool>::Pending();
    // Captured by copy because the continuation may run after this function has returned.
    auto fail = [result](const std::string& message) {
        engine::Log::Error("[FirebaseInitializer] Firebase dependency check failed: " + message);
        result.Complete(false);
    };
    try {
        // The local backend's dependencies are the data folder's files: always there.
        ServiceTask<DependencyStatus> check =
            s_Check ? s_Check() : ServiceTask<DependencyStatus>::FromResult(DependencyStatus::Available);
        if (!check.IsValid()) {
            fail("the check gave no result");
            return result;
        }
        check.ContinueWith([result, fail](const ServiceTask<DependencyStatus>& done) {
            if (done.IsFaulted()) {
                fail(done.FailureMessage());
                return;
            }
            DependencyStatus status = done.Result();
            engine::Log::Info("[FirebaseInitializer] Dependency check result: " +
                              std::string(DependencyStatusName(status)));
            // Every status but Available gives false, UnavailableUpdating included, and that
            // answer is then kept.
            result.Complete(status == DependencyStatus::Available);
        });
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        fail("unknown error");
    }
    return result;
}

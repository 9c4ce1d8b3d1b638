/*
 * Signs in to the phone games service and passes achievement unlocks to it. Initialize leads
 * through SignIn to OnSignInResult, which sets the signed-in flag and lets the two achievement
 * classes catch up. Unlocks go out only while that flag is set; a signed-out unlock is refused but
 * may start a new sign-in. The service behind it is replaceable and is made on first use.
 */
#include "services/GooglePlayGamesIntegration.h"

#include <fmt/format.h>

#include "devtools/QuavSettings.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "services/MobileAchievementReporter.h"
#include "services/MobileFishAchievementManager.h"
#include "services/PhoneGamesBackend.h"

std::string_view SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

namespace {

// Stands in where there is no phone service. It answers inside the call itself: sign-in as
// Canceled, unlocks as false.
class DesktopPhoneGamesBackend final : public PhoneGamesBackend {
public:
    bool IsPhone() const override { return false; }
    std::string PlatformName() const override { return engine::Application::Instance().Platform(); }
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    void Authenticate(std::function<void(SignInStatus)> callback) override { callback(SignInStatus::Canceled); }
    void UnlockAchievement(const std::string&, std::function<void(bool)> callback) override { callback(false); }
    void ShowAchievementsUI() override {}
};

}  // namespace

std::unique_ptr<PhoneGamesBackend> MakeDesktopPhoneGamesBackend() { return std::make_unique<DesktopPhoneGamesBackend>(); }

// Made on demand, so a null pointer given to SetBackend brings the desktop service back at the
// next use.
PhoneGamesBackend& GooglePlayGamesIntegration::Backend() {
    if (!backend_) backend_ = MakeDesktopPhoneGamesBackend();
    return *backend_;
}

void GooglePlayGamesIntegration::SetBackend(std::shared_ptr<PhoneGamesBackend> backend) { backend_ = std::move(backend); }

void GooglePlayGamesIntegration::ResetForTesting() {
    isInitialized_ = false;
    isInitializing_ = false;
    lastUnlockSignInTime_ = -1.0;
    backend_.reset();
}

void GooglePlayGamesIntegration::Initialize() {
    engine::Log::Info("[GPG] Starting Google Play Games initialization...");
    // Start and signed-out unlocks both come here, so a second sign-in must not begin beside a
    // running one. A failed sign-in leaves both flags false, which lets a later call try again.
    if (isInitialized_ || isInitializing_) {
        engine::Log::Info("[GPG] Already initialized or initializing, skipping");
        return;
    }
    PhoneGamesBackend& service = Backend();
    // Leaves before isInitializing_ is set, because no sign-in result would come to clear it.
    if (!service.IsPhone()) {
        engine::Log::Info(
            fmt::format("[GPG] Platform is {}, not Android. Skipping initialization", service.PlatformName()));
        return;
    }
    engine::Log::Info("[GPG] Platform check passed, activating Play Games Platform");
    // Set before SignIn because a backend may answer inside Authenticate. Set afterwards, it would
    // overwrite the cleared flag and block every later attempt.
    isInitializing_ = true;
    service.SetDebugLogEnabled(QuavSettings::IsDebug());
    service.Activate();
    engine::Log::Info("[GPG] Play Games Platform activated, initiating sign-in");
    SignIn();
}

void GooglePlayGamesIntegration::SignIn() {
    engine::Log::Info("[GPG] Attempting to authenticate with Google Play Games");
    Backend().Authenticate(OnSignInResult);
}

void GooglePlayGamesIntegration::OnSignInResult(SignInStatus status) {
    isInitializing_ = false;
    if (status != SignInStatus::Success) {
        isInitialized_ = false;
        engine::Log::Warning(fmt::format("[GPG] Sign-in failed with status: {}", SignInStatusName(status)));
        return;
    }
    // Must be set before the two calls below: an unlock that comes through UnlockAchievementById
    // is refused while it is false.
    isInitialized_ = true;
    engine::Log::Info("[GPG] Successfully signed in to Google Play Games");
    MobileAchievementReporter::ReportCompletedAchievements();
    MobileFishAchievementManager::ReconcilePendingUnlocks();
}

// Valid indexes are 0 to 16. Any other returns false without calling `onResult`.
bool GooglePlayGamesIntegration::UnlockAchievement(int achievementIndex, std::function<void(bool)> onResult) {
    if (achievementIndex < 0 || achievementIndex >= AchievementCount) {
        engine::Log::Error(fmt::format("[GPG] Invalid achievement index: {}", achievementIndex));
        return false;
    }
    return UnlockAchievementById(AchievementIds[static_cast<std::size_t>(achievementIndex)], std::move(onResult));
}

// A false return means nothing was sent and `onResult` is not called, so the caller has to keep
// the unlock itself. With true, the outcome comes only through `onResult`.
bool GooglePlayGamesIntegration::UnlockAchievementById(const std::string& achievementId,
                                                       std::function<void(bool)> onResult) {
    engine::Log::Info("[GPG] Attempting to unlock achievement: " + achievementId);
    if (!isInitialized_) {
        engine::Log::Warning("[GPG] Google Play Games not initialized, cannot unlock achievement");
        double now = engine::Time::RealtimeSinceStartup();
        // A negative time means no attempt yet. After an attempt at 1000 s, unlocks up to 1300 s
        // are refused without another sign-in.
        if (lastUnlockSignInTime_ < 0.0 || now - lastUnlockSignInTime_ >= UnlockSignInRetrySeconds) {
            // Noted before the outcome is known, so failed attempts count towards the wait too.
            lastUnlockSignInTime_ = now;
            Initialize();
        }
        // Refused even if Initialize has just signed in within the call; this unlock is not sent
        // from here.
        return false;
    }
    // A build without the service's identifiers has nothing to send.
    if (achievementId.empty()) {
        engine::Log::Warning("[GPG] No achievement identifier configured, cannot unlock achievement");
        return false;
    }
    // The identifier and the callback are held by value, since the answer may come after this
    // function has returned. An empty `onResult` is allowed.
    Backend().UnlockAchievement(achievementId, [achievementId, onResult = std::move(onResult)](bool success) {
        if (success)
            engine::Log::Info("[GPG] Achievement unlocked successfully: " + achievementId);
        else
            engine::Log::Warning("[GPG] Failed to unlock achievement: " + achievementId);
        if (onResult) onResult(success);
    });
    return true;
}

void GooglePlayGamesIntegration::ShowAchievementsUI() {
    if (!isInitialized_) {
        engine::Log::Warning("[GPG] Google Play Games not initialized, cannot show achievements UI");
        return;
    }
    Backend().ShowAchievementsUI();
}

#pragma once
// The sign-in to the phone games service and its achievement unlocks. Placed
// in a scene; it starts sign-in on its first frame. On the desktop there is
// no phone games service, so no sign-in starts and every unlock is refused
// (the callers keep it pending). All its state is static, like the service's.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/SingleInstance.h"

class PhoneGamesBackend;
enum class SignInStatus;

class GooglePlayGamesIntegration : public engine::SingleInstance<GooglePlayGamesIntegration> {
public:
    static constexpr int AchievementCount = 17;
    // The service's identifier of each fixed phone achievement, by index:
    // issued by the service for a published build, blank here.
    static inline std::array<std::string, AchievementCount> AchievementIds{};
    // An unlock while signed out starts a sign-in at most this often (real seconds),
    // so a failed sign-in is not retried on every catch.
    static constexpr double UnlockSignInRetrySeconds = 300.0;

    static bool IsInitialized() { return isInitialized_; }
    static bool IsInitializing() { return isInitializing_; }
    static void Initialize();
    static bool UnlockAchievement(int achievementIndex, std::function<void(bool accepted)> onResult = {});
    // True when the request was sent (signed in); `onResult` then hears the
    // service's answer, which alone says whether the unlock counted.
    static bool UnlockAchievementById(const std::string& achievementId,
                                      std::function<void(bool accepted)> onResult = {});
    static void ShowAchievementsUI();

    // The service used from the next call on; the default is the desktop's.
    static void SetBackend(std::shared_ptr<PhoneGamesBackend> backend);
    // Signed out, no sign-in under way, the desktop's service.
    static void ResetForTesting();

    void Awake() override { ClaimInstance(/*persistent=*/true); }
    void Start() override { Initialize(); }

private:
    static void SignIn();
    static void OnSignInResult(SignInStatus status);
    static PhoneGamesBackend& Backend();

    static inline bool isInitialized_ = false;
    static inline bool isInitializing_ = false;
    static inline double lastUnlockSignInTime_ = -1.0;
    static inline std::shared_ptr<PhoneGamesBackend> backend_;
};

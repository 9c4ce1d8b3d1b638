#pragma once
// The bridge to the phone games service, as far as the achievement reporters
// need it. There is no such service on our platforms: the player is never
// signed in unless a test or developer tool signs in the local stand-in, and
// an unlock sent while signed out is refused (the callers keep it pending).
#include <array>
#include <string>
#include <string_view>

class GooglePlayGamesIntegration {
public:
    static constexpr int AchievementCount = 17;
    // The service's identifier of each fixed phone achievement, by index.
    static const std::array<std::string_view, AchievementCount> AchievementIds;

    static bool IsInitialized() { return signedIn_; }
    static void Initialize();
    static bool UnlockAchievement(int achievementIndex);
    // True when the request was sent (signed in).
    static bool UnlockAchievementById(const std::string& achievementId);

    // The local stand-in's sign-in state.
    static void SetSignedIn(bool signedIn) { signedIn_ = signedIn; }

private:
    inline static bool signedIn_ = false;
};

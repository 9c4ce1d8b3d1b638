#include "services/GooglePlayGamesIntegration.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/log/Log.h"

const std::array<std::string_view, GooglePlayGamesIntegration::AchievementCount>
    GooglePlayGamesIntegration::AchievementIds{
        "ach_first_fish",   "ach_ten_fish",     "ach_did_you_see_that", "ach_you_just_blanked", "ach_catch_25",
        "ach_catch_100",    "ach_catch_500",    "ach_catch_uncommon",   "ach_catch_rare",       "ach_catch_epic",
        "ach_catch_legendary", "ach_catch_all", "ach_not_a_fish",       "ach_kraken_slayer",    "ach_double_catch",
        "ach_triple_catch", "ach_close_call"};

void GooglePlayGamesIntegration::Initialize() {
    engine::Log::Info("[GPG] Starting Google Play Games initialization...");
    if (signedIn_) {
        engine::Log::Info("[GPG] Already initialized or initializing, skipping");
        return;
    }
    engine::Log::Info(fmt::format("[GPG] Platform is {}, not Android. Skipping initialization",
                                  engine::Application::Instance().Platform()));
}

bool GooglePlayGamesIntegration::UnlockAchievement(int achievementIndex) {
    if (achievementIndex < 0 || achievementIndex >= AchievementCount) {
        engine::Log::Error(fmt::format("[GPG] Invalid achievement index: {}", achievementIndex));
        return false;
    }
    return UnlockAchievementById(std::string(AchievementIds[static_cast<std::size_t>(achievementIndex)]));
}

bool GooglePlayGamesIntegration::UnlockAchievementById(const std::string& achievementId) {
    engine::Log::Info("[GPG] Attempting to unlock achievement: " + achievementId);
    if (!signedIn_) {
        engine::Log::Warning("[GPG] Google Play Games not initialized, cannot unlock achievement");
        Initialize();
        return false;
    }
    engine::Log::Info("[GPG] Achievement unlocked successfully: " + achievementId);
    return true;
}

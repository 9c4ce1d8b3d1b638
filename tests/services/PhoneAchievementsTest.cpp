/*
 * Drives catches and other game events through the achievement manager and checks which
 * achievements are unlocked in Prefs and which are sent to a fake phone backend. Each fixed
 * achievement has two flags there, one for the unlock and one for its acceptance by the service,
 * and a sign-in sends what is unlocked but not yet reported. The base fixture can finish a sign-in
 * on demand; the mapping fixture adds a private copy of the content pack. The integration's state
 * is process-wide, so a second sign-in within one test needs ResetForTesting() first.
 */
#include "services/MobileFishAchievementManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/AchievementManager.h"
#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/MobileAchievementReporter.h"
#include "services/PlatformServices.h"
#include "tests/services/ServiceFakes.h"

namespace {

using engine::Prefs;

// The second half of a table entry is the Prefs key of the unlock flag; the index must lie within
// the table.
std::string Key(int index) {
    return std::string(MobileFishAchievementManager::AllAchievements[static_cast<std::size_t>(index)].second);
}
bool Unlocked(int index) { return Prefs::GetInt(Key(index), 0) == 1; }
bool Reported(int index) { return Prefs::GetInt(Key(index) + "_Reported", 0) == 1; }

class PhoneAchievementsTest : public ServiceFixture {
protected:
    // The base runs first because its reset empties AchievementIds; identifiers filled in earlier
    // would be wiped. Index 3, for example, gets phone_ach_3, which the tests then look for in
    // phone->unlocks.
    void SetUp() override {
        ServiceFixture::SetUp();
        for (int i = 0; i < GooglePlayGamesIntegration::AchievementCount; ++i)
            GooglePlayGamesIntegration::AchievementIds[static_cast<std::size_t>(i)] = "phone_ach_" + std::to_string(i);
    }
    void OnAPhone() { GooglePlayGamesIntegration::SetBackend(phone); }
    // Initialize() starts the sign-in and the fake keeps its callback, so FinishSignIn() must come
    // after it. When this returns, the sign-in has ended with the given status.
    void SignIn(SignInStatus status = SignInStatus::Success) {
        OnAPhone();
        GooglePlayGamesIntegration::Initialize();
        phone->FinishSignIn(status);
    }
    // A catch of the first species of the fish log.
    CaughtFish Fish(int catchSize = 1) {
        ::Fish* species = FishLogManager::Instance()->allFish.front();
        CaughtFish fish(*species, species->availableRarities.front());
        // At most one flag is set: 1 leaves both false, 2 marks a double and 3 or more a triple.
        fish.isDoubleCatch = catchSize == 2;
        fish.isTripleCatch = catchSize > 2;
        return fish;
    }
    std::shared_ptr<FakePhoneGamesBackend> phone = std::make_shared<FakePhoneGamesBackend>();
};

TEST_F(PhoneAchievementsTest, TheDesktopIsNoPhoneAndNeverSignsIn) {
    LoadScene("MainMenu");
    ASSERT_NE(GooglePlayGamesIntegration::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[GPG] Platform is Linux, not Android. Skipping initialization"));
    EXPECT_FALSE(GooglePlayGamesIntegration::IsInitialized());
    // Catches while signed out try no new sign-in each time.
    log.Clear();
    MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
    for (int i = 0; i < 3; ++i) mobile->NotifyFishCaught(Fish());
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Reported(0));
    // The log was cleared after the scene loaded, so the single start counted below comes from the
    // three catches: one of them tries a sign-in and the others do not.
    int starts = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("[GPG] Starting Google Play Games initialization...") != std::string::npos) ++starts;
    EXPECT_EQ(starts, 1);
}

TEST_F(PhoneAchievementsTest, SignInRunsOnceAtATimeAndSaysHowItEnded) {
    struct Case {
        SignInStatus status;
        bool signedIn;
        const char* logged;
    };
    for (const Case& c : {Case{SignInStatus::Success, true, "[GPG] Successfully signed in to Google Play Games"},
                          Case{SignInStatus::Canceled, false, "[GPG] Sign-in failed with status: Canceled"},
                          Case{SignInStatus::InternalError, false, "[GPG] Sign-in failed with status: InternalError"}}) {
        SCOPED_TRACE(c.logged);
        // Forgets the previous pass; after its successful sign-in, Initialize() would otherwise
        // skip and the new fake would see no call.
        GooglePlayGamesIntegration::ResetForTesting();
        phone = std::make_shared<FakePhoneGamesBackend>();
        OnAPhone();
        // Set before Initialize(), which is expected to turn on the backend's debug log in a
        // development build.
        engine::Application::Instance().SetDevelopmentBuild(true);
        GooglePlayGamesIntegration::Initialize();
        EXPECT_TRUE(GooglePlayGamesIntegration::IsInitializing());
        GooglePlayGamesIntegration::Initialize();
        EXPECT_TRUE(log.Contains("[GPG] Already initialized or initializing, skipping"));
        EXPECT_EQ(phone->signIns, 1);
        EXPECT_EQ(phone->activations, 1);
        EXPECT_TRUE(phone->debugLog);
        phone->FinishSignIn(c.status);
        EXPECT_FALSE(GooglePlayGamesIntegration::IsInitializing());
        EXPECT_EQ(GooglePlayGamesIntegration::IsInitialized(), c.signedIn);
        EXPECT_TRUE(log.Contains(c.logged));
        engine::Application::Instance().SetDevelopmentBuild(false);
    }
    // The last pass ended in a failed sign-in, yet the error is about the index: the range is
    // checked even while signed out.
    EXPECT_FALSE(GooglePlayGamesIntegration::UnlockAchievement(17));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GPG] Invalid achievement index: 17"));
}

// Each game event unlocks its fixed achievement once; signed in, the unlock is reported.
TEST_F(PhoneAchievementsTest, GameEventsUnlockTheirFixedAchievements) {
    LoadScene("MenuScene");
    SignIn();
    MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
    struct Case {
        const char* what;
        std::function<void()> event;
        std::vector<int> unlocks;
    };
    // The rows share one manager and run in order. The last depends on the one before it: index 16
    // is already unlocked, so a second close call must send nothing.
    const std::vector<Case> cases = {
        {"a day with fish", [&] { mobile->NotifyTripEnded(2); }, {}},
        {"a blank day", [&] { mobile->NotifyTripEnded(0); }, {3}},
        {"a kingfisher", [&] { mobile->NotifyBirdSpotted(); }, {2}},
        {"a critter", [&] { mobile->NotifyCritterPoked(); }, {12}},
        // The boss fight's win reaches the manager through the platform services.
        {"the Kraken", [] { PlatformServices::KrakenDefeated(); }, {13}},
        {"a double catch", [&] { mobile->NotifyDoubleCatch(); }, {14}},
        {"a triple catch", [&] { mobile->NotifyTripleCatch(); }, {15}},
        {"a close call", [&] { mobile->NotifyCloseCall(); }, {16}},
        {"the close call again", [&] { mobile->NotifyCloseCall(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row so the comparison sees only this event's calls; an empty list then
        // demands that nothing was sent.
        phone->unlocks.clear();
        c.event();
        std::vector<std::string> ids;
        for (int index : c.unlocks) {
            EXPECT_TRUE(Unlocked(index));
            EXPECT_TRUE(Reported(index));
            ids.push_back("phone_ach_" + std::to_string(index));
        }
        EXPECT_EQ(phone->unlocks, ids);
    }
}

TEST_F(PhoneAchievementsTest, MultiCatchesCountEveryFishTowardTheTotals) {
    LoadScene("MenuScene");
    MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
    // Set directly to skip the catches before it. The triple adds three, 8 + 3 = 11, and one call
    // must unlock both index 0 and index 1 while index 4 stays locked.
    mobile->totalFishCaught = 8;
    mobile->NotifyFishCaught(Fish(3));
    EXPECT_EQ(mobile->totalFishCaught, 11);
    EXPECT_EQ(Prefs::GetInt("MobileAchStat_TotalFishCaught", 0), 11);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_FALSE(Unlocked(4));
    // The double takes the count from 498 to 500, and indices 4, 5 and 6 must all unlock by then.
    mobile->totalFishCaught = 498;
    mobile->NotifyFishCaught(Fish(2));
    for (int index : {4, 5, 6}) EXPECT_TRUE(Unlocked(index)) << index;
    // A new game forgets the count; the wipe deletes the flags.
    mobile->ResetProgress();
    EXPECT_EQ(mobile->totalFishCaught, 0);
}

TEST_F(PhoneAchievementsTest, TheCollectionNeedsEverySpecies) {
    LoadScene("MenuScene");
    FishLogManager* fishLog = FishLogManager::Instance();
    MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
    // With a single species the loop would log nothing, and the missing last species would be the
    // one Fish() returns.
    ASSERT_GT(fishLog->allFish.size(), 1u);
    for (std::size_t i = 0; i + 1 < fishLog->allFish.size(); ++i) {
        ::Fish* species = fishLog->allFish[i];
        for (const RarityData& rarity : species->availableRarities) fishLog->LogFish(CaughtFish(*species, rarity));
    }
    // This catch makes the manager look at the log again. Fish() is of the first species, already
    // logged, so the last one is still missing.
    mobile->NotifyFishCaught(Fish());
    for (int index : {7, 8, 9, 10, 11}) EXPECT_FALSE(Unlocked(index)) << "one species is missing";
    ::Fish* last = fishLog->allFish.back();
    // One rarity is enough for the last species to count toward the collection.
    fishLog->LogFish(CaughtFish(*last, last->availableRarities.front()));
    mobile->NotifyFishCaught(Fish());
    EXPECT_TRUE(Unlocked(11));
}

// Signed out, unlocks wait; a sign-in sends them. An unlock the service turns
// down is not marked reported, so the next sign-in sends it again.
TEST_F(PhoneAchievementsTest, UnlocksWaitForASignInAndCountOnlyWhenAccepted) {
    LoadScene("MenuScene");
    MobileFishAchievementManager* mobile = MobileFishAchievementManager::Instance();
    mobile->NotifyFishCaught(Fish());
    mobile->NotifyBirdSpotted();
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Reported(0));

    // Set before SignIn(), because the waiting unlocks are sent and answered while FinishSignIn()
    // runs inside it.
    phone->acceptUnlocks = false;
    SignIn();
    // Both identifiers arrive, so the refusal of the first does not stop the second from being
    // tried.
    EXPECT_EQ(phone->unlocks, (std::vector<std::string>{"phone_ach_0", "phone_ach_2"}));
    EXPECT_FALSE(Reported(0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GPG] Failed to unlock achievement: phone_ach_0"));

    // Only the integration forgets its sign-in; the flags in Prefs stay, and they decide what the
    // next sign-in sends.
    GooglePlayGamesIntegration::ResetForTesting();
    phone->acceptUnlocks = true;
    phone->unlocks.clear();
    SignIn();
    EXPECT_EQ(phone->unlocks, (std::vector<std::string>{"phone_ach_0", "phone_ach_2"}));
    EXPECT_TRUE(Reported(0));
    EXPECT_TRUE(Reported(2));

    // Nothing is left to send after that.
    GooglePlayGamesIntegration::ResetForTesting();
    phone->unlocks.clear();
    SignIn();
    EXPECT_TRUE(phone->unlocks.empty());
}

// The in-game achievements, through a mapping asset written for the test.
class MappingSweepTest : public PhoneAchievementsTest {
protected:
    // The pack is copied while contentDir still names the original, and only then is contentDir
    // turned to the copy, so a test can write mappings without touching the source. Removing the
    // asset leaves a test that writes none without any mapping.
    void SetUp() override {
        PhoneAchievementsTest::SetUp();
        pack = std::make_unique<TempDir>();
        std::filesystem::copy(contentDir, pack->Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(pack->Path() + "/AchievementPlatformMappings.json");
        contentDir = pack->Path();
    }
    void WriteMappings(const std::string& json) {
        std::ofstream(pack->Path() + "/AchievementPlatformMappings.json") << json;
    }
    void Complete(const std::string& id) {
        AchievementManager* achievements = AchievementManager::Instance();
        achievements->debugAchievementIDToComplete = id;
        achievements->DebugCompleteSpecificAchievement();
    }
    // Must outlive the use of contentDir, which holds its path; as a fixture member it still
    // exists during TearDown().
    std::unique_ptr<TempDir> pack;
};

TEST_F(MappingSweepTest, CompletedAchievementsAreReportedAndTheSweepSendsTheUnreported) {
    WriteMappings(R"({"mappings": [
        {"inGameAchievementId": "first_catch", "googlePlayAchievementId": "old_first"},
        {"inGameAchievementId": "first_catch", "googlePlayAchievementId": "gp_first"},
        {"inGameAchievementId": "fish_50", "googlePlayAchievementId": "gp_50"},
        {"inGameAchievementId": "Fish_500", "googlePlayAchievementId": "gp_500"},
        {"inGameAchievementId": "fish_5000", "googlePlayAchievementId": ""},
        {"inGameAchievementId": "", "googlePlayAchievementId": "gp_nothing"}]})");
    Restart();
    LoadScene("MenuScene");
    SignIn();
    phone->unlocks.clear();

    struct Case {
        const char* id;
        std::vector<std::string> sent;
        bool reported;
        const char* warned;
    };
    const std::vector<Case> cases = {
        {"first_catch", {"gp_first"}, true, nullptr},  // the later entry wins
        {"first_catch", {"gp_first"}, true, nullptr},  // each completion while signed in sends again
        {"fish_500", {}, false, "[MobileAchievementReporter] No platform achievement mapping for 'fish_500'."},
        {"fish_5000", {}, false, nullptr},             // not mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        phone->unlocks.clear();
        log.Clear();
        MobileAchievementReporter::ReportAchievementCompleted(AchievementManager::Instance()->FindAchievement(c.id));
        EXPECT_EQ(phone->unlocks, c.sent);
        EXPECT_EQ(Prefs::GetInt(MobileAchievementReporter::GetReportedKey(c.id), 0) == 1, c.reported);
        if (c.warned) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warned));
        }
    }

    // The sweep after a sign-in: completed, mapped and not yet reported only.
    AchievementManager* achievements = AchievementManager::Instance();
    // Written straight into the map, so no completion is reported on the way. Of the three,
    // first_catch was reported above and fish_5000 has an empty platform identifier, which leaves
    // only gp_50 to send.
    for (const char* id : {"first_catch", "fish_50", "fish_5000"}) achievements->completedState[id] = true;
    GooglePlayGamesIntegration::ResetForTesting();
    phone->unlocks.clear();
    SignIn();
    EXPECT_EQ(phone->unlocks, std::vector<std::string>{"gp_50"});
    EXPECT_EQ(Prefs::GetInt("MobileAch_fish_50_Reported", 0), 1);
}

TEST_F(MappingSweepTest, AMissingMappingAssetIsReportedOnce) {
    Restart();
    LoadScene("MenuScene");
    SignIn();
    log.Clear();
    for (const char* id : {"first_catch", "fish_50", "first_catch"})
        MobileAchievementReporter::ReportAchievementCompleted(AchievementManager::Instance()->FindAchievement(id));
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("No platform achievement mapping found") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(phone->unlocks.empty());
    // Filled beforehand to show that a failed lookup also empties the mapping it was given, so old
    // contents cannot pass for a result.
    PlatformAchievementMapping mapping{"x", "y", "z"};
    EXPECT_FALSE(AchievementIdMap::TryGetMapping("first_catch", mapping));
    EXPECT_TRUE(mapping.inGameAchievementId.empty());
}

// The shipped pack maps every in-game achievement, with no identifiers of its own.
TEST_F(PhoneAchievementsTest, TheShippedPackMapsEveryAchievement) {
    LoadScene("MenuScene");
    std::shared_ptr<const PlatformAchievementMappings> asset = PlatformAchievementMappings::LoadDefault();
    ASSERT_NE(asset, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(AchievementManager::Instance()->allAchievements.empty());
    for (const Achievement& a : AchievementManager::Instance()->allAchievements) {
        PlatformAchievementMapping mapping;
        EXPECT_TRUE(asset->TryGetMapping(a.ID, mapping)) << a.ID;
    }
}

}  // namespace

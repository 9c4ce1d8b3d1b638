// The cloud mirror as two devices see it: two data folders sharing one cloud
// folder. A save is pushed, a second device with another save is asked which
// to keep, and either answer holds up through the next catch and save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PersistentInterface.h"
#include "core/CurrencyFormatter.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "save/ConflictPromptPanel.h"
#include "save/PlayerPrefsSnapshot.h"
#include "save/SaveSummary.h"
#include "save/SteamCloudSaveService.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

namespace fs = std::filesystem;
using Brindlecove::Save::PlayerPrefsSnapshot;
using Brindlecove::Save::SaveSummary;
using Brindlecove::Save::SteamCloudSaveService;
using Brindlecove::UI::ConflictPromptPanel;
using engine::Prefs;

// Drives the cloud mirror through the real title scene, prompt and managers, and checks the result
// in Prefs, in the log and in the cloud file itself. A test writes a save with StoreSave, then
// calls OpenTitle, which starts the service on a cloud folder and gives it a second to sync; the
// save has to be there first, as the sync compares it with the cloud. Switching devices changes
// the data folder between a shutdown and a boot while the cloud folder stays. ReachTheConflict
// joins these steps into the state from which either answer is tested.
constexpr const char* kNeverReady = "[Cloud] SteamManager never ready within 15s — cloud sync skipped this session.";

// Adds two devices to the fishing scene fixture: dataDir is the folder of the device now running,
// and cloud is the folder they share.
class CloudSyncTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        firstDevice_ = dataDir;
    }
    void TearDown() override {
        // The current folder is noted before the base class tears down. After a switch it is the
        // second device's, so the first one's has to be removed here; without a switch the two are
        // equal and nothing more is done. The error code overload keeps a failed removal from
        // throwing.
        std::string last = dataDir;
        FishingSceneTest::TearDown();
        std::error_code ec;
        if (firstDevice_ != last) fs::remove_all(firstDevice_, ec);
    }

    // The player's save on this device, as an earlier run left it.
    static void StoreSave(int day, const char* money, int fish) {
        Prefs::SetInt("HasSavedGame", 1);
        Prefs::SetInt("SaveVersion", 1);
        Prefs::SetInt("CurrentDay", day);
        Prefs::SetString("TotalMoneyDouble", money);
        Prefs::SetInt("TotalGlobalFishCaught", fish);
        Prefs::SetInt("FishLog_Pebble Minnow_Common", fish);
        // One minute per day, so the prompt's play time can be told from the day: day 7 stores 420
        // seconds and shows as "7m".
        Prefs::SetFloat("TotalPlayTime", 60.0f * static_cast<float>(day));
        Prefs::Save();
    }
    void OpenTitle(const std::string& cloudDir) {
        brindlecove::EnsurePersistentInterface(cloudDir);
        LoadScene("MainMenu");
        StepSeconds(1.0);
        service = SteamCloudSaveService::Instance();
        ASSERT_NE(service, nullptr);
        // The argument true includes inactive objects; the prompt is hidden unless there is a
        // conflict, and a plain search would miss it. The ASSERTs leave only this helper, not the
        // test that called it.
        prompt = engine::World::Instance().FindObjectOfType<ConflictPromptPanel>(true);
        ASSERT_NE(prompt, nullptr);
    }
    void SwitchToSecondDevice() {
        // The shutdown comes before the folder changes, so whatever the old engine still writes
        // goes to the first device's folder. Boot then reads the second one.
        Shutdown();
        dataDir = secondDevice_.Path();
        Boot();
    }
    std::string CloudFile() const { return cloud.Path() + "/" + SteamCloudSaveService::CloudFileName; }
    SaveSummary CloudSummary() const {
        // Reads the file afresh on each call, so a check sees what is stored in the cloud and not
        // what the service remembers. An unreadable snapshot becomes a null pointer for
        // FromSnapshot.
        std::optional<PlayerPrefsSnapshot> snap = PlayerPrefsSnapshot::FromJson(ReadWholeFile(CloudFile()));
        return SaveSummary::FromSnapshot(snap ? &*snap : nullptr);
    }
    static std::string LineText(const engine::Ref<engine::Label>& line) { return line ? line->Text() : "<none>"; }

    // Device one pushes its save (day 7); device two, holding day 2, opens its title.
    void ReachTheConflict() {
        StoreSave(7, "5000", 12);
        OpenTitle(cloud.Path());
        ASSERT_TRUE(SteamCloudSaveService::InitialSyncCompletedThisSession);
        EXPECT_FALSE(service->HasPendingConflict) << "no cloud save yet: nothing to choose";
        // This has to hold before the switch: without the first device's save in the cloud, the
        // second would have nothing to conflict with.
        ASSERT_EQ(CloudSummary().day, 7) << "the first device's save reached the cloud";

        SwitchToSecondDevice();
        StoreSave(2, "10", 1);
        OpenTitle(cloud.Path());
        ASSERT_TRUE(service->HasPendingConflict);
        ASSERT_TRUE(prompt->gameObject()->ActiveSelf()) << "the title opens the prompt";
    }

    TempDir cloud;
    SteamCloudSaveService* service = nullptr;
    ConflictPromptPanel* prompt = nullptr;

private:
    std::string firstDevice_;
    TempDir secondDevice_;
};

TEST_F(CloudSyncTest, UsingTheCloudSaveRestoresItAndTheNextCatchBuildsOnIt) {
    ReachTheConflict();
    EXPECT_EQ(LineText(prompt->localDay), "Day: 2");
    EXPECT_EQ(LineText(prompt->cloudDay), "Day: 7");
    EXPECT_EQ(LineText(prompt->localMoney), "Money: " + CurrencyFormatter::FormatMoneyPrecise(10));
    EXPECT_EQ(LineText(prompt->cloudMoney), "Money: " + CurrencyFormatter::FormatMoneyPrecise(5000));
    EXPECT_EQ(LineText(prompt->cloudFish), "Fish Caught: 12");
    EXPECT_EQ(LineText(prompt->localPlayTime), "Time Played: 2m");
    EXPECT_EQ(LineText(prompt->cloudPlayTime), "Time Played: 7m");
    EXPECT_EQ(LineText(prompt->localSavedAt), "Last Saved: —") << "this device never stamped a save";
    EXPECT_NE(LineText(prompt->cloudSavedAt), "Last Saved: —");

    // Shown and hidden twice: each button still answers once.
    for (int i = 0; i < 2; ++i) {
        prompt->gameObject()->SetActive(false);
        prompt->gameObject()->SetActive(true);
    }
    int changes = 0;
    // Counts how often the choice is carried out. If showing the prompt again added another click
    // handler, the second one would find no pending conflict and log the message checked below,
    // which is why the log is cleared first.
    engine::Subscription counting = SteamCloudSaveService::OnCloudStateChanged.Add([&] { ++changes; });
    log.Clear();
    prompt->useCloudButton->onClick.Invoke();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(log.Contains("ResolveConflict called but no pending conflict"));
    EXPECT_FALSE(prompt->gameObject()->ActiveSelf());
    EXPECT_FALSE(service->HasPendingConflict);
    EXPECT_EQ(Prefs::GetInt("__cloud_conflict_resolved"), 1);

    // The store and every manager hold the cloud save.
    EXPECT_EQ(Prefs::GetInt("CurrentDay"), 7);
    EXPECT_EQ(GameManager::Instance()->CurrentDay(), 7);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, 5000.0);
    EXPECT_EQ(FishLogManager::Instance()->TotalGlobalFishCaught(), 12);

    // A catch and the saves that follow must not bring the old save back.
    OpenFishing();
    ASSERT_TRUE(PlayCast(TileAt(4, 2)));
    GameManager::Instance()->SaveGameData();
    // The numbers build on the cloud save, 7 + 1 = 8 days and 12 + 1 = 13 fish. Had a manager kept
    // the local save in memory, this save would have written values counted up from day 2 and one
    // fish.
    EXPECT_EQ(Prefs::GetInt("CurrentDay"), 8);
    EXPECT_EQ(Prefs::GetInt("TotalGlobalFishCaught"), 13);
    // Only a lower bound, as the catch may be of another kind and then leaves this entry at 12.
    EXPECT_GE(Prefs::GetInt("FishLog_Pebble Minnow_Common"), 12);
    EXPECT_GE(GameManager::Instance()->totalMoney, 5000.0);
    EXPECT_EQ(CloudSummary().day, 8) << "saves after the choice are mirrored again";
    EXPECT_EQ(CloudSummary().totalFishCaught, 13);
}

TEST_F(CloudSyncTest, UsingTheLocalSavePushesItOverTheCloud) {
    ReachTheConflict();
    prompt->useLocalButton->onClick.Invoke();
    EXPECT_FALSE(prompt->gameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains("[Cloud] User chose Local. Pushing local to cloud (overwrites cloud)."));
    EXPECT_EQ(Prefs::GetInt("CurrentDay"), 2);
    EXPECT_EQ(CloudSummary().day, 2);
    EXPECT_EQ(CloudSummary().totalFishCaught, 1);

    // The next launch finds the two saves alike and asks nothing.
    Restart();
    OpenTitle(cloud.Path());
    EXPECT_FALSE(service->HasPendingConflict);
    EXPECT_FALSE(prompt->gameObject()->ActiveSelf());
}

TEST_F(CloudSyncTest, AFailedPushIsLoggedKeepsTheCloudFileWholeAndIsRetried) {
    StoreSave(3, "100", 2);
    OpenTitle(cloud.Path());
    const std::string before = ReadWholeFile(CloudFile());
    // An empty file would make the later comparison prove nothing.
    ASSERT_FALSE(before.empty());

    // The temporary file's name is taken by a folder, so the write cannot start.
    fs::create_directory(CloudFile() + ".tmp");
    GameManager::Instance()->totalMoney = 999;
    log.Clear();
    GameManager::Instance()->SaveGameData();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Cloud] Push of brindlecove_save.json failed"));
    EXPECT_EQ(ReadWholeFile(CloudFile()), before);

    fs::remove_all(CloudFile() + ".tmp");
    // No save happens between the failure and this call, so the service must remember by itself
    // that a push is still owed.
    SteamCloudSaveService::FlushPendingUploads(0);
    EXPECT_DOUBLE_EQ(CloudSummary().money, 999.0) << "the quit flush retries a failed push";

    fs::create_directory(CloudFile() + ".tmp");
    GameManager::Instance()->totalMoney = 1234;
    GameManager::Instance()->SaveGameData();
    fs::remove_all(CloudFile() + ".tmp");
    // Nothing has changed since the failed save. The push must still happen, so a save that
    // matches the last attempt may not be skipped as already uploaded.
    GameManager::Instance()->SaveGameData();
    EXPECT_DOUBLE_EQ(CloudSummary().money, 1234.0) << "the next save retries too";
}

TEST_F(CloudSyncTest, AnUnusableCloudFileIsRefusedAndChangesNothing) {
    // In turn: an empty file, JSON cut off midway, an array where an object belongs, a bare number
    // among the values, and text as the save version.
    const char* const files[] = {"", "{\"keys\":[", "[1,2]", R"({"keys":["CurrentDay"],"values":[99]})",
                                 R"({"saveVersion":"x","keys":[],"values":[]})"};
    bool first = true;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // SetUp has already booted an engine for the first file; the others need a new session for
        // the sync to run again.
        if (!first) Restart();
        first = false;
        StoreSave(4, "40", 3);
        { std::ofstream(CloudFile(), std::ios::binary) << file; }
        // The stream above sits in its own block so that the file is closed, and thus written out,
        // before the title reads it.
        log.Clear();
        OpenTitle(cloud.Path());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Cloud] Cloud save brindlecove_save.json refused: "));
        EXPECT_FALSE(service->HasPendingConflict);
        EXPECT_EQ(Prefs::GetInt("CurrentDay"), 4);
        GameManager::Instance()->SaveGameData();
        EXPECT_EQ(ReadWholeFile(CloudFile()), file) << "the refused file is kept, not overwritten";
    }
}

TEST_F(CloudSyncTest, WithoutAStoreTheServiceGivesUpAfterFifteenSeconds) {
    std::ofstream(cloud.Path() + "/a-file") << "x";
    // Two ways to have no store: no path at all, and a path that names a file instead of a folder.
    for (const std::string& cloudDir : {std::string(), cloud.Path() + "/a-file"}) {
        SCOPED_TRACE(cloudDir);
        Restart();
        StoreSave(5, "50", 5);
        log.Clear();
        OpenTitle(cloudDir);  // one second in
        // OpenTitle has used one second, so this reaches 14.5 s, just short of the limit, and the
        // next step reaches 15.5 s, just past it.
        StepSeconds(13.5);
        EXPECT_FALSE(log.Contains(kNeverReady));
        StepSeconds(1.0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kNeverReady));
        EXPECT_FALSE(SteamCloudSaveService::InitialSyncCompletedThisSession);

        GameManager::Instance()->SaveGameData();
        EXPECT_TRUE(log.Contains(
            "[Cloud] Skipping LocalLastSaveTs stamp — initial cloud sync did not complete this session."));
        // A stamp without a finished sync would claim a state the cloud was not compared with, so
        // saving must leave the key out altogether.
        EXPECT_FALSE(Prefs::HasKey("__cloud_last_local_save_ts"));
        StepSeconds(3.0);  // past the title's 17 s poll
        EXPECT_FALSE(prompt->gameObject()->ActiveSelf());
        int warnings = 0;
        // Each comparison adds 0 or 1, so this is the number of lines with the message. The log
        // was cleared this round and has run to 18.5 s, so a warning repeated after giving up
        // would be counted.
        for (const engine::LogLine& line : log.Lines()) warnings += line.text.find(kNeverReady) != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
}

}  // namespace

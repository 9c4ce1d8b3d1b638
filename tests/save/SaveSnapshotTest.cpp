// The save's key list, its tagged snapshot and the summary two saves are
// compared by: what travels with a cloud save and what a file from elsewhere
// may write.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PersistentManagers.h"
#include "core/ZoneData.h"
#include "engine/locale/Locale.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "save/LanguageSync.h"
#include "save/PlayerPrefsSnapshot.h"
#include "save/SaveKeyRegistry.h"
#include "save/SaveSummary.h"
#include "story/CutsceneManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using Brindlecove::Save::PlayerPrefsSnapshot;
using Brindlecove::Save::SaveKeyRegistry;
using Brindlecove::Save::SaveRegistryBootstrap;
using Brindlecove::Save::SaveSummary;
using engine::Prefs;

// Shared setup for the save tests. The key registry is static and outlives a single test, so a
// test that clears or extends it has to call RefillRegistry before it ends, or later tests in the
// same process start from the wrong key list.
class SaveSnapshotTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Runs before every test but fills the registry only on the first call in the process;
        // later calls add nothing.
        SaveRegistryBootstrap::RegisterAll();
    }
    static bool Has(const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // Puts the registry back as the game fills it, after a test emptied or extended it.
    static void RefillRegistry() {
        // The three steps are called one by one because RegisterAll does nothing the second time.
        // Clearing first also drops keys and providers a test added itself.
        SaveKeyRegistry::Clear();
        SaveRegistryBootstrap::RegisterExactKeys();
        SaveRegistryBootstrap::RegisterBlacklist();
        SaveRegistryBootstrap::RegisterDynamicProviders();
    }
};

// ---------------------------------------------------------------- registry

TEST_F(SaveSnapshotTest, RegistryHoldsTheGamesKeysOnce) {
    // These totals are pinned on purpose: adding a save key to the game means updating 52 here and
    // in the enumeration tests below, where it is the base size.
    EXPECT_EQ(SaveKeyRegistry::ExactKeyCount(), 52);
    EXPECT_EQ(SaveKeyRegistry::BlacklistCount(), 7);
    EXPECT_EQ(SaveKeyRegistry::ProviderCount(), 6);
    // Filling again, a duplicate name and an empty name must all leave the counts alone.
    SaveRegistryBootstrap::RegisterAll();
    SaveKeyRegistry::RegisterKey("HasSavedGame");
    SaveKeyRegistry::RegisterKey("");
    EXPECT_EQ(SaveKeyRegistry::ExactKeyCount(), 52);
    EXPECT_EQ(SaveKeyRegistry::ProviderCount(), 6);
    // Keys keep the order they were registered in, and a captured snapshot lists its keys in that
    // order too.
    EXPECT_EQ(SaveKeyRegistry::ExactKeys().front(), "HasSavedGame");
    EXPECT_EQ(SaveKeyRegistry::ExactKeys().back(), "AchCloseCallUnlocked");
}

TEST_F(SaveSnapshotTest, ProvidersYieldTheKeysOfEveryZoneSkillSpeciesAndAchievement) {
    // Without managers only the exact keys come out.
    std::vector<std::string> bare = SaveKeyRegistry::EnumerateAllKeys();
    // The six providers are registered at this point, yet they add nothing while the managers they
    // ask do not exist.
    EXPECT_EQ(bare.size(), 52u);

    // The managers have to exist before the second enumeration, since providers are asked anew on
    // each call and nothing is remembered from the first.
    brindlecove::EnsurePersistentManagers();
    std::vector<std::string> keys = SaveKeyRegistry::EnumerateAllKeys();
    for (const char* key : {"Starter Pond_unlocked", "Zone_Starter Pond_Level", "Zone_Ocean Trench_XP",
                            "ZoneExpeditions_Forest Lake", "SkillLevel_first_cast", "SkillLevel_legend_of_the_cove",
                            "FishNew_Pebble Minnow", "FishLevel_Pebble Minnow", "FishXP_Pebble Minnow",
                            "FishLog_Pebble Minnow_Common", "FishLog_Pebble Minnow_Epic",
                            "FishLog_Lilypad Perch_Legendary", "Ach_first_catch_Completed", "Ach_fish_500_Claimed"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Has(keys, key));
    }
    // Pebble Minnow has no Legendary; cutscene keys exist only in the fishing scene.
    EXPECT_FALSE(Has(keys, "FishLog_Pebble Minnow_Legendary"));
    // rfind with position 0 can only match at the start, so this counts keys with the prefix, not
    // keys that merely contain it.
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("CutsceneSeen_", 0) == 0; }), 0);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("SkillLevel_", 0) == 0; }), 50);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("Ach_", 0) == 0; }), 100);
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("FishNew_", 0) == 0; }), 64);
}

TEST_F(SaveSnapshotTest, CutsceneKeysComeFromTheFishingScenesCutsceneManager) {
    // Both zones live on the stack and the cutscene manager is given their addresses, so they must
    // stay in scope until the keys have been enumerated.
    ZoneData lake;
    lake.zoneName = "Lake";
    ZoneData unnamed;
    auto* cutscenes = engine::World::Instance().CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
    cutscenes->dayCutscenes = {{3, {CutsceneEntry{}}}};
    // Only the first entry can form a key: its zone has a name and its visit number becomes the
    // "Visit2" ending. The zone without a name and the null zone must be passed over without a key
    // or a crash.
    cutscenes->zoneVisitCutscenes = {{&lake, 2, {CutsceneEntry{}}}, {&unnamed, 1, {}}, {nullptr, 1, {}}};
    std::vector<std::string> keys = SaveKeyRegistry::EnumerateAllKeys();
    EXPECT_TRUE(Has(keys, "CutsceneSeen_Day_Day_3"));
    EXPECT_TRUE(Has(keys, "CutsceneSeen_Zone_Lake_Visit2"));
    // 52 exact keys plus one day key and one zone key make 54, so a key built from the unnamed or
    // null zone would show up here.
    EXPECT_EQ(keys.size(), 54u) << "the exact keys and these two";
}

TEST_F(SaveSnapshotTest, BlacklistedKeysAndThrowingProvidersNeverReachTheSequence) {
    // The blacklist has to win however a key gets in: MusicVolume comes as an exact key, SFXVolume
    // through a provider.
    SaveKeyRegistry::RegisterKey("MusicVolume");
    // Registered ahead of the provider that yields "Extra", so finding "Extra" later proves that a
    // throw costs only the throwing provider's keys and does not end the enumeration.
    SaveKeyRegistry::RegisterProvider([]() -> std::optional<std::vector<std::string>> { throw std::runtime_error("boom"); });
    SaveKeyRegistry::RegisterProvider([] { return std::optional<std::vector<std::string>>({"SFXVolume", "", "Extra"}); });
    std::vector<std::string> keys = SaveKeyRegistry::EnumerateAllKeys();
    EXPECT_FALSE(Has(keys, "MusicVolume"));
    EXPECT_FALSE(Has(keys, "SFXVolume"));
    EXPECT_FALSE(Has(keys, ""));
    EXPECT_TRUE(Has(keys, "Extra"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveKeyRegistry] Provider threw: boom"));

    // Clear empties the lists but not the memory that registration has run, so RegisterAll leaves
    // the count at 0. Without the refill below, the SetUp of later tests could not bring the keys
    // back.
    SaveKeyRegistry::Clear();
    SaveRegistryBootstrap::RegisterAll();
    EXPECT_EQ(SaveKeyRegistry::ExactKeyCount(), 0) << "registration runs once per process";
    RefillRegistry();
    EXPECT_EQ(SaveKeyRegistry::ExactKeyCount(), 52);
}

// ---------------------------------------------------------------- snapshot

TEST_F(SaveSnapshotTest, ValuesAreTaggedByTheirStoredType) {
    // One stored value and the tagged text expected for it; nullopt means the key reads as having
    // no value. The store functions capture nothing, which lets them be plain function pointers.
    struct Case {
        const char* what;
        void (*store)();
        std::optional<std::string> tagged;
    };
    // The tag follows the stored type, not the look of the value, so the text "1234.5" stays "s:".
    // INT_MIN and the lowest float read as absent; for ints the neighbour INT_MIN + 1 is still a
    // value, while for floats one slightly short of the limit is refused too. An empty text is a
    // value, "s:", and differs from an absent key.
    const Case cases[] = {
        {"int", [] { Prefs::SetInt("K", 42); }, "i:42"},
        {"negative int", [] { Prefs::SetInt("K", -7); }, "i:-7"},
        {"int sentinel", [] { Prefs::SetInt("K", INT_MIN); }, std::nullopt},
        {"int next to the sentinel", [] { Prefs::SetInt("K", INT_MIN + 1); }, "i:-2147483647"},
        {"float", [] { Prefs::SetFloat("K", 0.5f); }, "f:0.5"},
        {"tiny float", [] { Prefs::SetFloat("K", 1e-5f); }, "f:1E-05"},
        {"float round trip", [] { Prefs::SetFloat("K", 0.1f); }, "f:0.1"},
        {"float sentinel", [] { Prefs::SetFloat("K", -std::numeric_limits<float>::max()); }, std::nullopt},
        {"float near the sentinel", [] { Prefs::SetFloat("K", -3.402823e38f); }, std::nullopt},
        {"text", [] { Prefs::SetString("K", "1234.5"); }, "s:1234.5"},
        {"empty text", [] { Prefs::SetString("K", ""); }, "s:"},
        {"absent", [] {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one key, so it is deleted first; otherwise "absent" would still see the
        // text stored by the case before it.
        Prefs::DeleteKey("K");
        c.store();
        EXPECT_EQ(PlayerPrefsSnapshot::ReadTaggedValue("K"), c.tagged);
    }
}

TEST_F(SaveSnapshotTest, CaptureWritesCompactJsonInFieldOrderThatReadsBack) {
    Prefs::SetInt("HasSavedGame", 1);
    Prefs::SetString("TotalMoneyDouble", "1234.5");
    Prefs::SetFloat("MusicVolume", 0.3f);  // the device's, never captured
    Prefs::SetInt("NotASaveKey", 3);
    // The argument becomes saveVersion in the JSON. Of all the registered keys only those with a
    // stored value are taken, here two, and the keys and values lists run in parallel by index.
    PlayerPrefsSnapshot snap = PlayerPrefsSnapshot::Capture(1);
    EXPECT_EQ(snap.keys, (std::vector<std::string>{"HasSavedGame", "TotalMoneyDouble"}));
    EXPECT_EQ(snap.values, (std::vector<std::string>{"i:1", "s:1234.5"}));
    EXPECT_GT(snap.savedAtUnixMs, 0);

    // Time, version and platform differ between runs and machines, so fixed values replace them
    // before the text is compared with a literal.
    snap.savedAtUnixMs = 1700000000123;
    snap.gameVersion = "1.2.3";
    snap.platform = "Linux";
    const std::string json = snap.ToJson();
    EXPECT_EQ(json,
              R"({"savedAtUnixMs":1700000000123,"saveVersion":1,"gameVersion":"1.2.3","platform":"Linux",)"
              R"("keys":["HasSavedGame","TotalMoneyDouble"],"values":["i:1","s:1234.5"]})");
    std::optional<PlayerPrefsSnapshot> back = PlayerPrefsSnapshot::FromJson(json);
    ASSERT_TRUE(back);
    // Comparing the JSON written again covers every field ToJson writes, without a check for each
    // member.
    EXPECT_EQ(back->ToJson(), json);

    // Members a file lacks keep their defaults.
    std::optional<PlayerPrefsSnapshot> partial = PlayerPrefsSnapshot::FromJson(R"({"keys":["A"]})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->saveVersion, 0);
    // A file with more keys than values still parses; it is the restore that pairs them up and
    // stops at the shorter list.
    EXPECT_EQ(partial->keys.size(), 1u);
    EXPECT_TRUE(partial->values.empty());
}

TEST_F(SaveSnapshotTest, FilesOfAnyOtherShapeAreRefused) {
    // Brackets balanced but nested 300 deep: the parser must turn this down and return, not
    // recurse until the stack runs out.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Broken syntax, a wrong root, wrong member types and numbers out of range. 4294967296 is
    // 2^32, which cut to 32 bits would read as version 0, and 18446744073709551615 is 2^64 - 1,
    // which as a signed 64-bit time would become -1. Refusing them keeps such values from slipping
    // in as plausible ones.
    const char* const files[] = {
        "{",
        "not json",
        "[]",
        R"({"keys":"HasSavedGame"})",
        R"({"keys":["A"],"values":[1]})",
        R"({"keys":[null]})",
        R"({"saveVersion":"1"})",
        R"({"saveVersion":4294967296})",
        R"({"savedAtUnixMs":1.5})",
        R"({"savedAtUnixMs":18446744073709551615})",
        R"({"platform":7})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Cleared for each file, so the warning found afterwards belongs to this file and not to
        // an earlier one.
        log.Clear();
        EXPECT_FALSE(PlayerPrefsSnapshot::FromJson(file));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Save] Snapshot parse failed: "));
    }
    EXPECT_FALSE(PlayerPrefsSnapshot::FromJson(R"({"keys":)" + deep + "}"));
    EXPECT_FALSE(PlayerPrefsSnapshot::FromJson(""));
}

TEST_F(SaveSnapshotTest, RestoreWritesOnlyKnownKeysByTheirTags) {
    // Starting values that show what the restore did: CurrentDay is to be overwritten, MusicVolume
    // must survive, and KrakenCaught starts as an int so that its change of type can be seen.
    Prefs::SetInt("CurrentDay", 3);
    Prefs::SetFloat("MusicVolume", 0.25f);
    Prefs::SetInt("KrakenCaught", 0);
    PlayerPrefsSnapshot snap;
    snap.keys = {"CurrentDay", "TotalPlayTime", "SyncedLanguage", "MusicVolume", "Setting_Shake", "Setting_VFX",
                 "KrakenCaught", "TotalGlobalFishCaught", "HackedKey", "HasSavedGame"};
    // Values pair with keys by index: "i: 12 " belongs to CurrentDay and "i:1" to HackedKey. That
    // makes nine values for ten keys, so HasSavedGame at the end has no partner and is left out.
    snap.values = {"i: 12 ", "f:90.5", "s:", "f:1", "i:12abc", "x:1", "s:sneaky", "i:5", "i:1"};
    PlayerPrefsSnapshot::RestoreCounts counts = snap.RestoreToPlayerPrefs();

    // Spaces around the number are accepted, while trailing letters, as in "i:12abc" below, make
    // the value unreadable.
    EXPECT_EQ(Prefs::GetInt("CurrentDay"), 12);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("TotalPlayTime"), 90.5f);
    // The type is checked because an empty text would read the same as a missing key.
    EXPECT_EQ(Prefs::Type("SyncedLanguage"), engine::PrefType::String);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f) << "blacklisted";
    EXPECT_FALSE(Prefs::HasKey("Setting_Shake")) << "an int followed by letters";
    EXPECT_FALSE(Prefs::HasKey("Setting_VFX")) << "an unknown tag";
    EXPECT_EQ(Prefs::GetString("KrakenCaught", "?"), "sneaky") << "a known key takes the snapshot's type";
    EXPECT_EQ(Prefs::GetInt("TotalGlobalFishCaught"), 5);
    EXPECT_FALSE(Prefs::HasKey("HackedKey")) << "unknown to the registry";
    EXPECT_FALSE(Prefs::HasKey("HasSavedGame")) << "ten keys, nine values";
    // The count covers each pair whose key is known and not blacklisted, including Setting_Shake
    // and Setting_VFX, whose values could not be read and were not written. So 7 + 1 + 1 gives the
    // nine pairs, and the unpaired tenth key is in none of the counts.
    EXPECT_EQ(counts.restored, 7);
    EXPECT_EQ(counts.blacklisted, 1);
    EXPECT_EQ(counts.unknown, 1);
    EXPECT_TRUE(log.Contains("[Save] Restored 7 keys, skipped 1 blacklisted and 1 unknown."));

    log.Clear();
    PlayerPrefsSnapshot devices;
    devices.keys = {"SFXVolume", "LastSelectedZone"};
    devices.values = {"f:0", "i:2"};
    devices.RestoreToPlayerPrefs();
    EXPECT_FALSE(Prefs::HasKey("LastSelectedZone"));
    // With no unknown keys the message leaves that part out instead of reporting a zero.
    EXPECT_TRUE(log.Contains("[Save] Restored 0 keys, skipped 2 blacklisted."));
}

TEST_F(SaveSnapshotTest, TheChosenLocaleTravelsInTheSaveAndUnknownCodesChangeNothing) {
    ASSERT_EQ(engine::Locale::SelectedLocale(), "en");
    Brindlecove::Save::LanguageSync::RememberCurrent();
    EXPECT_EQ(Prefs::GetString("SyncedLanguage"), "en");
    EXPECT_TRUE(Has(PlayerPrefsSnapshot::Capture(1).keys, "SyncedLanguage"));

    int changes = 0;
    // The handler counts through a reference, so the counter is declared first and outlives the
    // subscription.
    engine::Subscription counting = engine::Locale::OnSelectedLocaleChanged().Add([&](const std::string&) { ++changes; });
    // The code already selected, an unknown one, one in the wrong case and an empty one. None may
    // change the locale or raise the change event, so a restored save cannot leave the game in a
    // language it lacks.
    for (const char* code : {"en", "xx", "EN", ""}) {
        SCOPED_TRACE(code);
        Prefs::SetString("SyncedLanguage", code);
        Brindlecove::Save::LanguageSync::ApplyFromPref();
        EXPECT_EQ(engine::Locale::SelectedLocale(), "en");
    }
    EXPECT_EQ(changes, 0);
}

// ---------------------------------------------------------------- summary

TEST_F(SaveSnapshotTest, SummariesMatchWithinTheirTolerances) {
    struct Case {
        double moneyA, moneyB;
        float playA, playB;
        bool equivalent;
    };
    // The money tolerance grows with the amount: 0.9 apart passes at 1000, yet 0.01 apart fails at
    // 0. It goes by magnitude, so negative balances match as well. Play time may differ by one
    // second inclusive: 1.0 passes, 1.5 does not.
    const Case cases[] = {
        {1000, 1000.9, 100, 100, true},
        {1000, 1002, 100, 100, false},
        {0, 0, 100, 100, true},
        {0, 0.01, 100, 100, false},
        {-500, -500.2, 100, 100, true},
        {5, 5, 100.0f, 101.0f, true},
        {5, 5, 100.0f, 101.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moneyA << " vs " << c.moneyB << ", " << c.playA << " vs " << c.playB);
        // The values are positional: a flag, day, money, fish caught, play time, saved-at time.
        // The saved-at times differ in every case, which shows that they take no part in the
        // comparison.
        SaveSummary a{true, 3, c.moneyA, 10, c.playA, 1};
        SaveSummary b{true, 3, c.moneyB, 10, c.playB, 999};
        EXPECT_EQ(a.LooksEquivalentTo(b), c.equivalent);
        // Checked both ways round, since a tolerance scaled by only one side could give a
        // different answer when the two are swapped.
        EXPECT_EQ(b.LooksEquivalentTo(a), c.equivalent);
    }
    SaveSummary base{true, 3, 10, 10, 5, 0};
    // The flag, the day and the fish count have no tolerance; a difference of one is enough to
    // tell two saves apart.
    for (SaveSummary other : {SaveSummary{false, 3, 10, 10, 5, 0}, SaveSummary{true, 4, 10, 10, 5, 0},
                              SaveSummary{true, 3, 10, 11, 5, 0}})
        EXPECT_FALSE(base.LooksEquivalentTo(other));
}

TEST_F(SaveSnapshotTest, SummaryTexts) {
    // Seconds are dropped, not rounded, so 3599 is still "59m". 90061 is 25 * 3600 + 60 + 1, and
    // the hours run on past 24 instead of turning into days. Negative and infinite times fall back
    // to "0m".
    const std::pair<float, const char*> playTimes[] = {
        {59, "0m"}, {3599, "59m"}, {3600, "1h 0m"}, {90061, "25h 1m"}, {-5, "0m"},
        {std::numeric_limits<float>::infinity(), "0m"}};
    for (auto [seconds, text] : playTimes) {
        SaveSummary s;
        s.playTimeSeconds = seconds;
        EXPECT_EQ(s.FormatPlayTime(), text) << seconds;
    }
    SaveSummary s{true, 12, 1500, 1, 0, 0};
    EXPECT_EQ(s.FormatDay(), "Day 12");
    EXPECT_EQ(s.FormatFish(), "1 fish");
    s.totalFishCaught = 3;
    EXPECT_EQ(s.FormatFish(), "3 fish");
    EXPECT_EQ(s.FormatSavedAt(), "—");
    s.savedAtUnixMs = 1700000000000;
    // Only the dash is ruled out, because the exact text depends on the culture and time zone in
    // force.
    EXPECT_NE(s.FormatSavedAt(), "—");
}

// The saved-at text is the current culture's short date and time, in the
// device's local time (pinned to UTC here).
TEST_F(SaveSnapshotTest, SavedAtFollowsTheCulturesShortDateAndTime) {
    const char* oldZone = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards
    // oldZone serves only to tell whether TZ was set at all.
    std::string keptZone = oldZone ? oldZone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ before any local time is worked out.
    tzset();
    SaveSummary s;
    s.savedAtUnixMs = 1700000000000;  // 2023-11-14 22:13:20 UTC
    struct Case {
        const char* culture;
        const char* text;
    } cases[] = {
        {"en-US", "11/14/2023 10:13 PM"},
        {"de-DE", "14.11.2023 22:13"},
        {"ja-JP", "2023/11/14 22:13"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each culture is in force only for its own check. The
        // name must be a known culture, as the result is dereferenced unchecked.
        engine::CultureScope scope(*engine::Culture::FromName(c.culture));
        EXPECT_EQ(s.FormatSavedAt(), c.text) << c.culture;
    }
    {
        engine::CultureScope scope(engine::Culture::Invariant());
        // The invariant culture puts the month first like en-US, but uses the 24-hour clock.
        EXPECT_EQ(s.FormatSavedAt(), "11/14/2023 22:13");
    }
    // If TZ was unset before, it is removed again, since leaving any value would keep overriding
    // the system's zone for later tests.
    if (oldZone) setenv("TZ", keptZone.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(SaveSnapshotTest, SummariesReadTheLocalStoreAndSnapshotsAlike) {
    // No snapshot at all gives day 0, while an empty store or an empty snapshot counts as a game
    // on day 1.
    EXPECT_EQ(SaveSummary::FromSnapshot(nullptr).day, 0);
    EXPECT_EQ(SaveSummary::FromLocalPlayerPrefs().day, 1);
    PlayerPrefsSnapshot empty;
    EXPECT_EQ(SaveSummary::FromSnapshot(&empty).day, 1);

    Prefs::SetInt("HasSavedGame", 1);
    Prefs::SetInt("CurrentDay", 9);
    Prefs::SetString("TotalMoneyDouble", "2500.75");
    Prefs::SetInt("TotalGlobalFishCaught", 31);
    Prefs::SetFloat("TotalPlayTime", 4000.0f);
    // Kept as text because a time in milliseconds does not fit the store's 32-bit ints.
    Prefs::SetString("__cloud_last_local_save_ts", "1700000000000");
    SaveSummary local = SaveSummary::FromLocalPlayerPrefs();
    PlayerPrefsSnapshot snap = PlayerPrefsSnapshot::Capture(1);
    SaveSummary fromSnap = SaveSummary::FromSnapshot(&snap);
    // The snapshot is stamped when it is captured and the local summary carries the stored time,
    // so they match only because saved-at is not compared.
    EXPECT_TRUE(local.LooksEquivalentTo(fromSnap));
    EXPECT_EQ(fromSnap.day, 9);
    EXPECT_DOUBLE_EQ(fromSnap.money, 2500.75);
    EXPECT_EQ(fromSnap.totalFishCaught, 31);
    EXPECT_EQ(local.savedAtUnixMs, 1700000000000);

    // TotalMoneyDouble is present but holds no number, so money is 0 and the 77 under TotalMoney
    // is not used in its place.
    PlayerPrefsSnapshot odd;
    odd.keys = {"TotalMoneyDouble", "CurrentDay", "TotalMoney"};
    odd.values = {"s:", "s:4", "i:77"};
    SaveSummary oddSummary = SaveSummary::FromSnapshot(&odd);
    EXPECT_EQ(oddSummary.money, 0.0);
    EXPECT_EQ(oddSummary.day, 1) << "a day that is not tagged as an integer";
}

}  // namespace

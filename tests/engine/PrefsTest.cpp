/*
 * Checks the preferences store: typed reads and writes, exact round trips through the file,
 * damaged files, checked reads, failing saves and batches. Each test has its own temporary folder.
 * Most fill one store, save it and open another on the same path, so that the second one shows
 * what really reached the disk. When a file is damaged the store keeps its bytes under a name that
 * begins with prefs.json.corrupt-, and the fixture lists those copies so that tests can count and
 * compare them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = (dir_ / "prefs.json").string(); }

    // Binary mode keeps the bytes exactly as given, and the temporary stream closes at once, so
    // the store opened next sees all of them.
    void WriteFile(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& p) { return ReadWholeFile(p.string()); }
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // The order of the result is unspecified, so callers sort what they read or expect a single
    // file.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
    std::vector<std::string> DirNames() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDir tmp_;
    fs::path dir_{tmp_.Path()};
    std::string path_;
};

enum class Getter { Int, Float, String };

// Reads do not convert between types: the integer 7 read as a float gives the default, not 7.0.
TEST_F(PrefsTest, MissingOrOtherTypeKeysGiveTheDefault) {
    PreferencesStore store(path_);
    store.SetInt("i", 7);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "text");

    struct Case {
        const char* key;
        Getter getter;
    };
    const Case cases[] = {
        {"missing", Getter::Int}, {"f", Getter::Int},   {"s", Getter::Int},
        {"missing", Getter::Float}, {"i", Getter::Float}, {"s", Getter::Float},
        {"missing", Getter::String}, {"i", Getter::String}, {"f", Getter::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        switch (c.getter) {
            // The defaults differ from each stored value and from zero, so a converted or zeroed
            // result cannot pass for the default.
            case Getter::Int: EXPECT_EQ(store.GetInt(c.key, -42), -42); break;
            case Getter::Float: EXPECT_EQ(store.GetFloat(c.key, -4.5f), -4.5f); break;
            case Getter::String: EXPECT_EQ(store.GetString(c.key, "def"), "def"); break;
        }
    }
    EXPECT_EQ(store.GetInt("i", -42), 7);
    EXPECT_EQ(store.GetFloat("f", -4.5f), 1.5f);
    EXPECT_EQ(store.GetString("s", "def"), "text");
    // Without a default argument a missing key reads as zero or as empty text.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
}

TEST_F(PrefsTest, TypeKeysAndHasKeyFollowTheLastSet) {
    PreferencesStore store(path_);
    store.SetString("b", "x");
    store.SetInt("a", 1);
    store.SetFloat("c", 2.0f);
    store.SetFloat("a", 3.0f);  // a key may change type

    EXPECT_EQ(store.Type("a"), PrefType::Float);
    EXPECT_EQ(store.Type("b"), PrefType::String);
    EXPECT_EQ(store.Type("zzz"), PrefType::None);
    // The float replaced the integer 1 altogether, so nothing of the old value is left to read.
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("zzz"));
    // The keys come back sorted, not in the order b, a, c in which they were set, and a is there
    // once although it was set twice.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PrefsTest, FloatsRoundTripBitForBit) {
    // These are values that a short decimal form or a detour through another type could change:
    // both zeros, subnormals, the limits, the neighbour of 1 and fractions with no exact binary
    // form.
    const float values[] = {
        0.0f,
        -0.0f,
        0.1f,
        -1.0f / 3.0f,
        1.0e-45f,  // smallest subnormal
        std::numeric_limits<float>::denorm_min() * 12345,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::epsilon(),
        std::nextafter(1.0f, 2.0f),
        16777216.0f,
        123456.789f,
    };
    {
        PreferencesStore store(path_);
        for (std::size_t i = 0; i < std::size(values); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reloaded(path_);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        // 99 is not among the values, so an entry lost in the file cannot go unnoticed.
        float got = reloaded.GetFloat("f" + std::to_string(i), 99.0f);
        // The bits are compared because 0.0f == -0.0f holds, so a plain comparison would miss a
        // lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(values[i]));
    }
}

TEST_F(PrefsTest, IntsAndUnicodeTextRoundTrip) {
    const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\" and \\back\\slashes\\",
        "tab\tnewline\ncarriage\rbell\x07",
        "🎣 fish 🐟🐠🐡",
        "日本語のテキスト",
        "Ελληνικά · Français · Türkçe · עברית",
        "e\xCC\x81 combining",
        "/slashes/ and {braces} [brackets] : , ;",
        "\xF4\x8F\xBF\xBF",  // U+10FFFF
    };
    {
        PreferencesStore store(path_);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (const std::string& t : texts) {
            // The prefix keeps this entry apart from the next one, where the text itself is the
            // key. That next line also covers the empty string as a key.
            store.SetString("value:" + t, t);
            store.SetString(t, "key:" + t);  // the text as a key
        }
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reloaded(path_);
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reloaded.GetInt("int" + std::to_string(i)), ints[i]);
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(reloaded.GetString("value:" + t, "missing"), t);
        EXPECT_EQ(reloaded.GetString(t, "missing"), "key:" + t);
        EXPECT_EQ(reloaded.Type("value:" + t), PrefType::String);
    }
}

// A whole float such as 2.0 could be mistaken for an integer once it is written as a number, so
// the type has to survive the file along with the value.
TEST_F(PrefsTest, IntsAndFloatsStayApartInTheFile) {
    {
        PreferencesStore store(path_);
        store.SetInt("whole", 2);
        store.SetFloat("real", 2.0f);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reloaded(path_);
    EXPECT_EQ(reloaded.Type("whole"), PrefType::Int);
    EXPECT_EQ(reloaded.Type("real"), PrefType::Float);
    EXPECT_EQ(reloaded.GetFloat("whole", -1.0f), -1.0f);
    EXPECT_EQ(reloaded.GetInt("real", -1), -1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedAndKeepTheOldValue) {
    PreferencesStore store(path_);
    store.SetFloat("volume", 0.5f);
    LogCapture cap;
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("volume", std::numeric_limits<float>::infinity());
    store.SetFloat("fresh", -std::numeric_limits<float>::infinity());

    // Three refused writes give three warnings; unlike the checked reads further down, they are
    // not reduced to one for each key.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "volume"));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    // A refused write must not leave an empty entry behind for a key that did not exist.
    EXPECT_FALSE(store.HasKey("fresh"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(path_).GetFloat("volume"), 0.5f);
}

TEST_F(PrefsTest, InvalidUtf8IsRepairedWhenSetSoTheSaveCannotFail) {
    PreferencesStore store(path_);
    LogCapture cap;
    // 0xFF can occur nowhere in UTF-8, and 0xC3 opens a two-byte sequence that the string ends too
    // soon.
    store.SetString("name", "ab\xFF\xC3");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "UTF-8"));
    const std::string repaired = store.GetString("name");
    EXPECT_EQ(repaired.substr(0, 2), "ab");
    EXPECT_NE(repaired.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
    ASSERT_TRUE(store.Save());
    // The reloaded text equals what the store returned before saving, so the repair happened on
    // the write and the file did not change it again.
    EXPECT_EQ(PreferencesStore(path_).GetString("name"), repaired);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersistAfterSave) {
    {
        PreferencesStore store(path_);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetString("other", "x");
        store.DeleteKey("drop");
        // Deleting a key that does not exist is allowed and leaves the other entries alone.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferencesStore store(path_);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"keep", "other"}));
        // This empties the store in memory; the file follows with the Save below.
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.GetInt("keep", -1), -1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferencesStore(path_).Count(), 0u);
}

TEST_F(PrefsTest, MissingFileIsAFreshStoreWithoutComplaint) {
    LogCapture cap;
    PreferencesStore store(path_);
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(cap.Count(LogLevel::Warning) + cap.Count(LogLevel::Error), 0);
    // Opening a store must not create its file.
    EXPECT_FALSE(fs::exists(path_));  // nothing is written before Save
}

TEST_F(PrefsTest, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first text starts with a zero byte, so it needs the s suffix: built from a plain
    // literal, the string would end before its first character.
    const Case cases[] = {
        {"garbage bytes", "\x00\xFF\xFE\x01 not json at all"s},
        {"empty file", ""},
        {"truncated JSON", R"({"version": 1, "entries": {"a": {"type": "int", "val)"},
        {"root is an array", R"([{"type": "int", "value": 1}])"},
        {"unknown layout", R"({"SoundVolume": 3})"},
        {"version is text", R"({"version": "1", "entries": {}})"},
        {"entries is an array", R"({"version": 1, "entries": [1, 2]})"},
        {"entries is text", R"({"version": 1, "entries": "a=1"})"},
        {"newer version", R"({"version": 2, "entries": {}})"},
        {"number too large for a double", R"({"version": 1, "entries": {"m": {"type": "float", "value": 1e400}}})"},
        {"nested a million levels",
         R"({"version": 1, "entries": {"a": {"type": "int", "value": )" + std::string(1'000'000, '[') + "1" +
             std::string(1'000'000, ']') + "}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the case before are removed, so that the single one expected below belongs
        // to this case.
        for (const fs::path& p : AsideFiles()) fs::remove(p);
        WriteFile(c.bytes);

        LogCapture cap;
        PreferencesStore store(path_);

        EXPECT_EQ(store.Count(), 0u);
        // Some of these texts do contain an entry a. None of it may be taken over from a file that
        // is refused as a whole.
        EXPECT_EQ(store.GetInt("a", 5), 5);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, path_));
        EXPECT_FALSE(fs::exists(path_));
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The unusable file was moved and not rewritten, so the copy holds its bytes unchanged.
        EXPECT_EQ(ReadFile(aside[0]), c.bytes);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, aside[0].filename().string()));

        // After the refusal the store works as a new one and can save to the same path again.
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferencesStore(path_).GetInt("a"), 1);
        fs::remove(path_);
    }
}

TEST_F(PrefsTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    WriteFile("first bad file");
    { PreferencesStore store(path_); }
    // The second damaged file appears while the first copy is still there, so it needs a name of
    // its own.
    WriteFile("second bad file");
    { PreferencesStore store(path_); }

    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles()) contents.push_back(ReadFile(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(PrefsTest, MalformedEntriesAreSkippedAndTheRestLoadWithACopyKept) {
    // Ten of the thirteen entries are malformed. 3000000000 exceeds the largest 32-bit int,
    // 2147483647, and 1e300 is far beyond the largest float, about 3.4e38; such values are
    // skipped, not clamped.
    const std::string bytes = R"({
      "version": 1,
      "entries": {
        "good int":      {"type": "int", "value": 12},
        "good string":   {"type": "string", "value": "ok"},
        "hand float":    {"type": "float", "value": 0.25},
        "text int":      {"type": "int", "value": "12"},
        "fraction int":  {"type": "int", "value": 1.5},
        "huge int":      {"type": "int", "value": 3000000000},
        "nan float":     {"type": "float", "value": "nan"},
        "word float":    {"type": "float", "value": "abc"},
        "wide float":    {"type": "float", "value": 1e300},
        "number string": {"type": "string", "value": 5},
        "unknown type":  {"type": "bool", "value": true},
        "no value":      {"type": "int"},
        "bare value":    7
      }
    })";
    WriteFile(bytes);

    LogCapture cap;
    PreferencesStore store(path_);

    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"good int", "good string", "hand float"}));
    EXPECT_EQ(store.GetInt("good int"), 12);
    EXPECT_EQ(store.GetString("good string"), "ok");
    EXPECT_EQ(store.GetFloat("hand float"), 0.25f);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "skipped entry 'huge int'"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "skipped 10 malformed entries"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_EQ(ReadFile(path_), bytes);  // left in place until the next Save
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // Here the file is copied and not moved, because the entries that did load still came from it.
    EXPECT_EQ(ReadFile(aside[0]), bytes);
}

TEST_F(PrefsTest, CheckedReadsReportOnceDefaultOrClampAndKeepTheLoadedFile) {
    // The entry time has its float value written as text, which loads as -3.5, so its case below
    // is about the range and not about the type.
    const std::string bytes = R"({"version": 1, "entries": {
        "day":   {"type": "string", "value": "12"},
        "level": {"type": "int", "value": 2147483647},
        "low":   {"type": "int", "value": -5},
        "time":  {"type": "float", "value": "-3.5"},
        "money": {"type": "int", "value": 5000},
        "fine":  {"type": "int", "value": 7}}})";
    WriteFile(bytes);
    PreferencesStore store(path_);

    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::string expected;
        const char* warning;  // empty: no warning
    };
    // After the prefix and the key come the default and, for numbers, the lowest and highest value
    // allowed. A wrong type gives the default, while a number out of range goes to the nearer end:
    // 2147483647 becomes 1000, not the default 1.
    const Case cases[] = {
        {"text where an integer belongs", [&] { return std::to_string(store.ReadInt("[T] ", "day", 0, 0, 100)); }, "0",
         "[T] day holds text, not an integer; it loads as 0"},
        {"integer above the range", [&] { return std::to_string(store.ReadInt("[T] ", "level", 1, 1, 1000)); },
         "1000", "[T] level is 2147483647, outside 1..1000; it loads as 1000"},
        {"integer below the range", [&] { return std::to_string(store.ReadInt("[T] ", "low", 0, 0, 9)); }, "0",
         "[T] low is -5, outside 0..9; it loads as 0"},
        {"float below the range", [&] { return std::to_string(store.ReadFloat("[T] ", "time", 0, 0, 10)); },
         "0.000000", "[T] time is -3.5, outside 0..10; it loads as 0"},
        {"integer where text belongs", [&] { return store.ReadString("[T] ", "money", "0"); }, "0",
         "[T] money holds an integer, not text"},
        {"good value", [&] { return std::to_string(store.ReadInt("[T] ", "fine", 0, 0, 9)); }, "7", ""},
        {"missing key", [&] { return std::to_string(store.ReadInt("[T] ", "absent", 4, 0, 9)); }, "4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        EXPECT_EQ(c.read(), c.expected);
        // The second read must give the same answer, but without a second warning.
        EXPECT_EQ(c.read(), c.expected);
        // True when the expected warning is not an empty string, so the last two cases check for
        // silence.
        if (*c.warning) {
            EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << "one warning per key";
            EXPECT_TRUE(cap.Contains(LogLevel::Warning, c.warning));
        } else {
            EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
        }
    }
    // The file as loaded went aside once, before anything could rewrite it.
    auto aside = AsideFiles();
    // Five keys were reported, yet there is one copy: it belongs to the loaded file, not to the
    // single report.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    ASSERT_TRUE(store.Save());
    // Saving rewrites prefs.json and leaves the copy as it was.
    EXPECT_EQ(ReadFile(aside[0]), bytes);

    // Writing a key forgets its report, so a later bad value is reported again.
    store.SetString("level", "x");
    LogCapture cap;
    store.ReadInt("[T] ", "level", 1, 1, 1000);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "[T] level holds text"));
    // The new report does not make another copy.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

// The bad value was set in this session and no file was ever loaded, so there is a warning but
// nothing to copy.
TEST_F(PrefsTest, AFreshStoreHasNoFileToKeepAside) {
    PreferencesStore store(path_);
    store.SetString("day", "x");
    LogCapture cap;
    EXPECT_EQ(store.ReadInt("[T] ", "day", 0, 0, 9), 0);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "[T] day holds text"));
    EXPECT_FALSE(cap.Contains("kept as"));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsTest, FailedSaveLogsThePathReturnsFalseAndKeepsTheValues) {
    // Blocking paths with files and folders fails even for root, unlike permissions.
    struct Case {
        const char* name;
        const char* blocker;  // made a folder when it ends in '/', else a file
        const char* path;
    };
    // In the first case the parent folder cannot exist because a file has its name. In the second,
    // a folder has the name of the temporary file that a save writes before the real one.
    const Case cases[] = {
        {"folder is a file", "blocker", "blocker/prefs.json"},
        {"temporary name is a folder", "prefs.json.tmp/", "prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = dir_ / c.name;
        // Each case works in a folder of its own, so a blocker cannot disturb the other case.
        fs::create_directory(root);
        const std::string blocker = c.blocker;
        if (blocker.back() == '/')
            fs::create_directory(root / blocker.substr(0, blocker.size() - 1));
        else
            std::ofstream(root / blocker) << "x";
        const std::string path = (root / c.path).string();

        PreferencesStore store(path);
        store.SetInt("coins", 30);
        LogCapture cap;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.LastSaveFailed());
        EXPECT_FALSE(store.Save());
        // Every failed attempt counts, including a repeat for the same reason.
        EXPECT_EQ(store.FailedSaveCount(), 2);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "could not save " + path));
        // A failed save loses nothing in memory, so the caller can simply save again later.
        EXPECT_EQ(store.GetInt("coins"), 30);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);  // only the blocker

        // Once the way is clear the next save works and says so.
        fs::remove_all(root / blocker.substr(0, blocker.find('/')));
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.LastSaveFailed());
        // A save that works clears LastSaveFailed but not this count, which stays a running total.
        EXPECT_EQ(store.FailedSaveCount(), 2);
    }
}

TEST_F(PrefsTest, SavesInsideABatchBecomeOneWriteWhenTheLastBatchEnds) {
    PreferencesStore store(path_);
    {
        PreferencesStore::SaveBatch outer(store);
        store.SetInt("a", 1);
        // Inside a batch Save only notes that a write is wanted, so true does not yet mean that
        // the file exists.
        EXPECT_TRUE(store.Save());
        {
            PreferencesStore::SaveBatch inner(store);
            store.SetInt("b", 2);
            EXPECT_TRUE(store.Save());
        }
        // The end of the inner batch must not write, even though Save was called inside it.
        EXPECT_FALSE(fs::exists(path_));  // the outer batch still holds it
        store.SetInt("c", 3);
    }
    // The outer batch has just ended, and one write has stored the values as they were at that
    // moment.
    PreferencesStore reread(path_);
    EXPECT_EQ(reread.GetInt("a"), 1);
    EXPECT_EQ(reread.GetInt("b"), 2);
    EXPECT_EQ(reread.GetInt("c"), 3);  // written after the last Save, before the batch ended

    // A batch without a Save writes nothing; after it, Save writes at once again.
    fs::remove(path_);
    { PreferencesStore::SaveBatch idle(store); }
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(path_));
}

TEST_F(PrefsTest, SaveLeavesOnlyTheTargetFileAndCreatesItsFolder) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.json";
    // The first pass has to create the folders a and b; the second finds the file that the first
    // one left.
    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync);
        PreferencesStore store(nested.string());
        store.SetSyncOnSave(sync);
        // The value differs between the passes, so a second pass that wrote nothing would be
        // caught by the old number.
        store.SetInt("n", sync ? 1 : 2);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Save());  // over an existing file
        EXPECT_EQ(PreferencesStore(nested.string()).GetInt("n"), sync ? 1 : 2);

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(nested.parent_path())) names.push_back(e.path().filename());
        // The temporary file must be gone after each successful save, whether or not syncing is
        // on.
        EXPECT_EQ(names, (std::vector<std::string>{"prefs.json"}));
    }
}

TEST_F(PrefsTest, LeftoverTemporaryFromAKilledSaveIsIgnoredAndReplaced) {
    {
        PreferencesStore store(path_);
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Save());
    }
    // Imitates a save that was cut off while writing its temporary file, before the real file was
    // replaced.
    std::ofstream(path_ + ".tmp", std::ios::binary) << R"({"version": 1, "entr)";

    PreferencesStore store(path_);
    // The value comes from the complete prefs.json; the torn neighbour is neither read nor allowed
    // to spoil the load.
    EXPECT_EQ(store.GetInt("level"), 4);
    store.SetInt("level", 5);
    ASSERT_TRUE(store.Save());
    // The next save takes over the leftover name, so no stray file remains beside the real one.
    EXPECT_EQ(DirNames(), (std::vector<std::string>{"prefs.json"}));
    EXPECT_EQ(PreferencesStore(path_).GetInt("level"), 5);
}

}  // namespace
}  // namespace engine

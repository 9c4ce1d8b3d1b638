/*
 * Checks content loading in two layers: ContentStore turns a path into JSON from files, folders or
 * single records, and RecordReader takes typed fields out of one record. The fixture writes a
 * small content folder into a temporary directory for each test, and the tests open their own
 * stores on it. Problems show up as an empty result or a fallback value plus a log line, so a
 * LogCapture surrounds the calls whose messages matter. Two of the larger tests are tables in
 * which each case names itself through SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class ContentTest : public ::testing::Test {
protected:
    // The data is built to tell the lookup rules apart. "Skills" exists as a file and as a folder;
    // one record has a lower-case "id" and one a numeric ID. In "Zones" the file names differ from
    // the IDs, and file order (a_sea, b_lake) is the reverse of ID order (lake, sea).
    void SetUp() override {
        Write("Skills.json", R"([{"ID": "rod_1", "MaxLevel": 3}, {"id": "net_1", "MaxLevel": 5}, {"ID": 7}])");
        Write("Skills/rod_2.json", R"({"ID": "rod_2", "MaxLevel": 9})");
        Write("Zones/b_lake.json", R"({"ID": "lake"})");
        Write("Zones/a_sea.json", R"({"ID": "sea"})");
        Write("Zones/notes.txt", "not a record");
        Write("build_version.txt", "1.2.3\n");
    }
    // Replaces a file that is already there, which the cache test depends on. The stream is a
    // temporary, so it is flushed and closed by the end of the statement and the store reads the
    // full text. Binary mode keeps "\n" as one byte on every platform, as the ReadText test
    // expects.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = dir_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // Must stay above dir_: members are initialised in the order they are declared, and dir_ reads
    // this one's path.
    TempDir tmp_;
    fs::path dir_{tmp_.Path()};
};

TEST_F(ContentTest, PathFormsFindFilesFoldersAndRecordsById) {
    ContentStore store(dir_.string());
    struct Case {
        const char* path;
        const char* expected;
    };
    // The expected text is what dump() gives. The JSON library keeps object keys sorted by byte
    // value, so "MaxLevel" comes before "id" even where the file has them the other way round.
    // "Skills/7" shows that a numeric ID is matched by its text.
    const Case cases[] = {
        {"Skills", R"([{"ID":"rod_1","MaxLevel":3},{"MaxLevel":5,"id":"net_1"},{"ID":7}])"},
        {"Skills/rod_1", R"({"ID":"rod_1","MaxLevel":3})"},
        {"Skills/net_1", R"({"MaxLevel":5,"id":"net_1"})"},  // lower-case "id" too
        {"Skills/7", R"({"ID":7})"},
        {"Skills/rod_2", R"({"ID":"rod_2","MaxLevel":9})"},  // its own file wins over Skills.json
        {"Skills/", R"([{"ID":"rod_2","MaxLevel":9}])"},     // the folder form, explicitly
        {"Zones", R"([{"ID":"sea"},{"ID":"lake"}])"},       // sorted by file name, only *.json
        {"Zones/", R"([{"ID":"sea"},{"ID":"lake"}])"},
        {"Zones/a_sea", R"({"ID":"sea"})"},
        {"Zones/lake", R"({"ID":"lake"})"},                 // by ID among the folder's records
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture cap;
        std::optional<json> got = store.Load(c.path);
        // The next line looks into the value, so a failure has to end the test here.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->dump(), c.expected);
        // A form that is found on a later try must not log errors for the earlier ones, as with
        // "Zones/lake", for which there is no file of that name.
        EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    }
}

TEST_F(ContentTest, MissingRecordsAreErrorsNamingThePath) {
    ContentStore store(dir_.string());
    // In turn: no such file or folder, no such ID in a file, no such folder, no such ID in a
    // folder, and a path that goes on below a record.
    for (const char* path : {"Nope", "Skills/rod_9", "Species/", "Zones/river", "Skills/rod_1/deeper"}) {
        SCOPED_TRACE(path);
        LogCapture cap;
        EXPECT_FALSE(store.Load(path).has_value());
        // The message repeats the path as it was asked for, trailing slash included.
        EXPECT_TRUE(cap.Contains(LogLevel::Error, fmt::format("'{}' not found", path)));
    }
}

TEST_F(ContentTest, ParsedFilesAreCachedUntilCleared) {
    ContentStore store(dir_.string());
    ASSERT_EQ(store.Load("Skills/rod_2")->at("MaxLevel"), 9);
    // Changes the file behind the store's back. The store must go on answering 9, since it parsed
    // the file before.
    Write("Skills/rod_2.json", R"({"ID": "rod_2", "MaxLevel": 10})");
    EXPECT_EQ(store.Load("Skills/rod_2")->at("MaxLevel"), 9);
    // Element 0 is rod_2, the one file in the folder. An answer of 10 would mean that the folder
    // form had parsed the file again, and the two forms would disagree.
    EXPECT_EQ(store.Load("Skills/")->at(0).at("MaxLevel"), 9);  // the folder form reuses the parsed file

    // Clearing affects both forms, so the single record and the folder agree on 10 afterwards.
    store.ClearCache();
    EXPECT_EQ(store.Load("Skills/rod_2")->at("MaxLevel"), 10);
    EXPECT_EQ(store.Load("Skills/")->at(0).at("MaxLevel"), 10);
}

// Assets built from the pack belong to their store: another store on the same
// folder (a new engine) builds its own, so nothing of one engine's textures
// leaks into the next.
TEST_F(ContentTest, DerivedAssetsAreBuiltOncePerStoreAndForgottenWithTheCache) {
    // Numbers each build, so the text itself tells a kept asset (old number) from one built again
    // (new number).
    int builds = 0;
    auto make = [&] {
        ++builds;
        return std::string("built ") + std::to_string(builds);
    };
    ContentStore first(dir_.string());
    EXPECT_EQ(first.Derived<std::string>("asset", make), "built 1");
    EXPECT_EQ(first.Derived<std::string>("asset", make), "built 1");
    // Assets are kept by name: the same builder under another name runs again.
    EXPECT_EQ(first.Derived<std::string>("other", make), "built 2");

    ContentStore second(dir_.string());
    EXPECT_EQ(second.Derived<std::string>("asset", make), "built 3");

    first.ClearCache();
    // The cleared store must build anew, although the second store still holds its own "asset".
    EXPECT_EQ(first.Derived<std::string>("asset", make), "built 4");
    // Five calls and four builds: the repeated "asset" on the first store is the one that was
    // answered from the cache.
    EXPECT_EQ(builds, 4);
}

TEST_F(ContentTest, MalformedFileIsReportedOnceWithItsNameAndPosition) {
    Write("Bad.json", "{\n  \"a\": 1,\n  \"b\": \n}\n");
    ContentStore store(dir_.string());

    LogCapture cap;
    EXPECT_FALSE(store.Load("Bad").has_value());
    // Asks for a record inside the broken file. The store remembers the failure: it neither
    // reports the file a second time nor adds a "not found" error, so the count stays at one.
    EXPECT_FALSE(store.Load("Bad/some_id").has_value());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "[Content] Bad.json: malformed JSON"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "line 4, column 1"));
}

TEST_F(ContentTest, MalformedMemberOfAFolderIsLeftOutAndTheRestLoad) {
    // Ends after a comma, with the object left open. By name the file sorts after the two good
    // ones, so the result should be just those two in their usual order.
    Write("Zones/c_river.json", R"({"ID": "river",)");
    ContentStore store(dir_.string());

    LogCapture cap;
    auto zones = store.Load("Zones");
    ASSERT_TRUE(zones.has_value());
    EXPECT_EQ(zones->dump(), R"([{"ID":"sea"},{"ID":"lake"}])");
    // The load succeeds with a shorter list, so this error is the sign that a record was dropped.
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Zones/c_river.json: malformed JSON"));
}

TEST_F(ContentTest, PathsLeavingTheContentFolderAreRefused) {
    ContentStore store(dir_.string());
    // Covers an absolute path, a leading "..", a ".." in the middle, a backslash, ".." alone and
    // an empty path. The backslash one leads to no parent folder, so the character itself is
    // enough for a refusal.
    for (const char* path : {"/etc/passwd", "../outside", "Skills/../../outside", "Skills\\rod_1", "..", ""}) {
        SCOPED_TRACE(path);
        LogCapture cap;
        EXPECT_FALSE(store.Load(path).has_value());
        EXPECT_FALSE(store.Exists(path));
        EXPECT_FALSE(store.ReadText(path).has_value());
        // One error each from Load, Exists and ReadText. Exists stays silent about a path that is
        // merely absent, but not about one that is refused.
        EXPECT_EQ(cap.Count(LogLevel::Error), 3);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "refused the path"));
    }
}

TEST_F(ContentTest, ExistsAnswersQuietly) {
    ContentStore store(dir_.string());
    LogCapture cap;
    EXPECT_TRUE(store.Exists("Skills"));
    EXPECT_TRUE(store.Exists("Skills/rod_1"));
    EXPECT_TRUE(store.Exists("Zones"));
    // A plain file counts under its full name, while JSON content is asked for without its
    // extension.
    EXPECT_TRUE(store.Exists("build_version.txt"));
    EXPECT_FALSE(store.Exists("Nope"));
    EXPECT_FALSE(store.Exists("Skills/rod_9"));
    // Checks lines of every level, so a warning or an info message would fail here too.
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ContentTest, ReadTextReturnsPlainFilesAndReportsMissingOnes) {
    ContentStore store(dir_.string());
    // The trailing newline is part of the result: text is handed back untrimmed.
    EXPECT_EQ(store.ReadText("build_version.txt"), "1.2.3\n");
    EXPECT_EQ(store.ContentDir(), dir_.string());

    LogCapture cap;
    EXPECT_FALSE(store.ReadText("missing.txt").has_value());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "missing.txt"));
}

// A small enum for the Enum reads. None is the fallback in each of them and has the value 0, which
// is how it appears in the table below.
enum class Bonus { None, FishValue, CatchSpeed };

// Holds one record whose fields are mostly wrong in some particular way. It is parsed on the first
// call and then kept for the rest of the run, so the returned reference stays valid for every
// reader built on it. 3000000000 is above the 32-bit limit of 2147483647 but fits in 64 bits, and
// 1e300 fits a double but not a float.
const json& SampleRecord() {
    static const json record = json::parse(R"({
        "ID": "rod_1", "Name": 5, "MaxLevel": "3", "Frac": 1.5, "Big": 3000000000, "Huge": 1e300,
        "Flag": 1, "Nothing": null, "Tags": ["a", 2, "c"], "NotArray": "x",
        "Cost": {"Base": "ten", "Growth": 1.5}, "Levels": [{"N": 1}, {"N": 2}, 3], "Steps": [{"N": 1}, {"N": "two"}],
        "bonusType": "Fast", "numericType": 2
    })");
    return record;
}

TEST_F(ContentTest, RecordReaderComplaintsNameFileRecordAndField) {
    using Read = std::function<std::string(RecordReader&)>;
    // Each case turns what it read into text, so strings, numbers, booleans and array sizes fit in
    // one table.
    struct Case {
        const char* name;
        Read read;
        std::string value;    // what the read gives back
        std::string problem;  // "" when the read must not complain
    };
    // The table's lambdas hold this helper by reference, so it is declared before them and
    // outlives them.
    auto str = [](auto v) { return fmt::format("{}", v); };
    // A read without a default treats the field as required: if it is missing or null, the reader
    // complains and gives back an empty value. With a default, or with Optional, absence is
    // silent. A value that is present but of the wrong type or out of range gets a complaint
    // either way, and the default is returned. Thus Int("Nothing", 4) is a quiet 4, while
    // Int("Nothing") is 0 with an error.
    const Case cases[] = {
        {"required string present", [](RecordReader& r) { return r.String("ID"); }, "rod_1", ""},
        {"required string missing", [](RecordReader& r) { return r.String("Title"); }, "",
         "field 'Title' is missing"},
        {"string of another type", [](RecordReader& r) { return r.String("Name", "def"); }, "def",
         "field 'Name' must be a string"},
        {"optional missing gives default", [&](RecordReader& r) { return str(r.Int("Absent", 4)); }, "4", ""},
        {"null counts as absent", [&](RecordReader& r) { return str(r.Int("Nothing", 4)); }, "4", ""},
        {"null required is missing", [&](RecordReader& r) { return str(r.Int("Nothing")); }, "0",
         "field 'Nothing' is missing"},
        {"text is not an integer", [&](RecordReader& r) { return str(r.Int("MaxLevel", 1)); }, "1",
         "field 'MaxLevel' must be an integer"},
        {"fraction is not an integer", [&](RecordReader& r) { return str(r.Int("Frac", 1)); }, "1",
         "field 'Frac' must be an integer"},
        {"too big for 32 bits", [&](RecordReader& r) { return str(r.Int("Big", 1)); }, "1",
         "field 'Big' is out of range for a 32-bit integer"},
        {"fits in 64 bits", [&](RecordReader& r) { return str(r.Int64("Big")); }, "3000000000", ""},
        {"integer reads as double", [&](RecordReader& r) { return str(r.Double("Big")); }, "3000000000", ""},
        {"too big for a float", [&](RecordReader& r) { return str(r.Float("Huge", 2.5f)); }, "2.5",
         "field 'Huge' is out of range for a float"},
        {"text is not a number", [&](RecordReader& r) { return str(r.Double("MaxLevel", 0.5)); }, "0.5",
         "field 'MaxLevel' must be a number"},
        {"number is not a bool", [&](RecordReader& r) { return str(r.Bool("Flag", true)); }, "true",
         "field 'Flag' must be true or false"},
        {"string array skips bad elements", [&](RecordReader& r) { return fmt::format("{}", fmt::join(r.StringArray("Tags"), ",")); },
         "a,c", "field 'Tags[1]' must be a string"},
        {"string array of another type",
         [&](RecordReader& r) { return str(r.StringArray("NotArray").size()); }, "0",
         "field 'NotArray' must be an array of strings"},
        {"optional string array missing",
         [&](RecordReader& r) { return str(r.StringArray("Absent", RecordReader::Optional).size()); }, "0", ""},
        {"nested field names its path", [&](RecordReader& r) { return str(r.Object("Cost").Double("Base", 1)); },
         "1", "field 'Cost.Base' must be a number"},
        {"nested good field", [&](RecordReader& r) { return str(r.Object("Cost").Double("Growth")); }, "1.5", ""},
        {"missing object is one complaint",
         [&](RecordReader& r) { return str(r.Object("Absent").Int("Inner")); }, "0", "field 'Absent' is missing"},
        {"optional object missing reads defaults",
         [&](RecordReader& r) { return str(r.Object("Absent", RecordReader::Optional).Int("Inner", 6)); }, "6", ""},
        {"object of another type", [&](RecordReader& r) { return str(r.Object("Tags").Int("Inner", 2)); }, "2",
         "field 'Tags' must be an object"},
        {"array element field names its index",
         [&](RecordReader& r) {
             // A wrong number of steps yields -1, which can't be mistaken for the fallback 0 that
             // the bad "two" should produce.
             auto steps = r.Objects("Steps");
             return str(steps.size() == 2 ? steps[1].Int("N", 0) : -1);
         },
         "0", "field 'Steps[1].N' must be an integer"},
        {"array element not an object",
         [&](RecordReader& r) { return str(r.Objects("Levels").size()); }, "2", "field 'Levels[2]' must be an object"},
        {"raw array", [&](RecordReader& r) { return r.Array("Tags").dump(); }, R"(["a",2,"c"])", ""},
        {"raw array of another type", [&](RecordReader& r) { return r.Array("ID").dump(); }, "[]",
         "field 'ID' must be an array"},
        {"enum unknown name lists the choices",
         [&](RecordReader& r) {
             // "Fast" is not among the names, so None comes back, shown as 0. The message lists
             // the choices in the order they are passed here.
             return str(static_cast<int>(r.Enum(
                 "bonusType", {{"FishValue", Bonus::FishValue}, {"CatchSpeed", Bonus::CatchSpeed}}, Bonus::None)));
         },
         "0", "field 'bonusType' has the unknown value 'Fast' (expected one of: FishValue, CatchSpeed)"},
        {"enum of another type",
         [&](RecordReader& r) {
             // The field holds 2, which is also the number behind CatchSpeed, and it is still
             // refused: an enum is read by name, not by its numeric value.
             return str(static_cast<int>(r.Enum("numericType", {{"FishValue", Bonus::FishValue}}, Bonus::None)));
         },
         "0", "field 'numericType' must be a string naming a value"},
        {"loader's own complaint",
         [&](RecordReader& r) {
             // Lets a loader report a rule of its own. The message gets the same file, record and
             // field prefix as the built-in ones, and it counts against Ok() as they do.
             r.Error("MaxLevel", "must be at least 1");
             return std::string();
         },
         "", "field 'MaxLevel' must be at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        // A new reader for each case, since complaints add up in a reader and the checks below
        // expect exactly zero or one.
        RecordReader r(SampleRecord(), "Skills.json", "skill 'rod_1'");
        // Has to run before the checks on Ok() and the log, because the read is what produces the
        // complaint.
        EXPECT_EQ(c.read(r), c.value);
        if (c.problem.empty()) {
            EXPECT_TRUE(r.Ok());
            EXPECT_TRUE(cap.Lines().empty());
        } else {
            EXPECT_FALSE(r.Ok());
            EXPECT_EQ(r.ErrorCount(), 1);
            // Guards the index 0 used in the next two lines.
            ASSERT_EQ(cap.Lines().size(), 1u);
            EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error);
            // The full form is file, then record, then problem, for example "[Content]
            // Skills.json: skill 'rod_1': field 'Name' must be a string".
            EXPECT_EQ(cap.Lines()[0].text, "[Content] Skills.json: skill 'rod_1': " + c.problem);
        }
    }
}

TEST_F(ContentTest, RecordReaderReadsAWellFormedRecordQuietly) {
    const json record = json::parse(R"({
        "ID": "rod_1", "MaxLevel": 10, "Growth": 1.25, "Unlocked": true, "Prereqs": ["a", "b"],
        "Cost": {"Formula": "10*level"}, "bonusType": "CatchSpeed", "Steps": [{"N": 1}, {"N": 2}]
    })");
    LogCapture cap;
    RecordReader r(record, "Skills.json");
    EXPECT_EQ(r.String("ID"), "rod_1");
    EXPECT_EQ(r.Int("MaxLevel", 1), 10);
    // 1.25 has an exact binary form, so an exact comparison will do.
    EXPECT_EQ(r.Float("Growth"), 1.25f);
    EXPECT_TRUE(r.Bool("Unlocked"));
    EXPECT_EQ(r.StringArray("Prereqs"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.Object("Cost").String("Formula"), "10*level");
    EXPECT_EQ(r.Enum("bonusType", {{"FishValue", Bonus::FishValue}, {"CatchSpeed", Bonus::CatchSpeed}}, Bonus::None),
              Bonus::CatchSpeed);
    // An absent enum field gives its fallback without a complaint, which the empty log at the end
    // confirms.
    EXPECT_EQ(r.Enum("Absent", {{"FishValue", Bonus::FishValue}}, Bonus::None), Bonus::None);
    int sum = 0;
    // Objects hands out a reader for each element, and the values 1 and 2 add up to 3.
    for (RecordReader step : r.Objects("Steps")) sum += step.Int("N");
    EXPECT_EQ(sum, 3);
    EXPECT_TRUE(r.Has("Cost"));
    EXPECT_FALSE(r.Has("Absent"));
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ContentTest, RecordReaderSharesOneVerdictWithNestedReaders) {
    LogCapture cap;
    RecordReader r(SampleRecord(), "Skills.json");  // no record context: the file alone
    // The nested reader reports into the same verdict as its parent, so a loader can read all the
    // parts and ask the outermost reader once.
    RecordReader cost = r.Object("Cost");
    // The value is of no interest; the read is made for its complaint, "ten" being no number.
    cost.Double("Base");
    // Nothing was read wrongly through r itself, so the failure must have come up from the nested
    // reader.
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "[Content] Skills.json: field 'Cost.Base' must be a number"));

    RecordReader notObject(json::array({1, 2}), "Skills.json", "skill 3");
    EXPECT_EQ(notObject.String("ID"), "");  // only the one complaint below
    EXPECT_FALSE(notObject.Ok());
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "[Content] Skills.json: skill 3: must be an object, not array"));
    // One for Cost.Base and one for the array that stands where an object belongs. Reading a field
    // of that array adds no third.
    EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine

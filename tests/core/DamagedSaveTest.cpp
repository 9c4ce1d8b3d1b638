// A hand-edited or damaged save: every value the game cannot use ends in a
// warning naming its key, the default or the nearest valid value, the file as
// it was kept aside before the next save rewrites it, and no crash.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The names the cases need, taken from the real content pack.
struct Names {
    std::string zone;         // a zone that costs gold
    std::string skill;        // a skill with more than one level
    int skillMaxLevel = 0;
    std::string species;
    std::string achievement;
};

// One damaged save: what to write, which key the warning must name, and what the game must hold
// afterwards. Both callbacks take Names because the zone, skill, species and achievement keys are
// built from names found in the content pack.
struct Case {
    const char* name;
    // The damaged entries, in the file's own layout ({"type": ..., "value": ...}).
    std::function<json(const Names&)> entries;
    // Matched as a substring, so a fragment such as "_unlocked" is enough where the full key
    // contains a zone name.
    std::string key;  // the key the warning names
    std::function<void(const Names&)> check;
};

// The type tag is written out separately from the value, which lets a case store money or a day
// under a type the game does not accept for it.
json Int(long long v) { return {{"type", "int"}, {"value", v}}; }
json Float(double v) { return {{"type", "float"}, {"value", v}}; }
json Text(const std::string& v) { return {{"type", "string"}, {"value", v}}; }

// Fetched anew at each call, because LaunchOn() shuts the game down and boots it again; a
// reference kept across that could point into the earlier run.
GameManager& Game() { return *GameManager::Instance(); }
// Throws rather than returning null, so a name without a zone ends the test with that name in the
// message.
ZoneData& ZoneNamed(const std::string& name) {
    for (ZoneData* z : Game().allZones)
        if (z->zoneName == name) return *z;
    throw std::runtime_error("no zone " + name);
}

// Runs the game on save files written by the test. SetUp() picks usable names from a first launch,
// LaunchOn() then replaces the save and boots again, and Aside() finds the copies the game kept.
class DamagedSaveTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadScene("MainMenu");
        // A zone with a price, since the text-flag case needs one that stays locked when its flag
        // cannot be read.
        for (ZoneData* z : Game().allZones)
            if (z->unlockCost > 0.0) {
                names.zone = z->zoneName;
                break;
            }
        // More than one level keeps a clamp to MaxLevel distinguishable from a plain level 1.
        for (const auto& skill : SkillManager::Instance()->allSkills)
            if (skill->MaxLevel > 1) {
                names.skill = skill->ID;
                names.skillMaxLevel = skill->MaxLevel;
                break;
            }
        names.species = FishLogManager::Instance()->allFish.front()->speciesName;
        names.achievement = AchievementManager::Instance()->allAchievements.front().ID;
        // A fatal failure in SetUp() makes gtest skip the test body, so no case runs with an empty
        // zone or skill name in its key.
        ASSERT_FALSE(names.zone.empty() || names.skill.empty());
    }

    std::string PrefsPath() const { return dataDir + "/prefs.json"; }
    // Finds files by prefix: rfind with position 0 matches at the start of the name only. The
    // order is whatever the directory iterator gives, so a caller must not rely on it when there
    // are several.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
    // Writes the save, launches the game on it and shows the title.
    std::string LaunchOn(const json& entries) {
        // The running game ends before the file is replaced, so nothing it might write on the way
        // out can overwrite the new save.
        Shutdown();
        for (const fs::path& p : Aside()) fs::remove(p);
        json file = {{"version", 1}, {"entries", entries}};
        // Both markers hold sound values and add no warning of their own, as the quiet test below
        // shows.
        file["entries"]["HasSavedGame"] = Int(1);
        file["entries"]["SaveVersion"] = Int(1);
        std::string bytes = file.dump(2);
        // Binary mode keeps the newlines as dumped, so the file matches the returned bytes
        // exactly; the temporary stream closes before Boot() runs.
        std::ofstream(PrefsPath(), std::ios::binary) << bytes;
        // Cleared just before Boot(), so the log holds this launch and what follows, not the
        // shutdown of the last one.
        log.Clear();
        Boot();
        LoadScene("MainMenu");
        return bytes;
    }

    Names names;
};

TEST_F(DamagedSaveTest, EachUnusableValueIsReportedDefaultedAndKeptAside) {
    // A wrong type gives the default even when the number would be readable, as with money of 5000
    // stored as an int or a skill level of 3.0. A number out of range moves to the nearest limit,
    // so a day of INT_MAX becomes MaxDay and -3 becomes 0. A flag of 7 still counts as set but is
    // reported. The text 1e400 exceeds the largest double, about 1.8e308, and ends as 0.
    const Case cases[] = {
        {"money stored as an integer", [](const Names&) { return json{{"TotalMoneyDouble", Int(5000)}}; },
         "TotalMoneyDouble", [](const Names&) { EXPECT_EQ(Game().totalMoney, 0.0); }},
        {"money stored as a float", [](const Names&) { return json{{"TotalMoneyDouble", Float(5000.5)}}; },
         "TotalMoneyDouble", [](const Names&) { EXPECT_EQ(Game().totalMoney, 0.0); }},
        {"negative money", [](const Names&) { return json{{"TotalMoneyDouble", Text("-5000")}}; },
         "TotalMoneyDouble", [](const Names&) { EXPECT_EQ(Game().totalMoney, 0.0); }},
        {"money too large for a double", [](const Names&) { return json{{"TotalMoneyDouble", Text("1e400")}}; },
         "TotalMoneyDouble", [](const Names&) { EXPECT_EQ(Game().totalMoney, 0.0); }},
        {"old money stored as text", [](const Names&) { return json{{"TotalMoney", Text("77")}}; }, "TotalMoney",
         [](const Names&) { EXPECT_EQ(Game().totalMoney, 0.0); }},
        {"day stored as text", [](const Names&) { return json{{"CurrentDay", Text("12")}}; }, "CurrentDay",
         [](const Names&) { EXPECT_EQ(Game().CurrentDay(), 0); }},
        {"day at the int limit", [](const Names&) { return json{{"CurrentDay", Int(INT_MAX)}}; }, "CurrentDay",
         [](const Names&) { EXPECT_EQ(Game().CurrentDay(), GameManager::MaxDay); }},
        {"negative day", [](const Names&) { return json{{"CurrentDay", Int(-3)}}; }, "CurrentDay",
         [](const Names&) { EXPECT_EQ(Game().CurrentDay(), 0); }},
        {"negative play time", [](const Names&) { return json{{"TotalPlayTime", Float(-50.0)}}; }, "TotalPlayTime",
         [](const Names&) { EXPECT_LT(Game().totalPlayTime, 1.0); }},  // a few frames have played
        {"play time stored as an integer", [](const Names&) { return json{{"TotalPlayTime", Int(500)}}; },
         "TotalPlayTime", [](const Names&) { EXPECT_LT(Game().totalPlayTime, 1.0); }},
        {"garbage unlock flag", [](const Names& n) { return json{{n.zone + "_unlocked", Int(7)}}; }, "_unlocked",
         [](const Names& n) { EXPECT_TRUE(ZoneNamed(n.zone).isUnlocked); }},
        {"unlock flag stored as text", [](const Names& n) { return json{{n.zone + "_unlocked", Text("yes")}}; },
         "_unlocked", [](const Names& n) { EXPECT_FALSE(ZoneNamed(n.zone).isUnlocked); }},
        {"zone level at the int limit", [](const Names& n) { return json{{"Zone_" + n.zone + "_Level", Int(INT_MAX)}}; },
         "_Level", [](const Names& n) { EXPECT_EQ(ZoneNamed(n.zone).currentLevel, ZoneData::LevelCap); }},
        {"negative zone XP", [](const Names& n) { return json{{"Zone_" + n.zone + "_XP", Int(-40)}}; }, "_XP",
         [](const Names& n) { EXPECT_EQ(ZoneNamed(n.zone).currentXp, 0); }},
        {"skill above its MaxLevel", [](const Names& n) { return json{{"SkillLevel_" + n.skill, Int(INT_MAX)}}; },
         "SkillLevel_",
         [](const Names& n) { EXPECT_EQ(SkillManager::Instance()->GetSkillLevel(n.skill), n.skillMaxLevel); }},
        {"negative skill level", [](const Names& n) { return json{{"SkillLevel_" + n.skill, Int(-2)}}; },
         "SkillLevel_", [](const Names& n) { EXPECT_EQ(SkillManager::Instance()->GetSkillLevel(n.skill), 0); }},
        {"skill level stored as a float", [](const Names& n) { return json{{"SkillLevel_" + n.skill, Float(3.0)}}; },
         "SkillLevel_", [](const Names& n) { EXPECT_EQ(SkillManager::Instance()->GetSkillLevel(n.skill), 0); }},
        {"species level at the int limit", [](const Names& n) { return json{{"FishLevel_" + n.species, Int(INT_MAX)}}; },
         "FishLevel_",
         [](const Names& n) { EXPECT_EQ(FishLogManager::Instance()->GetFishLevel(n.species), Fish::LevelCap); }},
        {"negative catch count", [](const Names& n) { return json{{"FishLog_" + n.species + "_Common", Int(-9)}}; },
         "FishLog_", [](const Names& n) { EXPECT_EQ(FishLogManager::Instance()->GetCatchCount(n.species, "Common"), 0); }},
        {"garbage achievement flag", [](const Names& n) { return json{{"Ach_" + n.achievement + "_Claimed", Int(9)}}; },
         "_Claimed",
         [](const Names& n) { EXPECT_TRUE(AchievementManager::Instance()->IsAchievementClaimed(n.achievement)); }},
        {"negative achievement statistic", [](const Names&) { return json{{"AchStat_PerfectCatches", Int(-1)}}; },
         "AchStat_PerfectCatches", [](const Names&) { EXPECT_EQ(AchievementManager::Instance()->perfectCatches, 0); }},
        {"money statistic that is no number", [](const Names&) { return json{{"AchStat_MoneyEarnedDbl", Text("lots")}}; },
         "AchStat_MoneyEarnedDbl", [](const Names&) { EXPECT_EQ(AchievementManager::Instance()->totalMoneyEarned, 0.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string original = LaunchOn(c.entries(names));
        c.check(names);

        int warnings = 0;
        // A line counts when it has warning level, starts with the "[Save] " prefix and contains
        // the key, so unrelated warnings of the launch do not disturb the total.
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Warning && line.text.rfind("[Save] ", 0) == 0 &&
                line.text.find(c.key) != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1) << "one warning naming the key";
        std::vector<fs::path> aside = Aside();
        // Fatal, because aside[0] is read next and would be out of bounds on an empty list.
        ASSERT_EQ(aside.size(), 1u);
        // Comparing with the bytes from LaunchOn() shows that the copy holds the damaged file, not
        // a repaired one.
        EXPECT_EQ(ReadWholeFile(aside[0]), original);

        // The next save writes the value the game uses; the copy stays as it was.
        Game().SaveGameData();
        EXPECT_EQ(ReadWholeFile(aside[0]), original);
        EXPECT_EQ(Aside().size(), 1u);
        LoadScene("MenuScene");  // the hub reads the zones again: no second warning
        int after = 0;
        // The prefix is not required this time, so a repeated warning naming the key is noticed
        // whatever its source.
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find(c.key) != std::string::npos) ++after;
        EXPECT_EQ(after, warnings);
    }
}

TEST_F(DamagedSaveTest, AGoodSaveLoadsQuietlyAndKeepsNothingAside) {
    // Money is stored as text here, the form the loader accepts for TotalMoneyDouble. The skill
    // sits exactly at its MaxLevel, which shows that the upper limit itself is valid and raises no
    // warning.
    LaunchOn({{"TotalMoneyDouble", Text("1234.5")},
              {"CurrentDay", Int(12)},
              {"Zone_" + names.zone + "_Level", Int(40)},
              {"SkillLevel_" + names.skill, Int(names.skillMaxLevel)}});
    EXPECT_EQ(Game().totalMoney, 1234.5);
    EXPECT_EQ(Game().CurrentDay(), 12);
    EXPECT_EQ(ZoneNamed(names.zone).currentLevel, 40);
    EXPECT_TRUE(Aside().empty());
    // Stricter than the count above: no line of any level may start with the prefix.
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.text.rfind("[Save] ", 0), 0u) << line.text;
}

}  // namespace

// A damaged or hostile data pack: each bad file ends in an error naming the
// file (and the field where there is one), the game going on without what it
// could not read, and no crash in any scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;

// The first match of `pattern` replaced.
std::string ReplaceFirst(const std::string& text, const std::string& pattern, const std::string& with) {
    // Text without a match comes back unchanged, so a pattern that no longer fits the pack leaves
    // the file undamaged. In `with`, a dollar sign has the special meaning of a regex format
    // string.
    return std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only);
}

// One way to spoil one file: `damage` turns the good text into the bad, and `check` looks at the
// running game afterwards. An empty `error` skips the log check.
struct Case {
    const char* name;
    const char* file;  // relative to the pack
    std::function<std::string(const std::string&)> damage;
    std::string error;  // a fragment of the error the game must log
    std::function<void()> check;
};

class DamagedContentTest : public SceneFixture {
protected:
    void SetUp() override {
        // The base setup runs first because contentDir is read right after it. The game it leaves
        // running is shut down again, so that each case can boot on its own damaged copy.
        SceneFixture::SetUp();
        realPack = contentDir;
        fs::copy(realPack, pack.Path(), fs::copy_options::recursive);
        Shutdown();
        contentDir = pack.Path();
    }
    TempDir pack;
    std::string realPack;
};

TEST_F(DamagedContentTest, EachBadFileIsNamedAndTheGameGoesOnWithoutIt) {
    // Brackets are balanced, so the text is well formed and its depth alone, a million against the
    // limit of 128, makes it unreadable.
    const std::string million = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    const Case cases[] = {
        {"a species value too large for a double", "Fish.json",
         [](const std::string& t) { return ReplaceFirst(t, R"("value": \d+)", R"("value": 1e400)"); },
         "[Content] Fish.json: malformed JSON at byte", [] {
             // One overflowing number costs the whole file, not just its species, so the catalogue
             // stays empty.
             EXPECT_TRUE(FishLogManager::Instance()->allFish.empty());
         }},
        {"the field of that value is named", "Fish.json",
         [](const std::string& t) { return ReplaceFirst(t, R"("value": \d+)", R"("value": 1e400)"); },
         "field '[0].availableRarities[0].value': number overflow parsing '1e400'", [] {}},
        {"a skill bonus too large for a double", "Skills.json",
         [](const std::string& t) { return ReplaceFirst(t, R"("bonusValue": [0-9.]+)", R"("bonusValue": -1e999)"); },
         "[Content] Skills.json: malformed JSON at byte", [] {
             EXPECT_TRUE(SkillManager::Instance()->allSkills.empty());
         }},
        {"achievements nested a million levels deep", "Achievements.json",
         [&](const std::string&) { return million; }, "nested deeper than 128 levels", [] {
             EXPECT_TRUE(AchievementManager::Instance()->allAchievements.empty());
         }},
        {"zones nested deep inside a record", "Zones.json",
         [&](const std::string& t) { return ReplaceFirst(t, R"("zoneIcon": "[^"]*")", R"("zoneIcon": )" + million); },
         "Zones.json: malformed JSON", [] { EXPECT_TRUE(GameManager::Instance()->allZones.empty()); }},
        {"a string table with a number too large", "strings/en/Skills/hub.json",
         [](const std::string& t) { return ReplaceFirst(t, R"(\{)", R"({"#broken": 1e400, )"); },
         "[Content] strings/en/Skills/hub.json: malformed JSON", [] {}},
        {"a zone price of the wrong type", "Zones.json",
         [](const std::string& t) { return ReplaceFirst(t, R"("unlockCost": [0-9.]+)", R"("unlockCost": "free")"); },
         "field 'unlockCost' must be a number", [] { EXPECT_FALSE(GameManager::Instance()->allZones.empty()); }},
        {"the largest float as a reaction-time bonus", "Skills.json",
         [](const std::string& t) {
             return ReplaceFirst(t, R"("bonusType": "add_reaction_time",\s*"bonusValue": [0-9.]+)",
                                 R"("bonusType": "add_reaction_time", "bonusValue": 3e38)");
         },
         "", [] {
             SkillManager* skills = SkillManager::Instance();
             // Levels are written straight into the map, past the normal level-up, to bring the
             // bonus to its greatest effect. A float ends near 3.4e38, so 3e38 still fits, but
             // twice that would be infinite.
             for (const auto& skill : skills->allSkills)
                 if (skill->bonusType == SkillBonusType::add_reaction_time) skills->skillLevels[skill->ID] = skill->MaxLevel;
             PlayerStats* stats = PlayerStats::Instance();
             // A failed ASSERT returns from this lambda only; the loop below still shuts the game
             // down and restores the file.
             ASSERT_NE(stats, nullptr);
             // Setting the levels by hand does not go through LevelUpSkill, so the stats are
             // recomputed here before they are read.
             stats->RecalculateAllStats();
             // Needed beside the upper limit, because negative infinity would pass a less-or-equal
             // check.
             EXPECT_TRUE(std::isfinite(stats->ReactionTime()));
             EXPECT_LE(stats->ReactionTime(), PlayerStats::StatSecondsLimit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = fs::path(pack.Path()) / c.file;
        // Read from the real pack, which is never written to, so damage cannot pile up from case
        // to case.
        const std::string good = ReadWholeFile(fs::path(realPack) / c.file);
        std::ofstream(file, std::ios::binary) << c.damage(good);
        // Emptied before Boot, so that an error from an earlier case cannot satisfy this one while
        // errors raised during loading are still kept.
        log.Clear();
        Boot();
        for (const char* scene : {"MainMenu", "MenuScene", "FishingScene"}) LoadScene(scene);
        Step(30);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
        }
        // Runs before Shutdown because the checks read the live managers.
        c.check();
        Shutdown();
        // Several cases spoil the same file or a different one in the same pack, so the good bytes
        // go back before the next case.
        std::ofstream(file, std::ios::binary) << good;
        // Removes saved progress once the game is down, so the next case starts without this one's
        // preferences.
        fs::remove_all(dataDir + "/prefs.json");
    }
}

}  // namespace

// The engine knows no game: no file under engine/ names a fish, a rarity or a
// zone. Words are split at case changes first, so "FishValue" and
// "availableRarities" count, while "timezone" and "selfish" do not.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGameWords[] = {"fish", "rarit", "zone"};

// The game words found in `line`, one entry per offending word part.
std::vector<std::string> GameWordsIn(std::string_view line) {
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!std::isalpha(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // One part: an optional capital and lower-case letters, or a run of capitals.
        std::size_t start = i;
        if (std::isupper(static_cast<unsigned char>(line[i]))) {
            ++i;
            if (i < line.size() && std::isupper(static_cast<unsigned char>(line[i]))) {
                while (i < line.size() && std::isupper(static_cast<unsigned char>(line[i])) &&
                       !(i + 1 < line.size() && std::islower(static_cast<unsigned char>(line[i + 1]))))
                    ++i;
            }
        }
        while (i < line.size() && std::islower(static_cast<unsigned char>(line[i]))) ++i;
        std::string part(line.substr(start, i - start));
        for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::string_view word : kGameWords)
            if (part.starts_with(word)) found.push_back(part);
    }
    return found;
}

TEST(EngineVocabulary, TheMatcherSplitsWordsAtCaseChanges) {
    struct Case {
        const char* line;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"// a bigger fish, a bigger splash", {"fish"}},
        {"{{\"FishValue\", Bonus::FishValue}}", {"fish", "fish"}},
        {"field '[3].availableRarities[0].value'", {"rarities"}},
        {"ZONE_COUNT and ZoneData", {"zone", "zone"}},
        {"the rarity tiers, fishing days", {"rarity", "fishing"}},
        {"the timezone of a selfish clock", {}},
        {"RarityColor(ArtRarity::Rare)", {"rarity", "rarity"}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameWordsIn(c.line), c.found) << c.line;
}

TEST(EngineVocabulary, NoEngineFileNamesTheGamesWords) {
    const fs::path engine = fs::path(BRINDLECOVE_SOURCE_CONTENT_DIR).parent_path() / "engine";
    ASSERT_TRUE(fs::is_directory(engine)) << engine;
    int files = 0;
    std::vector<std::string> offences;
    for (const auto& entry : fs::recursive_directory_iterator(engine)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (const std::string& word : GameWordsIn(line))
                offences.push_back(fs::relative(entry.path(), engine.parent_path()).string() + ":" +
                                   std::to_string(number) + ": " + word);
    }
    EXPECT_GT(files, 100);
    std::string report;
    for (const std::string& o : offences) report += o + "\n";
    EXPECT_TRUE(offences.empty()) << report;
}

}  // namespace

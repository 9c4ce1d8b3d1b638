// The layers point down: engine/ knows no game folder, the model (core/) knows
// only itself and the engine, the fishing scene knows no screen, and only the
// harnesses reach into the application.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// LayerBreach tests these names for engine/ files, and the scan below walks them. "app" is left
// out because LayerBreach checks it separately and the scan adds it itself.
const std::vector<std::string> kGameFolders = {"core", "fishing", "save", "ui", "story", "presentation", "services",
                                               "devtools"};

// With no '/' in the path, find returns npos and the whole string comes back, so a bare "Fish.h"
// counts as a folder named "Fish.h" and is a breach when a core/ file includes it.
std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

bool IsGameFolder(const std::string& folder) {
    for (const std::string& game : kGameFolders)
        if (folder == game) return true;
    return false;
}

// Why `file` may not include `included` (both relative to the source root),
// or nothing when the include points down.
std::optional<std::string> LayerBreach(const std::string& file, const std::string& included) {
    // Only the first path part counts: "engine/ui/Canvas.cpp" belongs to engine, not ui. The first
    // rule that matches gives the reason, so core/Fish.h including app/Scenes.h is reported under
    // the core/ rule, not the app/ one.
    const std::string from = TopFolder(file);
    const std::string to = TopFolder(included);
    if (from == "engine" && (IsGameFolder(to) || to == "app")) return "engine/ includes no game folder";
    // This is an allow list, unlike the engine/ and fishing/ rules: a quoted include from anywhere
    // but these two folders is a breach, even if its folder is not in kGameFolders.
    if (from == "core" && to != "core" && to != "engine") return "core/ includes only core/ and engine/";
    if (from == "fishing" && to == "ui") return "fishing/ includes no screen of ui/";
    bool harness = from == "app" || from == "tests" || from == "bench" || from == "fuzz";
    if (to == "app" && !harness) return "nothing but the harnesses includes app/";
    return std::nullopt;
}

fs::path SourceRoot() { return fs::path(BRINDLECOVE_SOURCE_CONTENT_DIR).parent_path(); }

}  // namespace

TEST(IncludeLayers, TheRuleTellsDownwardIncludesFromBreaches) {
    struct Case {
        const char* file;
        const char* included;
        bool breach;
    };
    const Case cases[] = {
        {"core/GameManager.cpp", "core/ZoneData.h", false},
        {"core/GameManager.cpp", "engine/log/Log.h", false},
        {"core/GameManager.cpp", "ui/WelcomeBackPanel.h", true},
        {"core/PlayerManager.cpp", "services/SteamAchievementManager.h", true},
        {"core/PlayerManager.h", "story/CutsceneManager.h", true},
        {"core/Fish.h", "app/Scenes.h", true},
        {"engine/ui/Canvas.cpp", "engine/ui/RectTransform.h", false},
        {"engine/render/Renderer.cpp", "presentation/FishPainter.h", true},
        {"engine/app/Engine.cpp", "app/Game.h", true},
        {"fishing/FishTrackerHUD.cpp", "ui/EndOfDayPanel.h", true},
        {"fishing/FishingManager.cpp", "services/PlatformServices.h", false},
        {"ui/SettingsMenu.cpp", "fishing/CameraController.h", false},
        {"ui/MainMenuManager.cpp", "app/Scenes.h", true},
        {"services/AnalyticsLogger.cpp", "core/GameManager.h", false},
        {"app/Scenes.cpp", "app/GameWiring.h", false},
        {"tests/support/SceneFixture.cpp", "app/Scenes.h", false},
        {"bench/HubBench.cpp", "app/Scenes.h", false},
        {"fuzz/FuzzHost.h", "app/PersistentManagers.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerBreach(c.file, c.included).has_value(), c.breach) << c.file << " -> " << c.included;
}

TEST(IncludeLayers, NoSourceFileIncludesAHigherLayer) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "core")) << root;
    // Matches quoted includes only, so <vector> is skipped, and so is an include behind a leading
    // //. Group 1 is the path between the quotes.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> folders = kGameFolders;
    // LayerBreach returns nothing for files in app, tests, bench and fuzz, so scanning those four
    // only adds to the file count.
    folders.insert(folders.end(), {"engine", "app", "tests", "bench", "fuzz"});
    int scanned = 0;
    std::string breaches;
    for (const std::string& folder : folders) {
        // recursive_directory_iterator throws on a missing folder, so an absent one is skipped
        // first.
        if (!fs::is_directory(root / folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // generic_string writes '/' on Windows too, which TopFolder needs to cut out the first
            // folder.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::regex_search(line, match, include))
                    if (std::optional<std::string> why = LayerBreach(file, match[1].str()))
                        breaches += file + ":" + std::to_string(number) + " includes " + match[1].str() + " (" +
                                    *why + ")\n";
            ++scanned;
        }
    }
    // Without this check, a scan that reached few or no files would leave the breach list empty
    // and pass.
    EXPECT_GT(scanned, 100) << "the scan found the source tree";
    EXPECT_TRUE(breaches.empty()) << breaches;
}

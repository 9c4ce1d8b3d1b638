/*
 * Boots the scene on temporary content folders and compares the line a VersionHandler shows with
 * the build record found there. Each case writes or removes "build_version.txt", points the
 * fixture's folders at it, restarts, and only then creates the label and steps once before reading
 * its line. The pack's folder is searched before the generated one, and a record that is absent or
 * is not a JSON object gives a fixed message.
 */
#include "presentation/VersionHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

namespace {

// Each case boots on a content folder holding only its own "build_version.txt".
class VersionHandlerTest : public SceneFixture {};

TEST_F(VersionHandlerTest, ShowsTheBuildLineOrSaysItIsMissing) {
    struct Case {
        // No value means that there is no file at all, which is a different case from the empty
        // string, where the file exists with nothing in it.
        std::optional<std::string> file;
        const char* shown;
    };
    // The line is built as version (code) - platform - timestamp. An absent text leaves its place
    // empty but keeps the separators, hence " (42) -  - " when only the code is given.
    const std::vector<Case> cases{
        {R"({"version": "1.2.0", "platform": "Android", "androidBundleCode": 42, "timestamp": "2025-01-01 12:00"})",
         "1.2.0 (42) - Android - 2025-01-01 12:00"},
        {R"({"version": "1.2.0", "androidBundleCode": 1042})", "1.2.0 (1042) -  - "},
        {R"({"androidBundleCode": 42})", " (42) -  - "},
        // Members of the wrong kind keep their defaults rather than stop the line.
        {R"({"version": 120, "platform": ["Android"], "androidBundleCode": "42", "timestamp": null})", " (0) -  - "},
        {std::nullopt, "Version info missing"},
        {"not json", "Version info missing"},
        {"[1, 2]", "Version info missing"},
        {"", "Version info missing"},
    };
    TempDir pack;
    TempDir nothingBuilt;  // the build tree's own record stays out of these cases
    generatedContentDir = nothingBuilt.Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The folder is shared by all cases, so the previous record must go first or the case
        // without a file would read it.
        std::filesystem::remove(std::filesystem::path(pack.Path()) / "build_version.txt");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the restart reads it.
        if (c.file) std::ofstream(std::filesystem::path(pack.Path()) / "build_version.txt") << *c.file;
        contentDir = pack.Path();
        Restart();
        auto* label = engine::World::Instance().CreateObject("Version")->AddComponent<Quav::VersionHandler>();
        Step();
        EXPECT_EQ(label->Line(), c.shown);
    }
}

// The build writes its record into its own tree; a pack that carries one
// (a packaged build) is read first.
TEST_F(VersionHandlerTest, TheBuildsRecordIsFoundWhenThePackHasNone) {
    TempDir pack;
    TempDir built;
    std::ofstream(std::filesystem::path(built.Path()) / "build_version.txt")
        << R"({"version": "2.0.0", "platform": "Linux", "androidBundleCode": 20000, "timestamp": "2026-01-02 03:04"})";
    contentDir = pack.Path();
    generatedContentDir = built.Path();
    // The order matters: the file written into the pack on the second turn stays there, so the
    // turn without one has to come first.
    for (bool packHasOne : {false, true}) {
        SCOPED_TRACE(packHasOne);
        if (packHasOne)
            std::ofstream(std::filesystem::path(pack.Path()) / "build_version.txt")
                << R"({"version": "2.0.1", "platform": "Android", "androidBundleCode": 7, "timestamp": "packaged"})";
        Restart();
        auto* label = engine::World::Instance().CreateObject("Version")->AddComponent<Quav::VersionHandler>();
        Step();
        EXPECT_EQ(label->Line(), packHasOne ? "2.0.1 (7) - Android - packaged" : "2.0.0 (20000) - Linux - 2026-01-02 03:04");
    }
}

TEST_F(VersionHandlerTest, TheShippedPackHasAVersion) {
    // Neither folder is changed here, so the label reads whatever the fixture supplies by default.
    auto* label = engine::World::Instance().CreateObject("Version")->AddComponent<Quav::VersionHandler>();
    Step();
    EXPECT_NE(label->Line(), "Version info missing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

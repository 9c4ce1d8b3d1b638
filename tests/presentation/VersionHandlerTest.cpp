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
        std::optional<std::string> file;
        const char* shown;
    };
    const std::vector<Case> cases{
        {R"({"version": "1.2.0", "platform": "Android", "androidBundleCode": 42, "timestamp": "2025-01-01 12:00"})",
         "1.2.0 (42) - Android - 2025-01-01 12:00"},
        {R"({"version": "1.2.0", "androidBundleCode": 1042})", "1.2.0 (1042) -  - "},
        {std::nullopt, "Version info missing"},
        {"not json", "Version info missing"},
    };
    TempDir pack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::filesystem::remove(std::filesystem::path(pack.Path()) / "build_version.txt");
        if (c.file) std::ofstream(std::filesystem::path(pack.Path()) / "build_version.txt") << *c.file;
        contentDir = pack.Path();
        Restart();
        auto* label = engine::World::Instance().CreateObject("Version")->AddComponent<Quav::VersionHandler>();
        Step();
        EXPECT_EQ(label->versionText, c.shown);
    }
}

TEST_F(VersionHandlerTest, TheShippedPackHasAVersion) {
    auto* label = engine::World::Instance().CreateObject("Version")->AddComponent<Quav::VersionHandler>();
    Step();
    EXPECT_NE(label->versionText, "Version info missing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

/*
 * Checks that the log file rotates by size, that a new run appends to a small file, and that the
 * engine opens its log before it loads preferences. The log target belongs to the whole process,
 * so the tests set an empty path to close the file before they measure or read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends a test early, and before dir is destroyed, so no log
    // stays open into the next test.
    void TearDown() override { Log::SetFile(""); }
    TempDir dir;
    fs::path File() const { return fs::path(dir.Path()) / "game.log"; }
};

TEST_F(LogFileTest, TheFileRotatesAtItsSizeKeepingTheLastFew) {
    const std::string line(99, 'x');  // 100 bytes with its newline
    Log::SetFile(File().string(), 1000, 2);
    // Ten lines fill a file, so 35 lines make three full files and a half one, and only two full
    // ones may stay.
    for (int i = 0; i < 35; ++i) Log::Info(line);
    Log::SetFile("");

    // 3500 bytes: two full files moved up, the oldest full one dropped, 500 bytes in the current one.
    EXPECT_EQ(fs::file_size(File()), 500u);
    EXPECT_EQ(fs::file_size(File().string() + ".1"), 1000u);
    EXPECT_EQ(fs::file_size(File().string() + ".2"), 1000u);
    EXPECT_FALSE(fs::exists(File().string() + ".3"));
}

TEST_F(LogFileTest, AFileAlreadyPastItsSizeRotatesWhenOpened) {
    std::ofstream(File(), std::ios::binary) << std::string(2000, 'o');
    Log::SetFile(File().string(), 1000, 3);
    Log::Info("new run");
    Log::SetFile("");
    EXPECT_EQ(ReadWholeFile(File()), "new run\n");
    // The old file moves as a whole, although it is twice the limit.
    EXPECT_EQ(fs::file_size(File().string() + ".1"), 2000u);

    // Below the size, a new run appends.
    Log::SetFile(File().string(), 1000, 3);
    Log::Info("second run");
    Log::SetFile("");
    EXPECT_EQ(ReadWholeFile(File()), "new run\nsecond run\n");
}

TEST_F(LogFileTest, TheEngineOpensItsLogBeforeThePreferencesLoad) {
    // The complaint about this torn file can reach game.log only if the log is already open when
    // the preferences load.
    std::ofstream(fs::path(dir.Path()) / "prefs.json", std::ios::binary) << "{ torn";
    {
        // The inner block destroys the engine, which closes the log before it is read.
        EngineOptions o;
        o.dataDir = dir.Path();
        o.logFile = "game.log";
        Engine engine(std::move(o));
    }
    std::string text = ReadWholeFile(File());
    EXPECT_NE(text.find("[Prefs]"), std::string::npos) << text;
    EXPECT_NE(text.find("starting from defaults"), std::string::npos);
    EXPECT_TRUE(Log::FilePath().empty()) << "the engine closes the file it opened";
}

}  // namespace
}  // namespace engine

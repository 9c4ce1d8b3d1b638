#pragma once
// Boots the engine headless on a fresh temporary data folder with the real
// content pack; steps frames or simulated seconds; Restart() relaunches on the
// same data folder, as a player closing and reopening the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace engine {
class SoftwareRenderer;
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& E() { return *engine_; }
    void Step(int frames = 1) { engine_->StepFrames(frames); }
    void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }
    // Plays the local network's ad that is showing through its five seconds and
    // closes it, then steps two frames; false when no ad card is up.
    bool WatchLocalAdThrough();
    // Registers the game's scenes, requests the load and steps until it is active.
    void LoadScene(const std::string& name);
    // A new engine on the same data folder (the old one shuts down first).
    void Restart();
    // Shuts the engine down without saving anything beyond what behaviours do.
    void Shutdown();
    void Boot();
    // Runs `shots` once at 1920x1080 and once at 1280x720, each on a fresh
    // engine on the same data folder drawing into an offscreen image.
    void AtEachScreenshotSize(const std::function<void(engine::SoftwareRenderer&)>& shots);

    std::string dataDir;
    std::string contentDir;
    std::string generatedContentDir;  // empty: the build tree's
    engine::LogCapture log;
    std::uint32_t seed = 12345;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// A unique, empty folder under the system temp dir, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

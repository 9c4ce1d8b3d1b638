/*
 * Runs each test against its own engine and data folder. SetUp makes the folder and boots; Boot
 * can be repeated on the same folder, which is how a relaunch keeps its saves. TearDown stops the
 * engine before it deletes the folder.
 */
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>

#include "app/Scenes.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "services/LocalAdCard.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("brindlecove-test-" + std::to_string(rd()));
        std::error_code ec;
        // False when the name is already taken, so another number is tried and the destructor only
        // deletes a folder made here.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {
std::string PackDir() {
    if (const char* env = std::getenv("BRINDLECOVE_CONTENT_DIR")) return env;
    return BRINDLECOVE_SOURCE_CONTENT_DIR;
}
}  // namespace

void SceneFixture::SetUp() {
    auto base = fs::temp_directory_path() / ("brindlecove-fixture-" + std::to_string(std::random_device{}()));
    fs::create_directories(base);
    dataDir = base.string();
    contentDir = PackDir();
    Boot();
}

void SceneFixture::Boot() {
    engine::EngineOptions o;
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    o.generatedContentDir = generatedContentDir;
    o.randomSeed = seed;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    brindlecove::RegisterScenes(engine_->Scenes());
}

void SceneFixture::Shutdown() { engine_.reset(); }

void SceneFixture::Restart() {
    // Boot alone would construct the new engine before the assignment destroyed the old one.
    Shutdown();
    Boot();
}

void SceneFixture::LoadScene(const std::string& name) {
    engine_->Scenes().LoadScene(name);
    // Bounded to ten frames, so a load that never finishes fails the test's checks instead of
    // hanging it.
    for (int i = 0; i < 10 && engine_->Scenes().IsLoading(); ++i) Step();
    Step();  // run the new scene's Start calls
}

void SceneFixture::TearDown() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool SceneFixture::WatchLocalAdThrough() {
    // Half a second more than the ad's five seconds.
    StepSeconds(5.5);
    auto* card = engine::World::Instance().FindObjectOfType<LocalAdCard>();
    if (!card) return false;
    card->Close();
    Step(2);
    return true;
}

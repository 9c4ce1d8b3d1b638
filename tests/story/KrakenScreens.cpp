// Pictures of the Kraken's states for a person to look at, written only when
// BRINDLECOVE_SHOT_DIR names a folder: the meter filling, the Kraken risen, the
// boss fight's two rounds and the end-of-game panel, at two window sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "core/PlayerStats.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenBossFight.h"
#include "story/KrakenEventManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {
// Takes one Kraken run through the fishing scene and saves a PNG at each stage, once for each
// window size in the instantiation. SetUp installs a software renderer on top of the base fixture,
// the test steps the game with injected input, and Shot renders the current frame to a file named
// after stage and size. The stages build on each other: the meter count, the boss cast, the bite
// and the reel carry over from shot to shot, so their order matters. The assertions only check
// that stages are reached and that the fight is over at the end.
struct Size {
    int width, height;
};
}  // namespace

class KrakenScreens : public FishingSceneTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR");
        // An unset and an empty variable both skip. The skip returns before folder is set, and
        // TearDown relies on that.
        if (!dir || !*dir) GTEST_SKIP() << "set BRINDLECOVE_SHOT_DIR to a folder to write the pictures";
        folder = dir;
        FishingSceneTest::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(
            engine::TextureSize{GetParam().width, GetParam().height});
        engine::Renderer::Install(renderer.get());
    }
    // GoogleTest calls TearDown even when SetUp skipped, so an empty folder means the base fixture
    // was never set up. The renderer is uninstalled first because only a raw pointer to it was
    // installed.
    void TearDown() override {
        if (renderer) engine::Renderer::Install(nullptr);
        if (!folder.empty()) FishingSceneTest::TearDown();
    }
    void Shot(const std::string& name) {
        Step();
        engine::RenderSystem::Instance().RenderFrame(false);
        std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        renderer->SaveScreenshot(folder + "/kraken_" + name + "_" + size + ".png");
    }
    void Legendary(int units) {
        Fish* species = GameManager::Instance()->currentZone->possibleCatches.front().fishSpecies;
        CaughtFish fish(*species, *species->GetRarityData(FishRarity::Legendary));
        fish.isDoubleCatch = units == 2;
        FishLogManager::Instance()->LogFish(fish);
    }

    std::string folder;
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_P(KrakenScreens, EveryState) {
    OpenFishing("Ocean Trench");
    KrakenEventManager* event = KrakenEventManager::Instance();
    KrakenBossFight* fight = event->gameObject()->GetComponent<KrakenBossFight>();
    GiveBonus(SkillBonusType::add_click_power, 8.0f);
    StepSeconds(1.5);
    // Single, single and double make 1 + 1 + 2 = 4 units, so the three meter shots show one, two
    // and four.
    Legendary(1);
    StepSeconds(0.2);
    Shot("meter_lighting");
    StepSeconds(0.6);
    Legendary(1);
    StepSeconds(0.8);
    Shot("meter_half");
    Legendary(2);
    StepSeconds(0.5);
    Shot("meter_full");
    ASSERT_TRUE(PlayThroughStory([event] { return event->IsWaitingForBossCast(); }, 30.0));
    StepSeconds(1.0);
    Shot("kraken_waits");

    Step(31);
    ClickTile(TileAt(7, 4));
    ASSERT_TRUE(PlayThroughStory([this] { return bite->IsMinigameActive(); }, 30.0));
    Step(20);
    Shot("boss_bite");
    for (int i = 20; i < PerfectFrame() + 20; ++i) Step();
    E().Input().Injector().PressKey(engine::Key::Space);
    Step();
    ASSERT_TRUE(PlayThroughStory([this] { return reel->IsActive(); }, 10.0));
    // Clicking the window's centre keeps the point valid for both sizes: 960, 540 in the large
    // window and 640, 360 in the small one.
    for (int i = 0; i < 6; ++i) {
        E().Input().Injector().Click({GetParam().width * 0.5f, GetParam().height * 0.5f});
        Step(3);
    }
    Shot("boss_reel");
    while (reel->IsActive()) {
        E().Input().Injector().Click({GetParam().width * 0.5f, GetParam().height * 0.5f});
        Step(2);
    }
    ASSERT_TRUE(PlayThroughStory([] { return EndOfGamePanel::IsVisible; }, 60.0));
    StepSeconds(0.8);
    Shot("end_entering");
    StepSeconds(1.5);
    Shot("end_panel");
    EXPECT_FALSE(fight->IsFighting());
}

INSTANTIATE_TEST_SUITE_P(Sizes, KrakenScreens, ::testing::Values(Size{1920, 1080}, Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and "1920x1080" fits.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

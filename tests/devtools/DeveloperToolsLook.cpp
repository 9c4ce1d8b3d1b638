// Pictures of the developer tools for a person to look at: the overlays over
// a fishing day with the odds box under the pointer on a tile, then the
// developer menu open. To keep them, name a folder:
//   BRINDLECOVE_SHOT_DIR=/some/dir brindlecove_tests --gtest_filter='*DeveloperToolsLook*'
#include <gtest/gtest.h>

#include "app/DeveloperToolsBuilder.h"
#include "devtools/DeveloperMenu.h"
#include "devtools/FishingOddsDisplay.h"
#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "fishing/FishingManager.h"
#include "fishing/FishHabitat.h"
#include "fishing/GameGrid.h"
#include "fishing/Tile.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/support/LookFixture.h"

namespace {

class DeveloperToolsLook : public LookFixture {};

TEST_P(DeveloperToolsLook, Pictures) {
    engine::Application::Instance().SetDevelopmentBuild(true);
    UseOffscreenRenderer();
    FishingSceneTest::PastTheFirstDays();
    brindlecove::EnsureDeveloperTools(/*showOverlays=*/true);
    LoadScene("FishingScene");
    StepSeconds(4.0);
    ASSERT_NE(FishingOddsDisplay::Instance(), nullptr);
    // The tile nearest the first habitat, so the box shows a boosted species.
    FishingManager* fishing = FishingManager::Instance();
    ASSERT_FALSE(fishing->activeHabitats.empty());
    engine::Vec2 at = fishing->activeHabitats.front()->gameObject()->Position();
    Tile* best = FishingSceneTest::NearestTile(*GameGrid::Instance(), at);
    ASSERT_NE(best, nullptr);
    E().Input().Injector().MovePointer(engine::Camera::Main()->WorldToScreenPoint(best->Position()));
    StepSeconds(1.0);
    ASSERT_TRUE(FishingOddsDisplay::Instance()->BuildBox().tileHovered);
    // ImGui sizes a window to its contents on the frame after it first appears.
    engine::RenderSystem::Instance().RenderFrame(false);
    Shot("devtools_overlays");

    E().Input().Injector().PressKey(DeveloperMenu::MenuKey);
    StepSeconds(0.5);
    ASSERT_TRUE(DeveloperMenu::Instance()->menuOpen);
    engine::RenderSystem::Instance().RenderFrame(false);
    Shot("devtools_menu");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DeveloperToolsLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}));

}  // namespace

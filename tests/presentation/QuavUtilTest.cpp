// The utility kit's pointer test, on the real fishing scene: the HUD's panels
// are interface, the water is not, and a finger outranks the mouse.
#include "presentation/QuavUtil.h"

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "fishing/Tile.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

class QuavUtilTest : public FishingSceneTest {
protected:
    // Where the casts counter rests once it has slid in.
    engine::Vec2 CastsPanel() {
        StepSeconds(1.0);
        engine::GameObject* panel = engine::World::Instance().Find("CastsPanel");
        return engine::RectTransform::Of(panel)->ScreenRect().Center();
    }
};

TEST(QuavUtilWithoutScenes, NoEventSystemMeansNothingIsOverTheInterface) {
    EXPECT_FALSE(Quav::QuavUtil::IsPointerOverUI());
}

TEST_F(QuavUtilTest, TheHudIsInterfaceTheWaterIsNotAndAFingerDecides) {
    OpenFishing();
    engine::Vec2 water = ScreenPoint(TileAt(6, 3));
    engine::Vec2 hud = CastsPanel();
    struct Case {
        const char* name;
        engine::Vec2 mouse;
        bool finger;  // a finger down on the casts panel
        bool over;
    };
    for (Case c : {Case{"mouse over the casts panel", hud, false, true}, Case{"mouse over the water", water, false, false},
                   Case{"finger on the panel, mouse on the water", water, true, true}}) {
        SCOPED_TRACE(c.name);
        E().Input().Injector().MovePointer(c.mouse);
        if (c.finger) E().Input().Injector().SetTouch(7, hud, engine::TouchPhase::Began);
        Step();
        EXPECT_EQ(Quav::QuavUtil::IsPointerOverUI(), c.over);
        if (c.finger) {
            E().Input().Injector().SetTouch(7, hud, engine::TouchPhase::Ended);
            Step(2);
        }
    }
}

TEST_F(QuavUtilTest, ATilePressWhileThePointerIsOverTheInterfaceIsIgnored) {
    OpenFishing();
    Tile* tile = TileAt(6, 3);
    int clicks = 0;
    engine::Subscription sub = tile->onTileClicked.Add([&](Tile*) { ++clicks; });
    for (bool overHud : {true, false}) {
        E().Input().Injector().MovePointer(overHud ? CastsPanel() : ScreenPoint(tile));
        Step();
        tile->PointerPressed();
    }
    EXPECT_EQ(clicks, 1);
}

// The bot presses tiles without a mouse. A mouse that never reported is over
// nothing, even where a panel covers the default pointer position (the
// screen's corner); once it reports there, the panel takes the press.
TEST_F(QuavUtilTest, WithNoMouseYetATilePressIsTakenWhateverCoversTheCorner) {
    OpenFishing();
    engine::Canvas* overlay = engine::Widgets::CreateCanvas("CornerOverlay", 50);
    engine::Widgets::CreateImage("CornerPanel", overlay->gameObject(), {-760, 440}, {400, 200},
                                 engine::Color::White());
    Step();
    ASSERT_NE(engine::EventSystem::Instance()->RaycastTop({0, 0}), nullptr) << "the panel should cover the corner";
    Tile* tile = TileAt(6, 3);
    int clicks = 0;
    engine::Subscription sub = tile->onTileClicked.Add([&](Tile*) { ++clicks; });
    EXPECT_FALSE(Quav::QuavUtil::IsPointerOverUI());
    tile->PointerPressed();
    EXPECT_EQ(clicks, 1);

    E().Input().Injector().MovePointer({0, 0});
    Step();
    EXPECT_TRUE(Quav::QuavUtil::IsPointerOverUI());
    tile->PointerPressed();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

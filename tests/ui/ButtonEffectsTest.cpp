// The feel of buttons, world objects and the cursor: hover, press and release
// end where a player expects, the effects keep moving while the game is paused
// (the tooltip does not), and the cursor follows both mouse buttons.
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/SceneFixture.h"
#include "ui/ButtonJuicer.h"
#include "ui/ClickBounce.h"
#include "ui/CursorManager.h"
#include "ui/HoverTooltip.h"

namespace {

class ButtonEffectsTest : public SceneFixture {
protected:
    template <class T>
    T* Make(const char* name) {
        return engine::World::Instance().CreateObject(name)->AddComponent<T>();
    }
    float ScaleOf(engine::Behaviour* b) { return b->gameObject()->LocalScale().x; }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        SceneFixture::TearDown();
    }
    engine::PointerEventData pointer;
    engine::WorldPointerEvent world;
};

TEST_F(ButtonEffectsTest, AJuicyButtonEndsPressAndReleaseAtItsHoverScaleEvenWhilePaused) {
    auto* juicer = Make<ButtonJuicer>("Juicy");
    Step();
    engine::Time::SetTimeScale(0.0f);
    juicer->OnPointerEnter(pointer);
    juicer->OnPointerDown(pointer);
    StepSeconds(0.2);
    EXPECT_NEAR(ScaleOf(juicer), juicer->clickScale, 1e-3f);
    juicer->OnPointerUp(pointer);
    StepSeconds(0.2);
    EXPECT_NEAR(ScaleOf(juicer), juicer->hoverScaleMultiplier, 1e-3f);

    // Leaving returns to 1, then the breathing starts again.
    juicer->OnPointerExit(pointer);
    StepSeconds(juicer->transitionSpeed + 0.02);
    float rest = ScaleOf(juicer);
    EXPECT_NEAR(rest, 1.0f, 0.02f);
    StepSeconds(juicer->duration * 0.5);
    EXPECT_GT(ScaleOf(juicer), rest + 0.01f);
}

TEST_F(ButtonEffectsTest, AWorldObjectPressedDuringItsBounceDoesNotBounceAgain) {
    auto* bounce = Make<ClickBounce>("Critter");
    Step();
    bounce->OnPointerEnter(world);
    bounce->OnPointerDown(world);
    ASSERT_TRUE(bounce->IsBouncing());
    StepSeconds(bounce->bounceDuration * 0.5);
    bounce->OnPointerDown(world);  // ignored: the first punch runs to its end
    StepSeconds(bounce->bounceDuration * 0.5 + 0.02);
    EXPECT_FALSE(bounce->IsBouncing());
    // Still under the mouse: back to the hover size.
    StepSeconds(bounce->hoverDuration + 0.02);
    EXPECT_NEAR(ScaleOf(bounce), bounce->hoverScale, 1e-3f);
}

TEST_F(ButtonEffectsTest, AHoverTooltipStandsStillWhileTheGameIsPaused) {
    auto* tooltip = Make<HoverTooltip>("Hint");
    auto* panel = engine::World::Instance().CreateObject("Panel")->AddComponent<engine::CanvasGroup>();
    tooltip->tooltipPanel = engine::Ref<engine::CanvasGroup>(panel);
    tooltip->Awake();
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    engine::Time::SetTimeScale(0.0f);
    tooltip->OnPointerEnter(pointer);
    StepSeconds(0.5);
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_EQ(panel->alpha, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    EXPECT_FALSE(panel->blocksRaycasts);
}

TEST_F(ButtonEffectsTest, TheCursorFollowsEitherMouseButtonAndTheInterface) {
    auto* cursor = Make<CursorManager>("Cursor");
    cursor->hoverCursor = engine::CursorImage{};
    cursor->clickCursor = engine::CursorImage{};
    Step();
    using Kind = CursorManager::CursorKind;
    for (engine::MouseButton button : {engine::MouseButton::Left, engine::MouseButton::Right}) {
        E().Input().Injector().Hold({100, 100}, button);
        Step(2);
        EXPECT_EQ(cursor->Current(), Kind::Click);
        E().Input().Injector().Release(button);
        Step(2);
        EXPECT_EQ(cursor->Current(), Kind::Default);
    }
    cursor->SetOverUI(true);
    EXPECT_EQ(cursor->Current(), Kind::Hover);
    cursor->SetOverUI(true);  // the same value again changes nothing
    EXPECT_EQ(cursor->Current(), Kind::Hover);

    // Without a hover cursor the interface keeps the default one.
    cursor->SetOverUI(false);
    cursor->hoverCursor.reset();
    cursor->SetOverUI(true);
    EXPECT_EQ(cursor->Current(), Kind::Default);
}

}  // namespace

// The shared hover tooltip and its trigger: show and hide, where the box goes,
// the header line, and its animations on game time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LoopUiKit.h"
#include "app/SharedTooltipBuilder.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/SimpleTooltip.h"
#include "ui/SimpleTooltipTrigger.h"

namespace {

namespace kit = brindlecove::kit;
// Searched for as part of a log line, so it must match the tooltip's message character for
// character.
constexpr const char* kNoCamera = "SimpleTooltip Error: UI Camera has not been assigned in the Inspector!";

// Sets up a canvas with two elements far enough apart to tell their boxes by position. The tooltip
// is not part of SetUp: most tests call Build, while one assembles its own. Helpers that read the
// box need tooltip to be set first.
class SimpleTooltipTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root = kit::CanvasRoot("Canvas", 0);
        a = Trigger("A", {-300, 0}, "Alpha");
        b = Trigger("B", {300, 200}, "Beta");
    }
    void TearDown() override {
        // Restored here and not only in the test that stops time, so that an early exit from a
        // test cannot leave the clock at zero.
        engine::Time::SetTimeScale(1.0f);
        SceneFixture::TearDown();
    }
    SimpleTooltipTrigger* Trigger(const char* name, engine::Vec2 at, const char* text) {
        engine::RectTransform* rect = kit::Rect(name, root, at, {100, 100});
        auto* trigger = rect->gameObject()->AddComponent<SimpleTooltipTrigger>();
        trigger->tooltipText = text;
        trigger->positionOffset = {60, 0};
        return trigger;
    }
    void Build() {
        tooltip = brindlecove::BuildSharedTooltip(root);
        Step();
    }
    engine::GameObject* Box() const { return tooltip->gameObject(); }
    float Alpha() const { return tooltip->canvasGroup->alpha; }
    engine::Vec2 BoxAt() const { return engine::RectTransform::Of(Box())->AnchoredPosition(); }
    // Where the box belongs when it has room: element a at -300 with an offset of 60 gives x =
    // -240.
    static engine::Vec2 Beside(SimpleTooltipTrigger* t) {
        return engine::RectTransform::Of(t->gameObject())->AnchoredPosition() + t->positionOffset;
    }
    // Calls the handler directly, without a pointer position or raycast; the event data is a
    // default object.
    void Enter(SimpleTooltipTrigger* t) { t->OnPointerEnter(pointer); }
    void Exit(SimpleTooltipTrigger* t) { t->OnPointerExit(pointer); }

    engine::GameObject* root = nullptr;
    SimpleTooltipTrigger* a = nullptr;
    SimpleTooltipTrigger* b = nullptr;
    SimpleTooltip* tooltip = nullptr;
    engine::PointerEventData pointer;
};

TEST_F(SimpleTooltipTest, StartsHiddenAndPopsInBesideTheElementThenFadesOut) {
    Build();
    StepSeconds(0.25);
    EXPECT_FALSE(Box()->ActiveSelf());
    EXPECT_FALSE(tooltip->canvasGroup->blocksRaycasts);

    Enter(a);
    // The box turns active within the call, but starts transparent and tilted; the steps that
    // follow bring it to full opacity and upright.
    EXPECT_TRUE(Box()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Box()->LocalRotation(), tooltip->rotationAmount);
    EXPECT_NEAR(BoxAt().x, Beside(a).x, 1e-3f);
    EXPECT_NEAR(BoxAt().y, Beside(a).y, 1e-3f);
    EXPECT_EQ(tooltip->tooltipText->Text(), "Alpha");
    // Samples the pop-in halfway, at 0.15 s, and again at 0.35 s, when it must be finished.
    StepSeconds(0.15);
    EXPECT_GT(Alpha(), 0.1f);
    EXPECT_LT(Alpha(), 1.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_NEAR(Box()->LocalRotation(), 0.0f, 1e-4f);

    Exit(a);
    StepSeconds(0.1);
    // The box is deactivated only when the fade ends, which lies between 0.1 s and 0.25 s after
    // the exit.
    EXPECT_TRUE(Box()->ActiveSelf()) << "still fading";
    EXPECT_LT(Alpha(), 1.0f);
    StepSeconds(0.15);
    EXPECT_FALSE(Box()->ActiveSelf());
}

TEST_F(SimpleTooltipTest, ASecondElementTakesOverWhileTheFirstFadesOut) {
    Build();
    Enter(a);
    StepSeconds(0.4);
    Exit(a);
    StepSeconds(0.1);
    // Enters b while the fade for a is still running. If that fade were left to finish, it would
    // deactivate the box under b's text.
    Enter(b);
    StepSeconds(0.4);  // past the end of the first one's fade-out
    EXPECT_TRUE(Box()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(tooltip->tooltipText->Text(), "Beta");
    EXPECT_NEAR(BoxAt().x, Beside(b).x, 1e-3f);
    EXPECT_NEAR(BoxAt().y, Beside(b).y, 1e-3f);
}

TEST_F(SimpleTooltipTest, TheHeaderLineShowsOnlyWhenAsked) {
    Build();
    struct Case {
        const char* header;
        bool show;
    };
    // The order matters, as one tooltip serves all three cases: the header is shown first, so the
    // second case proves that it is hidden again although its text is unchanged.
    for (Case c : {Case{"Perfect catch", true}, Case{"Perfect catch", false}, Case{"", false}}) {
        SCOPED_TRACE(std::string(c.header) + (c.show ? " shown" : " not shown"));
        a->headerText = c.header;
        a->showHeaderText = c.show;
        Enter(a);
        StepSeconds(0.35);
        EXPECT_EQ(tooltip->headerText->gameObject()->ActiveSelf(), c.show);
        if (c.show) {
            EXPECT_EQ(tooltip->headerText->Text(), c.header);
        }
        Exit(a);
        // Long enough for the fade-out to finish, so the next case starts from a hidden box.
        StepSeconds(0.25);
    }
}

TEST_F(SimpleTooltipTest, ADisabledTriggerShowsNothingAndDisablingOneHides) {
    Build();
    b->SetEnabled(false);
    Enter(b);
    StepSeconds(0.35);
    EXPECT_FALSE(Box()->ActiveSelf()) << "a disabled trigger shows nothing";

    Enter(a);
    StepSeconds(0.35);
    ASSERT_TRUE(Box()->ActiveSelf());
    // The tooltip belongs to a at this point, so an exit from the disabled b must leave it fully
    // opaque.
    Exit(b);  // the event system tells a disabled trigger the pointer left, too
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a disabled trigger's exit hides nothing";

    // No exit event is sent here; deactivating the element has to hide the box by itself.
    a->gameObject()->SetActive(false);  // the element goes away under the pointer
    StepSeconds(0.25);
    EXPECT_FALSE(Box()->ActiveSelf());
}

TEST_F(SimpleTooltipTest, StandsStillWhileTheGameIsPaused) {
    Build();
    engine::Time::SetTimeScale(0.0f);
    Enter(a);
    StepSeconds(0.5);
    // Half a second of frames passes without moving the animation. Once the scale is back at 1,
    // the usual 0.35 s completes it, so the pause delays the pop-in and does not skip it.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Box()->LocalRotation(), tooltip->rotationAmount);
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(SimpleTooltipTest, WithoutAViewItSaysSoOnceAndShowsWhereItLastWas) {
    engine::RectTransform* rect = kit::Rect("Bare tooltip", root, {40, -20}, {200, 60});
    engine::GameObject* box = rect->gameObject();
    // The box is inactive while the component is added and its canvas set, so the field is already
    // filled when the box turns active. No camera is assigned, which is the condition under test.
    box->SetActive(false);
    tooltip = box->AddComponent<SimpleTooltip>();
    tooltip->canvasRectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(root));
    box->SetActive(true);
    Step();
    EXPECT_TRUE(tooltip->canvasGroup) << "a group is added when the box has none";
    // Two elements give the message two chances to appear. Both also expect the box at its
    // starting 40, -20, whereas their own places would be -240, 0 and 360, 200.
    for (SimpleTooltipTrigger* t : {a, b}) {
        Enter(t);
        StepSeconds(0.35);
        EXPECT_TRUE(box->ActiveSelf());
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_NEAR(BoxAt().x, 40.0f, 1e-3f);
        EXPECT_NEAR(BoxAt().y, -20.0f, 1e-3f);
    }
    int said = 0;
    // Each comparison adds 1 or 0, so said is the number of lines that contain the message.
    for (const engine::LogLine& line : log.Lines()) said += line.text.find(kNoCamera) != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(SimpleTooltipTest, ALaterTooltipInTheSameSceneRemovesItself) {
    Build();
    SimpleTooltip* first = tooltip;
    SimpleTooltip* second = brindlecove::BuildSharedTooltip(root);
    // The reference turns false once the later tooltip is gone, which the raw pointer could not
    // show. It has to be taken before the step in which the removal happens.
    engine::Ref<SimpleTooltip> later(second);
    Step();
    EXPECT_EQ(SimpleTooltip::Instance(), first);
    EXPECT_FALSE(later);
}

// A box that would run off the canvas goes to the element's other side, or
// slides back in, and a text of several lines makes the box as tall as them.
TEST_F(SimpleTooltipTest, TheBoxStaysOnTheCanvasBesideItsElement) {
    Build();
    // Anchored positions count from the canvas centre, so the edges lie at plus and minus half.
    const engine::Vec2 half = engine::RectTransform::Of(root)->Size() * 0.5f;
    struct Case {
        engine::Vec2 at;
        bool leftOfElement;
    };
    // The first two elements sit 80 from the right edge, so an offset of 60 leaves the box only 20
    // units and it must change sides. The second is also near the top, and the third sits in the
    // lower left corner, where the box may stay on the right but must not run off below.
    for (Case c : std::vector<Case>{{{half.x - 80, 0}, true}, {{half.x - 80, half.y - 30}, true}, {{-half.x + 60, -half.y + 30}, false}}) {
        SCOPED_TRACE(c.at.x);
        SimpleTooltipTrigger* t = Trigger("Edge", c.at, "A long line for a box near the edge\nand a second\nand a third");
        Step();
        Enter(t);
        StepSeconds(0.35);
        engine::RectTransform* box = engine::RectTransform::Of(Box());
        engine::Rect r = box->GetRect();
        engine::Vec2 p = box->AnchoredPosition();
        // Three lines of at least 28 units each make 84.
        EXPECT_GE(box->Height(), 3 * 28.0f) << "as tall as its three lines";
        // The rectangle is relative to the box's own position, so p.x + r.x is its left edge and
        // adding r.w gives the right one. Half a unit is allowed for rounding.
        EXPECT_GE(p.x + r.x, -half.x - 0.5f);
        EXPECT_LE(p.x + r.x + r.w, half.x + 0.5f);
        EXPECT_GE(p.y + r.y, -half.y - 0.5f);
        EXPECT_LE(p.y + r.y + r.h, half.y + 0.5f);
        if (c.leftOfElement) {
            EXPECT_LE(p.x + r.x + r.w, c.at.x - 40.0f);
        }
        Exit(t);
        StepSeconds(0.3);
    }
}

}  // namespace

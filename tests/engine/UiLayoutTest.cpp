// Rectangles, anchors and the layout groups: tables of set-ups and where the children land.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/ui/Widgets.h"
#include "tests/support/CaseNames.h"

using namespace engine;

namespace {

// x and y from the parent's top-left corner, y downwards, like a designer reads them.
struct Box {
    float x, y, w, h;
};

// Both rectangles are relative to their own pivots with y up, so the child's is shifted by its
// local position before the edges are compared. The vertical result is the parent's top minus the
// child's top, which turns y downwards. With centre pivots, a 100x50 child in the middle of a
// 400x200 parent gives x = -50 + 200 = 150 and y = 100 - 25 = 75.
Box BoxIn(RectTransform* child, RectTransform* parent) {
    Rect pr = parent->GetRect();
    Rect cr = child->GetRect();
    Vec2 p = child->ComputedLocalPosition();
    return {p.x + cr.x - pr.x, (pr.y + pr.h) - (p.y + cr.y + cr.h), cr.w, cr.h};
}

void ExpectBox(const Box& got, const Box& want, const std::string& what) {
    // The tolerance absorbs float rounding; each edge is checked separately so a failure names the
    // one that is off.
    EXPECT_NEAR(got.x, want.x, 0.01f) << what << " x";
    EXPECT_NEAR(got.y, want.y, 0.01f) << what << " y";
    EXPECT_NEAR(got.w, want.w, 0.01f) << what << " w";
    EXPECT_NEAR(got.h, want.h, 0.01f) << what << " h";
}

// Gives each test its own engine, canvas and a 400x200 parent. The expected boxes in the tables
// are worked out from that size, so changing it breaks nearly all of them.
class UILayoutFixture {
public:
    UILayoutFixture() {
        canvas = Widgets::CreateCanvas("Canvas");
        parent = Widgets::CreateRect("Parent", canvas->gameObject(), {0, 0}, {400, 200});
    }
    RectTransform* Child(Vec2 size = {100, 100}) {
        return Widgets::CreateRect("Child" + std::to_string(children.size()), parent->gameObject(), {0, 0}, size);
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
    std::vector<RectTransform*> children;
};

// The size is the span between the anchors plus sizeDelta. For "Stretched" the anchors span the
// full 400x200 and sizeDelta is -20 each way, giving 380x180 with a margin of 10 on each side.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Box expect;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class UIRectAnchors : public ::testing::TestWithParam<AnchorCase> {};

// Neither a frame nor a rebuild runs between setting the fields and reading the box, so the
// rectangle has to follow its anchors directly.
TEST_P(UIRectAnchors, PlacesTheRectangle) {
    const AnchorCase& c = GetParam();
    UILayoutFixture f;
    RectTransform* rt = f.Child();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    ExpectBox(BoxIn(rt, f.parent), c.expect, c.name);
}

// Positions are y up while expected boxes are y down. "BottomRight" puts its lower right pivot 5
// left of and 5 above the parent's corner: right edge 395 and bottom edge 195, so a 40x40 box
// starts at 355, 155.
INSTANTIATE_TEST_SUITE_P(UI, UIRectAnchors,
    ::testing::Values(AnchorCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {150, 75, 100, 50}},
                      AnchorCase{"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {10, 10, 380, 180}},
                      AnchorCase{"TopLeft", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {10, -20}, {10, 20, 50, 30}},
                      AnchorCase{"BottomRight", {1, 0}, {1, 0}, {1, 0}, {40, 40}, {-5, 5}, {355, 155, 40, 40}},
                      AnchorCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 150}, {0, 0}, {0, 0, 400, 150}}),
    NameField{});

// childSizes decides how many children are made. expect needs an entry for each of them, because
// it is indexed without a check, while preferredHeights may be shorter or empty.
struct LayoutCase {
    const char* name;
    std::function<void(GameObject* parent)> setup;  // adds the group
    std::vector<Vec2> childSizes;                     // sizeDelta of each child
    std::vector<float> preferredHeights;              // LayoutElement per child, when given
    std::vector<Box> expect;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UILayoutGroups : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UILayoutGroups, PlaceChildren) {
    const LayoutCase& c = GetParam();
    UILayoutFixture f;
    // The group is added before the children exist; the rebuild below is what places them.
    c.setup(f.parent->gameObject());
    std::vector<RectTransform*> kids;
    for (std::size_t i = 0; i < c.childSizes.size(); ++i) {
        RectTransform* k = f.Child(c.childSizes[i]);
        // Children past the end of preferredHeights get no LayoutElement at all.
        if (i < c.preferredHeights.size()) k->gameObject()->AddComponent<LayoutElement>()->preferredHeight = c.preferredHeights[i];
        kids.push_back(k);
    }
    // Lays out at once, so no frame has to be stepped before the boxes are read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(f.parent);
    for (std::size_t i = 0; i < kids.size(); ++i) ExpectBox(BoxIn(kids[i], f.parent), c.expect[i], std::string(c.name) + " child " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(UI, UILayoutGroups,
    ::testing::Values(
        LayoutCase{"HorizontalExpandsEqually",
                   [](GameObject* p) {
                       // Width left after padding and two gaps is 400 - 20 - 20 = 360, or 120 per
                       // child. Each start is 120 + 10 further on: 10, 140, 270. Height is 200 -
                       // 20 = 180.
                       auto* h = p->AddComponent<HorizontalLayout>();
                       h->padding = {10, 10, 10, 10};
                       h->spacing = 10;
                   },
                   {{0, 0}, {0, 0}, {0, 0}},
                   {},
                   {{10, 10, 120, 180}, {140, 10, 120, 180}, {270, 10, 120, 180}}},
        LayoutCase{"HorizontalOwnSizesCentred",
                   [](GameObject* p) {
                       // With control and expansion off, children keep their own sizes. The row is
                       // 50 + 5 + 80 = 135 wide, so it starts at (400 - 135) / 2 = 132.5, and each
                       // child is centred vertically by its own height.
                       auto* h = p->AddComponent<HorizontalLayout>();
                       h->childControlWidth = h->childControlHeight = false;
                       h->childForceExpandWidth = h->childForceExpandHeight = false;
                       h->spacing = 5;
                       h->childAlignment = TextAnchor::MiddleCenter;
                   },
                   {{50, 30}, {80, 40}},
                   {},
                   {{132.5f, 85, 50, 30}, {187.5f, 80, 80, 40}}},
        LayoutCase{"VerticalPreferredHeights",
                   [](GameObject* p) {
                       // Padding reads left, right, top, bottom. The first child starts at 20, the
                       // second at 20 + 40 + 10 = 70, and both get the width 400 - 10 = 390.
                       auto* v = p->AddComponent<VerticalLayout>();
                       v->padding = {5, 5, 20, 0};
                       v->spacing = 10;
                       v->childForceExpandHeight = false;
                   },
                   {{0, 0}, {0, 0}},
                   {40, 60},
                   {{5, 20, 390, 40}, {5, 70, 390, 60}}},
        LayoutCase{"VerticalBottomAligned",
                   [](GameObject* p) {
                       // The two preferred heights make a 60 high column, which starts at 200 - 60
                       // = 140. Widths stay the children's own, so the left edges differ while the
                       // right edges meet at 400.
                       auto* v = p->AddComponent<VerticalLayout>();
                       v->childForceExpandHeight = false;
                       v->childForceExpandWidth = false;
                       v->childControlWidth = false;
                       v->childAlignment = TextAnchor::LowerRight;
                   },
                   {{100, 0}, {50, 0}},
                   {30, 30},
                   {{300, 140, 100, 30}, {350, 170, 50, 30}}},
        LayoutCase{"GridFixedColumns",
                   [](GameObject* p) {
                       // Children take the cell size whatever their own size is. Columns step by
                       // 100 + 10, and the fourth child wraps to the second row at y 50 + 10 = 60.
                       auto* g = p->AddComponent<GridLayout>();
                       g->cellSize = {100, 50};
                       g->spacing = {10, 10};
                       g->constraint = GridConstraint::FixedColumnCount;
                       g->constraintCount = 3;
                   },
                   {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
                   {},
                   {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}}},
        LayoutCase{"GridFlexibleCentred",
                   [](GameObject* p) {
                       // Without a constraint the width decides: four 100 wide cells fit in 400.
                       // Two rows are 100 high, so the block starts at y 50. The fifth child stays
                       // in the first column, since the block is centred and not each row.
                       auto* g = p->AddComponent<GridLayout>();
                       g->cellSize = {100, 50};
                       g->childAlignment = TextAnchor::MiddleCenter;
                   },
                   {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
                   {},
                   {{0, 50, 100, 50}, {100, 50, 100, 50}, {200, 50, 100, 50}, {300, 50, 100, 50}, {0, 100, 100, 50}}},
        LayoutCase{"GridFromLowerRight",
                   [](GameObject* p) {
                       // Only the filling order is reversed: the 200x100 block still sits at the
                       // parent's top left. The first child takes its lower right cell, the next
                       // goes left, and the third starts the row above.
                       auto* g = p->AddComponent<GridLayout>();
                       g->cellSize = {100, 50};
                       g->startCorner = GridCorner::LowerRight;
                       g->constraint = GridConstraint::FixedColumnCount;
                       g->constraintCount = 2;
                   },
                   {{1, 1}, {1, 1}, {1, 1}},
                   {},
                   {{100, 50, 100, 50}, {0, 50, 100, 50}, {100, 0, 100, 50}}}),
    NameField{});

TEST(UILayout, ContentSizeFitterGrowsWithItsChildren) {
    UILayoutFixture f;
    auto* v = f.parent->gameObject()->AddComponent<VerticalLayout>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    auto* fit = f.parent->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    // Three heights of 40 and two gaps of 10 make 140; the fourth child added below makes 160 + 30
    // = 190.
    for (int i = 0; i < 3; ++i) f.Child()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    LayoutRebuilder::ForceRebuildLayoutImmediate(f.parent);
    EXPECT_FLOAT_EQ(f.parent->Height(), 140.0f);
    f.Child()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    f.engine.StepFrames(1);  // the canvas pass lays out every frame
    EXPECT_FLOAT_EQ(f.parent->Height(), 190.0f);
}

// A faded-out group that takes no pointer (a hidden tab) is skipped by the
// per-frame layout; showing it lays it out before anyone reads it.
TEST(UILayout, AHiddenGroupIsLaidOutWhenItShows) {
    UILayoutFixture f;
    auto* group = f.parent->gameObject()->AddComponent<CanvasGroup>();
    auto* v = f.parent->gameObject()->AddComponent<VerticalLayout>();
    v->childForceExpandHeight = false;
    auto* fit = f.parent->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = FitMode::PreferredSize;
    f.Child()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
    f.engine.StepFrames(1);
    EXPECT_FLOAT_EQ(f.parent->Height(), 40.0f);

    group->SetAlpha(0.0f);
    // Both conditions are needed for the skip: alpha zero alone still gets laid out, as the last
    // part of this test shows.
    group->blocksRaycasts = false;
    RectTransform* late = f.Child();
    late->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
    f.engine.StepFrames(2);
    EXPECT_FLOAT_EQ(f.parent->Height(), 40.0f) << "left alone while hidden";

    // No frame is stepped before the height is read, so the layout has to happen within SetAlpha.
    // The late child then adds its 60 to the 40 already there.
    group->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(f.parent->Height(), 100.0f) << "laid out as it shows, before the next frame";
    ExpectBox(BoxIn(late, f.parent), {0, 40, 400, 60}, "the child added while hidden");

    // Faded out but still taking the pointer: laid out every frame as before.
    group->SetAlpha(0.0f);
    group->blocksRaycasts = true;
    // The new child's 20 brings the height from 100 to 120 although the group is still invisible.
    f.Child()->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 20;
    f.engine.StepFrames(1);
    EXPECT_FLOAT_EQ(f.parent->Height(), 120.0f);
}

TEST(UILayout, LabelsReportTheirTextSize) {
    UILayoutFixture f;
    auto* h = f.parent->gameObject()->AddComponent<HorizontalLayout>();
    // With expansion on, spare width would be shared out and the label widths would no longer
    // measure the text.
    h->childForceExpandWidth = false;
    Label* a = Widgets::CreateLabel("A", f.parent->gameObject(), {0, 0}, {10, 10}, "Short");
    Label* b = Widgets::CreateLabel("B", f.parent->gameObject(), {0, 0}, {10, 10}, "A longer caption");
    LayoutRebuilder::ForceRebuildLayoutImmediate(f.parent);
    float wa = a->rectTransform()->Width(), wb = b->rectTransform()->Width();
    EXPECT_GT(wa, 0.0f);
    EXPECT_GT(wb, wa * 2.0f);
    // No spacing is set, so the second label starts right where the first one ends.
    EXPECT_NEAR(BoxIn(b->rectTransform(), f.parent).x, wa, 0.01f);
}

TEST(UILayout, IgnoredAndInactiveChildrenTakeNoSpace) {
    UILayoutFixture f;
    auto* h = f.parent->gameObject()->AddComponent<HorizontalLayout>();
    RectTransform* a = f.Child();
    RectTransform* hidden = f.Child();
    RectTransform* ignored = f.Child();
    RectTransform* b = f.Child();
    // Two children are left to share the 400 width, 200 each. If the hidden or the ignored one
    // still counted, the shares would be smaller and the last child would not start at 200.
    hidden->gameObject()->SetActive(false);
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    h->spacing = 0;
    LayoutRebuilder::ForceRebuildLayoutImmediate(f.parent);
    ExpectBox(BoxIn(a, f.parent), {0, 0, 200, 200}, "first");
    ExpectBox(BoxIn(b, f.parent), {200, 0, 200, 200}, "last");
}

TEST(UICanvas, ScalesFromTheReferenceResolution) {
    Engine engine;
    NullRenderer small({960, 540});
    Renderer::Install(&small);
    Canvas* canvas = Widgets::CreateCanvas("Canvas");
    canvas->FitToScreen();
    // Half the reference size in both directions gives 0.5 whatever the matching weight, and 960 /
    // 0.5 is the canvas width of 1920.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Rect()->Width(), 1920.0f);
    // Same height but wider: matching half and half grows the scale a little.
    NullRenderer wide({2560, 1080});
    Renderer::Install(&wide);
    // The scale follows the newly installed renderer without another FitToScreen. Width alone
    // would give 2560 / 1920 = 1.33 and height alone 1, so a blend lies between them; a weight of
    // 1 below uses the height only.
    EXPECT_GT(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // The renderers are locals that are destroyed before the engine, so the pointer must not stay
    // installed.
    Renderer::Install(nullptr);
}

}  // namespace

namespace {

TEST(UIRect, MovingTheObjectItselfMovesTheRectangle) {
    UILayoutFixture f;
    RectTransform* rt = f.Child({80, 40});
    rt->SetAnchoredPosition({10, 10});
    GameObject* go = rt->gameObject();
    // A world-position tween (the zone card's lift) moves the object, not the rectangle.
    go->SetPosition(go->Position() + Vec2{0, 20});
    // The object's move is read back as an anchored position: 10 + 20 = 30.
    EXPECT_NEAR(rt->AnchoredPosition().y, 30.0f, 1e-4f);
    f.engine.StepFrames(2);
    EXPECT_NEAR(rt->AnchoredPosition().y, 30.0f, 1e-4f) << "the canvas pass keeps the move";
    // And anchors still follow the parent when it resizes.
    rt->anchorMin = rt->anchorMax = {1, 1};
    f.parent->sizeDelta = {600, 200};
    f.engine.StepFrames(1);
    // The anchor is now the parent's right edge at 600. The kept anchored x of 10 puts the pivot
    // at 610, and half the width of 80 takes the left edge back to 570.
    EXPECT_NEAR(BoxIn(rt, f.parent).x, 600 + 10 - 40, 1e-3f);
}

}  // namespace

// The canvas pass on the offscreen backend: what lands where on screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Checks UI drawing by rendering frames with the software renderer and reading single pixels back.
// The tests build widgets under the shared canvas, call Draw, and only then sample colours with
// At. Draw steps the engine, clears to the backdrop, draws the widgets and copies the result into
// pixels, so a widget changed afterwards needs another Draw before it can be sampled. The renderer
// is installed before the canvas is created and stays installed until TearDown.
class UIDraw : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = std::make_unique<SoftwareRenderer>(TextureSize{1920, 1080});
        Renderer::Install(renderer.get());
        canvas = Widgets::CreateCanvas("Canvas");
    }
    // Members are destroyed in reverse order, renderer before engine, so the installed pointer is
    // cleared here while both still exist.
    void TearDown() override { Renderer::Install(nullptr); }

    // Draws one frame of the widgets over the backdrop colour.
    void Draw() {
        engine.StepFrames(1);
        renderer->BeginFrame(kBackdrop);
        UIRenderer::DrawAll(*renderer);
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
    }
    // Screen pixel at canvas coordinates from the centre (y up), as a colour.
    Color At(Vec2 canvasPoint) const {
        // 960 and 540 are half the renderer's size, so this holds while one canvas unit is one
        // pixel. {0, -205} becomes column 960, row 745. There is no bounds check: the point must
        // lie on the screen.
        int x = static_cast<int>(960 + canvasPoint.x), y = static_cast<int>(540 - canvasPoint.y);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size.width + x) * 4];
        return Color::FromRgba8(p[0], p[1], p[2], p[3]);
    }
    static void ExpectNear(Color got, Color want, const char* what) {
        // 0.02 is about five steps of an 8-bit channel; alpha is not compared.
        EXPECT_NEAR(got.r, want.r, 0.02f) << what;
        EXPECT_NEAR(got.g, want.g, 0.02f) << what;
        EXPECT_NEAR(got.b, want.b, 0.02f) << what;
    }
    static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

    static constexpr Color kBackdrop = Color::FromHex(0x2a5d7c);
    Engine engine;
    std::unique_ptr<SoftwareRenderer> renderer;
    Canvas* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
    TextureSize size;
};

TEST_F(UIDraw, PanelsShadowsAndTextLandWhereTheirRectanglesAre) {
    Color panelColor = Color::FromHex(0xf3e6c8);
    Image* panel = Widgets::CreatePanel("Panel", canvas->gameObject(), {0, 0}, {600, 400}, panelColor, 24);
    panel->panel.topTint = Color::White();
    Widgets::CreateButton("OK", panel->gameObject(), {0, -120}, {260, 90}, "OK");
    Draw();
    // The button spans y -165 to -75, so y 60 shows bare panel.
    ExpectNear(At({0, 60}), panelColor, "panel middle");
    ExpectNear(At({-400, 0}), kBackdrop, "beside the panel");
    // The panel ends at y -200, so this point is 5 units outside it.
    EXPECT_LT(Luma(At({0, -205})), Luma(kBackdrop) - 0.02f) << "the drop shadow falls below the panel";
    EXPECT_LT(Luma(At({-299, 199})), Luma(panelColor) - 0.05f) << "rounded corners leave the corner out";
    // The caption is white on the button: some pixels in its middle are much brighter than the button.
    float brightest = 0.0f;
    // Glyph positions depend on the font, so the scan keeps the brightest pixel of a 61 by 31
    // patch. The patch must stay inside the button: the panel around it has a luma of about 0.904
    // and would pass the check by itself.
    for (int dx = -30; dx <= 30; ++dx)
        for (int dy = -15; dy <= 15; ++dy) brightest = std::max(brightest, Luma(At({float(dx), -120.0f + dy})));
    EXPECT_GT(brightest, 0.9f);
}

TEST_F(UIDraw, TheLevelsWithoutScreenEffectsDropThePanelShadows) {
    Widgets::CreatePanel("Panel", canvas->gameObject(), {0, 0}, {600, 400}, Color::FromHex(0xf3e6c8), 24);
    // The quality level outlives this test, so it is put back at the end.
    const int saved = QualityLevels::Current();
    for (int level : {0, 1, 2, 5}) {
        SCOPED_TRACE(level);
        QualityLevels::SetCurrent(level);
        Draw();
        float belowPanel = Luma(At({0, -205}));
        if (QualityLevels::CurrentLevel().screenEffects)
            EXPECT_LT(belowPanel, Luma(kBackdrop) - 0.02f);
        else
            EXPECT_NEAR(belowPanel, Luma(kBackdrop), 0.005f);
    }
    QualityLevels::SetCurrent(saved);
}

TEST_F(UIDraw, MasksClipAndFilledImagesShowTheirShare) {
    Image* view = Widgets::CreateImage("View", canvas->gameObject(), {-400, 0}, {200, 200}, Color::FromHex(0x101820));
    view->gameObject()->AddComponent<RectMask>();
    // The child covers y 50 to 250 and the mask ends at y 100, so y 80 shows red and y 180 is
    // clipped.
    Widgets::CreateImage("Inside", view->gameObject(), {0, 150}, {100, 200}, Color::FromHex(0xff0000));
    Image* bar = Widgets::CreateImage("Bar", canvas->gameObject(), {300, 0}, {400, 40}, Color::FromHex(0x6fcf5a));
    bar->type = ImageType::Filled;
    // The bar spans x 100 to 500; half of it fills 100 to 300, leaving 450 empty.
    bar->fillAmount = 0.5f;
    Draw();
    ExpectNear(At({-400, 80}), Color::FromHex(0xff0000), "child inside the mask");
    ExpectNear(At({-400, 180}), kBackdrop, "child beyond the mask");
    ExpectNear(At({150, 0}), Color::FromHex(0x6fcf5a), "filled half");
    ExpectNear(At({450, 0}), kBackdrop, "empty half");
}

TEST_F(UIDraw, AlphaZeroGroupsAndHiddenObjectsDrawNothing) {
    Image* a = Widgets::CreateImage("A", canvas->gameObject(), {0, 0}, {100, 100}, Color::White());
    a->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Image* b = Widgets::CreateImage("B", canvas->gameObject(), {200, 0}, {100, 100}, Color::White());
    b->gameObject()->SetActive(false);
    Draw();
    ExpectNear(At({0, 0}), kBackdrop, "invisible group");
    ExpectNear(At({200, 0}), kBackdrop, "inactive object");
    // The pixels alone could not tell a skipped widget from one drawn fully transparent; the count
    // can.
    EXPECT_EQ(UIRenderer::LastFrame().widgets, 0);
}

}  // namespace

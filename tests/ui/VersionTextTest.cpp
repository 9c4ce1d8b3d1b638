// The version overlay as the game's start-up hook builds it: one label over
// every screen, sized with the screen, never in the way of a click.
#include "ui/VersionText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/SceneFixture.h"

namespace {

class VersionTextTest : public SceneFixture {
protected:
    void TearDown() override {
        SceneFixture::TearDown();
        engine::Renderer::Install(nullptr);
    }
    engine::Label* Label() {
        VersionText* overlay = VersionText::Instance();
        return overlay ? overlay->versionText.Get() : nullptr;
    }
    std::unique_ptr<engine::NullRenderer> screen;
};

TEST_F(VersionTextTest, TheStartUpHookBuildsOneOverlayThatOutlivesSceneLoads) {
    brindlecove::ApplyStartupSettings();
    VersionText* overlay = VersionText::Instance();
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* root = overlay->gameObject();
    EXPECT_EQ(root->Name(), "VersionTextOverlay");
    auto* canvas = root->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, VersionText::OverlaySortOrder);

    brindlecove::ApplyStartupSettings();  // a second run of the hook adds nothing
    LoadScene("MainMenu");
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->Text(), "V" + engine::Application::Instance().Version());
    LoadScene("MenuScene");
    LoadScene("FishingScene");
    EXPECT_EQ(VersionText::Instance(), overlay);
    std::vector<VersionText*> overlays;
    engine::World::Instance().FindObjectsOfType(overlays, true);
    EXPECT_EQ(overlays.size(), 1u);

    // A copy placed in a scene gives way to the overlay, whole object and all.
    engine::GameObject* copy = engine::World::Instance().CreateObject("SceneVersion");
    copy->AddComponent<VersionText>();
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(VersionText::Instance(), overlay);
}

// Reference 1920x1080, width and height weighed equally: the scale is the
// geometric mean of the two ratios.
TEST_F(VersionTextTest, TheLabelScalesWithTheScreenAndSitsAtTheBottomCentre) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {3840, 2160, 2.0f}, {1920, 1080, 1.0f}, {960, 540, 0.5f},
        {2560, 1080, 1.1547f},  // wider than 16:9: between the width's 1.33 and the height's 1
        {1280, 1024, 0.7950f},
    };
    VersionText::Bootstrap();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen = std::make_unique<engine::NullRenderer>(engine::TextureSize{c.width, c.height});
        engine::Renderer::Install(screen.get());
        engine::Canvas::ForceUpdateCanvases();
        auto* canvas = VersionText::Instance()->gameObject()->GetComponent<engine::Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f);
        engine::Rect box = engine::RectTransform::Of(Label()->gameObject())->ScreenRect();
        EXPECT_NEAR(box.w, 400.0f * c.scale, 0.05f);
        EXPECT_NEAR(box.h, 60.0f * c.scale, 0.05f);
        EXPECT_NEAR(box.x + box.w * 0.5f, c.width * 0.5f, 0.05f);
        EXPECT_NEAR(c.height - (box.y + box.h), 16.0f * c.scale, 0.05f);  // screen y runs down
    }
}

TEST_F(VersionTextTest, AClickOnTheLabelReachesTheButtonUnderIt) {
    VersionText::Bootstrap();
    engine::Canvas* scene = engine::Widgets::CreateCanvas("SceneCanvas", 0);
    scene->gameObject()->AddComponent<engine::RectTransform>();
    engine::Button* button = engine::Widgets::CreateButton("UnderTheLabel", scene->gameObject(), {0, 46}, {500, 80}, "");
    engine::RectTransform::Of(button->gameObject())->anchorMin = {0.5f, 0.0f};
    engine::RectTransform::Of(button->gameObject())->anchorMax = {0.5f, 0.0f};
    int clicks = 0;
    auto sub = button->onClick.Add([&] { ++clicks; });
    Step();
    engine::Rect label = engine::RectTransform::Of(Label()->gameObject())->ScreenRect();
    E().Input().Injector().Click({label.x + label.w * 0.5f, label.y + label.h * 0.5f});
    Step(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

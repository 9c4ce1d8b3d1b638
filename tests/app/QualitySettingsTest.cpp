// The graphics quality in the assembled game: the settings panel's quality row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "app/Scenes.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "presentation/QuavRuntimeQualityManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/PauseMenuManager.h"
#include "ui/SettingsMenu.h"

namespace {

using engine::Prefs;

// Works the panel as a player would, with pointer clicks at the widgets' places on screen, and
// reads the result from the row's label, the stored preference and the engine's current level.
class QualitySettingsTest : public SceneFixture {
protected:
    // `settle`: seconds for the title's curtain to lift first.
    void Launch(double settle = 0.0) {
        // Applied before the interface and the scene exist, so a stored preset is in place by the
        // time the quality row is read.
        brindlecove::ApplyStartupSettings();
        brindlecove::EnsurePersistentInterface();
        LoadScene(brindlecove::kMainMenuScene);
        Step(3);
        StepSeconds(settle);
        menu = PauseMenuManager::Instance()->settingsMenu.Get();
        // A fatal assertion leaves Launch but not the test that called it, which goes on with its
        // next line.
        ASSERT_NE(menu, nullptr);
        menu->ShowPanel();
        StepSeconds(0.4);
        ASSERT_TRUE(menu->IsVisible());
    }
    void Click(const char* name) {
        engine::GameObject* go = engine::World::Instance().Find(name);
        ASSERT_NE(go, nullptr) << name;
        // Aims at the middle of the widget: a rect at (100, 50) sized 40 x 20 is clicked at (120,
        // 60). The four frames afterwards let the press and its effects go through.
        engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
        E().Input().Injector().Click({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        Step(4);
    }
    std::string Shown() {
        engine::GameObject* go = engine::World::Instance().Find("QualityValue");
        // A missing row gives readable text, so the failed comparison names the cause instead of
        // crashing on a null object.
        return go ? go->GetComponent<engine::Label>()->Text() : "(no row)";
    }
    SettingsMenu* menu = nullptr;
};

TEST_F(QualitySettingsTest, TheArrowsStepThroughThePresetsAndStoreTheChoice) {
    Launch();
    EXPECT_EQ(Shown(), "Medium");
    Click("QualityNext");
    EXPECT_EQ(Shown(), "High");
    // The fallback of -1 is no preset, so a key that was never stored cannot pass for the stored
    // level 0 further down.
    EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 3);
    EXPECT_EQ(engine::QualityLevels::Current(), 3);
    // High is level 3: three presses reach 0 and the fourth has nowhere left to go.
    for (int i = 0; i < 4; ++i) Click("QualityPrevious");
    // Stops at the end rather than wrapping: a miss-click never jumps to Ultra.
    EXPECT_EQ(Shown(), "Very Low");
    EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 0);
    EXPECT_FALSE(engine::World::Instance().Find("QualityPrevious")->GetComponent<engine::Button>()->Interactable());

    // The next start renders at the chosen preset and shows it.
    Restart();
    Launch();
    EXPECT_EQ(Shown(), "Very Low");
    EXPECT_EQ(engine::QualityLevels::Current(), 0);
}

TEST_F(QualitySettingsTest, TheRowFollowsAChangeMadeElsewhere) {
    Launch();
    // Goes round the panel, so the row has to notice the new level by itself within one frame.
    Quav::QuavRuntimeQualityManager::Instance()->ApplyQualityLevel(5);
    Step();
    EXPECT_EQ(Shown(), "Ultra");
}

// The settings panel with its quality row for a person to look at; in the
// suite they go to a temporary folder. To keep them:
//   BRINDLECOVE_SHOT_DIR=/some/dir brindlecove_tests --gtest_filter='*QualityLook*'
class QualityLook : public QualitySettingsTest, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    void TearDown() override {
        // Install was given a plain pointer, and the renderer dies with the fixture after
        // TearDown. Uninstalling first keeps the engine from using it during the teardown or
        // later.
        engine::Renderer::Install(nullptr);
        QualitySettingsTest::TearDown();
    }
    std::unique_ptr<engine::SoftwareRenderer> renderer;
    TempDir scratch;
};

TEST_P(QualityLook, TheQualityRowSitsInTheColumnWithoutTouchingItsNeighbours) {
    // Installed before Launch so that the interface is laid out for this output size. The three
    // seconds given to Launch keep the curtain out of the picture.
    renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
    engine::Renderer::Install(renderer.get());
    Launch(3.0);
    auto rect = [](const char* name) {
        engine::GameObject* go = engine::World::Instance().Find(name);
        // A missing object becomes a rect of zero width, which the width assertions below turn
        // into a failure.
        return go ? go->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    };
    engine::Rect row = rect("QualityPicker");
    ASSERT_GT(row.w, 0.0f);
    for (const char* other : {"DisplayDropdown", "LanguageDropdown", "ShakeToggle", "ZoomToggle", "Close"}) {
        engine::Rect o = rect(other);
        SCOPED_TRACE(other);
        ASSERT_GT(o.w, 0.0f);
        // Strict comparisons let neighbours share an edge: a row ending at x = 100 does not
        // overlap a widget starting at 100.
        bool overlap = row.x < o.x + o.w && o.x < row.x + row.w && row.y < o.y + o.h && o.y < row.y + row.h;
        EXPECT_FALSE(overlap);
    }
    // The lowest toggles clear the close button.
    engine::Rect zoom = rect("ZoomToggle"), close = rect("Close");
    EXPECT_LE(zoom.y + zoom.h, close.y);
    engine::RenderSystem::Instance().RenderFrame(false);
    const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR");
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    // The size is part of the name, as in settings_quality_1280x720.png, so the two runs do not
    // overwrite each other in a kept folder.
    std::string path = (dir ? std::string(dir) : scratch.Path()) + "/settings_quality_" + size + ".png";
    EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
}

// Both sizes are 16:9, so the runs differ in scale and not in shape.
INSTANTIATE_TEST_SUITE_P(Sizes, QualityLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}));

}  // namespace

// The widget effects and the version line as a player sees them: a hovered
// title button, the settings with their toggle icons, a lifted map zone with
// its info box, and the version line clear of the dialogue box. Pictures go
// to BRINDLECOVE_SHOT_DIR when it is set (and only then at 3840x2160).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/PersistentInterface.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Label.h"
#include "tests/ui/HubFixture.h"
#include "engine/prefs/Prefs.h"
#include "story/CutsceneManager.h"
#include "ui/PauseMenuManager.h"
#include "ui/SettingsMenu.h"
#include "ui/VersionText.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"
#include "ui/ZoneUIHoverEffect.h"

namespace {

class WidgetEffectsLook : public SceneFixture, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    void SetUp() override {
        if (GetParam().width > 1920 && !std::getenv("BRINDLECOVE_SHOT_DIR")) GTEST_SKIP() << "pictures only";
        SceneFixture::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
        engine::Renderer::Install(renderer.get());
        Restart();
        brindlecove::ApplyStartupSettings();
        brindlecove::EnsurePersistentInterface();
    }
    void TearDown() override {
        Shutdown();
        engine::Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }
    void Shot(const std::string& name) {
        engine::RenderSystem::Instance().RenderFrame(false);
        const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR");
        if (!dir) return;
        std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        std::string path = std::string(dir) + "/" + name + "_" + size + ".png";
        EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
    }
    void Hover(engine::GameObject* go, double seconds) {
        E().Input().Injector().MovePointer(engine::RectTransform::Of(go)->ScreenRect().Center());
        StepSeconds(seconds);
    }
    static engine::Rect RectOf(engine::GameObject* go) { return engine::RectTransform::Of(go)->ScreenRect(); }
    static bool Overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // The part of the version label its letters cover: a line of the font size, on the bottom edge.
    engine::Rect VersionLine() {
        engine::Label* label = VersionText::Instance()->versionText.Get();
        engine::Rect box = RectOf(label->gameObject());
        float line = label->fontSize * (box.h / 60.0f);
        return {box.x, box.y + box.h - line, box.w, line};
    }
    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(WidgetEffectsLook, TitleAndSettings) {
    LoadScene("MainMenu");
    StepSeconds(1.5);
    engine::GameObject* panel = engine::World::Instance().Find("MenuPanel");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* settings = panel->FindChild("Settings");
    Hover(settings, 0.3);
    EXPECT_FALSE(Overlap(VersionLine(), RectOf(panel)));
    Shot("title_hover");

    PauseMenuManager::Instance()->settingsMenu->ShowPanel();
    StepSeconds(0.5);
    engine::GameObject* card = engine::World::Instance().Find("SettingsScreen");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(Overlap(VersionLine(), RectOf(card->FindChild("Content"))));
    Shot("settings");
}

TEST_P(WidgetEffectsLook, HubZoneHoverAndDialogue) {
    LoadScene("MenuScene");
    StepSeconds(1.5);
    // The welcome from the old angler sits over the bottom of the hub.
    engine::GameObject* card = engine::World::Instance().Find("DialogueCanvas");
    ASSERT_NE(card, nullptr);
    card = card->FindChild("Card");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ActiveInHierarchy());
    EXPECT_FALSE(Overlap(VersionLine(), RectOf(card)));
    Shot("hub_dialogue");

    Restart();
    engine::Renderer::Install(renderer.get());
    brindlecove::ApplyStartupSettings();
    brindlecove::EnsurePersistentInterface();
    MarkHubTutorialsSeen();
    LoadScene("MenuScene");
    StepSeconds(1.5);
    auto* map = engine::World::Instance().FindObjectOfType<ZoneMapController>();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->SpawnedNodes().size(), 2u);
    for (int i : {0, 1}) {
        engine::GameObject* node = map->SpawnedNodes()[static_cast<std::size_t>(i)]->gameObject();
        Hover(node->FindChild("Hit"), 0.4);
        Shot(i == 0 ? "hub_zone_hover_open" : "hub_zone_hover_locked");
    }
}

TEST_P(WidgetEffectsLook, FishingIdleHint) {
    for (int day = 1; day <= 3; ++day) {  // past the first days' story
        engine::Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
        engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey("Starter Pond", day), 1);
    }
    LoadScene("FishingScene");
    StepSeconds(1.5);
    engine::GameObject* hintObject = engine::World::Instance().Find("IdleHint");
    ASSERT_NE(hintObject, nullptr);
    engine::Label* hint = hintObject->GetComponent<engine::Label>();
    hint->color.a = 1.0f;
    Step();
    // The hint's letters take the middle of its line, its box's height.
    engine::Rect box = RectOf(hintObject);
    float line = hint->fontSize * (box.h / 60.0f);
    EXPECT_FALSE(Overlap(VersionLine(), {box.x, box.y + (box.h - line) * 0.5f, box.w, line}));
    Shot("fishing_idle_hint");
}

INSTANTIATE_TEST_SUITE_P(Sizes, WidgetEffectsLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720},
                                           engine::TextureSize{3840, 2160}));

}  // namespace

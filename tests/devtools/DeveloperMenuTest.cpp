// The developer tools in the assembled game: ImGui really draws through our
// rasteriser (a box where it was placed, clipped where it was clipped), the
// keys switch the overlays and the menu, the menu's jump travels to the
// target zone's fishing scene, and a release build has none of it.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/DeveloperToolsBuilder.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "devtools/DebugOverlayUI.h"
#include "devtools/DeveloperMenu.h"
#include "devtools/FPSCounterTMP.h"
#include "devtools/FishingSimulator.h"
#include "devtools/MoneyGraphLaunch.h"
#include "devtools/ImGuiLayer.h"
#include "devtools/QuavSettings.h"
#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/support/SceneFixture.h"

namespace {

struct Pixel {
    int r, g, b;
};

// Pixels lie row by row, four bytes each, and alpha is dropped. In a 320-wide image (150, 60)
// starts at byte (60 * 320 + 150) * 4 = 77400. The caller must keep x and y inside size, as the
// index is not checked.
Pixel At(const std::vector<std::uint8_t>& rgba, engine::TextureSize size, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// Tests that install an offscreen renderer of their own.
class ImGuiDrawTest : public SceneFixture {
protected:
    void TearDown() override {
        // The renderers are locals of the test bodies and are already gone when TearDown runs, so
        // the installed pointer is cleared before the base class tears the scene down.
        engine::Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }
};

TEST_F(ImGuiDrawTest, AWindowIsDrawnWhereItWasPlacedAndClipsItsContents) {
    engine::SoftwareRenderer renderer({320, 200});
    engine::Renderer::Install(&renderer);
    ImGuiLayer gui;
    renderer.BeginFrame(engine::Color(0, 0, 0, 1));
    gui.Frame(renderer, 1.0f / 60.0f, [] {
        ImGui::SetNextWindowPos(ImVec2(40, 30));
        ImGui::SetNextWindowSize(ImVec2(120, 80));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 0, 0, 1));
        // The border gets the same red as the background, so a sample near the edge does not
        // depend on the style's border colour.
        ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(1, 0, 0, 1));
        ImGui::Begin("box", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted("Hovering: Nothing");
        // A green bar running far past the window's right edge: the window clips it.
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(40, 90), ImVec2(300, 100), IM_COL32(0, 255, 0, 255));
        ImGui::End();
        // Matches the two PushStyleColor calls above; ImGui expects its style stack to be
        // balanced.
        ImGui::PopStyleColor(2);
    });
    std::vector<std::uint8_t> rgba;
    engine::TextureSize size;
    ASSERT_TRUE(renderer.ReadPixels(rgba, size));
    ASSERT_EQ(size, (engine::TextureSize{320, 200}));
    // Inside the window's red, outside the black it was cleared to.
    Pixel inside = At(rgba, size, 150, 60);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 40);
    // The window covers x 40 to 160 and y 30 to 110. These points lie above and left of it, to its
    // right and below it, so they must still show the black clear colour.
    for (auto [x, y] : {std::pair{20, 20}, std::pair{200, 60}, std::pair{100, 150}}) {
        Pixel p = At(rgba, size, x, y);
        EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
    }
    // The bar inside the window, and nothing of it beyond.
    EXPECT_GT(At(rgba, size, 100, 95).g, 200);
    // The point (250, 95) lies within the rectangle passed to AddRectFilled, which runs to x =
    // 300, but beyond the window's edge at 160. Only clipping can keep it free of green.
    EXPECT_EQ(At(rgba, size, 250, 95).g, 0);
    // The label's glyphs: light pixels on the first text line.
    int light = 0;
    // Green separates the text from its background, because the red fill has none. Counting light
    // pixels over the line, instead of comparing exact ones, leaves room for differences in glyph
    // shape.
    for (int y = 36; y < 52; ++y)
        for (int x = 46; x < 156; ++x)
            if (At(rgba, size, x, y).g > 150) ++light;
    EXPECT_GT(light, 40);
}

class DeveloperMenuTest : public ImGuiDrawTest {
protected:
    void SetUp() override {
        ImGuiDrawTest::SetUp();
        // A development build is the starting point for this suite; the release test switches it
        // off again before asking for the tools.
        engine::Application::Instance().SetDevelopmentBuild(true);  // this engine's
    }
};

TEST_F(DeveloperMenuTest, KeysSwitchTheOverlaysAndTheMenuAndTheirPassDraws) {
    engine::SoftwareRenderer renderer({640, 360});
    engine::Renderer::Install(&renderer);
    LoadScene("MenuScene");
    brindlecove::EnsureDeveloperTools();
    DeveloperMenu* menu = DeveloperMenu::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->debugOverlay.Get(), nullptr);
    ASSERT_NE(menu->fpsCounter.Get(), nullptr);
    EXPECT_FALSE(menu->OverlaysShown());
    // Renders the current state and returns its pixels without stepping the game, so images taken
    // before and after a key press can be compared.
    auto frame = [&] {
        engine::RenderSystem::Instance().RenderFrame(false);
        std::vector<std::uint8_t> rgba;
        engine::TextureSize size;
        EXPECT_TRUE(renderer.ReadPixels(rgba, size));
        return rgba;
    };
    Step(40);  // the frame counter's first reading
    // The reference image is taken while the overlays are hidden; the later inequality shows that
    // they reach the screen and do not merely set their flags.
    std::vector<std::uint8_t> plain = frame();
    E().Input().Injector().PressKey(DeveloperMenu::OverlaysKey);
    Step(2);
    EXPECT_TRUE(menu->showPlayTime && menu->showFps && menu->showFishingOdds);
    EXPECT_EQ(menu->debugOverlay->versionText, "v" + engine::Application::Instance().Version());
    EXPECT_NE(menu->debugOverlay->playTimeText, "");
    EXPECT_NE(menu->fpsCounter->text, "");
    EXPECT_NE(frame(), plain);
    E().Input().Injector().PressKey(DeveloperMenu::MenuKey);
    Step(2);
    EXPECT_TRUE(menu->menuOpen);
    // Both presses are queued before a step is taken, so the four steps must be enough to handle
    // them in turn. Each key acts as a toggle and here undoes its earlier press.
    E().Input().Injector().PressKey(DeveloperMenu::OverlaysKey);
    E().Input().Injector().PressKey(DeveloperMenu::MenuKey);
    Step(4);  // one key after the other
    EXPECT_FALSE(menu->OverlaysShown());
    EXPECT_FALSE(menu->menuOpen);

    // One set of tools per run: the counter stays the live one across scene loads.
    FPSCounterTMP* counter = FPSCounterTMP::Instance();
    LoadScene("MainMenu");
    // The second call must find the existing tools and just switch their overlays on. The pointer
    // comparisons below would fail if a scene load destroyed them or if a second set took their
    // place.
    brindlecove::EnsureDeveloperTools(/*showOverlays=*/true);
    EXPECT_EQ(DeveloperMenu::Instance(), menu);
    EXPECT_EQ(FPSCounterTMP::Instance(), counter);
    EXPECT_TRUE(menu->OverlaysShown());
}

TEST_F(DeveloperMenuTest, TheJumpTravelsToTheTargetZonesFishingScene) {
    LoadScene("MenuScene");
    brindlecove::EnsureDeveloperTools();
    DeveloperMenu* menu = DeveloperMenu::Instance();
    QuavSettings* settings = QuavSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Without a jump flag there is no target, so the call reports false and starts no travel.
    EXPECT_FALSE(menu->JumpToTarget());  // no flag set
    settings->jumpFlags[static_cast<std::size_t>(GameLevel::IcePond)] = true;
    ASSERT_TRUE(menu->JumpToTarget());
    EXPECT_TRUE(log.Contains("[DeveloperMenu] Jumping to IcePondStart (IcePond)"));
    // The journey takes a number of frames. The limit of 600 keeps a jump that never arrives from
    // hanging the run, and the expectation below then reports the scene it stopped in.
    for (int i = 0; i < 600 && E().Scenes().ActiveSceneName() != "FishingScene"; ++i) Step();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), "FishingScene");
    ASSERT_NE(GameManager::Instance()->currentZone, nullptr);
    EXPECT_EQ(GameManager::Instance()->currentZone->level, GameLevel::IcePond);
    // Instance() hands out a shared record, so the flag set above is taken back once the jump has
    // been checked.
    settings->ClearAllCheckpoints();
}

TEST_F(DeveloperMenuTest, TheEconomyEntriesReachTheDaySimulatorAndTheMoneyGraph) {
    LoadScene("FishingScene");
    brindlecove::EnsureDeveloperTools();
    DeveloperMenu* menu = DeveloperMenu::Instance();
    auto* simulator = engine::World::Instance().FindObjectOfType<FishingSimulator>();
    ASSERT_NE(simulator, nullptr);
    ASSERT_TRUE(menu->SimulateDay());
    EXPECT_FALSE(simulator->lastReport.empty());

    // The stream is a temporary that closes at the end of the statement, so the log is complete on
    // disk before the graph is opened.
    std::ofstream(std::filesystem::path(dataDir) / "money_log_20990101_000000.csv")
        << "Time,Money,Event\n0.00,0,Initial\n5.00,12,CaughtFish\n";
    // The menu is opened by hand to show that a successful OpenMoneyGraph closes it.
    menu->menuOpen = true;
    ASSERT_TRUE(menu->OpenMoneyGraph());
    EXPECT_FALSE(menu->menuOpen);
    for (int i = 0; i < 20 && E().Scenes().ActiveSceneName() != devtools::kMoneyGraphScene; ++i) Step();
    EXPECT_EQ(E().Scenes().ActiveSceneName(), devtools::kMoneyGraphScene);
    EXPECT_FALSE(menu->SimulateDay()) << "no fishing scene to play out";
}

TEST_F(DeveloperMenuTest, TheOpenMenuHoldsThePointerFromTheGame) {
    engine::SoftwareRenderer renderer({1280, 720});
    engine::Renderer::Install(&renderer);
    FishingSceneTest::PastTheFirstDays();
    LoadScene("FishingScene");
    brindlecove::EnsureDeveloperTools();
    // Every step is followed by a rendered frame, because the menu is drawn in the render pass and
    // stepping alone would not show it.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            engine::RenderSystem::Instance().RenderFrame(false);
        }
    };
    // The screen's middle is open water, where the menu opens.
    E().Input().Injector().MovePointer({640.0f, 360.0f});
    frames(3);
    // Checks the point before the menu opens: no game UI lies there, so the true result further
    // down can be put down to the menu.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
    E().Input().Injector().PressKey(DeveloperMenu::MenuKey);
    frames(4);
    ASSERT_TRUE(DeveloperMenu::Instance()->menuOpen);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    E().Input().Injector().PressKey(DeveloperMenu::MenuKey);
    frames(4);
    // Closing the menu must also give the pointer back, or the game would go on treating it as
    // being over UI.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
}

TEST_F(DeveloperMenuTest, AReleaseBuildHasNoDeveloperTools) {
    engine::Application::Instance().SetDevelopmentBuild(false);
    LoadScene("MenuScene");
    // Overlays are requested on purpose: the build switch outranks the argument, so no menu is
    // created at all.
    brindlecove::EnsureDeveloperTools(/*showOverlays=*/true);
    EXPECT_EQ(DeveloperMenu::Instance(), nullptr);
}

}  // namespace

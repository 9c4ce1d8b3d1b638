// What the host's quality levels really change in the drawing: the world's
// rendering resolution (drawn small, stretched to fill the screen, the UI
// left sharp), the screen effects and glows, and the particle counts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/RenderTestScene.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(Color got, Color want, float tolerance = 0.06f) {
    float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

enum class Backend { Software, Sdl };

class QualitySwitchesTest : public SceneFixture, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        TextureSize s{RenderTestScene::kWidth, RenderTestScene::kHeight};
        if (GetParam() == Backend::Software)
            renderer = std::make_unique<SoftwareRenderer>(s);
        else
            renderer = SdlRenderer::CreateOffscreen(s);
        ASSERT_NE(renderer, nullptr);
        Renderer::Install(renderer.get());
        scene.Build();
    }
    void TearDown() override {
        scene.panel.Reset();
        Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }
    void Frame() {
        Step();
        RenderSystem::Instance().RenderFrame(false);
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
    }
    Color At(Vec2 p) const {
        const std::uint8_t* px = &pixels[(static_cast<std::size_t>(p.y) * size.width + static_cast<std::size_t>(p.x)) * 4];
        return Color::FromRgba8(px[0], px[1], px[2], px[3]);
    }
    std::unique_ptr<Renderer> renderer;
    RenderTestScene scene;
    std::vector<std::uint8_t> pixels;
    TextureSize size;
};

TEST_P(QualitySwitchesTest, ALowerRenderingResolutionDrawsTheWorldSmallAndStretchesItOverTheScreen) {
    using S = RenderTestScene;
    struct Case {
        const char* name;
        TextureSize resolution, native;
        TextureSize world;
    };
    const std::vector<Case> cases{
        {"half of the native size", {160, 90}, {320, 180}, {160, 90}},
        // Chosen on a larger display: the same share of this screen.
        {"Medium chosen on a 1920 x 1080 display", {1344, 756}, {1920, 1080}, {224, 126}},
        {"the native size", {320, 180}, {320, 180}, {320, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetRenderResolution(c.resolution.width, c.resolution.height, c.native);
        Frame();
        EXPECT_EQ(RenderSystem::Instance().WorldSizeLastFrame(), c.world);
        EXPECT_EQ(size, (TextureSize{S::kWidth, S::kHeight}));
        // Every part of the picture is where it is at full size: the world fills the screen.
        EXPECT_TRUE(Near(At(S::kRedOnly), S::kRed));
        EXPECT_TRUE(Near(At(S::kBlueOverRed), S::kBlue));
        EXPECT_TRUE(Near(At(S::kGreenOnly), S::kGreen));
        EXPECT_TRUE(Near(At(S::kEmpty), S::kBackground));
        EXPECT_TRUE(Near(At({S::kWidth - 1.0f, S::kHeight - 1.0f}), S::kBackground));
        EXPECT_GT(At(S::kPanelMiddle).r, 0.9f);  // the overlay on top, at full size
    }
}

TEST(QualityRenderSize, TheWorldFollowsTheWindowAtTheChosenShare) {
    struct Case {
        TextureSize resolution, native, output, world;
    };
    const std::vector<Case> cases{
        {{1344, 756}, {1920, 1080}, {1280, 720}, {896, 504}},
        {{1344, 756}, {1920, 1080}, {1920, 1080}, {1344, 756}},
        {{1680, 756}, {2400, 1080}, {2400, 1080}, {1680, 756}},
        {{1, 1}, {1920, 1080}, {100, 100}, {1, 1}},
        {{2400, 1080}, {2400, 1080}, {1280, 720}, {1280, 720}},
        {{0, 0}, {0, 0}, {640, 360}, {640, 360}},
    };
    for (const Case& c : cases) {
        Screen::SetRenderResolution(c.resolution.width, c.resolution.height, c.native);
        EXPECT_EQ(Screen::WorldRenderSize(c.output), c.world) << c.output.width << " wide";
    }
    Screen::SetRenderResolution(0, 0, {});
}

TEST_P(QualitySwitchesTest, LevelsWithoutScreenEffectsLeaveOutGlowsAndTheVignette) {
    using S = RenderTestScene;
    scene.red->screenEffect = true;
    ScreenOverlays::Instance().vignetteIntensity = 1.0f;
    QualityLevels::SetCurrent(5);
    Frame();
    EXPECT_TRUE(Near(At(S::kRedOnly), S::kRed, 0.2f));
    Color corner = At({0, 0});
    EXPECT_LT(corner.r + corner.g + corner.b, S::kBackground.r + S::kBackground.g + S::kBackground.b - 0.05f);

    QualityLevels::SetCurrent(0);
    Frame();
    EXPECT_TRUE(Near(At(S::kRedOnly), S::kBackground));  // the glow is gone
    EXPECT_TRUE(Near(At({0, 0}), S::kBackground));        // and the vignette
    EXPECT_TRUE(Near(At(S::kBlueOverRed), S::kBlue));     // the rest stays
}

// The offscreen backend's own stretch of a whole picture over the screen
// samples as its triangles do, and leaves nothing of the frame's clear.
TEST(StretchedCopy, MatchesTheGeneralMagnifiedDrawAndCoversTheClear) {
    SoftwareRenderer r(TextureSize{160, 90});
    std::vector<std::uint8_t> pattern(40 * 18 * 4);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &pattern[static_cast<std::size_t>(y * 40 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 14);
            p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 220 : 30);
            p[3] = 255;
        }
    TextureId texture = r.CreateTexture(40, 18, pattern.data());
    auto draw = [&](BlendMode mode, std::vector<std::uint8_t>& out) {
        r.BeginFrame(Color(1, 0, 1, 1));
        r.SetBlendMode(mode);
        r.DrawTexture(texture, Rect{0, 0, 160, 90});
        r.SetBlendMode(BlendMode::Alpha);
        TextureSize size;
        ASSERT_TRUE(r.ReadPixels(out, size));
    };
    std::vector<std::uint8_t> copied, blended;
    draw(BlendMode::None, copied);
    draw(BlendMode::Alpha, blended);
    ASSERT_EQ(copied.size(), blended.size());
    int worst = 0;
    for (std::size_t i = 0; i < copied.size(); ++i) worst = std::max(worst, std::abs(copied[i] - blended[i]));
    EXPECT_LE(worst, 3);

    // A frame that draws nothing still shows its clear colour.
    r.BeginFrame(Color(0, 1, 0, 1));
    TextureSize size;
    ASSERT_TRUE(r.ReadPixels(copied, size));
    EXPECT_EQ(copied[1], 255);
    EXPECT_EQ(copied[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, QualitySwitchesTest, ::testing::Values(Backend::Software, Backend::Sdl));

// Particles: a quarter of them at the lowest level, rate and bursts alike.
class ParticleDensityTest : public SceneFixture {};

TEST_F(ParticleDensityTest, TheLowestLevelEmitsAQuarterOfTheParticles) {
    struct Case {
        int level;
        std::size_t fromRate, fromBurst;
    };
    for (const Case& c : std::vector<Case>{{5, 200, 40}, {0, 50, 10}}) {
        SCOPED_TRACE(c.level);
        QualityLevels::SetCurrent(c.level);
        auto* emitter = World::Instance().CreateObject("Sparks")->AddComponent<ParticleEmitter>();
        emitter->rate = 100.0f;
        emitter->lifetime = 10.0f;
        emitter->lifetimeVariance = 0.0f;
        emitter->duration = 100.0f;
        emitter->maxParticles = 1000;
        for (int i = 0; i < 200; ++i) emitter->Simulate(0.01f);
        EXPECT_NEAR(static_cast<double>(emitter->ParticleCount()), static_cast<double>(c.fromRate), 1.0);
        emitter->Clear();
        emitter->Stop();
        for (int i = 0; i < 4; ++i) emitter->Emit(10);
        EXPECT_EQ(emitter->ParticleCount(), c.fromBurst);
    }
}

}  // namespace

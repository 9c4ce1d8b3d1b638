// What the host's quality levels change beyond the pictures (those are in
// OffscreenTest): the world's render size for a window, the particle counts,
// and the offscreen backend's stretch of the world over the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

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

// The world's target follows the window: a resize mid-game renders the next
// frame at the same share of the new size.
class WorldTargetTest : public SceneFixture {};

TEST_F(WorldTargetTest, ANewWindowSizeRendersTheWorldAtTheSameShareOfIt) {
    SoftwareRenderer r(TextureSize{320, 180});
    Renderer::Install(&r);
    World::Instance().CreateObject("Camera")->AddComponent<Camera>();
    Screen::SetRenderResolution(960, 540, {1920, 1080});
    struct Case {
        TextureSize window, world;
    };
    for (const Case& c : std::vector<Case>{{{320, 180}, {160, 90}}, {{640, 360}, {320, 180}}, {{200, 100}, {100, 50}}}) {
        r.Resize(c.window);
        Step();
        RenderSystem::Instance().RenderFrame(false);
        EXPECT_EQ(RenderSystem::Instance().WorldSizeLastFrame(), c.world) << c.window.width << " wide";
    }
    Renderer::Install(nullptr);
}

}  // namespace

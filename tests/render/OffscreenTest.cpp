// The offscreen software backend: what the test scene looks like at a few
// known pixels, the material effects the drawing honours, render targets,
// clipping, the PNG screenshot, and the sound device's silent fallback.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <stb/stb_image.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/GameArt.h"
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

// Both pixel backends draw the same scene: our software rasteriser (the
// offscreen backend) and the SDL renderer the window uses, here on SDL's
// software target so it runs without a display.
enum class Backend { Software, Sdl };

class OffscreenTest : public SceneFixture, public ::testing::WithParamInterface<Backend> {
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
    }
    void TearDown() override {
        scene.panel.Reset();
        Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }
    // Draws a frame and reads it back without presenting.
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

TEST_P(OffscreenTest, TestSceneShowsSpritesInSortedOrderAndThePanelOnTop) {
    scene.Build();
    Frame();
    using S = RenderTestScene;
    EXPECT_TRUE(Near(At(S::kRedOnly), S::kRed));
    EXPECT_TRUE(Near(At(S::kBlueOverRed), S::kBlue));
    EXPECT_TRUE(Near(At(S::kRedOverGreen), S::kRed));
    EXPECT_TRUE(Near(At(S::kGreenOnly), S::kGreen));
    EXPECT_TRUE(Near(At(S::kEmpty), S::kBackground));
    Color paper = At(S::kPanelMiddle);
    EXPECT_GT(paper.r, 0.9f);
    EXPECT_GT(paper.g, 0.85f);
    EXPECT_LT(paper.b, paper.r);  // a warm cream, not white
    EXPECT_TRUE(Near(At(S::kPanelCornerOutside), S::kBackground, 0.1f));
}

// A sprite scaled down to nothing (a prop waiting to grow in) draws nothing,
// not its picture at the picture's own pixel size.
TEST_P(OffscreenTest, ASpriteScaledToNothingDrawsNothing) {
    scene.Build();
    using S = RenderTestScene;
    GameObject* go = World::Instance().CreateObject("Prop");
    go->SetPosition(scene.camera->ScreenToWorldPoint(S::kEmpty));
    auto* prop = go->AddComponent<SpriteRenderer>();
    prop->SetArt("shape/circle");  // a picture many pixels across
    prop->size = {0.1f, 0.1f};
    prop->color = S::kBlue;
    for (Vec2 scale : {Vec2{0.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{1.0f, 0.0f}}) {
        SCOPED_TRACE(scale.x + 2 * scale.y);
        go->SetLocalScale(scale);
        Frame();
        EXPECT_TRUE(Near(At(S::kEmpty), S::kBackground));
        EXPECT_TRUE(Near(At(S::kEmpty + Vec2{12, 0}), S::kBackground));
    }
    go->SetLocalScale({1.0f, 1.0f});
    Frame();
    EXPECT_FALSE(Near(At(S::kEmpty), S::kBackground)) << "shown at its size once it has one";
}

TEST_P(OffscreenTest, ScreenshotWritesTheFrameAsPng) {
    scene.Build();
    Frame();
    std::string path = dataDir + "/shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    EXPECT_TRUE(log.Contains("screenshot written to"));
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> png(stbi_load(path.c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, RenderTestScene::kWidth);
    EXPECT_EQ(h, RenderTestScene::kHeight);
    auto px = [&](Vec2 p) {
        const stbi_uc* q = png.get() + (static_cast<int>(p.y) * w + static_cast<int>(p.x)) * 4;
        return Color::FromRgba8(q[0], q[1], q[2], q[3]);
    };
    EXPECT_TRUE(Near(px(RenderTestScene::kBlueOverRed), RenderTestScene::kBlue));
    EXPECT_FLOAT_EQ(px(RenderTestScene::kEmpty).a, 1.0f);

    EXPECT_FALSE(renderer->SaveScreenshot(dataDir + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the screenshot"));
}

TEST_P(OffscreenTest, MaterialsSaturateTintAndGlow) {
    scene.Build();
    struct Case {
        const char* name;
        float saturation;
        Color tint;
        Color expected;
    };
    // Red 0xe04030 in grey is its luminance, about 0.47.
    const Case cases[] = {
        {"full colour", 1.0f, Color::White(), RenderTestScene::kRed},
        {"grey", 0.0f, Color::White(), Color(0.47f, 0.47f, 0.47f)},
        {"half way", 0.5f, Color::White(), Color::Lerp(Color(0.47f, 0.47f, 0.47f), RenderTestScene::kRed, 0.5f)},
        {"over-bright tint brightens", 1.0f, Color(1.5f, 1.5f, 1.5f), Color(1.0f, 0.376f, 0.282f)},
    };
    for (const Case& c : cases) {
        Material& m = scene.red->GetMaterial();
        m.SetFloat(Material::kSaturation, c.saturation);
        m.SetColor(Material::kColor, c.tint);
        Frame();
        EXPECT_TRUE(Near(At(RenderTestScene::kRedOnly), c.expected)) << c.name;
    }
    // The red sprite's own copy: the blue one still shares nothing.
    EXPECT_EQ(scene.blue->SharedMaterial(), nullptr);
}

// A two-texel ramp, black then white, stretched over 200 pixels: smooth
// (blended "over" with its tint, or added) or in two blocks (added onto the ground).
TEST_P(OffscreenTest, StretchedArtIsBlendedSmoothlyOrAddedInBlocks) {
    const std::uint8_t ramp[] = {0, 0, 0, 255, 255, 255, 255, 255};
    const Color ground(0.2f, 0.2f, 0.2f, 1.0f);
    struct Case {
        const char* name;
        TextureFilter filter;
        BlendMode mode;
        Color tint;
        Color expected[3];  // at x = 60, 100 and 140
    };
    const Case cases[] = {
        {"smooth", TextureFilter::Linear, BlendMode::Alpha, Color::White(),
         {Color(0.105f, 0.105f, 0.105f), Color(0.505f, 0.505f, 0.505f), Color(0.905f, 0.905f, 0.905f)}},
        {"smooth, tinted and half clear", TextureFilter::Linear, BlendMode::Alpha, Color(1.0f, 0.5f, 0.25f, 0.5f),
         {Color(0.153f, 0.126f, 0.113f), Color(0.353f, 0.226f, 0.163f), Color(0.553f, 0.326f, 0.213f)}},
        {"smooth, added at half strength", TextureFilter::Linear, BlendMode::Additive, Color(1.0f, 1.0f, 0.5f, 0.5f),
         {Color(0.2525f, 0.2525f, 0.226f), Color(0.4525f, 0.4525f, 0.326f), Color(0.6525f, 0.6525f, 0.426f)}},
        {"blocks added at half strength", TextureFilter::Nearest, BlendMode::Additive, Color(1.0f, 1.0f, 0.5f, 0.5f),
         {Color(0.2f, 0.2f, 0.2f), Color(0.7f, 0.7f, 0.45f), Color(0.7f, 0.7f, 0.45f)}},
    };
    for (const Case& c : cases) {
        TextureId t = renderer->CreateTexture(2, 1, ramp, {c.filter});
        renderer->BeginFrame(ground);
        renderer->SetBlendMode(c.mode);
        TextureDraw d;
        d.texture = t;
        d.position = {100, 20};
        d.size = {200, 20};
        d.tint = c.tint;
        renderer->DrawTexture(d);
        renderer->SetBlendMode(BlendMode::Alpha);
        ASSERT_TRUE(renderer->ReadPixels(pixels, size));
        const float xs[] = {60, 100, 140};
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(At({xs[i], 20}), c.expected[i])) << c.name << " at x = " << xs[i];
        renderer->DestroyTexture(t);
    }
}

TEST_P(OffscreenTest, RenderTargetsClipsAndVignette) {
    TextureId target = renderer->CreateRenderTarget(40, 40);
    ASSERT_NE(target, kNoTexture);
    renderer->BeginFrame(Color::Black());
    renderer->PushRenderTarget(target);
    EXPECT_EQ(renderer->TargetSize(), (TextureSize{40, 40}));
    renderer->Clear(Color::FromHex(0x00ff00));
    renderer->PopRenderTarget();
    renderer->DrawTexture(target, {100, 100, 40, 40});
    renderer->PushClip({0, 0, 50, 50});
    renderer->PushClip({20, 20, 100, 100});  // nests: only 20..50 survives
    EXPECT_EQ(renderer->CurrentClip(), (Rect{20, 20, 30, 30}));
    renderer->FillRect({0, 0, 320, 180}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    ASSERT_TRUE(renderer->ReadPixels(pixels, size));
    size = renderer->OutputSize();
    EXPECT_TRUE(Near(At({120, 120}), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At({30, 30}), Color::White()));
    EXPECT_TRUE(Near(At({10, 10}), Color::Black()));
    EXPECT_TRUE(Near(At({60, 30}), Color::Black()));

    scene.Build();
    Frame();
    Color cornerBefore = At({2, 2}), centreBefore = At({160, 90});
    ScreenOverlays::Instance().vignetteIntensity = 0.8f;
    Frame();
    EXPECT_LT(At({2, 2}).r + At({2, 2}).g + At({2, 2}).b, (cornerBefore.r + cornerBefore.g + cornerBefore.b) * 0.6f);
    EXPECT_TRUE(Near(At({160, 90}), centreBefore, 0.02f));
}

// Copy mode and Clear write transparent pixels too: a target is cleared or cut
// back to see-through, not left as it was.
TEST_P(OffscreenTest, CopyModeAndClearWriteTransparentPixelsIntoATarget) {
    TextureId target = renderer->CreateRenderTarget(8, 8);
    ASSERT_NE(target, kNoTexture);
    renderer->BeginFrame(Color::Black());
    renderer->PushRenderTarget(target);
    auto alphaAt = [&](int x, int y) {
        EXPECT_TRUE(renderer->ReadPixels(pixels, size));
        return pixels[(static_cast<std::size_t>(y) * size.width + x) * 4 + 3];
    };
    renderer->Clear(Color::FromHex(0x00ff00));
    EXPECT_EQ(alphaAt(6, 4), 255);
    // SDL's own software target keeps the alpha under a copied geometry
    // draw, so the copy is checked on our rasteriser only.
    if (GetParam() == Backend::Software) {
        renderer->SetBlendMode(BlendMode::None);
        renderer->FillRect({0, 0, 4, 8}, Color::Clear());
        renderer->SetBlendMode(BlendMode::Alpha);
        EXPECT_EQ(alphaAt(1, 4), 0) << "the copied transparent half";
        EXPECT_EQ(alphaAt(6, 4), 255) << "the rest untouched";
    }
    renderer->Clear(Color::Clear());
    EXPECT_EQ(alphaAt(6, 4), 0);
    renderer->PopRenderTarget();
}

TEST_P(OffscreenTest, ChromaticAberrationSplitsColoursOnlyTowardsTheEdges) {
    scene.Build();
    Frame();
    Color before = At(RenderTestScene::kRedOnly);
    ScreenOverlays::Instance().chromaticAberration = 1.0f;
    Frame();
    // SDL's software blitter rounds its additive passes a little less exactly than ours.
    float tolerance = GetParam() == Backend::Software ? 0.02f : 0.05f;
    EXPECT_TRUE(Near(At({160, 90}), RenderTestScene::kBackground, tolerance)) << "the centre stays put";
    EXPECT_TRUE(Near(At(RenderTestScene::kRedOnly), before, 0.05f)) << "inside a flat area nothing changes";
}

// The quality levels' drawing switches: the world at a lower rendering
// resolution, stretched to fill the screen, and the screen effects.
TEST_P(OffscreenTest, ALowerRenderingResolutionDrawsTheWorldSmallAndStretchesItOverTheScreen) {
    scene.Build();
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

TEST_P(OffscreenTest, LevelsWithoutScreenEffectsLeaveOutGlowsAndTheVignette) {
    scene.Build();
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

// A water tile shows the part of the water camera's image that lies under it
// on screen, though the image is a quarter of the screen's size.
TEST_P(OffscreenTest, TheWaterShaderShowsThePartOfTheCameraImageUnderEachQuad) {
    TextureSize out = renderer->OutputSize();
    TextureId image = renderer->CreateRenderTarget(out.width / 2, out.height / 2);
    ASSERT_NE(image, kNoTexture);
    renderer->BeginFrame(Color::Black());
    renderer->PushRenderTarget(image);
    renderer->Clear(Color(1, 0, 0));
    renderer->FillRect({out.width / 4.0f, 0, out.width / 4.0f, out.height / 2.0f}, Color(0, 0, 1));  // right half blue
    renderer->PopRenderTarget();
    std::vector<std::uint8_t> green(16 * 16 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    TextureId tile = renderer->CreateTexture(16, 16, green.data());

    Material water(MaterialShader::Water, "Water");
    water.SetTexture(Material::kCameraTex, image);
    auto quad = [&](Vec2 at, float opacity) {
        water.SetFloat(Material::kOpacity, opacity);
        TextureDraw d;
        d.texture = tile;
        d.position = at;
        d.size = {40, 40};
        DrawWithMaterial(*renderer, d, &water, 0.0);
    };
    Vec2 left{out.width * 0.25f, out.height * 0.5f}, right{out.width * 0.75f, out.height * 0.5f}, half{out.width * 0.25f, 20};
    quad(left, 1.0f);
    quad(right, 1.0f);
    quad(half, 0.5f);
    ASSERT_TRUE(renderer->ReadPixels(pixels, size));
    size = renderer->OutputSize();
    EXPECT_TRUE(Near(At(left), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(right), Color(0, 0, 1)));
    EXPECT_TRUE(Near(At(half), Color(0.5f, 0.5f, 0), 0.08f)) << "half the image over the tile's own art";
    EXPECT_TRUE(Near(At({2, out.height - 2.0f}), Color::Black())) << "nothing drawn outside the quads";
    // Without an image the tile is its own art alone.
    water.SetTexture(Material::kCameraTex, kNoTexture);
    quad({out.width * 0.75f, 20}, 1.0f);
    ASSERT_TRUE(renderer->ReadPixels(pixels, size));
    EXPECT_TRUE(Near(At({out.width * 0.75f, 20}), Color(0, 1, 0)));
    renderer->DestroyTexture(tile);
    renderer->DestroyTexture(image);
}

INSTANTIATE_TEST_SUITE_P(Backends, OffscreenTest, ::testing::Values(Backend::Software, Backend::Sdl),
                         [](const auto& info) { return info.param == Backend::Software ? "Software" : "Sdl"; });

// Rows are split between threads; the seams between bands must not show.
TEST(OffscreenBandsTest, ThreadsDrawTheSameImageAsOneThread) {
    auto draw = [](const char* threads) {
        setenv("BRINDLECOVE_RENDER_THREADS", threads, 1);
        SoftwareRenderer r({RenderTestScene::kWidth, RenderTestScene::kHeight});
        unsetenv("BRINDLECOVE_RENDER_THREADS");
        Renderer::Install(&r);
        ProceduralArt art;
        GameArt::Install(art);
        Sprite coin = art.Find("icon/coin");
        r.BeginFrame(RenderTestScene::kBackground);
        for (int i = 0; i < 60; ++i) {
            TextureDraw d;
            d.texture = coin.texture;
            d.position = {10.0f + (i % 12) * 27.3f, 12.0f + (i / 12) * 33.7f};
            d.size = {40, 40};
            d.rotation = i * 13.0f;
            d.tint = Color(1, 1, 1, 0.4f + (i % 3) * 0.3f);
            r.DrawTexture(d);
            r.FillCircle(d.position + Vec2{9, 5}, 6.5f, Color(0.2f, 0.6f, 1.0f, 0.5f));
        }
        std::vector<std::uint8_t> px;
        TextureSize size;
        r.ReadPixels(px, size);
        Renderer::Install(nullptr);
        return px;
    };
    EXPECT_TRUE(draw("4") == draw("1"));
}

// A stretched copy under enough triangles is laid strip by strip in the same
// pass as they are; the picture must be the one drawn when the copy finishes
// first (here forced by reading the pixels between the two).
TEST(OffscreenBandsTest, AStretchedCopyUnderManyTrianglesMatchesTheCopyDrawnFirst) {
    auto draw = [](bool readBetween) {
        setenv("BRINDLECOVE_RENDER_THREADS", "4", 1);
        SoftwareRenderer r({RenderTestScene::kWidth, RenderTestScene::kHeight});
        unsetenv("BRINDLECOVE_RENDER_THREADS");
        Renderer::Install(&r);
        TextureId small = r.CreateRenderTarget(RenderTestScene::kWidth / 2 - 7, RenderTestScene::kHeight / 2 - 3);
        r.BeginFrame(RenderTestScene::kBackground);
        r.PushRenderTarget(small);
        r.Clear(Color(0.1f, 0.3f, 0.5f, 1.0f));
        r.FillCircle({60, 40}, 30, Color(1.0f, 0.8f, 0.1f, 1.0f));
        r.FillRect({5, 60, 140, 12}, Color(0.9f, 0.1f, 0.2f, 1.0f));
        r.PopRenderTarget();
        r.SetBlendMode(BlendMode::None);
        r.DrawTexture(small, Rect{0, 0, float(RenderTestScene::kWidth), float(RenderTestScene::kHeight)});
        r.SetBlendMode(BlendMode::Alpha);
        std::vector<std::uint8_t> px;
        TextureSize size;
        if (readBetween) r.ReadPixels(px, size);
        for (int i = 0; i < 80; ++i)
            r.FillCircle({8.0f + (i % 16) * 19.5f, 10.0f + (i / 16) * 34.0f}, 7.0f, Color(0.2f, 0.9f, 0.4f, 0.5f));
        r.ReadPixels(px, size);
        Renderer::Install(nullptr);
        return px;
    };
    EXPECT_TRUE(draw(false) == draw(true));
}

// An ALSA device that does not exist fails the way a machine without a sound
// card does; ALSA's own complaints must not reach stderr, only our one line.
TEST(OffscreenAudioTest, AFailingAlsaProbeSaysNothingOnStderrAndWarnsOnce) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) GTEST_SKIP() << "no ALSA library on this machine";
    struct Env {
        const char* name;
        const char* value;
        std::string saved;
        bool had;
    } env[] = {{"SDL_AUDIODRIVER", "alsa", {}, false}, {"AUDIODEV", "brindlecove_no_such_device", {}, false}};
    for (Env& e : env) {
        const char* old = std::getenv(e.name);
        e.had = old != nullptr;
        e.saved = old ? old : "";
        setenv(e.name, e.value, 1);
    }
    std::string errPath = ::testing::TempDir() + "/alsa-probe-stderr.txt";
    std::fflush(stderr);
    int savedErr = dup(2);
    int file = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    close(file);
    LogCapture cap;
    std::unique_ptr<AudioDevice> device = SdlMixerAudioDevice::Create();
    std::fflush(stderr);
    dup2(savedErr, 2);
    close(savedErr);
    for (Env& e : env) {
        if (e.had)
            setenv(e.name, e.saved.c_str(), 1);
        else
            unsetenv(e.name);
    }
    std::ifstream in(errPath);
    std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
    if (dynamic_cast<NullAudioDevice*>(device.get()) == nullptr) GTEST_SKIP() << "a device opened after all";
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "plays silently"));
}

TEST(OffscreenAudioTest, NoSoundDeviceFallsBackToTheNullDeviceWithOneWarning) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture cap;
    std::unique_ptr<AudioDevice> device = SdlMixerAudioDevice::Create();
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "[Audio] no sound device"));
    // The fallback still keeps the bookkeeping the game relies on.
    EXPECT_TRUE(device->RegisterClip("blip", std::vector<float>(441, 0.5f), 44100));
    device->PlayLoop("waves", "blip", 0.5f);
    EXPECT_TRUE(device->IsLoopPlaying("waves"));
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// Sprites are quads of two triangles sharing a diagonal, and the water is a
// grid of them. Wherever they land, each pixel under them must be blended
// exactly once: a seam shows as a line of untouched pixels, a double blend as
// a brighter line.
TEST(OffscreenSeamTest, QuadGridsLeaveNoSeamAndNoDoubleBlend) {
    struct Case {
        Vec2 origin;
        float tile;   // pixels
        float angle;  // degrees
    };
    const Case cases[] = {
        {{240.0f, 160.0f}, 800.0f / 12.0f, 0.0f},  // the pond at 1280x720
        {{360.0f, 240.0f}, 100.0f, 0.0f},         // and at 1920x1080
        {{13.37f, 9.81f}, 53.13f, 0.0f},
        {{7.25f, 11.5f}, 46.6667f, 0.0f},
        {{500.0f, 20.0f}, 41.0f, 30.0f},
        {{300.5f, 10.25f}, 37.7f, 45.0f},
    };
    SoftwareRenderer r({1280, 720});
    const Color half(1, 1, 1, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin.x << "," << c.origin.y << " tile " << c.tile
                                          << " angle " << c.angle);
        r.BeginFrame(Color::Black());
        const float rad = c.angle * 3.14159265f / 180.0f;
        const Vec2 ux{std::cos(rad) * c.tile, std::sin(rad) * c.tile}, uy{-ux.y, ux.x};
        constexpr int kCols = 12, kRows = 6;
        for (int ty = 0; ty < kRows; ++ty)
            for (int tx = 0; tx < kCols; ++tx) {
                Vec2 o = c.origin + ux * static_cast<float>(tx) + uy * static_cast<float>(ty);
                Vertex q[4] = {{o, half}, {o + ux, half}, {o + ux + uy, half}, {o + uy, half}};
                const int corners[6] = {0, 1, 2, 0, 2, 3};
                r.DrawGeometry(kNoTexture, q, corners);
            }
        std::vector<std::uint8_t> px;
        TextureSize size;
        ASSERT_TRUE(r.ReadPixels(px, size));
        int doubled = 0, seams = 0;
        const float span = c.tile * c.tile;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                std::uint8_t v = px[(static_cast<std::size_t>(y) * size.width + x) * 4];
                if (v > 160) ++doubled;
                Vec2 d{x + 0.5f - c.origin.x, y + 0.5f - c.origin.y};
                float a = (d.x * ux.x + d.y * ux.y) / span, b = (d.x * uy.x + d.y * uy.y) / span;
                bool inside = a > 0.02f && a < kCols - 0.02f && b > 0.02f && b < kRows - 0.02f;
                if (inside && v < 100) ++seams;
            }
        EXPECT_EQ(doubled, 0);
        EXPECT_EQ(seams, 0);
    }
}

/*
 * Checks that a water camera renders into a texture sized as a fraction of the screen, and that
 * the water materials sample that same texture. The fixture puts a resizable NullRenderer in
 * place, builds the camera and scaler on an inactive object and then activates it, which creates
 * the texture. Later frames rebuild it when the screen size, the rendering resolution or the
 * render targets change, and disabling the scaler releases it. Most checks compare texture ids,
 * since a rebuild gives a new id that the camera and materials must both follow.
 */
#include "presentation/WaterCameraTextureScaler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"

namespace {

using engine::Material;
using engine::MaterialShader;
using engine::TextureSize;

struct SizeCase {
    float scale;
    TextureSize screen;
    TextureSize expected;
};

// The minimum of one pixel is applied to each edge after rounding, so neither a scale of 0 nor
// half of a one-pixel screen can ask for a texture with an empty side.
TEST(WaterCameraTextureScaler, SizesAreTheScaledScreenRoundedHalfToEvenNeverZero) {
    const SizeCase cases[] = {
        {0.5f, {1920, 1080}, {960, 540}},
        {0.5f, {1, 1}, {1, 1}},
        {1.0f, {1, 1}, {1, 1}},
        {0.0f, {1920, 1080}, {1, 1}},
        {0.5f, {5, 3}, {2, 2}},           // 2.5 -> 2 and 1.5 -> 2: halves go to the even side
        {0.5f, {7, 1}, {4, 1}},           // 3.5 -> 4, 0.5 -> 0 -> 1
        {0.25f, {1366, 768}, {342, 192}}, // 341.5 -> 342
        {1.0f, {1280, 720}, {1280, 720}},
    };
    for (const SizeCase& c : cases) {
        TextureSize got = WaterCameraTextureScaler::SizeFor(c.scale, c.screen);
        EXPECT_EQ(got, c.expected) << c.scale << " x " << c.screen.width << "x" << c.screen.height << " gave " << got.width
                                   << "x" << got.height;
    }
}

// A water camera with one water material and one sprite material, on a
// renderer whose screen the test can resize.
class WaterScalerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Renderer::Install(&screen); }
    // Uninstalled here because the renderer is a member of the fixture, and the global pointer
    // must not outlive it.
    void TearDown() override { engine::Renderer::Install(nullptr); }

    // The object stays inactive while it is put together, so the scaler first wakes with its
    // scale, its materials and the camera's authored texture already set. The null entry in the
    // material list makes every test also cover an empty slot.
    void Build(std::shared_ptr<engine::RenderTexture> authored = nullptr) {
        holder = engine.GetWorld().CreateObject("Water Camera");
        holder->SetActive(false);
        camera = holder->AddComponent<engine::Camera>();
        camera->targetTexture = authored;
        scaler = holder->AddComponent<WaterCameraTextureScaler>();
        scaler->resolutionScale = 0.5f;
        scaler->waterMaterials = {water, nullptr, sprite};
        holder->SetActive(true);
    }
    // Asks the renderer for the size rather than the texture object, so it reports what was really
    // allocated. Without a runtime texture it gives a default TextureSize.
    TextureSize RuntimeSize() const {
        return scaler->RuntimeTexture() ? screen.GetTextureSize(scaler->RuntimeTexture()->Id()) : TextureSize{};
    }

    // Declared before the engine, so it is destroyed after it and is still there while the world's
    // objects are torn down.
    engine::NullRenderer screen{{1920, 1080}};
    engine::Engine engine;
    std::shared_ptr<Material> water = Material::Create(MaterialShader::Water, "Water");
    std::shared_ptr<Material> sprite = Material::Create(MaterialShader::Sprite, "Plain");
    engine::GameObject* holder = nullptr;
    engine::Camera* camera = nullptr;
    WaterCameraTextureScaler* scaler = nullptr;
};

TEST_F(WaterScalerTest, TheCameraAndTheWaterMaterialsShareOneScreenSizedTexture) {
    Build();
    ASSERT_TRUE(scaler->RuntimeTexture());
    // Half of 1920 x 1080, from the scale of 0.5 set in Build.
    EXPECT_EQ(RuntimeSize(), (TextureSize{960, 540}));
    EXPECT_EQ(camera->targetTexture, scaler->RuntimeTexture());
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), scaler->RuntimeTexture()->Id());
    EXPECT_EQ(scaler->RuntimeTexture()->name, WaterCameraTextureScaler::kRuntimeName);
    // Without an authored texture: the plain description.
    EXPECT_EQ(scaler->RuntimeTexture()->Descriptor().depthBufferBits, 24);
    EXPECT_EQ(scaler->RuntimeTexture()->filterMode, engine::TextureFilter::Linear);
    EXPECT_EQ(scaler->RuntimeTexture()->wrapMode, engine::TextureWrap::Clamp);
    // A material that samples no camera image is left as it was.
    EXPECT_FALSE(sprite->HasTexture(Material::kCameraTex));
    // A revision still at 0 shows that the scaler wrote nothing at all to this material, not
    // merely no texture.
    EXPECT_EQ(sprite->Revision(), 0u);
}

TEST_F(WaterScalerTest, ASizeChangeRebuildsOnTheNextFrameAndReleasesTheOldTexture) {
    Build();
    // The id is kept by value, because the texture it belongs to is replaced further down and is
    // then looked up in the renderer to prove it was released.
    engine::TextureId first = scaler->RuntimeTexture()->Id();
    engine.StepFrames(2);
    EXPECT_EQ(scaler->RuntimeTexture()->Id(), first) << "a steady screen rebuilds nothing";
    screen.SetOutputSize({1080, 1920});  // portrait to landscape and back
    engine.StepFrames(1);
    // The new screen is 1080 x 1920, and half of each edge is 540 x 960.
    EXPECT_EQ(RuntimeSize(), (TextureSize{540, 960}));
    EXPECT_NE(scaler->RuntimeTexture()->Id(), first);
    EXPECT_FALSE(screen.HasTexture(first));
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), scaler->RuntimeTexture()->Id());
}

// The world drawn at a lower rendering resolution samples no finer an image
// than it shows; back at full resolution the image is full size again.
TEST_F(WaterScalerTest, TheTextureFollowsTheWorldsRenderingResolution) {
    Build();
    // The world is now drawn at 960 x 540 on a 1920 x 1080 screen. The scaler's 0.5 applies to
    // that smaller size, giving 480 x 270.
    engine::Screen::SetRenderResolution(960, 540, {1920, 1080});
    engine.StepFrames(1);
    EXPECT_EQ(RuntimeSize(), (TextureSize{480, 270}));
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), scaler->RuntimeTexture()->Id());
    // Zeros drop the override, so the size is taken from the full screen again.
    engine::Screen::SetRenderResolution(0, 0, {});
    engine.StepFrames(1);
    EXPECT_EQ(RuntimeSize(), (TextureSize{960, 540}));
}

TEST_F(WaterScalerTest, LostTargetsAreMadeAgain) {
    Build();
    engine::TextureId first = scaler->RuntimeTexture()->Id();
    // The screen keeps its size here, so the rebuild can only come from noticing that the texture
    // is no longer created.
    screen.NoteTargetsLost();
    engine.StepFrames(1);
    ASSERT_TRUE(scaler->RuntimeTexture()->IsCreated());
    EXPECT_NE(scaler->RuntimeTexture()->Id(), first);
    EXPECT_EQ(camera->TargetId(), scaler->RuntimeTexture()->Id());
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), scaler->RuntimeTexture()->Id());
}

TEST_F(WaterScalerTest, DisabledGivesTheAuthoredTextureBackAndReleasesTheRuntimeOne) {
    // Every setting differs from what a scaler without a template uses, so the checks below can
    // tell copied values from defaults. Only the 64 x 32 size is not carried over; the screen
    // decides that.
    engine::RenderTextureDescriptor description;
    description.width = 64;
    description.height = 32;
    description.depthBufferBits = 16;
    description.msaaSamples = 4;
    auto authored = engine::RenderTexture::Make(description);
    authored->filterMode = engine::TextureFilter::Nearest;
    authored->wrapMode = engine::TextureWrap::Repeat;
    ASSERT_TRUE(authored->Create());
    Build(authored);

    const engine::RenderTexture& runtime = *scaler->RuntimeTexture();
    EXPECT_EQ(runtime.Width(), 960);
    EXPECT_EQ(runtime.Descriptor().depthBufferBits, 16);
    EXPECT_EQ(runtime.Descriptor().msaaSamples, 4);
    EXPECT_EQ(runtime.filterMode, engine::TextureFilter::Nearest);
    EXPECT_EQ(runtime.wrapMode, engine::TextureWrap::Repeat);
    // Taken before the scaler is disabled, since the reference above is not to be used once the
    // runtime texture has been released.
    engine::TextureId runtimeId = runtime.Id();

    scaler->SetEnabled(false);
    EXPECT_FALSE(scaler->RuntimeTexture());
    EXPECT_FALSE(screen.HasTexture(runtimeId));
    // The two users part ways here: the camera is left with no target, while the water material
    // goes back to the authored texture.
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), authored->Id());
    EXPECT_TRUE(authored->IsCreated()) << "the authored texture is not the scaler's to release";

    // By now the camera's own target is null, yet enabling again must still build a texture of the
    // right size and hand it to the material.
    scaler->SetEnabled(true);
    EXPECT_EQ(RuntimeSize(), (TextureSize{960, 540}));
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), scaler->RuntimeTexture()->Id());
}

TEST_F(WaterScalerTest, DisabledWithoutATemplateLeavesTheMaterialsEmpty) {
    Build();
    // With no authored texture to fall back on, the material must drop the released id rather than
    // keep pointing at a texture that is gone.
    scaler->SetEnabled(false);
    EXPECT_EQ(water->GetTexture(Material::kCameraTex), engine::kNoTexture);
    EXPECT_EQ(camera->TargetId(), engine::kNoTexture);
}

}  // namespace

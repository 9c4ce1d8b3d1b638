// The drawing layer without pixels: camera mapping, materials, sorting layers,
// overlay order, particles, tilemaps and the determinism of procedural art.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/object/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Checks drawing through numbers, recorded calls and log lines instead of images. Tests that need
// a scene use SceneFixture and build their objects through World::Instance(), while the plain ones
// work on values and local objects. Renderer::Install sets one renderer that cameras, the
// RenderSystem and procedural art all reach, so a test that installs a local renderer takes it out
// with Install(nullptr) before that local dies. Where draw order matters, CountingRenderer records
// the tint of every texture drawn during RenderSystem::RenderFrame, and the sprites get different
// tints so the list shows who came first. A LogCapture has to exist before the calls whose
// warnings it counts.
struct CameraCase {
    const char* name;
    Vec2 position;
    float size;
    TextureSize screen;
    Vec2 world;
    Vec2 pixel;
};

TEST(RenderCameraTest, WorldToScreenAndBack) {
    // Pixels per unit are the target's height over twice the orthographic size: 1080 / (2 * 5) =
    // 108, so one unit right of the centre is 960 + 108 = 1068. On the 320x180 target at size 1 it
    // is 90, which puts (1, 1) at 160 + 90 = 250 and 90 - 90 = 0. Screen y grows downwards, so the
    // world's y is subtracted.
    const CameraCase cases[] = {
        {"centre maps to the middle", {0, 0}, 5, {1920, 1080}, {0, 0}, {960, 540}},
        {"top edge is orthographic size up", {0, 0}, 5, {1920, 1080}, {0, 5}, {960, 0}},
        {"bottom-left corner, y flips", {0, 0}, 5, {1920, 1080}, {-5 * 1920.0f / 1080.0f, -5}, {0, 1080}},
        {"camera moved right and up", {3, 2}, 5, {1920, 1080}, {3, 2}, {960, 540}},
        {"one unit right of a moved camera", {3, 2}, 5, {1920, 1080}, {4, 2}, {1068, 540}},
        {"small target, size 1", {0, 0}, 1, {320, 180}, {1, 1}, {250, 0}},
        {"odd-sized target", {-2, 0.5f}, 2, {101, 75}, {-2, 0.5f}, {50.5f, 37.5f}},
    };
    for (const auto& c : cases) {
        CameraView v{c.position, c.size, c.screen};
        Vec2 px = v.WorldToScreen(c.world);
        EXPECT_NEAR(px.x, c.pixel.x, 1e-3f) << c.name;
        EXPECT_NEAR(px.y, c.pixel.y, 1e-3f) << c.name;
        // The way back starts from the computed pixel, not the table's, so rounding in the table
        // cannot spoil the round trip.
        Vec2 back = v.ScreenToWorld(px);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.name;
    }
}

TEST(RenderCameraTest, PixelSnappingPutsTheWorldOnWholePixels) {
    // The odd target is the telling one: its middle is at 50.5, so with the camera at 0 the world
    // origin falls between two pixels until the view is snapped. That case moves by exactly half a
    // pixel, which is why the limit below includes 0.5 and adds a small tolerance.
    for (float x : {0.0f, 0.0037f, 1.2345f, -7.77f})
        for (TextureSize screen : {TextureSize{1920, 1080}, TextureSize{101, 75}}) {
            CameraView v{{x, x * 0.5f}, 5, screen};
            Vec2 origin = v.Snapped().WorldToScreen({0, 0});
            EXPECT_NEAR(origin.x, std::round(origin.x), 1e-3f) << x;
            EXPECT_NEAR(origin.y, std::round(origin.y), 1e-3f) << x;
            // Snapping moves the view by less than a pixel.
            EXPECT_LE(std::abs(origin.x - v.WorldToScreen({0, 0}).x), 0.5f + 1e-3f);
        }
}

class RenderSceneTest : public SceneFixture {};

// A lone untagged camera serves as the main one, a tagged camera added later takes over, and
// deactivating its object hands the role back. The untagged camera is therefore a fallback that
// has to stay findable while a tagged one exists.
TEST_F(RenderSceneTest, MainCameraPrefersTheTaggedOne) {
    World& w = World::Instance();
    auto* first = w.CreateObject("a")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    GameObject* tagged = w.CreateObject("b");
    tagged->SetTag(Camera::kMainCameraTag);
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
}

// The cameras' own list answers most asks; each answer must still be the one a
// walk of the world in its order gives.
TEST_F(RenderSceneTest, MainCameraFollowsCamerasThatComeGoAndShareTheTag) {
    World& w = World::Instance();
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* a = w.CreateObject("a");
    a->SetTag(Camera::kMainCameraTag);
    auto* first = a->AddComponent<Camera>();
    GameObject* b = w.CreateObject("b");
    b->SetTag(Camera::kMainCameraTag);
    auto* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first) << "two tagged: the first in the world's order";
    // Disabling the component alone is enough to pass the role on, with its object still active
    // and tagged. Enabling it again must restore its old place ahead of the second camera, not put
    // it at the end.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    Object::Destroy(a);
    EXPECT_EQ(Camera::Main(), second) << "a destroyed camera is gone at once";
    // Destroy has already taken the camera out of the answer; the step lets the world go through a
    // frame afterwards, so the list is also checked once that frame is over.
    Step();
    Object::Destroy(b);
    Step();
    EXPECT_EQ(Camera::Main(), nullptr);
    // This camera is left alive on purpose: a list that outlived the restart would still return
    // it.
    w.CreateObject("c")->AddComponent<Camera>();
    Restart();
    EXPECT_EQ(Camera::Main(), nullptr) << "a new engine has none of the last one's cameras";
}

TEST_F(RenderSceneTest, CameraUsesTheRendererSize) {
    NullRenderer small({400, 200});
    Renderer::Install(&small);
    auto* cam = World::Instance().CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 1;
    EXPECT_EQ(cam->ScreenSize(), (TextureSize{400, 200}));
    // 200 pixels of height show 2 * 1 units, hence 100 pixels per unit. The width of 400 plays no
    // part.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100.0f);
    Renderer::Install(nullptr);
}

TEST(RenderMaterialTest, ShadersDeclareTheirPropertiesWithDefaults) {
    Material sprite(MaterialShader::Sprite);
    EXPECT_TRUE(sprite.HasColor(Material::kColor));
    EXPECT_FLOAT_EQ(sprite.GetFloat(Material::kSaturation), 1.0f);
    Material outline(MaterialShader::Outline);
    EXPECT_TRUE(outline.HasFloat(Material::kThickness));
    EXPECT_FALSE(outline.HasProperty(Material::kSpeed));
    Material fire(MaterialShader::Flicker);
    EXPECT_FLOAT_EQ(fire.GetFloat(Material::kSpeed), 1.0f);
    // The second argument is the fallback for a property the shader does not declare. Reading a
    // missing name gives that value back and is not an error.
    EXPECT_FLOAT_EQ(fire.GetFloat("_Missing", 7.0f), 7.0f);
}

TEST(RenderMaterialTest, ACloneChangesAlone) {
    auto shared = Material::Create();
    auto copy = shared->Clone();
    // Both a colour and a float are changed, as a clone that shared either table with its source
    // would show up in the checks on the shared material below.
    copy->SetColor(Material::kColor, Color(1.5f, 0, 0, 1));
    copy->SetFloat(Material::kSaturation, 0.0f);
    EXPECT_EQ(shared->GetColor(Material::kColor), Color::White());
    EXPECT_FLOAT_EQ(shared->GetFloat(Material::kSaturation), 1.0f);
    EXPECT_FLOAT_EQ(copy->GetColor(Material::kColor).r, 1.5f);  // over-bright is kept, not clamped
    std::uint32_t before = copy->Revision();
    copy->SetDirty();
    // SetDirty must raise the revision even though no property changed since it was read, so
    // whoever compares revisions sees the material as changed.
    EXPECT_GT(copy->Revision(), before);
}

TEST(RenderSortingLayersTest, UnknownLayerWarnsOnceAndSortsAsDefault) {
    // Default is left out of the list to show that it is added in front, at rank 0, so the named
    // layers all come after it. An unknown name gets that same rank, which puts its sprites behind
    // Water and Fish.
    SortingLayers::Define({"Background", "Water", "Fish"});
    EXPECT_EQ(SortingLayers::Rank("Default"), 0);  // added at the back when missing
    EXPECT_LT(SortingLayers::Rank("Water"), SortingLayers::Rank("Fish"));
    LogCapture cap;
    EXPECT_EQ(SortingLayers::Rank("Nope"), SortingLayers::Rank("Default"));
    EXPECT_EQ(SortingLayers::Rank("Nope"), SortingLayers::Rank("Default"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "unknown sorting layer 'Nope'"));
    // The layer list is shared static state; without the reset, later tests would sort by this
    // one's three names.
    SortingLayers::Reset();
}

// Counts what the RenderSystem asks of a renderer, to see order without pixels.
class CountingRenderer final : public NullRenderer {
public:
    CountingRenderer() : NullRenderer({320, 180}) {}
    const char* BackendName() const override { return "counting"; }
    // Answering true is what makes RenderFrame do its work here; NullRendererSkipsTheWholeFrame
    // shows a frame in which not even the overlay drawers are called.
    bool DrawsPixels() const override { return true; }
    void BeginFrame(Color) override { ++frames; }
    void FillRect(Rect, Color c) override { fills.push_back(c); }
    // Overriding one DrawTexture hides the base's other overloads by name, so the using line after
    // it is needed to keep them callable on this class.
    void DrawTexture(const TextureDraw& d) override { tints.push_back(d.tint); }
    using NullRenderer::DrawTexture;

    int frames = 0;
    std::vector<Color> fills;
    std::vector<Color> tints;
};

TEST_F(RenderSceneTest, FrameDrawsBackToFrontThenOverlaysInOrder) {
    CountingRenderer r;
    Renderer::Install(&r);
    World& w = World::Instance();
    w.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 1;
    struct Layered {
        const char* layer;
        int order;
        Color tint;
    };
    // Created in an order that is none of the draw orders.
    const Layered sprites[] = {{"Foreground", 0, Color(0.4f, 0, 0, 1)},
                          {"Default", 5, Color(0.3f, 0, 0, 1)},
                          {"Background", 9, Color(0.1f, 0, 0, 1)},
                          {"Default", -2, Color(0.2f, 0, 0, 1)}};
    for (const Layered& s : sprites) {
        auto* sr = w.CreateObject("s")->AddComponent<SpriteRenderer>();
        sr->sprite = ProceduralArt::Instance().Shape(ShapeKind::Square);
        sr->SetSortingLayer(s.layer);
        sr->sortingOrder = s.order;
        sr->color = s.tint;
    }
    std::vector<int> overlayOrder;
    // Lower numbers run first, whatever the order of adding: -5 is added second and still runs
    // before 10. The returned subscriptions have to be kept, since a drawer lasts only as long as
    // its subscription.
    auto late = RenderSystem::Instance().AddOverlayDrawer(10, [&](Renderer&) { overlayOrder.push_back(10); });
    auto early = RenderSystem::Instance().AddOverlayDrawer(-5, [&](Renderer&) { overlayOrder.push_back(-5); });
    RenderSystem::Instance().RenderFrame();
    ASSERT_EQ(r.tints.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.tints[i].r, 0.1f * (i + 1), 1e-6f) << i;
    EXPECT_EQ(overlayOrder, (std::vector<int>{-5, 10}));

    // A dropped subscription removes its drawer.
    early.Reset();
    overlayOrder.clear();
    RenderSystem::Instance().RenderFrame();
    EXPECT_EQ(overlayOrder, (std::vector<int>{10}));
    Renderer::Install(nullptr);
}

// Depth only breaks ties inside one sorting order, and only for a camera that
// asks for it; otherwise creation order decides.
TEST_F(RenderSceneTest, DepthOrdersTiesFartherFirstOnlyWhenTheCameraSortsByDepth) {
    CountingRenderer r;
    Renderer::Install(&r);
    World& w = World::Instance();
    auto* camera = w.CreateObject("cam")->AddComponent<Camera>();
    camera->orthographicSize = 1;
    struct Placed {
        int order;
        float depth;
        float tint;
    };
    // Created in this order; the tint names the draw position with depth sorting on.
    const Placed sprites[] = {{0, 0.001f, 0.2f}, {0, 0.003f, 0.1f}, {1, 0.5f, 0.4f}, {0, 0.0f, 0.3f}};
    for (const Placed& s : sprites) {
        auto* sr = w.CreateObject("s")->AddComponent<SpriteRenderer>();
        sr->sprite = ProceduralArt::Instance().Shape(ShapeKind::Square);
        sr->sortingOrder = s.order;
        sr->depth = s.depth;
        sr->color = Color(s.tint, 0, 0, 1);
    }
    // Clearing first makes each call return the tints of one frame only. The reds are compared
    // exactly, which works because a sprite's colour has to reach the renderer unchanged.
    auto drawn = [&] {
        r.tints.clear();
        RenderSystem::Instance().RenderFrame();
        std::vector<float> reds;
        for (const Color& c : r.tints) reds.push_back(c.r);
        return reds;
    };
    EXPECT_EQ(drawn(), (std::vector<float>{0.2f, 0.1f, 0.3f, 0.4f}));
    camera->sortByDepth = true;
    EXPECT_EQ(drawn(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    Renderer::Install(nullptr);
}

TEST_F(RenderSceneTest, NullRendererSkipsTheWholeFrame) {
    int calls = 0;
    auto sub = RenderSystem::Instance().AddOverlayDrawer(0, [&](Renderer&) { ++calls; });
    RenderSystem::Instance().RenderFrame();
    EXPECT_EQ(calls, 0);
}

TEST_F(RenderSceneTest, ParticlesBurstEmitAtARateAndExpire) {
    auto* p = World::Instance().CreateObject("fx")->AddComponent<ParticleEmitter>();
    // The emitter is silenced first, so the counts that follow come from Emit alone.
    p->playOnAwake = false;
    p->Stop(true);
    p->lifetime = 1.0f;
    p->lifetimeVariance = 0.0f;
    p->Emit(12);
    EXPECT_EQ(p->ParticleCount(), 12u);
    // With no variance all twelve die together: at 0.5 s they are younger than their 1 s lifetime,
    // and at 0.5 + 0.6 = 1.1 s they are past it.
    p->Simulate(0.5f);
    EXPECT_EQ(p->ParticleCount(), 12u);
    p->Simulate(0.6f);
    EXPECT_EQ(p->ParticleCount(), 0u);
    EXPECT_FALSE(p->IsAlive());

    p->rate = 20.0f;
    p->loop = false;
    p->duration = 0.5f;
    p->Play();
    // Each step of 0.05 s at 20 per second is worth exactly one particle, so ten steps make ten
    // and use up the 0.5 s duration. The oldest is then at most half a second old, so none has
    // expired and the count equals the number emitted.
    for (int i = 0; i < 10; ++i) p->Simulate(0.05f);
    EXPECT_EQ(p->ParticleCount(), 10u);  // 20 per second for half a second
    EXPECT_FALSE(p->IsPlaying());

    p->maxParticles = 15;
    // The cap holds for live particles, not for one call: ten are alive, so only five of the
    // hundred asked for are added.
    p->Emit(100);
    EXPECT_EQ(p->ParticleCount(), 15u);
}

TEST(RenderParticleTest, ColourOverLifeInterpolatesBetweenKeys) {
    ParticleEmitter p;
    p.colorOverLife = {{0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    EXPECT_EQ(p.ColorAt(0.0f), Color(1, 0, 0, 1));
    // 0.25 lies halfway between the keys at 0 and 0.5, so red has fallen from 1 to 0.5 while green
    // has risen to 0.5. Alpha is blended as well: 0.75 is halfway from 1 to 0. A time past the
    // last key gives the last colour and does not extrapolate.
    EXPECT_NEAR(p.ColorAt(0.25f).r, 0.5f, 1e-5f);
    EXPECT_NEAR(p.ColorAt(0.25f).g, 0.5f, 1e-5f);
    EXPECT_EQ(p.ColorAt(0.5f), Color(0, 1, 0, 1));
    EXPECT_NEAR(p.ColorAt(0.75f).a, 0.5f, 1e-5f);
    EXPECT_EQ(p.ColorAt(2.0f), Color(0, 0, 1, 0));
}

TEST_F(RenderSceneTest, TilemapCellsAndWorldPointsAgree) {
    GameObject* go = World::Instance().CreateObject("water");
    go->SetPosition({-2, 1});
    auto* map = go->AddComponent<Tilemap>();
    map->cellSize = {1.5f, 1.0f};
    int tile = map->AddTile({ProceduralArt::Instance().Shape(ShapeKind::Square)});
    struct Case {
        CellPos cell;
        Vec2 centre;
    };
    // A centre is the map's position plus (cell + 0.5) * cellSize. Cell (2, 1) gives -2 + 2.5 *
    // 1.5 = 1.75 and 1 + 1.5 = 2.5; cell (-1, -3) gives -2 - 0.75 = -2.75 and 1 - 2.5 = -1.5.
    const Case cases[] = {{{0, 0}, {-1.25f, 1.5f}}, {{2, 1}, {1.75f, 2.5f}}, {{-1, -3}, {-2.75f, -1.5f}}};
    for (const Case& c : cases) {
        map->SetTile(c.cell, tile);
        Vec2 w = map->CellToWorld(c.cell);
        EXPECT_NEAR(w.x, c.centre.x, 1e-5f);
        EXPECT_NEAR(w.y, c.centre.y, 1e-5f);
        EXPECT_EQ(map->WorldToCell(w), c.cell);
        // The cell's own corner belongs to it, the far corner to the next.
        EXPECT_EQ(map->WorldToCell(w - Vec2{0.74f, 0.49f}), c.cell);
    }
    EXPECT_EQ(map->CellCount(), 3u);
    LogCapture cap;
    // Only one tile was added, so index 7 is refused with an error and the cell stays empty.
    // kNoTile, by contrast, is a valid argument that clears a cell.
    map->SetTile({5, 5}, 7);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "tile 7 was never added"));
    EXPECT_FALSE(map->HasTile({5, 5}));
    map->SetTile({0, 0}, Tilemap::kNoTile);
    EXPECT_FALSE(map->HasTile({0, 0}));
}

TEST(RenderProceduralArtTest, EqualParametersPaintEqualPixels) {
    ProceduralArt art;
    for (const char* id : {"panel/wood", "panel/tooltip", "shape/sparkle", "shape/soft"}) {
        auto a = art.Render(id);
        auto b = art.Render(id);
        ASSERT_TRUE(a && b) << id;
        EXPECT_GT(a->width, 0) << id;
        // The images are compared by content, so the check holds whether or not Render hands out
        // the same object twice.
        EXPECT_TRUE(*a == *b) << id;
    }
}

TEST(RenderProceduralArtTest, TheNullRendererGetsSizedTexturesWithoutPainting) {
    NullRenderer null;
    Renderer::Install(&null);
    ProceduralArt art;
    Sprite panel = art.Find("panel/button");
    EXPECT_FALSE(panel.borders.IsZero());
    EXPECT_GT(panel.padding.left, 0.0f);
    // The size given to the null renderer must match what painting would produce, or layout would
    // differ between runs with and without pixels.
    EXPECT_EQ(null.GetTextureSize(panel.texture).width, art.Render("panel/button")->width);
    Sprite dot = art.Find("shape/circle");
    EXPECT_EQ(null.GetTextureSize(dot.texture), (TextureSize{ProceduralArt::ShapeSize(ShapeKind::Circle),
                                                             ProceduralArt::ShapeSize(ShapeKind::Circle)}));
    Renderer::Install(nullptr);
}

// A painter paints the ids of its prefix; its recipe's key decides which ids share a sprite.
class StripePainter : public ArtPainter {
public:
    explicit StripePainter(int width) : width_(width) {}
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (name != "a" && name != "b") return std::nullopt;
        // The width is copied to a local because capturing width_ would capture this, and the
        // paint function could then outlive a painter that has been replaced. The key holds only
        // the width, so "a" and "b" share one recipe; any other name yields nullopt, which Find
        // reports as an unknown id.
        int w = width_;
        return ArtRecipe{"stripe" + std::to_string(w), {w, 2}, [w] { return ArtCanvas(w, 2).ToImage(); }};
    }

private:
    int width_;
};

TEST(RenderProceduralArtTest, RegisteredPaintersPaintTheirPrefix) {
    NullRenderer null;
    Renderer::Install(&null);
    LogCapture cap;
    ProceduralArt art;
    EXPECT_EQ(art.Painter("stripe/"), nullptr);
    art.RegisterPainter("stripe/", std::make_unique<StripePainter>(8));
    ASSERT_NE(art.Painter("stripe/"), nullptr);
    Sprite a = art.Find("stripe/a");
    Sprite b = art.Find("stripe/b");
    EXPECT_EQ(a.texture, b.texture);  // one recipe key, one texture
    // The texture is shared, but each sprite keeps the id it was asked for by.
    EXPECT_EQ(a.name, "stripe/a");
    EXPECT_EQ(null.GetTextureSize(a.texture), (TextureSize{8, 2}));
    EXPECT_EQ(art.Render("stripe/b")->width, 8);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    art.Find("stripe/c");
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "unknown art id 'stripe/c'"));
    // A second painter for the prefix replaces the first.
    art.RegisterPainter("stripe/", std::make_unique<StripePainter>(4));
    // "stripe/a" was already found at width 8, so replacing the painter must also stop the earlier
    // sprite from being returned.
    EXPECT_EQ(null.GetTextureSize(art.Find("stripe/a").texture), (TextureSize{4, 2}));
    Renderer::Install(nullptr);
}

TEST(RenderProceduralArtTest, UnknownIdWarnsOnceAndStillGivesASprite) {
    LogCapture cap;
    ProceduralArt art;
    Sprite a = art.Find("shape/teapot");
    Sprite b = art.Find("shape/teapot");
    EXPECT_TRUE(a.Valid());
    // The substitute sprite is the same on the second request, and the warning is not repeated, so
    // asking every frame for a misspelt id would not flood the log.
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "unknown art id 'shape/teapot'"));
}

}  // namespace

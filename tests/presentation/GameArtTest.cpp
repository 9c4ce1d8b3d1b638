// The game's painters: determinism, what changes the pixels, authored shapes
// and content overrides, and the sizes the null renderer gets.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Renderer.h"
#include "presentation/GameArt.h"
#include "presentation/RarityPalette.h"

using namespace engine;

namespace {

// Hands back the reference it was given, so the painters end up in the caller's cache. That cache
// has to outlive every use of the returned reference, which is why the tests keep it as a local
// beside it.
ProceduralArt& Installed(ProceduralArt& art) {
    GameArt::Install(art);
    return art;
}

TEST(GameArtTest, EqualParametersPaintEqualPixels) {
    ProceduralArt cache;
    ProceduralArt& art = Installed(cache);
    const char* ids[] = {"fish/pebble_minnow/rare", "fish/lilypad_perch/legendary", "water/3", "bobber",
                         "critter/crab", "icon/coin", "icon/arrow_up"};
    for (const char* id : ids) {
        auto a = art.Render(id);
        auto b = art.Render(id);
        ASSERT_TRUE(a && b) << id;
        EXPECT_GT(a->width, 0) << id;
        EXPECT_TRUE(*a == *b) << id;
    }
    // The name is normalised before it shapes the fish: "Moon Eel" and "moon_eel" must give the
    // same art, not merely similar art.
    EXPECT_TRUE(GameArt::RenderFish(FishArt::FromName("Moon Eel", FishRarity::Epic)) ==
                GameArt::RenderFish(FishArt::FromName("moon_eel", FishRarity::Epic)));
}

TEST(GameArtTest, SpeciesRarityAndFrameChangeThePixels) {
    ProceduralArt cache;
    ProceduralArt& art = Installed(cache);
    EXPECT_FALSE(*art.Render("fish/pebble_minnow/common") == *art.Render("fish/pebble_minnow/legendary"));
    EXPECT_FALSE(*art.Render("fish/pebble_minnow/common") == *art.Render("fish/lilypad_perch/common"));
    EXPECT_FALSE(*art.Render("water/0") == *art.Render("water/1"));
    // Frames loop: the eighth is the first again.
    EXPECT_TRUE(GameArt::RenderWater(WaterArt{}, 0) == GameArt::RenderWater(WaterArt{}, 8));
}

TEST(GameArtTest, RarityNamesInArtIdsIgnoreCase) {
    ProceduralArt cache;
    ProceduralArt& art = Installed(cache);
    EXPECT_TRUE(*art.Render("fish/pebble_minnow/Legendary") == *art.Render("fish/pebble_minnow/legendary"));
    // A rarity name that isn't known falls back to common instead of failing the render.
    EXPECT_TRUE(*art.Render("fish/pebble_minnow/shiny") == *art.Render("fish/pebble_minnow/common"));
    EXPECT_EQ(RarityPalette::FromArtName("EPIC"), FishRarity::Epic);
}

TEST(GameArtTest, WaterTilesRepeatWithoutSeams) {
    // Only the edge setting is overridden; the other water settings keep their defaults.
    PixelImage w = GameArt::RenderWater(WaterArt{.edge = 0.0f}, 2);
    // The last column flows into the first as much as neighbouring columns do.
    float seam = 0, inner = 0;
    // Both sums use the blue channel over all rows: seam compares the last column with the first,
    // inner compares the first with the second.
    for (int y = 0; y < w.height; ++y) {
        Color l = w.At(w.width - 1, y), f = w.At(0, y), n = w.At(1, y);
        seam += std::abs(l.b - f.b);
        inner += std::abs(f.b - n.b);
    }
    // The bound is relative, so strongly varying water may also vary more at the wrap. If inner
    // were 2, seam could reach just under 7; the added 1.0 leaves room when the neighbouring
    // columns barely differ.
    EXPECT_LT(seam, inner * 3 + 1.0f);
}

TEST(GameArtTest, AuthoredFishShapeReplacesTheNamedOne) {
    Engine engine;
    // RegisterFish takes no cache argument, so this test works on the shared instance rather than
    // a local one.
    ProceduralArt& art = ProceduralArt::Instance();
    GameArt::Install(art);
    // The pixels are copied before the shape is registered. The same id is rendered again
    // afterwards, so the registration has to win even over an id that was already painted.
    PixelImage derived = *art.Render("fish/glass_trout/rare");
    FishArt custom = FishArt::FromName("glass_trout", FishRarity::Rare);
    custom.height = 0.2f;
    GameArt::RegisterFish("Glass Trout", custom);
    PixelImage authored = *art.Render("fish/glass_trout/rare");
    EXPECT_FALSE(authored == derived);
    EXPECT_TRUE(authored == GameArt::RenderFish(custom));
}

TEST(GameArtTest, FishRecordsOverrideFieldsAndReportBadOnes) {
    // Height, pattern and back are readable values, while "green" is not accepted as a colour. The
    // one bad field must keep the base value without spoiling the three good ones.
    nlohmann::json rec = {{"height", 0.3}, {"pattern", "Stripes"}, {"back", "#112233"}, {"fin", "green"}};
    // The capture has to exist before Read runs, or the error about the fin would not be in it.
    LogCapture cap;
    FishArt base = FishArt::FromName("x", FishRarity::Common);
    FishArt a = FishArt::Read(rec, base, "FishArt.json", "fish 'x'");
    EXPECT_FLOAT_EQ(a.height, 0.3f);
    EXPECT_EQ(a.pattern, FishPattern::Stripes);
    EXPECT_EQ(a.back, Color::FromHex(0x112233));
    EXPECT_EQ(a.fin, base.fin);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "FishArt.json: fish 'x': field 'fin'"));
}

TEST(GameArtTest, TheNullRendererGetsSizedTexturesWithoutPainting) {
    NullRenderer null;
    // The renderer is installed by pointer to a local object, so it must be uninstalled before the
    // test returns. The checks in between are EXPECTs, which let the test go on to that last line
    // after a failure.
    Renderer::Install(&null);
    ProceduralArt cache;
    ProceduralArt& art = Installed(cache);
    struct Case {
        const char* id;
        TextureSize size;
    };
    const Case cases[] = {
        {"fish/pebble_minnow/epic", {GameArt::kFishWidth, GameArt::kFishHeight}},
        {"icon/star", {GameArt::kIconSize, GameArt::kIconSize}},
        {"water/5", {128, 128}},
        {"bobber", {96, 128}},
        {"critter/ghost", {128, 128}},
    };
    for (const Case& c : cases) {
        // The size the renderer was told and the width of the painted image come from separate
        // calls and must agree for every id.
        EXPECT_EQ(null.GetTextureSize(art.Find(c.id).texture), c.size) << c.id;
        EXPECT_EQ(art.Render(c.id)->width, c.size.width) << c.id;
    }
    Renderer::Install(nullptr);
}

TEST(GameArtTest, InstallingTwiceKeepsTheAuthoredShapes) {
    Engine engine;
    ProceduralArt& art = ProceduralArt::Instance();
    FishArt custom = FishArt::FromName("glass_trout", FishRarity::Rare);
    custom.height = 0.2f;
    GameArt::RegisterFish("glass_trout", custom);
    // Install runs after the registration here. If it reset the authored shapes, the render below
    // would fall back to the shape derived from the name and differ in height.
    GameArt::Install(art);
    EXPECT_TRUE(*art.Render("fish/glass_trout/rare") == GameArt::RenderFish(custom));
}

TEST(GameArtTest, AFreshEngineStartsWithoutTheGamesPainters) {
    {
        // The scope ends the first engine before the second is built, so the two never exist
        // together.
        Engine first;
        GameArt::Install(ProceduralArt::Instance());
        EXPECT_NE(ProceduralArt::Instance().Painter("fish/"), nullptr);
    }
    Engine second;
    EXPECT_EQ(ProceduralArt::Instance().Painter("fish/"), nullptr);
    // The panel painter belongs to the engine itself. Its presence shows that the new engine has
    // its own painters and lacks just the game's, rather than having an empty set.
    EXPECT_NE(ProceduralArt::Instance().Painter("panel/"), nullptr);
}

}  // namespace

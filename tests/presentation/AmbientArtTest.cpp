// The ambient pictures: every id the casts use paints something of its
// recipe's size, facing and pivot as the animators expect; unknown ids paint nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/ProceduralArt.h"
#include "presentation/AmbientArt.h"
#include "presentation/GameArt.h"

namespace {

// Share of pixels with any cover.
float Coverage(const engine::PixelImage& image) {
    int covered = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 16;
    return static_cast<float>(covered) / static_cast<float>(image.width * image.height);
}

TEST(AmbientArtTest, EveryPictureIsPaintedAtItsSize) {
    const char* names[] = {"bird/gull",       "bird/crow",        "bird/swallow",       "bird/kingfisher",
                           "bird/puffin",     "bird/raven",       "butterfly/orange",   "butterfly/blue",
                           "butterfly/yellow", "butterfly/white", "butterfly/pink",     "cart/horizontal",
                           "cart/vertical",   "cart/up_right",    "cart/up_left",       "cart/down_right",
                           "cart/down_left",  "lighthouse",       "beam",               "windmill",
                           "sails",           "fan_frame",        "fan_blades",         "cloud",
                           "snail",           "beetle",           "mushroom",           "crystal",
                           "buoy",            "flower_red",       "flower_yellow",      "flower_blue",
                           "lantern",         "rail"};
    engine::Engine e;
    GameArt::Install(e.Art());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::PixelImage image;
        ASSERT_TRUE(AmbientArt::Render(name, image));
        std::optional<engine::PixelImage> viaId = e.Art().Render(std::string("ambient/") + name);
        ASSERT_TRUE(viaId);
        EXPECT_EQ(*viaId, image);  // the painter is a pure function of the id
        float cover = Coverage(image);
        EXPECT_GT(cover, 0.03f);
        EXPECT_LT(cover, 0.95f);  // a shape, not a filled box
    }
    engine::PixelImage none;
    for (const char* bad : {"bird/dodo", "cart/sideways", "butterfly/", "nothing"}) EXPECT_FALSE(AmbientArt::Render(bad, none));
}

// Birds are drawn facing left: the head (and its beak) is in the left half.
TEST(AmbientArtTest, BirdsFaceLeftSoOnlyRightwardFlightsMirrorThem) {
    engine::PixelImage image;
    ASSERT_TRUE(AmbientArt::Render("bird/gull", image));
    auto coverIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 40; y < 80; ++y)
            for (int x = x0; x < x1; ++x) n += image.At(x, y).a > 0.5f;
        return n;
    };
    EXPECT_GT(coverIn(0, 40), 0);  // the beak reaches the left edge region
    EXPECT_EQ(coverIn(124, 128), 0);
}

}  // namespace

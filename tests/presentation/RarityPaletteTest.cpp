// The rarity colours as the texts and the art use them, from one table.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/text/AnimatedText.h"
#include "engine/text/Format.h"
#include "engine/text/RichText.h"
#include "engine/text/TextPalette.h"
#include "presentation/RarityPalette.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Follows each rarity name through plain colour lookup, rich text and animated text, which must
// all agree on the installed entry.
TEST(RarityPaletteTest, RarityNamesBecomeTextColoursAndCycles) {
    struct Case {
        FishRarity rarity;
        std::uint32_t text;
    };
    const Case cases[] = {{FishRarity::Common, 0xC8C8C8},
                          {FishRarity::Uncommon, 0x5CD65C},
                          {FishRarity::Rare, 0x4DA6FF},
                          {FishRarity::Epic, 0xB366FF},
                          {FishRarity::Legendary, 0xFFAA33}};
    Engine engine;
    RarityPalette::InstallTextColors(engine.TextColors());
    // Installed twice on purpose: a repeated install must leave the same lookups working.
    RarityPalette::InstallTextColors(engine.TextColors());
    for (const Case& c : cases) {
        std::string name = FishRarityName(c.rarity);
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseColor(name), Color::FromHex(c.text));
        // The tag is in lower case while the name keeps the case FishRarityName gives it, so the
        // match has to ignore case.
        auto runs = ParseRichText("<color=" + ToLowerInvariant(name) + ">x</color>");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].style.color, Color::FromHex(c.text));
        // The closing tags are crossed, yet the text must come out as one run carrying both
        // effects. The bare j tag gets the "default" jitter.
        auto animated = ParseAnimatedText("<c=" + ToLowerInvariant(name) + "><j>x</c></j>");
        ASSERT_EQ(animated.size(), 1u);
        // The run holds the cycle's name as installed, not the lower-case spelling typed in the
        // tag.
        EXPECT_EQ(animated[0].cycle, name);
        EXPECT_EQ(animated[0].jitter, "default");
    }
}

TEST(RarityPaletteTest, TheLegendaryCycleStaysWarm) {
    Engine engine;
    RarityPalette::InstallTextColors(engine.TextColors());
    const ColorCycle* legendary = FindColorCycle("Legendary");
    // Stops the test here on a missing cycle, as the loop dereferences the pointer.
    ASSERT_NE(legendary, nullptr);
    for (int i = 0; i < 20; ++i) {
        Color c = SampleColorCycle(*legendary, i * 0.13, i);
        // Every Legendary hue is warm: more red than blue.
        EXPECT_GT(c.r, c.b) << i;
    }
}

TEST(RarityPaletteTest, EveryRarityHasItsOwnColours) {
    // Compares each rarity with each other one, skipping only the pair with itself, so two rows
    // sharing a colour in any of the three columns fail.
    for (FishRarity a : kAllFishRarities)
        for (FishRarity b : kAllFishRarities) {
            if (a == b) continue;
            EXPECT_NE(RarityPalette::Accent(a), RarityPalette::Accent(b));
            EXPECT_NE(RarityPalette::Of(a).text, RarityPalette::Of(b).text);
            EXPECT_NE(RarityPalette::Of(a).alert, RarityPalette::Of(b).alert);
        }
    // Each row must carry the rarity it is looked up by, which catches a table whose rows are out
    // of order.
    for (FishRarity r : kAllFishRarities) EXPECT_EQ(RarityPalette::Of(r).rarity, r);
}

class RarityPaletteSceneTest : public SceneFixture {};

// The test installs nothing itself, so the words must already be known once the scene has loaded.
TEST_F(RarityPaletteSceneTest, ABuiltSceneKnowsTheRarityWords) {
    LoadScene("MenuScene");
    EXPECT_EQ(ParseColor("epic"), Color::FromHex(0xB366FF));
    EXPECT_NE(FindColorCycle("uncommon"), nullptr);
}

}  // namespace

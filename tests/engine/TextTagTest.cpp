// The rich-text and animated-text tag parsers: tables of inputs and the runs they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/text/AnimatedText.h"
#include "engine/text/RichText.h"
#include "engine/text/TextPalette.h"
#include "tests/support/CaseNames.h"

using namespace engine;

namespace {

// A run written compactly: its text and style flags, "b", "i", colour hex, size.
struct R {
    // Defaults let a table row name only what differs from plain text: {"b", true} is bold with no
    // italic, no colour and a default FontSize, which must equal what the parser gives a run
    // outside any size tag.
    R(std::string t, bool b = false, bool i = false, std::string c = "", FontSize s = {})
        : text(std::move(t)), bold(b), italic(i), color(std::move(c)), size(s) {}
    std::string text;
    bool bold;
    bool italic;
    std::string color;  // "" none, else RRGGBB
    FontSize size;
};

// Turns an optional colour into text so that "no colour" and a wrong colour both show up readably
// in a failure. Alpha is left out, so a mismatch there goes unnoticed by the table.
std::string Hex(const std::optional<Color>& c) {
    if (!c) return "";
    char buf[8];
    // Adding 0.5 before the cast rounds to nearest. A channel of 203 stored as 203/255 may
    // multiply back to just under 203, and plain truncation would then print CA instead of CB.
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", static_cast<int>(c->r * 255 + 0.5f), static_cast<int>(c->g * 255 + 0.5f),
                  static_cast<int>(c->b * 255 + 0.5f));
    return buf;
}

constexpr FontSize Pct(float v) { return {FontSize::Unit::Scale, v / 100.0f}; }
constexpr FontSize Px(float v) { return {FontSize::Unit::Pixels, v}; }

struct RichCase {
    const char* name;
    std::string input;
    std::vector<R> runs;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failing case would be shown as raw bytes.
void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

class TextRichTags : public ::testing::TestWithParam<RichCase> {};

TEST_P(TextRichTags, ParsesToRuns) {
    const RichCase& c = GetParam();
    auto runs = ParseRichText(c.input);
    // This has to be an ASSERT: the loop below indexes both vectors with the same i, so a shorter
    // expected list would be read past its end.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(c.input + " run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
        EXPECT_EQ(runs[i].style.italic, c.runs[i].italic);
        EXPECT_EQ(Hex(runs[i].style.color), c.runs[i].color);
        EXPECT_EQ(runs[i].style.size, c.runs[i].size);
    }
}

// A closing tag ends its own kind of tag even when another was opened later, which is why
// OutOfOrderClose keeps "y" italic. Nested tags of one kind stack, so in NestedSameTag the inner
// close leaves bold on. Runs split only where the style changes: "xyz" stays one run, and a
// dropped close tag leaves "ab" whole. Tags that are not understood stay in the text as typed.
INSTANTIATE_TEST_SUITE_P(Text, TextRichTags,
    ::testing::Values(
        RichCase{"Plain", "Hello", {{"Hello"}}},
        RichCase{"Bold", "a<b>b</b>c", {{"a"}, {"b", true}, {"c"}}},
        RichCase{"NestedSameTag", "<b>x<b>y</b>z</b>w", {{"xyz", true}, {"w"}}},
        RichCase{"OutOfOrderClose", "<b><i>x</b>y</i>z", {{"x", true, true}, {"y", false, true}, {"z"}}},
        RichCase{"HexColour", "<color=#FFCB36>12 G</color>!", {{"12 G", false, false, "FFCB36"}, {"!"}}},
        RichCase{"ShortHexAndQuotes", "<color=\"#F00\">r</color>", {{"r", false, false, "FF0000"}}},
        RichCase{"NamedColoursIgnoreCase", "<color=red>a</color><color=GOLD>b</color>",
                 {{"a", false, false, "FF3B30"}, {"b", false, false, "FFCB36"}}},
        RichCase{"ColourStackPops", "<color=red>a<color=#00FF00>b</color>c</color>",
                 {{"a", false, false, "FF3B30"}, {"b", false, false, "00FF00"}, {"c", false, false, "FF3B30"}}},
        RichCase{"NestedPercentSizes", "<size=110%><size=150%>+</size> Rare</size>",
                 {{"+", false, false, "", Pct(150)}, {" Rare", false, false, "", Pct(110)}}},
        RichCase{"AbsoluteSize", "<size=48>Big</size>", {{"Big", false, false, "", Px(48)}}},
        RichCase{"UnknownTagShown", "<foo>x</foo>", {{"<foo>x</foo>"}}},
        RichCase{"BadColourShown", "<color=zzz>x", {{"<color=zzz>x"}}},
        RichCase{"LoneBracketsShown", "a < b > c <", {{"a < b > c <"}}},
        RichCase{"UnmatchedCloseDropped", "a</b></color>b", {{"ab"}}},
        RichCase{"LineBreakTag", "a<br>b", {{"a\nb"}}},
        RichCase{"NoParse", "<noparse><b>x</b></noparse>", {{"<b>x</b>"}}},
        RichCase{"StrayNoParseCloseDropped", "a</noparse><b>b</b>", {{"a"}, {"b", true}}},
        RichCase{"CaseInsensitiveNames", "<B>x</B>", {{"x", true}}},
        RichCase{"TypewriterTagsAreTextHere", "<w>x</w>", {{"<w>x</w>"}}}),
    NameField{});

struct AnimCase {
    const char* name;
    std::string input;
    // text, wave, jitter, cycle, pauseBefore, pageBefore
    struct Run {
        // An empty wave, jitter or cycle means the run has no such effect. A tag written without a
        // value, such as <w>, is expected as "default", so the two cases stay distinct.
        Run(std::string t, std::string w = "", std::string j = "", std::string c = "", float p = 0.0f, bool pg = false)
            : text(std::move(t)), wave(std::move(w)), jitter(std::move(j)), cycle(std::move(c)), pause(p), page(pg) {}
        std::string text, wave, jitter, cycle;
        float pause;
        bool page;
    };
    std::vector<Run> runs;
};
void PrintTo(const AnimCase& c, std::ostream* os) { *os << c.name; }

class TextAnimatedTags : public ::testing::TestWithParam<AnimCase> {};

TEST_P(TextAnimatedTags, ParsesToRuns) {
    const AnimCase& c = GetParam();
    auto runs = ParseAnimatedText(c.input);
    // Stops the test before the loop when the counts differ, since the loop reads both lists by
    // the same index.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(c.input + " run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].wave, c.runs[i].wave);
        EXPECT_EQ(runs[i].jitter, c.runs[i].jitter);
        EXPECT_EQ(runs[i].cycle, c.runs[i].cycle);
        EXPECT_FLOAT_EQ(runs[i].pauseBefore, c.runs[i].pause);
        EXPECT_EQ(runs[i].pageBefore, c.runs[i].page);
    }
}

// Pauses and page breaks belong to the run that follows them, and pauses add up: <d=0.25> and a
// bare <d>, worth 0.5, give 0.75 before "b". In UnknownPresetShown the refused opening tag becomes
// text, so its </w> has nothing to close and is dropped. The table has no column for drawAnim, so
// BiteResultMarkup checks only the pause and the wave.
INSTANTIATE_TEST_SUITE_P(Text, TextAnimatedTags,
    ::testing::Values(
        AnimCase{"RainbowWaveNested", "<c=rainbow><w>Hi</w></c>!", {{"Hi", "default", "", "rainbow"}, {"!"}}},
        AnimCase{"CycleJitterClosedOutOfOrder", "<c=rainbow><j>Shiny</c></j> catch",
                 {{"Shiny", "", "default", "rainbow"}, {" catch"}}},
        AnimCase{"InterleavedCloses", "<w><j>a</w>b</j>c", {{"a", "default", "default"}, {"b", "", "default"}, {"c"}}},
        AnimCase{"WavePresets", "<w=once>a</w><w=sassy>b</w>", {{"a", "once"}, {"b", "sassy"}}},
        AnimCase{"BiteResultMarkup", "<drawAnim=Fade><d=1.0><w=onceWDelay>Too slow!</w>",
                 {{"Too slow!", "onceWDelay", "", "", 1.0f}}},
        AnimCase{"CycleNamesIgnoreCase", "<c=RAINBOW>x</c>", {{"x", "", "", "rainbow"}}},
        AnimCase{"FixedColourCycle", "<c=#FF0000>x</c>", {{"x", "", "", "#FF0000"}}},
        AnimCase{"DelaysAddUp", "a<d=0.25><d>b", {{"a"}, {"b", "", "", "", 0.75f}}},
        AnimCase{"PageBreak", "one<page>two", {{"one"}, {"two", "", "", "", 0.0f, true}}},
        AnimCase{"UnknownPresetShown", "<w=wobble>x</w>", {{"<w=wobble>x"}}},
        AnimCase{"UnknownTagShown", "<zz>x", {{"<zz>x"}}},
        AnimCase{"BadDelayShown", "<d=soon>x", {{"<d=soon>x"}}},
        AnimCase{"CloseWithoutOpenDropped", "a</w></c>b", {{"ab"}}},
        AnimCase{"NoParseShowsTags", "<noparse><w>x</w></noparse><w>y</w>", {{"<w>x</w>"}, {"y", "default"}}},
        AnimCase{"EmptyText", "", {}}),
    NameField{});

// Covers the fields the table has no column for. As a plain TEST it is registered under
// TextAnimatedTags, while the table's cases run under Text/TextAnimatedTags, so a test filter has
// to match both names.
TEST(TextAnimatedTags, CarriesRichStyleDrawAnimAndSpeed) {
    auto runs = ParseAnimatedText("<b><size=120%><drawAnim=Grow>A</drawAnim></size></b><speed=2>b</speed><drawAnim=Fade>c");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_EQ(runs[0].style.size, Pct(120));
    EXPECT_EQ(runs[0].drawAnim, DrawAnim::Grow);
    EXPECT_FLOAT_EQ(runs[1].speed, 2.0f);
    EXPECT_FALSE(runs[1].drawAnim.has_value());
    // Fade is never closed, so it holds to the end of the string, whereas the closed Grow must not
    // leak into run 1.
    EXPECT_EQ(runs[2].drawAnim, DrawAnim::Fade);
}

TEST(TextRichTags, TheRainbowCycleMovesThroughHues) {
    // No Engine is created in this test, so the built-in cycle has to be found without one.
    const ColorCycle* rainbow = FindColorCycle("rainbow");
    ASSERT_NE(rainbow, nullptr);
    // Samples the same letter half a second apart. A rainbow whose period divides 0.5 s evenly
    // would return to the same colour and fail here.
    EXPECT_NE(SampleColorCycle(*rainbow, 0.0, 0), SampleColorCycle(*rainbow, 0.5, 0));
}

// Words the game adds: found by both tag kinds ignoring case, replaced when
// given again, and gone with the engine that knew them.
TEST(TextRichTags, AddedColoursAndCyclesBelongToTheirEngine) {
    // Static storage keeps the array alive beyond the inner engine's scope, so a cycle that merely
    // refers to these colours stays valid for as long as it exists.
    static constexpr Color kEmbers[] = {Color::FromHex(0xFF4000), Color::FromHex(0xFFC000)};
    {
        Engine engine;
        TextPalette& palette = engine.TextColors();
        palette.AddColor("Ember", Color::FromHex(0x112233));
        // Same name in another case, so this must replace 112233 rather than add a second entry;
        // the ParseColor check below would otherwise find the older colour.
        palette.AddColor("ember", Color::FromHex(0xFF4000));
        palette.AddCycle({"Ember", kEmbers, 0.5f, 0.1f});
        const ColorCycle* cycle = FindColorCycle("EMBER");
        ASSERT_NE(cycle, nullptr);
        // Adds an entry while a pointer to an earlier one is held, so storage that moves its
        // elements when it grows would break the next two checks.
        palette.AddCycle({"Other", {}, 1.0f, 0.1f});
        EXPECT_EQ(FindColorCycle("ember"), cycle);  // typewriters keep these pointers
        EXPECT_EQ(cycle->colors.size(), 2u);
        EXPECT_EQ(ParseColor("EMBER"), Color::FromHex(0xFF4000));
        auto runs = ParseRichText("<color=ember>hot</color>");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].style.color, Color::FromHex(0xFF4000));
        auto animated = ParseAnimatedText("<c=Ember>hot</c>");
        ASSERT_EQ(animated.size(), 1u);
        EXPECT_EQ(animated[0].cycle, "Ember");
    }
    // With a new engine running, the failed lookups show that the words went with the old engine,
    // not merely that no engine was there to ask.
    Engine fresh;
    EXPECT_FALSE(ParseColor("ember").has_value());
    EXPECT_EQ(FindColorCycle("ember"), nullptr);
}

}  // namespace

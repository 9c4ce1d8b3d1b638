// Text shaping, the label's caches and the letter-by-letter text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Label.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/CaseNames.h"

using namespace engine;

namespace {

// Each span holds a pointer to a style inside runs. Static storage keeps those styles alive after
// the return, but only until the next call replaces them.
TextLayoutResult Lay(const std::string& text, TextLayoutSettings s) {
    static std::vector<TextRun> runs;
    runs = ParseRichText(text);
    std::vector<StyledSpan> spans;
    for (auto& r : runs) spans.push_back({r.text, &r.style});
    return LayoutText(spans, s);
}

// Natural width of the text on one line: wrapping is off, so no box limits it. Tests derive their
// box sizes from this instead of fixed numbers, which keeps them independent of the font's real
// widths.
float Width(const std::string& text, float size = 36.0f) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.wrap = false;
    return Lay(text, s).size.x;
}

TEST(TextLayout, EveryCharacterIsOneGlyphInOrder) {
    // Tags produce no glyphs, but the space and the newline do: a, b, space, c, newline, d makes
    // six. That puts c at index 3 and d at index 5, on the second line, since lines count from 0.
    auto r = Lay("<b>ab</b> c\nd", {});
    ASSERT_EQ(r.glyphs.size(), 6u);
    EXPECT_EQ(r.glyphs[0].cp, U'a');
    EXPECT_EQ(r.glyphs[0].face, FontFace::Bold);
    EXPECT_EQ(r.glyphs[3].cp, U'c');
    EXPECT_EQ(r.glyphs[3].face, FontFace::Regular);
    EXPECT_EQ(r.glyphs[5].line, 1);
    EXPECT_EQ(r.lines.size(), 2u);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    float word = Width("fishing");
    TextLayoutSettings s;
    // One and a half words wide, so two words never share a line and three words need three lines.
    s.box = {word * 1.5f, 0};
    auto r = Lay("fishing fishing fishing", s);
    ASSERT_EQ(r.lines.size(), 3u);
    for (const auto& line : r.lines) EXPECT_LE(line.width, s.box.x + 0.01f);
    EXPECT_NEAR(r.lines[0].width, word, 0.01f) << "the trailing space does not count";

    // Narrower than the single word, which has no space to wrap at, so it must be split between
    // letters and still keep each piece inside the box.
    s.box = {word * 0.5f, 0};
    auto broken = Lay("fishing", s);
    EXPECT_GE(broken.lines.size(), 2u);
    for (const auto& line : broken.lines) EXPECT_LE(line.width, s.box.x + 0.01f);
}

// The expected offsets are fractions of the space left over around the text: 0 is flush with the
// left or top, 0.5 is centred and 1 is flush with the right or bottom.
struct AlignCase {
    const char* name;
    HAlign h;
    VAlign v;
    float expectLeft;    // in units of the free width
    float expectTop;     // in units of the free height
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextLayoutAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextLayoutAlign, PlacesTheBlockInTheBox) {
    const AlignCase& c = GetParam();
    TextLayoutSettings s;
    s.box = {800, 300};
    s.hAlign = c.h;
    s.vAlign = c.v;
    auto r = Lay("Catch!", s);
    float freeW = 800 - r.lines[0].width;
    float freeH = 300 - r.size.y;
    EXPECT_NEAR(r.glyphs[0].pen.x, freeW * c.expectLeft, 0.5f);
    EXPECT_NEAR(r.lines[0].top, freeH * c.expectTop, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Text, TextLayoutAlign,
                         ::testing::Values(AlignCase{"LeftTop", HAlign::Left, VAlign::Top, 0, 0},
                                           AlignCase{"CenterMiddle", HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{"RightBottom", HAlign::Right, VAlign::Bottom, 1, 1},
                                           AlignCase{"CenterTop", HAlign::Center, VAlign::Top, 0.5f, 0}),
                         NameField{});

TEST(TextLayout, OverflowModesCutLinesThatDoNotFit) {
    TextLayoutSettings s;
    s.fontSize = 36;
    // Just wide enough for the first two words, so the four-word text needs at least two lines.
    s.box = {Width("one two") + 1, 0};
    float lineHeight = Lay("x", s).lines[0].height;
    // Room for one line but not for two, so each mode below has something to cut or to let
    // through.
    s.box.y = lineHeight * 1.5f;

    s.overflow = TextOverflow::Overflow;
    auto all = Lay("one two three four", s);
    // Overflow keeps every line visible, yet fits still reports that the box was too small.
    EXPECT_EQ(all.visibleLines, static_cast<int>(all.lines.size()));
    EXPECT_FALSE(all.fits);

    s.overflow = TextOverflow::Truncate;
    auto cut = Lay("one two three four", s);
    EXPECT_EQ(cut.visibleLines, 1);
    // Truncated glyphs stay in the list and are only marked invisible, so code that draws must
    // look at the flag rather than the list's length.
    EXPECT_FALSE(cut.glyphs.back().visible);

    s.overflow = TextOverflow::Ellipsis;
    auto dots = Lay("one two three four", s);
    ASSERT_FALSE(dots.glyphs.empty());
    // Here the ellipsis is the last glyph, and the line is measured with it included, so letters
    // have to give way until both fit the width.
    EXPECT_EQ(dots.glyphs.back().cp, U'…');
    EXPECT_LE(dots.lines[0].width, s.box.x + 0.01f);
}

TEST(TextLayout, SizeTagsScaleGlyphs) {
    // A percentage scales the base size, so 200% of the default 36 is 72, while a plain number
    // replaces it. Closing the tag ends the change.
    auto r = Lay("a<size=200%>b</size><size=20>c</size>", {});
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 36.0f);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 72.0f);
    EXPECT_FLOAT_EQ(r.glyphs[2].size, 20.0f);
}

TEST(TextLayout, LayoutDoesNotDependOnTheFontBeingDrawable) {
    // The atlas answers metrics even where glyphs are never rasterised (null backend).
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    EXPECT_GT(atlas.Advance(U'W', FontFace::Regular), atlas.Advance(U'i', FontFace::Regular));
    EXPECT_GT(atlas.Metrics(FontFace::Regular).lineHeight, 0.9f);
}

TEST(TextLayout, MonospacedTextPaddedToACharacterCountEndsInOneColumn) {
    // A dot leader of the receipt: dots make up what the amount leaves of 12 characters.
    auto widthOf = [](const std::string& text, bool mono) {
        // The span keeps a pointer to this style, so it is static and outlives the call. It is
        // reset on each call so that nothing carries over from the last one.
        static TextStyle style;
        style = TextStyle{};
        style.mono = mono;
        std::vector<StyledSpan> spans{{text, &style}};
        TextLayoutSettings s;
        s.fontSize = 20.0f;
        s.wrap = false;
        return LayoutText(spans, s).size.x;
    };
    const std::string shortAmount = "......... 4 G", longAmount = "...... 1.5K G";
    // The alignment rests on equal character counts: 9 dots and 6 dots both end up at 13
    // characters in all.
    ASSERT_EQ(shortAmount.size(), longAmount.size());
    EXPECT_NEAR(widthOf(shortAmount, true), widthOf(longAmount, true), 0.01f);
    // Without a font all glyphs share one advance, so the two strings would be equally wide in
    // either face and the check would fail.
    if (GlyphAtlas::Instance().HasFont()) {
        EXPECT_GT(std::abs(widthOf(shortAmount, false) - widthOf(longAmount, false)), 1.0f)
            << "the proportional face would not line them up";
    }
    EXPECT_EQ(FaceFor(true, false, true), FontFace::MonoBold);
}

// Members are built in the order declared: the engine first, then the canvas, then the label
// placed under it. Reordering them would break the initialisers.
class TextLabel : public ::testing::Test {
protected:
    Engine engine;
    Canvas* canvas = Widgets::CreateCanvas("Canvas");
    Label* label = Widgets::CreateLabel("Label", canvas->gameObject(), {0, 0}, {600, 200}, "Hello <b>angler</b>");
};

TEST_F(TextLabel, AnUnchangedLabelIsNotReshaped) {
    engine.StepFrames(3);
    // Brings the cached layout up to date before the count is taken, so that any later increase
    // comes from needless reshaping.
    label->Layout();
    auto before = label->ShapeCount();
    engine.StepFrames(10);
    label->Layout();
    EXPECT_EQ(label->ShapeCount(), before);

    label->SetText("Hello again");
    label->Layout();
    EXPECT_GT(label->ShapeCount(), before);
    auto afterText = label->ShapeCount();
    label->SetText("Hello again");  // the same text again changes nothing
    label->Layout();
    EXPECT_EQ(label->ShapeCount(), afterText);

    // Written straight to the rectangle, with no call on the label, so Layout itself has to notice
    // that the width differs from the one it shaped for.
    label->rectTransform()->sizeDelta = {300, 200};
    label->Layout();
    EXPECT_GT(label->ShapeCount(), afterText);
}

// No group places this label, so no frame measures it: asking must, and the
// answer follows every change of text, size of type and width.
TEST_F(TextLabel, AskedForItsSizeALabelNoGroupPlacesMeasuresItself) {
    engine.StepFrames(2);
    float shortWidth = label->PreferredWidth();
    EXPECT_GT(shortWidth, 0.0f);
    label->SetText("Hello <b>angler</b>, and welcome to the pond");
    float longWidth = label->PreferredWidth();
    EXPECT_GT(longWidth, shortWidth);
    label->fontSize *= 2.0f;
    // Doubling the type size should about double the width; 1.5 leaves room for rounding.
    EXPECT_GT(label->PreferredWidth(), longWidth * 1.5f);

    float oneLine = label->PreferredHeight();
    // Changes only the width, which the preferred height depends on because the label wraps.
    label->rectTransform()->sizeDelta = {longWidth / 2.0f, 200};
    EXPECT_GT(label->PreferredHeight(), oneLine * 1.5f) << "wrapped at half the width, it needs more lines";
}

TEST_F(TextLabel, AutoSizePicksTheLargestSizeThatFits) {
    label->autoSize = true;
    label->fontSizeMin = 10;
    label->fontSizeMax = 200;
    // With wrapping off, the text can only fit the 600 wide box by shrinking.
    label->wordWrap = false;
    label->SetText("A long line of text that needs shrinking");
    // Asked before any call to Layout, so this has to bring the size up to date itself.
    float used = label->FontSizeUsed();
    EXPECT_LT(used, 200.0f);
    EXPECT_GE(used, 10.0f);
    EXPECT_TRUE(label->Layout().fits);
    EXPECT_LE(label->Layout().size.x, 600.0f + 0.5f);

    label->SetText("Hi");
    // The size is chosen anew for each text, so it can grow again after a long one.
    EXPECT_GT(label->FontSizeUsed(), used);
    EXPECT_TRUE(label->Layout().fits);
}

TEST_F(TextLabel, VisibleTextDropsTagsAndKeepsUnknownOnes) {
    // The known color tag disappears, while the unknown one stays as literal text, so a mistyped
    // tag shows up on screen.
    label->SetText("<color=#FFCB36>12 G</color> <wave>!");
    EXPECT_EQ(label->VisibleText(), "12 G <wave>!");
}

class TextTypewriter : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = Widgets::CreateCanvas("Canvas");
        RectTransform* rt = Widgets::CreateRect("Text", canvas->gameObject(), {0, 0}, {800, 300});
        text = rt->gameObject()->AddComponent<TypewriterText>();
        // At ten characters a second, the character at index n is due n / 10 seconds after the
        // start.
        text->charactersPerSecond = 10.0f;
        letters = text->onCharacterPrinted.Add([this](int i) { printed.push_back(i); });
        finished = text->onPrintFinished.Add([this] { ++finishedCount; });
    }
    Engine engine;  // 60 frames a second
    Canvas* canvas = nullptr;
    TypewriterText* text = nullptr;
    std::vector<int> printed;
    int finishedCount = 0;
    // Declared last, so both are destroyed before the vector and the counter that the callbacks
    // write to.
    Subscription letters, finished;
};

TEST_F(TextTypewriter, TypesAtItsSpeedAndAnnouncesEachLetter) {
    text->SetText("ab cd");
    EXPECT_TRUE(text->IsPrinting());
    engine.StepSeconds(0.25);  // letters at 0, 0.1, 0.2
    EXPECT_EQ(text->VisibleCount(), 3);
    engine.StepSeconds(1.0);
    EXPECT_FALSE(text->IsPrinting());
    // Indices count every character including spaces, so the space at index 2 leaves a gap between
    // 1 and 3.
    EXPECT_EQ(printed, (std::vector<int>{0, 1, 3, 4})) << "the space is typed but not announced";
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(TextTypewriter, SkipShowsTheRestWithoutLetterEvents) {
    text->SetText("abcdefgh");
    engine.StepFrames(1);
    // The first letter may already have been announced, so the check below compares with this
    // count rather than with zero.
    std::size_t before = printed.size();
    text->SkipToEnd();
    EXPECT_FALSE(text->IsPrinting());
    EXPECT_EQ(text->VisibleCount(), 8);
    EXPECT_EQ(finishedCount, 1);
    // Long enough to type all eight letters at normal speed, so an announcement still pending
    // after the skip would show up here.
    engine.StepSeconds(1.0);
    EXPECT_EQ(printed.size(), before);
}

TEST_F(TextTypewriter, AutoSizeShrinksAnUnwrappedLineIntoItsBoxAndNoFurther) {
    RectTransform::Of(text->gameObject())->sizeDelta = {300, 60};
    text->wordWrap = false;
    text->fontSize = 40.0f;
    text->fontSizeMin = 10.0f;
    text->SetText("<w=once>Sandskipper Flounder");
    EXPECT_FALSE(text->Layout().fits) << "the name is wider than the box at 40";
    // Turned on without setting the text again, so the next Layout has to pick up the changed
    // field by itself.
    text->autoSize = true;
    EXPECT_TRUE(text->Layout().fits);
    EXPECT_LT(text->FontSizeUsed(), 40.0f);
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    text->SetText("Carp");
    EXPECT_FLOAT_EQ(text->FontSizeUsed(), 40.0f) << "a short name keeps the full size";
    // The floor wins over fitting: once it is reached, the text is no longer shrunk for the box.
    text->fontSizeMin = 36.0f;
    text->SetText("Sandskipper Flounder");
    EXPECT_FLOAT_EQ(text->FontSizeUsed(), 36.0f) << "never below the floor";
}

TEST_F(TextTypewriter, DelayTagsHoldTheTyping) {
    // Without the tag, b would be due at 0.1 seconds. The one second hold keeps it back at 0.5 and
    // has run out by 1.2.
    text->SetText("a<d=1>b");
    engine.StepSeconds(0.5);
    EXPECT_EQ(text->VisibleCount(), 1);
    engine.StepSeconds(0.7);
    EXPECT_EQ(text->VisibleCount(), 2);
}

// A page tag splits the text into portions that are typed one at a time. Continuing is refused
// during typing and again after the last portion, so the result tells a caller whether more text
// has begun.
TEST_F(TextTypewriter, PortionsContinueUntilTheLast) {
    text->SetText("first<page>second");
    EXPECT_EQ(text->PortionCount(), 2);
    EXPECT_FALSE(text->ContinueToNextPortion()) << "refused while typing";
    text->SkipToEnd();
    EXPECT_EQ(text->PortionText(), "first");
    EXPECT_TRUE(text->ContinueToNextPortion());
    EXPECT_EQ(text->PortionText(), "second");
    EXPECT_TRUE(text->IsPrinting());
    text->SkipToEnd();
    EXPECT_FALSE(text->ContinueToNextPortion());
}

TEST_F(TextTypewriter, FollowsRealTimeUnlessToldOtherwise) {
    Time::SetTimeScale(0.0f);
    text->SetText("abc");
    engine.StepSeconds(1.0);
    EXPECT_EQ(text->VisibleCount(), 3);

    text->useUnscaledTime = false;
    // Setting the same text again restarts the typing here, whereas a plain label ignores it; the
    // count falls from 3 back to 1.
    text->SetText("abc");
    engine.StepSeconds(1.0);
    EXPECT_EQ(text->VisibleCount(), 1) << "only the first letter, at time 0";
    // The scale is set through Time and not on the fixture's engine, so it is put back before
    // other tests run.
    Time::SetTimeScale(1.0f);
}

TEST_F(TextTypewriter, UnprintClearsTheTextAfterwards) {
    // Declared before the subscription, so the counter outlives the callback that refers to it.
    int gone = 0;
    auto sub = text->onUnprintFinished.Add([&] { ++gone; });
    text->SetText("bye");
    // Called while the text is still being typed: unprinting takes over at once, and the two
    // states never hold together.
    text->Unprint();
    EXPECT_TRUE(text->IsUnprinting());
    EXPECT_FALSE(text->IsPrinting());
    engine.StepSeconds(1.0);
    EXPECT_FALSE(text->IsUnprinting());
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(text->Text().empty());
}

}  // namespace

namespace {

TEST(TextFont, WithoutTheFontTextIsMeasuredFixedWidthAndTheErrorLoggedOnce) {
    // Created before the atlas so that it catches errors logged from the constructor onwards.
    LogCapture cap;
    // A separate atlas, so the failed lookup leaves the shared instance as it was.
    GlyphAtlas atlas({"/nonexistent-font-dir"});
    EXPECT_FALSE(atlas.HasFont());
    // The repeated question must give the same answer without logging a second error.
    EXPECT_FALSE(atlas.HasFont());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "DejaVuSans.ttf not found"));
    EXPECT_FLOAT_EQ(atlas.Advance(U'W', FontFace::Bold), atlas.Advance(U'i', FontFace::Regular));
    // A null glyph is a normal answer without a font, so callers must check for it even though the
    // advances remain usable for layout.
    EXPECT_EQ(atlas.Glyph(U'A', FontFace::Regular, 32.0f), nullptr);
}

}  // namespace

#pragma once
// Shaping styled runs into positioned glyphs: kerning, line wrapping at spaces
// (long words break between letters), alignment in a box, and overflow. Pure
// apart from the font metrics it reads from the glyph atlas, so labels and the
// animated text share it and tests can check it without drawing.
//
// Units are the caller's (canvas units for widgets); y grows downwards from the
// top of the box. Every code point of the text, spaces and line breaks
// included, becomes one glyph, so glyph i is character i of the visible text.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };
// The two axes of a widget's anchor (anchors are listed row by row, three a row).
inline HAlign HorizontalOf(TextAnchor a) { return static_cast<HAlign>(static_cast<int>(a) % 3); }
inline VAlign VerticalOf(TextAnchor a) { return static_cast<VAlign>(static_cast<int>(a) / 3); }
enum class TextOverflow : std::uint8_t {
    Overflow,  // lines past the box still show
    Truncate,  // lines that do not fit the box's height are dropped
    Ellipsis,  // as Truncate, and the last line shown ends in "…"
};

struct StyledSpan {
    std::string_view text;
    const TextStyle* style = nullptr;
};

struct TextLayoutSettings {
    float fontSize = 36.0f;
    Vec2 box{0.0f, 0.0f};  // 0 on an axis: unbounded on it
    bool wrap = true;      // needs box.x > 0
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct LaidGlyph {
    char32_t cp = 0;
    FontFace face = FontFace::Regular;
    float size = 0.0f;     // font size of this glyph
    Vec2 pen{};            // origin on the baseline
    float advance = 0.0f;
    Color color{};
    bool hasColor = false; // false: the label's colour
    bool visible = true;   // false: cut by Truncate/Ellipsis
    int run = 0;           // index of the span it came from
    int line = 0;
};

struct LaidLine {
    int first = 0;    // first glyph
    int count = 0;
    float width = 0;  // without trailing spaces
    float top = 0;
    float baseline = 0;
    float height = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    Vec2 size{};          // extent of the laid text (all lines)
    bool fits = true;     // within the box on both bounded axes
    int visibleLines = 0;
};

TextLayoutResult LayoutText(std::span<const StyledSpan> spans, const TextLayoutSettings& settings);

// Size of the text with no box (one line per hard line break).
Vec2 MeasureText(std::span<const StyledSpan> spans, float fontSize, float lineSpacing = 1.0f);

}  // namespace engine

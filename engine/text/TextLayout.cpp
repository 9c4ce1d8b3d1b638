/*
 * Turns styled spans into placed glyphs in passes over one glyph array: decode the text with
 * advances and kerning, choose the line ranges, set pens and heights line by line, hide what
 * overflows, and last shift everything by the alignment. Pens are relative to the line start until
 * that last pass, so the overflow steps can compare them with the box width directly. Lines refer
 * to glyphs by index, so glyphs are never removed, only marked invisible; an ellipsis is appended
 * behind them and lies in no line's range. Measuring runs the same code without a box.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Format.h"

namespace engine {

namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// A half-open glyph range. The ranges from BreakLines adjoin, so each glyph falls in exactly one
// line.
struct LineBuild {
    int first = 0;
    int end = 0;  // one past the last glyph
};

// Glyphs with advances and kerning, not yet placed.
void Flatten(std::span<const StyledSpan> spans, float baseSize, std::vector<LaidGlyph>& out) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    static const TextStyle kPlain{};
    char32_t prev = 0;
    FontFace prevFace = FontFace::Regular;
    float prevSize = 0.0f;
    for (std::size_t r = 0; r < spans.size(); ++r) {
        const TextStyle& style = spans[r].style ? *spans[r].style : kPlain;
        FontFace face = FaceFor(style.bold, style.italic, style.mono);
        // An Offset of -40 on a base of 36 would give -4; it is held at 0, so such glyphs take no
        // width.
        float size = std::max(0.0f, style.size.Resolve(baseSize));
        std::string_view text = spans[r].text;
        std::size_t i = 0;
        while (i < text.size()) {
            LaidGlyph g;
            // DecodeUtf8 moves i past the code point it reads; nothing else advances this loop.
            g.cp = DecodeUtf8(text, i);
            g.face = face;
            g.size = size;
            g.run = static_cast<int>(r);
            if (style.color) {
                g.color = *style.color;
                g.hasColor = true;
            }
            g.advance = atlas.Advance(g.cp, face) * size;
            // Kerning goes into the previous glyph's advance, so later sums of advances need no
            // separate term. prev outlives the span, so a pair split only by a colour tag still
            // kerns, while a change of face or size ends the pair.
            if (prev && prevFace == face && prevSize == size && g.cp != U'\n')
                if (!out.empty()) out.back().advance += atlas.Kerning(prev, g.cp, face) * size;
            prev = g.cp == U'\n' ? 0 : g.cp;
            prevFace = face;
            prevSize = size;
            out.push_back(g);
        }
    }
}

// Greedy wrapping; a maxWidth of 0 leaves only the hard breaks. With 10-wide glyphs and maxWidth
// 50, "aaa bbb" reaches 50 at the first b; the second b would make 60, so the line is cut at index
// 4 and the new line starts with width 10 for the b already passed.
std::vector<LineBuild> BreakLines(const std::vector<LaidGlyph>& glyphs, float maxWidth) {
    std::vector<LineBuild> lines;
    int n = static_cast<int>(glyphs.size());
    int start = 0;
    float width = 0.0f;
    int lastBreak = -1;  // index of the first glyph after a run of spaces
    for (int i = 0; i < n; ++i) {
        const LaidGlyph& g = glyphs[i];
        if (g.cp == U'\n') {
            // The line break stays in the line it ends, so text ending in one gets a further,
            // empty line.
            lines.push_back({start, i + 1});
            start = i + 1;
            width = 0.0f;
            lastBreak = -1;
            continue;
        }
        // Spaces never start a new line; they may run past the edge, and the width reported later
        // ignores them.
        if (IsSpace(g.cp)) {
            width += g.advance;
            lastBreak = i + 1;
            continue;
        }
        // i > start keeps at least one glyph on a line, so a box narrower than a letter still
        // makes progress.
        if (maxWidth > 0.0f && width + g.advance > maxWidth + 1e-3f && i > start) {
            // Without a space since the line began, the word itself is split before glyph i.
            int cut = (lastBreak > start && lastBreak <= i) ? lastBreak : i;
            lines.push_back({start, cut});
            start = cut;
            width = 0.0f;
            for (int k = start; k < i; ++k) width += glyphs[k].advance;
            lastBreak = -1;
        }
        width += g.advance;
    }
    // Pushed even when empty, so there is at least one line; the overflow code indexes visible - 1
    // and relies on it.
    lines.push_back({start, n});
    return lines;
}

}  // namespace

TextLayoutResult LayoutText(std::span<const StyledSpan> spans, const TextLayoutSettings& s) {
    TextLayoutResult result;
    auto& glyphs = result.glyphs;
    Flatten(spans, s.fontSize, glyphs);
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    bool wrap = s.wrap && s.box.x > 0.0f;
    std::vector<LineBuild> breaks = BreakLines(glyphs, wrap ? s.box.x : 0.0f);

    const FaceMetrics& base = atlas.Metrics(FontFace::Regular);
    float y = 0.0f;
    float maxWidth = 0.0f;
    for (std::size_t li = 0; li < breaks.size(); ++li) {
        LaidLine line;
        line.first = breaks[li].first;
        line.count = breaks[li].end - breaks[li].first;
        float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
        float pen = 0.0f, inkWidth = 0.0f;
        for (int k = line.first; k < breaks[li].end; ++k) {
            LaidGlyph& g = glyphs[k];
            g.line = static_cast<int>(li);
            const FaceMetrics& m = atlas.Metrics(g.face);
            ascent = std::max(ascent, m.ascent * g.size);
            descent = std::max(descent, m.descent * g.size);
            lineHeight = std::max(lineHeight, m.lineHeight * g.size);
            g.pen.x = pen;
            pen += g.advance;
            if (!IsSpace(g.cp) && g.cp != U'\n') inkWidth = pen;
        }
        // A line without glyphs, or with only zero-size ones, still takes the height of a regular
        // line at the base size.
        if (lineHeight == 0.0f) {
            ascent = base.ascent * s.fontSize;
            descent = base.descent * s.fontSize;
            lineHeight = base.lineHeight * s.fontSize;
        }
        line.width = inkWidth;
        line.top = y;
        line.height = std::max(lineHeight, ascent + descent) * s.lineSpacing;
        // Extra height is split evenly above and below. Ascent 30, descent 10, line height 44 and
        // spacing 1.5 give a height of 66 and a baseline 30 + 13 = 43 below the top.
        line.baseline = y + ascent + (line.height - (ascent + descent)) * 0.5f;
        y += line.height;
        maxWidth = std::max(maxWidth, inkWidth);
        result.lines.push_back(line);
    }
    result.size = {maxWidth, y};

    float boxW = s.box.x > 0.0f ? s.box.x : maxWidth;
    float boxH = s.box.y;
    int visible = static_cast<int>(result.lines.size());
    if (boxH > 0.0f && s.overflow != TextOverflow::Overflow) {
        // Counts the leading lines whose bottom is inside the box: 40-high lines in a box of 100
        // end at 40, 80 and 120, so two show. One line stays even if the box is too low for it.
        visible = 0;
        for (const auto& line : result.lines)
            if (line.top + line.height <= boxH + 1e-3f) ++visible;
            else break;
        visible = std::max(visible, 1);
    }
    // Judged on all lines as first laid out, before an ellipsis shortens one, and in the same way
    // for each overflow mode.
    result.fits = (s.box.x <= 0.0f || maxWidth <= s.box.x + 1e-3f) && (boxH <= 0.0f || y <= boxH + 1e-3f);

    bool cut = visible < static_cast<int>(result.lines.size());
    if (cut) {
        for (std::size_t li = visible; li < result.lines.size(); ++li) {
            const LaidLine& line = result.lines[li];
            for (int k = line.first; k < line.first + line.count; ++k) glyphs[k].visible = false;
        }
    }
    // The ellipsis replaces as many letters of the last shown line as it needs.
    bool ellipsize = s.overflow == TextOverflow::Ellipsis &&
                     (cut || (s.box.x > 0.0f && !wrap && result.lines[visible - 1].width > s.box.x + 1e-3f));
    if (ellipsize) {
        LaidLine& line = result.lines[visible - 1];
        int last = line.first + line.count;
        FontFace face = FontFace::Regular;
        float size = s.fontSize;
        Color color{};
        bool hasColor = false;
        int run = -1;
        // The dots take the style of the last glyph that is not a space; a line with none keeps
        // the base size and run -1.
        for (int k = line.first; k < last; ++k)
            if (!IsSpace(glyphs[k].cp)) {
                face = glyphs[k].face;
                size = glyphs[k].size;
                color = glyphs[k].color;
                hasColor = glyphs[k].hasColor;
                run = glyphs[k].run;
            }
        float dots = atlas.Advance(U'…', face) * size;
        float limit = s.box.x > 0.0f ? s.box.x : line.width;
        // With ten 10-wide letters, dots of 15 and a limit of 100, ends at 100 and 90 leave no
        // room but 80 does, so eight letters stay and the line becomes 95 wide. If nothing fits,
        // the dots stand alone at the line start.
        int keep = last;
        // Drop letters from the end until the dots fit.
        while (keep > line.first && (glyphs[keep - 1].pen.x + glyphs[keep - 1].advance + dots > limit + 1e-3f ||
                                     IsSpace(glyphs[keep - 1].cp) || glyphs[keep - 1].cp == U'\n'))
            --keep;
        for (int k = keep; k < last; ++k) glyphs[k].visible = false;
        LaidGlyph e;
        e.cp = U'…';
        e.face = face;
        e.size = size;
        e.color = color;
        e.hasColor = hasColor;
        e.run = run;
        e.line = visible - 1;
        e.advance = dots;
        e.pen.x = keep > line.first ? glyphs[keep - 1].pen.x + glyphs[keep - 1].advance : 0.0f;
        // Appended at the end so the indices of the text's own characters do not shift.
        glyphs.push_back(e);
        line.width = e.pen.x + dots;
    }
    result.visibleLines = visible;

    float shownHeight = visible > 0 ? result.lines[visible - 1].top + result.lines[visible - 1].height : 0.0f;
    float dy = 0.0f;
    // Only the shown lines count. A shown block taller than the box gives a negative shift: 140 in
    // a box of 100 starts at -20 when centred.
    if (boxH > 0.0f) {
        if (s.vAlign == VAlign::Middle) dy = (boxH - shownHeight) * 0.5f;
        else if (s.vAlign == VAlign::Bottom) dy = boxH - shownHeight;
    }
    for (std::size_t li = 0; li < result.lines.size(); ++li) {
        LaidLine& line = result.lines[li];
        float dx = 0.0f;
        if (s.hAlign == HAlign::Center) dx = (boxW - line.width) * 0.5f;
        else if (s.hAlign == HAlign::Right) dx = boxW - line.width;
        line.top += dy;
        line.baseline += dy;
        for (int k = line.first; k < line.first + line.count; ++k) {
            glyphs[k].pen.x += dx;
            glyphs[k].pen.y = line.baseline;
        }
        // The ellipsis is outside the line's range, so the loop above missed it; it is still the
        // last glyph.
        if (ellipsize && static_cast<int>(li) == visible - 1) {
            glyphs.back().pen.x += dx;
            glyphs.back().pen.y = line.baseline;
        }
    }
    return result;
}

// The box stays at 0 by 0, so the width returned is that of the widest line without its trailing
// spaces.
Vec2 MeasureText(std::span<const StyledSpan> spans, float fontSize, float lineSpacing) {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    return LayoutText(spans, s).size;
}

}  // namespace engine

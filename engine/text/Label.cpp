/*
 * Shapes, measures and draws styled text through a chain of caches, each guarded by a key of the
 * inputs it depends on. Text and style flags become runs and spans, these are shaped into a layout
 * for the rectangle's size, and the layout becomes screen-space quads. A new layout bumps a
 * version held in the draw key, so a change upstream reaches the quads without explicit
 * invalidation. EnsureRuns has to come before any shaping or measuring, because the spans are what
 * those steps read.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphQuads.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool SameAffine(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

// Floats are compared exactly, so the slightest movement or fade rebuilds the quads.
bool Label::DrawKey::operator==(const DrawKey& o) const {
    return layoutVersion == o.layoutVersion && atlasGeneration == o.atlasGeneration &&
           rendererSerial == o.rendererSerial && SameAffine(toScreen, o.toScreen) && color == o.color &&
           outline == o.outline && outlineWidth == o.outlineWidth && maxVisible == o.maxVisible &&
           shadowColor == o.shadowColor && shadowOffset == o.shadowOffset && hasShadow == o.hasShadow;
}

Label::Label() { raycastTarget = false; }

// Setting equal text leaves the version alone, so callers may set it every frame without causing a
// reshape.
void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    ++textVersion_;
}

// Spans point at the styles inside runs_, so both are rebuilt together; changing runs_ elsewhere
// would leave those pointers dangling.
void Label::EnsureRuns() {
    if (runsVersion_ == textVersion_ && runsRich_ == richText && runsBold_ == bold && runsItalic_ == italic &&
        runsMono_ == monospace)
        return;
    runsVersion_ = textVersion_;
    runsRich_ = richText;
    runsBold_ = bold;
    runsItalic_ = italic;
    runsMono_ = monospace;
    if (richText) {
        runs_ = ParseRichText(text_);
    } else {
        runs_.clear();
        if (!text_.empty()) runs_.push_back({text_, {}});
    }
    for (auto& r : runs_) {
        // The label's bold and italic add to what the tags ask for, while monospace replaces the
        // run's value outright.
        r.style.bold = r.style.bold || bold;
        r.style.italic = r.style.italic || italic;
        r.style.mono = monospace;
    }
    spans_.clear();
    for (const auto& r : runs_) spans_.push_back({r.text, &r.style});
}

std::string Label::VisibleText() {
    EnsureRuns();
    std::string out;
    for (const auto& r : runs_) out += r.text;
    return out;
}

// Every setting that shaping reads must be copied here, or changing it would leave a stale layout
// in use.
Label::Key Label::CurrentKey(Vec2 box) const {
    Key k;
    k.textVersion = textVersion_;
    k.fontSize = fontSize;
    k.min = fontSizeMin;
    k.max = fontSizeMax;
    k.lineSpacing = lineSpacing;
    k.box = box;
    k.wrap = wordWrap;
    k.rich = richText;
    k.bold = bold;
    k.italic = italic;
    k.mono = monospace;
    k.autoSize = autoSize;
    k.alignment = alignment;
    k.overflow = overflow;
    return k;
}

TextLayoutSettings Label::Settings(const Key& key, float size) const {
    TextLayoutSettings s;
    s.fontSize = size;
    s.box = key.box;
    s.wrap = key.wrap;
    s.hAlign = HorizontalOf(key.alignment);
    s.vAlign = VerticalOf(key.alignment);
    s.overflow = key.overflow;
    s.lineSpacing = key.lineSpacing;
    return s;
}

TextLayoutResult Label::Shape(const Key& key, float size) {
    ++shapeCount_;
    return LayoutText(spans_, Settings(key, size));
}

const TextLayoutResult& Label::Layout() {
    EnsureRuns();
    RectTransform* rt = rectTransform();
    Key key = CurrentKey(rt ? rt->Size() : Vec2{});
    if (hasLayout_ && key == layoutKey_) return layout_;
    // The key is stored as it was before auto-size, so the search is not repeated until an input
    // changes.
    layoutKey_ = key;
    hasLayout_ = true;
    ++layoutVersion_;
    float size = fontSize;
    if (autoSize) {
        float lo = std::min(fontSizeMin, fontSizeMax), hi = std::max(fontSizeMin, fontSizeMax);
        // Fit checks ignore overflow so a truncating label still shrinks first.
        Key probe = key;
        probe.overflow = TextOverflow::Overflow;
        size = lo;
        // The largest size is tried first, so text with room to spare needs one probe and one
        // final shaping.
        if (Shape(probe, hi).fits) {
            size = hi;
        } else {
            // Bisects with lo as the best candidate so far. From 18 to 72 the gap of 54 falls to
            // about 0.42 after seven halvings and the loop stops; the cap of eight bounds the cost
            // for wider ranges.
            for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
                float mid = (lo + hi) * 0.5f;
                if (Shape(probe, mid).fits) lo = mid;
                else hi = mid;
            }
            // Rounds down to half units, as rounding up could pass the size that fitted: 23.7
            // becomes 23.5.
            size = std::floor(lo * 2.0f) * 0.5f;
        }
    }
    sizeUsed_ = size;
    layout_ = Shape(key, size);
    return layout_;
}

float Label::FontSizeUsed() {
    Layout();
    return sizeUsed_;
}

void Label::CalculateLayoutInputHorizontal() {
    EnsureRuns();
    Key key = CurrentKey({});
    // Alignment, overflow and wrapping do not affect a one-line width, so they are fixed in the
    // key and changing them causes no new measurement.
    key.alignment = TextAnchor::UpperLeft;
    key.overflow = TextOverflow::Overflow;
    key.wrap = false;
    if (hasPreferredWidth_ && key == widthKey_) return;
    widthKey_ = key;
    hasPreferredWidth_ = true;
    ++shapeCount_;
    preferred_.x = MeasureText(spans_, fontSize, lineSpacing).x;
}

void Label::CalculateLayoutInputVertical() {
    EnsureRuns();
    RectTransform* rt = rectTransform();
    // Only the width goes into the key; with the height left at zero, a fitter that changes the
    // height does not trigger another measurement.
    Key key = CurrentKey({rt ? rt->Size().x : 0.0f, 0.0f});
    key.alignment = TextAnchor::UpperLeft;
    key.overflow = TextOverflow::Overflow;
    if (hasPreferredHeight_ && key == heightKey_) return;
    heightKey_ = key;
    hasPreferredHeight_ = true;
    // Measured at fontSize, not at the size auto-size would choose.
    preferred_.y = Shape(key, fontSize).size.y;
}

// Measuring fills caches only; the label as seen from outside stays the same.
float Label::PreferredWidth() const {
    const_cast<Label*>(this)->CalculateLayoutInputHorizontal();
    return preferred_.x;
}

float Label::PreferredHeight() const {
    const_cast<Label*>(this)->CalculateLayoutInputVertical();
    return preferred_.y;
}

void Label::Draw(UIDrawContext& ctx) {
    if (text_.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextLayoutResult& layout = Layout();
    Color base = DrawColor(ctx.alpha);
    if (base.a <= 0.0f) return;
    Renderer& renderer = ctx.renderer();
    GlyphAtlas& atlas = GlyphAtlas::Instance();

    auto* shadow = gameObject()->GetComponent<Shadow>();
    bool hasShadow = shadow && shadow->Enabled() && shadow->effectColor.a > 0.0f;
    DrawKey key;
    key.layoutVersion = layoutVersion_;
    key.atlasGeneration = atlas.Generation();
    key.rendererSerial = renderer.Serial();
    key.toScreen = ctx.toScreen;
    key.color = base;
    key.outline = outlineColor;
    key.outlineWidth = outlineWidth;
    key.maxVisible = maxVisibleCharacters;
    key.hasShadow = hasShadow;
    if (hasShadow) {
        key.shadowColor = shadow->effectColor;
        key.shadowOffset = shadow->effectDistance;
    }

    if (!hasDraw_ || !(key == drawKey_)) {
        Rect box = rt->GetRect();
        float ps = ctx.PixelScale();
        // Rasterising a glyph can fill and empty the atlas midway, leaving earlier quads with
        // coordinates into the old contents. A changed generation therefore discards the quads and
        // builds them again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            int generation = atlas.Generation();
            quads_.clear();
            auto colorOf = [&](const LaidGlyph& g) {
                // A colour from a tag replaces the label's colour but still fades with the label's
                // alpha.
                if (!g.hasColor) return base;
                Color c = g.color;
                c.a *= base.a;
                return c;
            };
            auto shown = [&](int i, const LaidGlyph& g) {
                // The limit counts positions in the laid-out glyph list, blanks included; glyphs
                // with a negative run are exempt from it.
                return g.visible && (maxVisibleCharacters < 0 || g.run < 0 || i < maxVisibleCharacters);
            };
            const auto& glyphs = layout.glyphs;
            // Quads are drawn in list order, so the shadow goes in first, then the outline, then
            // the glyphs themselves on top.
            if (hasShadow) {
                Color sc = shadow->effectColor;
                sc.a *= base.a;
                for (std::size_t i = 0; i < glyphs.size(); ++i)
                    if (shown(static_cast<int>(i), glyphs[i]))
                        AppendGlyphQuad(quads_, glyphs[i], box, ps, sc, {shadow->effectDistance});
            }
            if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
                Color oc = outlineColor;
                oc.a *= base.a;
                // The diagonals use 0.707 so that all eight copies lie at the same distance,
                // outlineWidth, from the glyph.
                static const Vec2 kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                              {0.707f, 0.707f}, {-0.707f, 0.707f}, {0.707f, -0.707f}, {-0.707f, -0.707f}};
                for (std::size_t i = 0; i < glyphs.size(); ++i)
                    if (shown(static_cast<int>(i), glyphs[i]))
                        for (const Vec2& d : kDirs) AppendGlyphQuad(quads_, glyphs[i], box, ps, oc, {d * outlineWidth});
            }
            for (std::size_t i = 0; i < glyphs.size(); ++i)
                if (shown(static_cast<int>(i), glyphs[i])) AppendGlyphQuad(quads_, glyphs[i], box, ps, colorOf(glyphs[i]));
            if (atlas.Generation() == generation) break;
        }
        UIGeometry::Transform(quads_, 0, ctx.toScreen, 1.0f);
        // Building may itself have changed the generation, so the key takes the current one; the
        // old value would force a rebuild on the next draw.
        key.atlasGeneration = atlas.Generation();
        drawKey_ = key;
        hasDraw_ = true;
    }
    if (quads_.empty()) return;
    // Fetched after the quads are built, so that glyphs rasterised just now are in the upload.
    TextureId tex = atlas.Texture(renderer);
    if (tex == kNoTexture) return;
    auto& buf = ctx.batch.Begin(tex);
    buf.insert(buf.end(), quads_.begin(), quads_.end());
}

}  // namespace engine

#pragma once
// The rich-text label: text with <b>, <i>, <color=...>, <size=...> tags (see
// RichText.h), wrapped at the rectangle's width, aligned in it, with overflow
// handling and optional auto-size (the largest size between fontSizeMin and
// fontSizeMax that fits the rectangle).
//
// The shaped layout is cached: it is recomputed only when the text, a setting
// or the rectangle's size changes, and the drawn quads only when the layout,
// colour or screen position changes, so an unchanged label costs a copy per
// frame. Labels measure themselves for layout groups and size fitters
// (preferred width: one line; preferred height: wrapped at the current width).
// Labels let the pointer through to what is behind them unless raycastTarget
// is set (a caption never steals its button's hover).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Label : public Graphic, public ILayoutElement {
public:
    float fontSize = 36.0f;
    bool bold = false;
    bool italic = false;
    // Every letter as wide as the next, so texts padded to a character count line up.
    bool monospace = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    float lineSpacing = 1.0f;
    // A rim around each glyph (canvas units); 0 for none.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
    // Characters beyond this are not drawn; negative shows all.
    int maxVisibleCharacters = -1;

    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // The text as shown, tags removed.
    std::string VisibleText();
    // The layout for the current rectangle (shaped now if anything changed).
    const TextLayoutResult& Layout();
    // The size used after auto-size.
    float FontSizeUsed();
    // How many times this label has shaped its text (tests and benchmarks watch it).
    std::uint64_t ShapeCount() const { return shapeCount_; }

    void Draw(UIDrawContext& ctx) override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Measured when asked, if the text or a setting changed since: the
    // per-frame layout measures only labels that a group or fitter places.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    struct Key {
        std::uint64_t textVersion = 0;
        float fontSize = 0, min = 0, max = 0, lineSpacing = 0;
        Vec2 box{};
        bool wrap = false, rich = false, bold = false, italic = false, mono = false, autoSize = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        TextOverflow overflow = TextOverflow::Overflow;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(Vec2 box) const;
    void EnsureRuns();
    TextLayoutResult Shape(const Key& key, float size);
    TextLayoutSettings Settings(const Key& key, float size) const;

    std::string text_;
    std::uint64_t textVersion_ = 1;
    std::uint64_t runsVersion_ = 0;
    bool runsRich_ = false, runsBold_ = false, runsItalic_ = false, runsMono_ = false;
    std::vector<TextRun> runs_;
    std::vector<StyledSpan> spans_;

    Key layoutKey_;
    bool hasLayout_ = false;
    TextLayoutResult layout_;
    float sizeUsed_ = 0.0f;
    std::uint64_t shapeCount_ = 0;

    Key widthKey_, heightKey_;
    bool hasPreferredWidth_ = false, hasPreferredHeight_ = false;
    Vec2 preferred_{};

    // Drawn quads in screen space, reused while nothing that affects them changes.
    struct DrawKey {
        std::uint64_t layoutVersion = 0;
        int atlasGeneration = -1;
        std::uint64_t rendererSerial = 0;
        Affine2 toScreen;
        Color color;
        Color outline;
        float outlineWidth = 0;
        int maxVisible = -1;
        Color shadowColor;
        Vec2 shadowOffset;
        bool hasShadow = false;
        bool operator==(const DrawKey& o) const;
    };
    std::uint64_t layoutVersion_ = 0;
    DrawKey drawKey_;
    bool hasDraw_ = false;
    std::vector<Vertex> quads_;
};

}  // namespace engine

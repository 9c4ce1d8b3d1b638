#pragma once
// The rich-text tags of labels, as a pure function from text to styled runs:
//   <b> <i>                      bold, italic
//   <color=name> <color=#RRGGBB> (also #RGB, #RRGGBBAA, quoted values)
//   <size=NN%> <size=NN> <size=+N> <size=-N>   relative to the label's size, absolute, or offset
//   <br>                         a line break
//   <noparse>...</noparse>       the inside shown as typed
// Each tag keeps its own stack, so tags may close in any order: "<b><i>x</b>y</i>"
// leaves y italic. A closing tag with nothing open is dropped. Anything else in
// angle brackets (an unknown tag, a bad value, a lone '<') is shown as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct FontSize {
    enum class Unit : std::uint8_t { Scale, Pixels, Offset };
    Unit unit = Unit::Scale;
    float value = 1.0f;  // Scale: times the base size; Pixels: the size; Offset: added to the base

    float Resolve(float base) const {
        switch (unit) {
            case Unit::Pixels: return value;
            case Unit::Offset: return base + value;
            default: return base * value;
        }
    }
    bool operator==(const FontSize&) const = default;
};

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool mono = false;  // the fixed-width face (set by the label, not by a tag)
    std::optional<Color> color;  // none: the label's own colour
    FontSize size{};

    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8, tags removed
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// One "<name=value>" or "</name>" at the start of `text`. Names are compared
// without ASCII case; the value keeps its case, without surrounding quotes.
struct TagToken {
    bool closing = false;
    bool hasValue = false;
    std::string name;   // lower case
    std::string value;
    std::size_t length = 0;  // bytes from '<' to '>' inclusive
};
// nullopt when `text` does not start with a well-formed tag.
std::optional<TagToken> ReadTag(std::string_view text);

// Walks `text` in order: each tag `apply(tag)` understands (returns true for)
// is consumed; everything else, unknown and malformed tags included, goes to
// `emit(text)` as typed. Inside <noparse>...</noparse> every tag is text; a
// stray </noparse> is dropped. Both tag parsers read their text through this.
template <class Apply, class Emit>
void ScanTaggedText(std::string_view text, Apply&& apply, Emit&& emit) {
    bool noparse = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i))) {
                bool consumed = false;
                if (noparse) {
                    consumed = tag->closing && tag->name == "noparse";
                    if (consumed) noparse = false;
                } else if (tag->name == "noparse" && !tag->hasValue) {
                    consumed = true;
                    noparse = !tag->closing;
                } else {
                    consumed = apply(*tag);
                }
                if (consumed) {
                    i += tag->length;
                    continue;
                }
            }
        }
        std::size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        emit(text.substr(i, next - i));
        i = next;
    }
}

// "red", "#FFCB36", "#FFF", "#FFCB36AA", or a name the game added; names ignore case.
std::optional<Color> ParseColor(std::string_view value);
// "120%", "32", "+4", "-2", "1.5em"; nullopt for anything else.
std::optional<FontSize> ParseFontSize(std::string_view value);
// The colour a built-in or game-added name stands for (also used by <c=...>).
std::optional<Color> NamedColor(std::string_view name);

// The label's text as runs; adjacent text of the same style is one run.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text without its tags, as it would be shown.
std::string StripRichText(std::string_view text);

}  // namespace engine

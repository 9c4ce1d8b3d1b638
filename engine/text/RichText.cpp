#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/text/Format.h"
#include "engine/text/TextPalette.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseFloat(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct NamedEntry {
    std::string_view name;
    std::uint32_t rgb;
};

// The game adds its own colour words through TextPalette.
constexpr NamedEntry kNamed[] = {
    {"white", 0xFFFFFF},   {"black", 0x000000},    {"red", 0xFF3B30},
    {"green", 0x34C759},   {"blue", 0x2F80ED},     {"yellow", 0xFFE23B},  {"orange", 0xFF9500},
    {"purple", 0xAF52DE},  {"grey", 0x8E8E93},     {"gray", 0x8E8E93},    {"cyan", 0x32D6F0},
    {"magenta", 0xFF2D92}, {"pink", 0xFF7EB6},     {"gold", 0xFFCB36},    {"brown", 0x9C6B3E},
    {"lime", 0xA4E13A},    {"teal", 0x2BB3A3},     {"navy", 0x1F3A68},    {"silver", 0xC0C6CC},
    {"lightblue", 0x8FD3FF},
};

}  // namespace

std::optional<TagToken> ReadTag(std::string_view text) {
    if (text.size() < 3 || text[0] != '<') return std::nullopt;
    std::size_t close = text.find('>', 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inner = text.substr(1, close - 1);
    // A '<' inside means this one was a stray character, not a tag.
    if (inner.find('<') != std::string_view::npos || inner.find('\n') != std::string_view::npos) return std::nullopt;
    TagToken tag;
    tag.length = close + 1;
    if (!inner.empty() && inner[0] == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    std::size_t eq = inner.find('=');
    std::string_view name = inner.substr(0, eq);
    if (name.empty()) return std::nullopt;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
    tag.name = ToLowerInvariant(name);
    if (eq != std::string_view::npos) {
        tag.hasValue = true;
        std::string_view v = inner.substr(eq + 1);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        tag.value = std::string(v);
    }
    return tag;
}

std::optional<Color> NamedColor(std::string_view name) {
    for (const auto& e : kNamed)
        if (EqualsIgnoreCaseInvariant(e.name, name)) return Color::FromHex(e.rgb);
    if (const TextPalette* added = TextPalette::Current()) return added->FindColor(name);
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') return NamedColor(value);
    std::string_view hex = value.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto channel = [&](int i, bool shortForm) -> float {
        if (shortForm) {
            int d = HexDigit(hex[i]);
            return (d * 17) / 255.0f;
        }
        return (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    };
    bool shortForm = hex.size() <= 4;
    bool alpha = hex.size() == 4 || hex.size() == 8;
    return Color(channel(0, shortForm), channel(1, shortForm), channel(2, shortForm),
                 alpha ? channel(3, shortForm) : 1.0f);
}

std::optional<FontSize> ParseFontSize(std::string_view value) {
    if (value.empty()) return std::nullopt;
    FontSize size;
    if (value.back() == '%') {
        auto v = ParseFloat(value.substr(0, value.size() - 1));
        if (!v || *v < 0) return std::nullopt;
        size.unit = FontSize::Unit::Scale;
        size.value = *v / 100.0f;
        return size;
    }
    if (value.size() > 2 && EqualsIgnoreCaseInvariant(value.substr(value.size() - 2), "em")) {
        auto v = ParseFloat(value.substr(0, value.size() - 2));
        if (!v || *v < 0) return std::nullopt;
        size.unit = FontSize::Unit::Scale;
        size.value = *v;
        return size;
    }
    bool offset = value[0] == '+' || value[0] == '-';
    auto v = ParseFloat(value);
    if (!v) return std::nullopt;
    if (offset) {
        size.unit = FontSize::Unit::Offset;
    } else {
        if (*v <= 0) return std::nullopt;
        size.unit = FontSize::Unit::Pixels;
    }
    size.value = *v;
    return size;
}

namespace {

class RichParser {
public:
    std::vector<TextRun> Run(std::string_view text) {
        ScanTaggedText(
            text, [this](const TagToken& tag) { return Apply(tag); }, [this](std::string_view s) { Emit(s); });
        return std::move(runs_);
    }

private:
    // True when the tag was understood (and consumed).
    bool Apply(const TagToken& tag) {
        const std::string& n = tag.name;
        if (n == "b" || n == "i") {
            if (tag.hasValue) return false;
            int& depth = n == "b" ? bold_ : italic_;
            if (tag.closing) depth = std::max(0, depth - 1);
            else ++depth;
            return true;
        }
        if (n == "color") {
            if (tag.closing) {
                if (!tag.hasValue && !colors_.empty()) colors_.pop_back();
                return !tag.hasValue;
            }
            auto c = tag.hasValue ? ParseColor(tag.value) : std::nullopt;
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (n == "size") {
            if (tag.closing) {
                if (!tag.hasValue && !sizes_.empty()) sizes_.pop_back();
                return !tag.hasValue;
            }
            auto s = tag.hasValue ? ParseFontSize(tag.value) : std::nullopt;
            if (!s) return false;
            sizes_.push_back(*s);
            return true;
        }
        if (n == "br" && !tag.closing && !tag.hasValue) {
            Emit("\n");
            return true;
        }
        return false;
    }

    void Emit(std::string_view text) {
        if (text.empty()) return;
        TextStyle style;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        if (!runs_.empty() && runs_.back().style == style) {
            runs_.back().text += text;
            return;
        }
        runs_.push_back({std::string(text), style});
    }

    std::vector<TextRun> runs_;
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<FontSize> sizes_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) { return RichParser().Run(text); }

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text)) out += run.text;
    return out;
}

}  // namespace engine

#pragma once
// Composite formatting for the game's texts: "{0}", "{1:F3}", "{0:N0}",
// "{0,-8}" (alignment), "{{" and "}}" for literal braces. Numbers follow the
// current culture unless a culture is passed first. A broken placeholder
// (unknown index, unclosed brace, bad alignment) is copied into the result
// as written, without logging: these calls run every frame in places.
//
// Also the small text helpers the game needs: UTF-16 lengths (text limits are
// counted the way the game's texts count them), ASCII case mapping that does
// not depend on the C locale, trimming, splitting and joining.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/text/NumberFormat.h"

namespace engine {

// One argument of Format: text, a whole number, a float, a double or a bool.
class FormatArg {
public:
    FormatArg(std::string text) : value_(std::move(text)) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(char c) : value_(std::string(1, c)) {}
    FormatArg(bool b) : value_(b) {}
    FormatArg(float f) : value_(f) {}
    FormatArg(double d) : value_(d) {}
    template <class Int>
        requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool> && !std::is_same_v<Int, char>)
    FormatArg(Int i) {
        if constexpr (std::is_signed_v<Int>)
            value_ = static_cast<std::int64_t>(i);
        else
            value_ = static_cast<std::uint64_t>(i);
    }

    // The argument as text with a number format ("F2", "0.0", ...; empty for the default).
    std::string ToText(std::string_view format, const Culture& culture) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double, bool> value_;
};

std::string FormatArgs(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(const Culture& culture, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(culture, pattern, list);
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return Format(Culture::Instance(), pattern, args...);
}

// UTF-16 code units of UTF-8 text: 1 per character of the basic plane, 2 for
// the others; each malformed byte counts as one replacement character.
std::size_t Utf16Length(std::string_view utf8);
// The longest prefix of at most `maxUnits` UTF-16 units that ends on a
// character boundary (a character that would be cut in half is left out).
std::string_view Utf16Truncate(std::string_view utf8, std::size_t maxUnits);
// The characters that lie wholly inside units [start, start + length).
std::string_view Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
// Decodes the character at `pos` and moves `pos` past it; a malformed byte
// gives U+FFFD and advances by one.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

std::string ToLowerInvariant(std::string_view text);  // ASCII letters only
std::string ToUpperInvariant(std::string_view text);
bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);  // ASCII white space
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
inline bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
// Keeps empty parts: Split("a,,b", ',') is {"a", "", "b"}; Split("", ',') is {""}.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> parts, std::string_view separator);
// Replaces every occurrence; an empty `from` leaves the text as it is.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace engine

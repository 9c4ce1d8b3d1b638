/*
 * Fills numbered placeholders in a pattern and supplies the UTF-8 and ASCII string helpers around
 * that. FormatArgs walks the pattern once, has ParseItem take each placeholder apart, and pads the
 * argument's text by its UTF-16 length. The length and substring functions rest on DecodeUtf8,
 * which moves forward on every call, so their loops end even on malformed bytes. Trimming and
 * substring results are views into the caller's text and must not outlive it.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Widths beyond this are treated as a broken placeholder rather than padding
// a text to megabytes.
constexpr int kMaxAlignment = 10000;

struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

// Takes the leading digits off s and leaves the rest for the caller to check; on failure s is
// unchanged. The limit is tested after each digit, so value cannot overflow however many digits
// follow. It applies to argument indexes as well as widths.
std::optional<int> ReadNumber(std::string_view& s) {
    std::size_t i = 0;
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        if (value > kMaxAlignment) return std::nullopt;
        ++i;
    }
    if (i == 0) return std::nullopt;
    s.remove_prefix(i);
    return static_cast<int>(value);
}

// Parses the inside of "{index[,alignment][:format]}".
std::optional<Item> ParseItem(std::string_view body) {
    Item item;
    // The colon is split off before the comma is sought, so a format may hold commas: "{0:#,##0}"
    // has no alignment. "{0,-8:F2}" gives index 0, alignment -8 and format "F2".
    std::size_t colon = body.find(':');
    std::string_view head = body.substr(0, colon);
    if (colon != std::string_view::npos) item.format = body.substr(colon + 1);
    std::size_t comma = head.find(',');
    std::string_view index = Trim(head.substr(0, comma));
    auto n = ReadNumber(index);
    // Anything left after the digits, as in "{0x}", makes the whole placeholder invalid.
    if (!n || !index.empty()) return std::nullopt;
    item.index = static_cast<std::size_t>(*n);
    if (comma != std::string_view::npos) {
        std::string_view align = Trim(head.substr(comma + 1));
        bool left = !align.empty() && align[0] == '-';
        if (left) align = TrimStart(align.substr(1));
        auto width = ReadNumber(align);
        if (!width || !align.empty()) return std::nullopt;
        item.alignment = left ? -*width : *width;
    }
    return item;
}

}  // namespace

std::string FormatArg::ToText(std::string_view format, const Culture& culture) const {
    // Text and bools ignore the format; numbers pass it on together with the culture.
    struct Visitor {
        std::string_view format;
        const Culture& culture;
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t i) const { return FormatInteger(i, format, culture); }
        std::string operator()(std::uint64_t u) const { return FormatUnsigned(u, format, culture); }
        std::string operator()(float f) const { return FormatNumber(f, format, culture); }
        std::string operator()(double d) const { return FormatNumber(d, format, culture); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    };
    return std::visit(Visitor{format, culture}, value_);
}

std::string FormatArgs(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            out += '}';
            // A doubled closing brace becomes one, and a lone one is copied as it stands.
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The search stops at either brace, so in "{a{0}" the first part "{a" is copied and
        // scanning resumes at "{0}". A format therefore cannot contain braces.
        std::size_t close = pattern.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || pattern[close] == '{') {
            // Unclosed, or a new placeholder starts first: this brace is plain text.
            std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i, end - i));
            i = end;
            continue;
        }
        std::optional<Item> item = ParseItem(pattern.substr(i + 1, close - i - 1));
        if (!item || item->index >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
        } else {
            // The argument's text goes straight to the output and is not scanned again, so braces
            // inside it stay literal.
            std::string text = args[item->index].ToText(item->format, culture);
            auto width = static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
            std::size_t length = Utf16Length(text);
            // A positive alignment pads on the left: "{0,5}" with "ab" puts three spaces before
            // it. Text longer than the width is kept whole, and the comparison prevents the
            // unsigned subtraction from wrapping.
            std::size_t pad = width > length ? width - length : 0;
            if (item->alignment > 0) out.append(pad, ' ');
            out += text;
            if (item->alignment < 0) out.append(pad, ' ');
        }
        i = close + 1;
    }
    return out;
}

// Requires pos to be inside s, since the first byte is read unchecked. Each failure path moves one
// byte on, so decoding picks up again at the next byte instead of skipping a valid character.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF, so both
    // fall to the replacement branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last continuation byte sits at pos + extra and must exist before the loop reads it.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(pos + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects values written with more bytes than they need, such as E0 80 80 for zero, and the
    // surrogate range, which UTF-8 does not allow.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing surrogates and out-of-range values here means the branches below write well-formed
    // UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {
std::size_t UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < utf8.size();) units += UnitsOf(DecodeUtf8(utf8, pos));
    return units;
}

std::string_view Utf16Truncate(std::string_view utf8, std::size_t maxUnits) {
    return Utf16Substring(utf8, 0, maxUnits);
}

std::string_view Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
    // Caps the sum at the largest size_t, so a huge length means "to the end" rather than wrapping
    // round to a small number.
    std::size_t end = start + std::min(length, static_cast<std::size_t>(-1) - start);
    std::size_t units = 0;
    std::size_t pos = 0;
    std::size_t from = utf8.size();
    std::size_t to = utf8.size();
    bool started = false;
    while (pos < utf8.size()) {
        std::size_t charStart = pos;
        std::size_t charUnits = UnitsOf(DecodeUtf8(utf8, pos));
        // A start in the middle of a two-unit character skips it. For such a character followed by
        // "ab", start 1 and length 2 cover units 1 to 3, and the result is "a".
        if (!started && units >= start) {
            from = charStart;
            started = true;
        }
        if (started && units + charUnits > end) {
            to = charStart;
            break;
        }
        units += charUnits;
    }
    if (!started) return utf8.substr(utf8.size());
    return utf8.substr(from, to - from);
}

namespace {
// Bytes outside A to Z pass through, so multi-byte UTF-8 sequences are not damaged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Compared in place: colour and preset names are looked up this way while text is parsed.
bool EqualsIgnoreCaseInvariant(std::string_view a, std::string_view b) {
    // ASCII case mapping keeps the length, so different sizes cannot match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // After a trailing separator start equals the text's size, which substr accepts, so
            // "a," ends with an empty part.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search string would match at start without moving it, and the loop would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // Continues behind the match in the source, so inserted text is not searched: replacing
        // "a" with "aa" ends, and "aaa" with "aa" replaced by "b" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace engine

#pragma once
// The one door for outside JSON (content files, the preferences file, cloud
// snapshots): it never throws, refuses numbers that do not fit a double
// ("1e400") and nesting deeper than a limit, and says where it stopped:
//
//   JsonParseError error;
//   std::optional<nlohmann::json> items = ParseJson(text, error);
//   if (!items) Log::Error("[Content] Items.json: " + error.Describe());
//   -> "[Content] Items.json: byte 412, field '[3].prices[0].value':
//       number overflow parsing '1e400'"
//
// The depth limit matters beyond the parse: copying or comparing a JSON tree
// recurses once per level, so a file nested a million levels deep would
// overflow the stack long after a parse that accepted it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far beyond anything the game writes or authors (a handful of levels).
inline constexpr int kMaxJsonDepth = 128;

struct JsonParseError {
    std::size_t byte = 0;  // how far the reader got
    std::string field;     // the value being read, "Costs[2].Base" style; empty at the top level
    std::string message;   // the problem, without the library's exception id
    std::string Describe() const;
};

// The parsed value, or nothing with `error` filled in.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonParseError& error, int maxDepth = kMaxJsonDepth);

}  // namespace engine

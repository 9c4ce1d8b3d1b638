/*
 * Checks ParseJson against json::parse on well-formed text and against a table of expected
 * refusals on bad text. A refused text gives an empty optional, and the JsonParseError passed in
 * then carries a field path, a byte offset and a message. The two string builders make inputs
 * whose depth sits exactly at kMaxJsonDepth, one past it or a million levels beyond it.
 */
#include "engine/json/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {
using nlohmann::json;

// levels must not be negative, because the cast to size_t would turn -1 into an enormous length.
// Nested(2) gives [[1]].
std::string Nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(JsonParseTest, WellFormedTextReadsAsTheLibraryReadsIt) {
    // In the last text the outer object is one level, so kMaxJsonDepth - 1 arrays inside it land
    // exactly on the limit, which is still accepted.
    const std::string texts[] = {
        R"({"a": [1, -2, 3.5, "x", true, null, {"b": {}}], "c": 18446744073709551615})",
        R"([])",
        R"("just text")",
        R"({"dup": 1, "dup": 2})",
        R"({"deep": )" + Nested(kMaxJsonDepth - 1) + "}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        JsonParseError error;
        std::optional<json> parsed = ParseJson(text, error);
        // The fatal form ends the test here, so the empty optional is not dereferenced below.
        ASSERT_TRUE(parsed.has_value()) << error.Describe();
        EXPECT_EQ(*parsed, json::parse(text));
    }
}

TEST(JsonParseTest, BadTextIsRefusedWithWhereAndWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::string field;
        std::string problem;
    };
    // 1e400 is beyond the largest double, about 1.8e308. For the deep case the path has one [0]
    // for each array that was still allowed.
    const Case cases[] = {
        {"number too large for a double", R"([{"value": 1}, {"rarities": [{"value": 1e400}]}])", "[1].rarities[0].value",
         "number overflow parsing '1e400'"},
        {"top-level overflow", "-1e400", "", "number overflow"},
        {"missing value after a key", "{\"a\": 1, \"b\": }", "b", "syntax error"},
        {"truncated object", R"({"entries": {"x": {"type": "int")", "entries.x", "syntax error"},
        {"trailing garbage", "{} {}", "", "syntax error"},
        {"invalid UTF-8", "\"\xff\"", "", "invalid string"},
        {"empty text", "", "", "syntax error"},
        {"one level too deep", Nested(kMaxJsonDepth + 1), Repeat("[0]", kMaxJsonDepth), "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonParseError error;
        EXPECT_FALSE(ParseJson(c.text, error).has_value());
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.problem), std::string::npos) << error.message;
        EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << "no library exception ids";
        EXPECT_NE(error.Describe().find(error.message), std::string::npos);
    }
}

TEST(JsonParseTest, DepthPastTheLimitIsRefusedAtTheBracketThatCrossesIt) {
    const std::string text = R"({"a": "[[[[", "b": )" + Nested(kMaxJsonDepth);
    JsonParseError error;
    EXPECT_FALSE(ParseJson(text, error).has_value());
    // The object is level 1; the bracket that makes level kMaxJsonDepth + 1
    // is the last of the run, and brackets inside strings do not count.
    std::size_t firstBracket = text.find('[', text.find("\"b\""));
    // With the limit at 128 the 128th array bracket would open level 129, and it stands 127 bytes
    // after the first. The offset counts from zero and points at the bracket itself.
    EXPECT_EQ(error.byte, firstBracket + kMaxJsonDepth - 1);
    EXPECT_EQ(error.field.substr(0, 4), "b[0]");
    EXPECT_NE(error.message.find("nested deeper than 128 levels"), std::string::npos);
}

TEST(JsonParseTest, AMillionLevelsAreRefusedWithoutExhaustingTheStack) {
    for (char open : {'[', '{'}) {
        SCOPED_TRACE(open);
        std::string text;
        if (open == '[') {
            text = Nested(1'000'000);
        } else {
            // Each pass opens an object as the value of the previous k, so objects must count
            // towards the depth just as arrays do.
            for (int i = 0; i < 1'000'000; ++i) text += "{\"k\":";
            text += "1";
            text += std::string(1'000'000, '}');
        }
        JsonParseError error;
        EXPECT_FALSE(ParseJson(text, error).has_value());
        EXPECT_NE(error.message.find("nested deeper than"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine

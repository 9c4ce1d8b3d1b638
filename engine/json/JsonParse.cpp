#include "engine/json/JsonParse.h"

#include <new>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
using nlohmann::json;

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; a
// reader of our log wants the problem, not the exception id.
std::string WithoutExceptionId(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        auto close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

// Builds the tree from the library's event reader (which keeps its own stack
// on the heap, so depth costs no native stack) and remembers where each open
// container stands, to name the field when something goes wrong.
class TreeBuilder {
public:
    TreeBuilder(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool value) { return Put(json(value)); }
    bool number_integer(json::number_integer_t value) { return Put(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(json(value)); }
    bool string(json::string_t& value) { return Put(json(std::move(value))); }
    bool binary(json::binary_t& value) { return Put(json(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        Level& level = levels_.back();
        level.key = name;
        level.keyPending = true;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
        Fail(position, WithoutExceptionId(e.what()));
        return false;
    }

    bool Failed() const { return failed_; }
    JsonParseError& Error() { return error_; }
    json TakeRoot() { return std::move(root_); }

private:
    struct Level {
        json* container;
        std::string key;
        bool keyPending = false;
    };

    std::string_view text_;
    int maxDepth_;
    json root_;
    std::vector<Level> levels_;
    bool failed_ = false;
    JsonParseError error_;

    // Where `value` went; stays valid while it is open, since its parent gets
    // no new members until it closes.
    json* Put(json value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& parent = levels_.back();
        if (parent.container->is_array()) {
            parent.container->get_ref<json::array_t&>().push_back(std::move(value));
            return &parent.container->get_ref<json::array_t&>().back();
        }
        parent.keyPending = false;
        json& slot = parent.container->get_ref<json::object_t&>()[parent.key];
        slot = std::move(value);
        return &slot;
    }

    bool Open(json container) {
        if (static_cast<int>(levels_.size()) >= maxDepth_) {
            Fail(OpeningPast(maxDepth_), fmt::format("nested deeper than {} levels", maxDepth_));
            return false;
        }
        levels_.push_back(Level{Put(std::move(container)), {}, false});
        return true;
    }

    bool Close() {
        levels_.pop_back();
        return true;
    }

    // The reader tells positions only with its own errors; the bracket that
    // goes past the limit is found again by counting.
    std::size_t OpeningPast(int depth) const {
        int open = 0;
        bool inString = false, escaped = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            char c = text_[i];
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                if (++open > depth) return i;
            } else if (c == '}' || c == ']') {
                --open;
            }
        }
        return text_.size();
    }

    void Fail(std::size_t position, std::string message) {
        failed_ = true;
        error_.byte = position;
        error_.message = std::move(message);
        error_.field = Path();
    }

    // "[3].prices[0].value": the containers still open and, in the
    // innermost one, the member being read.
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            bool innermost = i + 1 == levels_.size();
            if (level.container->is_array()) {
                std::size_t size = level.container->size();
                path += fmt::format("[{}]", innermost ? size : size - 1);
            } else if (!innermost || level.keyPending) {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        return path;
    }
};

}  // namespace

std::string JsonParseError::Describe() const {
    if (field.empty()) return fmt::format("byte {}: {}", byte, message);
    return fmt::format("byte {}, field '{}': {}", byte, field, message);
}

std::optional<json> ParseJson(std::string_view text, JsonParseError& error, int maxDepth) {
    TreeBuilder builder(text, maxDepth);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json::exception& e) {
        builder.Error() = {0, "", WithoutExceptionId(e.what())};
        ok = false;
    } catch (const std::bad_alloc&) {
        builder.Error() = {0, "", "too large to read into memory"};
        ok = false;
    }
    if (!ok || builder.Failed()) {
        error = std::move(builder.Error());
        if (error.message.empty()) error.message = "unreadable JSON";
        return std::nullopt;
    }
    return builder.TakeRoot();
}

}  // namespace engine

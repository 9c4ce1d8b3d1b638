/*
 * Looks up JSON data and raw text by relative path below a content folder. Load, Exists and
 * ReadText first pass the path through CheckPath. JSON lookups then go through Resolve, which
 * tries a file, a folder and finally an element inside the parent, and parsed results, including
 * failures, stay in cache_. Raw files go through FindFile instead, which can fall back to the
 * generated folder and is not cached.
 */
#include "engine/content/ContentStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    // Only a read error on the input counts as failure: streaming an empty file sets the fail bit
    // on buf, not on in, so an empty file gives an empty string and true.
    if (in.bad()) return false;
    out = std::move(buf).str();
    return true;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IdMatches(const json& element, std::string_view id) {
    if (!element.is_object()) return false;
    for (const char* name : {"ID", "id"}) {
        auto it = element.find(name);
        if (it == element.end()) continue;
        if (it->is_string() && it->get_ref<const std::string&>() == id) return true;
        // Integer IDs are compared as text, so 7 matches "7" but not "07".
        if (it->is_number_integer() && it->dump() == id) return true;
    }
    return false;
}

}  // namespace

ContentStore::ContentStore(std::string contentDir, std::string generatedDir)
    : dir_(std::move(contentDir)), generatedDir_(std::move(generatedDir)) {
    if (!IsFolder(dir_)) Log::Warning(fmt::format("[Content] the content folder {} does not exist", dir_));
}

std::string ContentStore::Full(std::string_view relative) const {
    return (fs::path(dir_) / fs::path(relative)).string();
}

std::string ContentStore::FindFile(std::string_view relative) const {
    // The content folder wins when both folders hold the same file.
    if (std::string own = Full(relative); IsFile(own)) return own;
    if (generatedDir_.empty()) return {};
    std::string built = (fs::path(generatedDir_) / fs::path(relative)).string();
    return IsFile(built) ? built : std::string{};
}

// Full joins paths with fs::path, where an absolute right-hand side would replace the content
// folder, so this check has to come first. The ".." test is a plain substring search and also
// refuses a name like "a..b".
bool ContentStore::CheckPath(std::string_view path) const {
    bool bad = path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos ||
               path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos ||
               fs::path(path).has_root_name();
    if (bad)
        Log::Error(fmt::format("[Content] refused the path '{}': content paths are relative and stay inside the "
                               "content folder",
                               path));
    return !bad;
}

const json* ContentStore::ParseFile(const std::string& relative) {
    if (auto it = cache_.find(relative); it != cache_.end()) return it->second ? &*it->second : nullptr;

    // The empty slot is created before reading, so a failed file stays cached as empty: later
    // calls return null without reading or logging again.
    std::optional<json>& slot = cache_[relative];
    std::string text;
    if (!ReadFile(Full(relative), text)) {
        Log::Error(fmt::format("[Content] {}: cannot be read", relative));
        return nullptr;
    }
    JsonParseError error;
    slot = ParseJson(text, error);
    if (!slot) {
        Log::Error(fmt::format("[Content] {}: malformed JSON at {}", relative, error.Describe()));
        return nullptr;
    }
    return &*slot;
}

const json* ContentStore::ParseFolder(const std::string& relative) {
    // The trailing slash keeps a folder's entry apart from file entries, which end in ".json".
    const std::string key = relative + "/";
    if (auto it = cache_.find(key); it != cache_.end()) return it->second ? &*it->second : nullptr;

    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Full(relative), ec)) {
        std::error_code typeEc;
        if (entry.path().extension() == ".json" && entry.is_regular_file(typeEc))
            names.push_back(entry.path().filename().string());
    }
    if (ec) {
        Log::Error(fmt::format("[Content] {}: cannot list the folder: {}", key, ec.message()));
        cache_[key] = std::nullopt;
        return nullptr;
    }
    // Directory iteration has no specified order; sorting keeps the array the same between runs.
    std::sort(names.begin(), names.end());

    json records = json::array();
    // A file that fails to parse is skipped and the others still load. An empty folder gives an
    // empty array, not a failure.
    for (const std::string& name : names)
        if (const json* record = ParseFile(key + name)) records.push_back(*record);
    return &*(cache_[key] = std::move(records));
}

// For "items/7" the order is items/7.json, then the folder items/7, then the element with ID 7 in
// whatever "items" resolves to. A trailing slash permits only the folder.
const json* ContentStore::Resolve(std::string_view path, Found& found) {
    found = Found::Missing;
    bool folderForm = !path.empty() && path.back() == '/';
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return nullptr;
    const std::string name(path);

    if (!folderForm) {
        std::string file = name + ".json";
        if (IsFile(Full(file))) {
            const json* data = ParseFile(file);
            found = data ? Found::Yes : Found::Malformed;
            return data;
        }
    }
    if (IsFolder(Full(name))) {
        const json* data = ParseFolder(name);
        found = data ? Found::Yes : Found::Malformed;
        return data;
    }
    if (folderForm) return nullptr;

    auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return nullptr;
    std::string_view id = path.substr(slash + 1);
    // If the parent is malformed, found keeps that value, so Load does not add a "not found"
    // message.
    const json* parent = Resolve(path.substr(0, slash), found);
    if (!parent) return nullptr;
    // The parent lookup left Yes here; without the reset, an unknown ID would make Load fail
    // silently.
    found = Found::Missing;
    if (!parent->is_array()) return nullptr;
    for (const json& element : *parent) {
        if (IdMatches(element, id)) {
            found = Found::Yes;
            return &element;
        }
    }
    return nullptr;
}

std::optional<json> ContentStore::Load(std::string_view path) {
    if (!CheckPath(path)) return std::nullopt;
    Found found;
    const json* data = Resolve(path, found);
    // Returns a copy, so callers cannot alter the cached value.
    if (data) return *data;
    // A malformed file was reported when it was parsed; a second line would only repeat it.
    if (found == Found::Missing)
        Log::Error(fmt::format("[Content] '{}' not found in {} (no {}.json, no such folder, no element with that ID)",
                               path, dir_, path));
    return std::nullopt;
}

bool ContentStore::Exists(std::string_view path) {
    if (!CheckPath(path)) return false;
    Found found;
    // Also true for a raw file that only ReadText can return. Resolving may parse files and log
    // their errors.
    return Resolve(path, found) != nullptr || !FindFile(path).empty();
}

std::optional<std::string> ContentStore::ReadText(std::string_view path) {
    if (!CheckPath(path)) return std::nullopt;
    std::string text;
    std::string file = FindFile(path);
    if (file.empty() || !ReadFile(file, text)) {
        Log::Error(fmt::format("[Content] {}: not found in {} or cannot be read", path, dir_));
        return std::nullopt;
    }
    return text;
}

void ReportContentException(std::string_view file, std::string_view what) {
    Log::Error(fmt::format("[Content] {}: unreadable content ({}); the rest of the file is left out", file, what));
}

}  // namespace engine

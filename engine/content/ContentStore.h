#pragma once
// The data pack, loaded by path from the content folder:
//   "Skills"        -> <dir>/Skills.json, or when there is no such file and
//                      <dir>/Skills/ is a folder, all of its *.json files
//                      (sorted by file name) as one JSON array
//   "Skills/"       -> always the folder form
//   "Skills/rod_1"  -> <dir>/Skills/rod_1.json, or else the element whose
//                      "ID" (or "id") is "rod_1" in what "Skills" loads to
// Plain files (ReadText) are also looked for in the generated folder, after
// the content folder: records the build writes into its own tree, so the
// checked-in pack never holds a stale copy.
// Paths use '/' and must stay inside the folder: absolute paths, ".." and
// backslashes are refused with an error.
//
// Parsed files are cached until ClearCache. A malformed file (bad JSON, a
// number too large for a double, nesting past kMaxJsonDepth) is reported once,
// when first read, with its name, the byte and the field where reading
// stopped; it then counts as absent. In the folder form a malformed member is
// left out and the rest load.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ContentStore {
public:
    explicit ContentStore(std::string contentDir, std::string generatedDir = {});
    ContentStore(const ContentStore&) = delete;
    ContentStore& operator=(const ContentStore&) = delete;

    const std::string& ContentDir() const { return dir_; }
    const std::string& GeneratedDir() const { return generatedDir_; }

    // The record at `path`, or nothing with an error logged (missing, malformed, refused).
    std::optional<nlohmann::json> Load(std::string_view path);
    // True when Load or ReadText would find something; says nothing when not.
    bool Exists(std::string_view path);
    // A plain file by its full name ("build_version.txt"); nothing with an error when missing.
    std::optional<std::string> ReadText(std::string_view path);

    // Something built from this pack's files (a parsed sequence, a timeline),
    // made by `make` on first use and kept with the store, so what it holds
    // (texture ids, say) belongs to this engine and dies with it. `key` names
    // the asset and must always be used with the same T.
    template <class T, class Make>
    T& Derived(const std::string& key, Make&& make) {
        auto it = derived_.find(key);
        if (it == derived_.end()) it = derived_.emplace(key, std::make_shared<T>(make())).first;
        return *static_cast<T*>(it->second.get());
    }

    // Forgets every parsed file and derived asset so the next Load reads the disk again.
    void ClearCache() {
        cache_.clear();
        derived_.clear();
    }

private:
    enum class Found { Yes, Missing, Malformed };

    std::string dir_;
    std::string generatedDir_;
    // Keyed by the file ("Skills.json") or folder ("Skills/") relative to dir_;
    // nullopt marks a file that was malformed or unreadable.
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> derived_;

    bool CheckPath(std::string_view path) const;
    const nlohmann::json* Resolve(std::string_view path, Found& found);
    const nlohmann::json* ParseFile(const std::string& relative);
    const nlohmann::json* ParseFolder(const std::string& relative);
    std::string Full(std::string_view relative) const;
    // The plain file's full name: in the content folder, else in the generated one; empty when in neither.
    std::string FindFile(std::string_view relative) const;
};

void ReportContentException(std::string_view file, std::string_view what);

// Runs a loader over content it got from the store. The loaders check every
// type through RecordReader, so nothing should throw; should a library
// exception get through all the same, it is reported against `file` and the
// load stops there, keeping what it had read. False when that happened.
template <class Read>
bool ReadContentGuarded(std::string_view file, Read&& read) {
    try {
        read();
        return true;
    } catch (const nlohmann::json::exception& e) {
        ReportContentException(file, e.what());
        return false;
    }
}

}  // namespace engine

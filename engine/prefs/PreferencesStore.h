#pragma once
// The preferences store: integers, floats and strings by key, kept in memory
// and written to one JSON file by Save.
//
// File layout (version 1), one type tag per entry so ints and floats stay apart:
//   { "version": 1,
//     "entries": { "<key>": { "type": "int",    "value": 3 },
//                  "<key>": { "type": "float",  "value": "0.1" },
//                  "<key>": { "type": "string", "value": "text" } } }
// Floats are written as the shortest text that reads back to the same float,
// so every finite float (negative zero, subnormals, FLT_MAX) survives exactly.
// NaN and infinities have no JSON form and would poison the settings they land
// in: SetFloat refuses them with a warning and keeps the previous value.
//
// Loading, at construction:
//   - no file: a fresh, empty store, no complaint;
//   - unreadable file, bad JSON, or a layout we do not know (wrong root, no
//     "entries" object, unknown version): the file is renamed aside to
//     "<file>.corrupt-<timestamp>[-n]" (never over an earlier one), an error
//     names both files, and the store starts empty;
//   - a good layout with some malformed entries (unknown type tag, a value of
//     the wrong type, an int outside 32 bits, a float that is not a finite
//     float): those entries are skipped with a warning each, the rest load, and
//     a copy of the original file is kept aside under the same naming so
//     nothing the player had is lost when the next Save rewrites the file.
//
// Save writes "<file>.tmp", syncs it, renames it over the file and syncs the
// folder, so a kill at any moment leaves the old file or the new one, whole.
// Nothing is written until Save is called.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { None, Int, Float, String };

class PreferencesStore {
public:
    explicit PreferencesStore(std::string path);
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    // A missing key, or one holding another type, gives `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    bool HasKey(std::string_view key) const;
    PrefType Type(std::string_view key) const;
    std::vector<std::string> Keys() const;  // sorted
    std::size_t Count() const { return values_.size(); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file; false (with an error naming the path) when it could not,
    // the values in memory stay as they are. Inside a SaveBatch it only notes
    // that a write is due and returns true.
    bool Save();
    // The fsyncs make Save durable and slow; benchmarks and throw-away stores
    // may turn them off.
    void SetSyncOnSave(bool sync) { syncOnSave_ = sync; }
    bool SyncOnSave() const { return syncOnSave_; }

    const std::string& Path() const { return path_; }

    // While one is alive, the store's Saves are gathered into one write when
    // the last batch ends (if any Save was asked for). The start-up runs in one:
    // every manager saves as it loads, and the player's disk sees one write,
    // with everything they wrote, instead of one with an fsync per manager.
    class SaveBatch {
    public:
        explicit SaveBatch(PreferencesStore& store);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        PreferencesStore& store_;
    };

private:
    using Value = std::variant<int, float, std::string>;

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool syncOnSave_ = true;
    int batches_ = 0;
    bool saveDue_ = false;

    void Load();
    std::string Serialize() const;
    bool WriteAtomically(const std::string& text);
    // Renames (or copies) the file to a fresh "<file>.corrupt-..." name; returns that name.
    std::string SetAside(bool keepOriginal);
    template <class T>
    const T* Find(std::string_view key) const;
};

}  // namespace engine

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
//   - unreadable file, bad JSON (also a number too large for a double, or
//     nesting past kMaxJsonDepth), or a layout we do not know (wrong root, no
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
// Nothing is written until Save is called. A failed Save is remembered
// (LastSaveFailed) so the game can tell the player and its exit status the truth.
//
// Loaders of the player's data read through the Read* calls: the plain getters
// quietly give the default for a key of another type, as the game relies on,
// while these also report it, once per key, and keep the file as it was loaded
// aside before any Save replaces what could not be read.
#include <map>
#include <set>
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
    // The outcome of the most recent Save, and how many failed since the store opened.
    bool LastSaveFailed() const { return lastSaveFailed_; }
    int FailedSaveCount() const { return failedSaves_; }

    // The value at `key` for a loader: the default when absent; the default
    // when it holds another type, and the nearest bound when it lies outside
    // lo..hi, each reported as a warning under `tag` ("[Save] ") naming the key.
    int ReadInt(std::string_view tag, std::string_view key, int def, int lo, int hi);
    float ReadFloat(std::string_view tag, std::string_view key, float def, float lo, float hi);
    std::string ReadString(std::string_view tag, std::string_view key, std::string def);
    // Reports a value the loader could not use itself ("is not a number;
    // money loads as 0"): one warning per key until the key is written again,
    // and the file as loaded is kept aside.
    void ReportUnusable(std::string_view tag, std::string_view key, std::string_view problem);
    // Writes the file as it was loaded to a fresh "<file>.corrupt-..." name,
    // once per store; returns that name, or "" when there was no file.
    std::string KeepOriginalAside();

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

    enum class Aside { MoveFile, CopyLoadedText };

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool syncOnSave_ = true;
    bool lastSaveFailed_ = false;
    int failedSaves_ = 0;
    // The file's bytes as loaded, until they are kept aside; and where they went.
    std::string loadedText_;
    std::string keptAside_;
    // Keys already reported by ReportUnusable; writing a key forgets it.
    std::set<std::string, std::less<>> reported_;
    int batches_ = 0;
    bool saveDue_ = false;

    void Load();
    std::string Serialize() const;
    bool WriteAtomically(const std::string& text);
    // Moves the file, or writes the text it held when loaded, to a fresh
    // "<file>.corrupt-..." name; returns that name, or "" after an error.
    std::string SetAside(Aside how);
    void Forget(std::string_view key);
    template <class T>
    const T* Find(std::string_view key) const;
};

}  // namespace engine

/*
 * Reads remote configuration values from a JSON file and turns their text into typed readings.
 * FetchAsync fills fetched_ from a young enough cache or else from the source file, ActivateAsync
 * copies that into active_, and GetValue looks in active_ before defaults_. Fetched values
 * therefore stay unseen until activation. The tasks are handed back already ended, with the file
 * work done inside the call. Values are kept as text throughout, and RemoteConfigValue parses it
 * at each reading.
 */
#include "services/RemoteConfigBackend.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/json/JsonParse.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"

namespace {

// Text of nothing but white space leaves first at the end and last at the beginning, which the
// comparison turns into an empty string. For " on " the bounds are 1 and 3, giving "on".
std::string Trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::runtime_error ReadingError(const std::string& text, const char* type) {
    return std::runtime_error("'" + text + "' is not a " + type);
}

// A value of the file as the text the backend keeps for it.
std::string TextOf(const nlohmann::json& value) {
    // dump would put quotes round a string, so a string is taken as it is; the number 5 becomes
    // "5" and true becomes "true".
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LocalRemoteConfigBackend final : public RemoteConfigBackend {
public:
    explicit LocalRemoteConfigBackend(std::filesystem::path folder) : folder_(std::move(folder)) {}

    ServiceTask<TaskDone> SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& defaults) override {
        defaults_.clear();
        for (const auto& [key, value] : defaults) {
            std::visit(
                [&, k = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // Strings skip the JSON dump, which would quote them; an integer 3 becomes "3"
                    // and 2.5 becomes "2.5", the same forms TextOf gives file values.
                    if constexpr (std::is_same_v<V, bool>)
                        defaults_[k] = v ? "true" : "false";
                    else if constexpr (std::is_same_v<V, std::string>)
                        defaults_[k] = v;
                    else
                        defaults_[k] = nlohmann::json(v).dump();
                },
                value);
        }
        return ServiceTask<TaskDone>::FromResult({});
    }

    ServiceTask<TaskDone> FetchAsync(double cacheExpirationSeconds) override {
        std::string error;
        // While the cache is young enough the source file is not opened, so an edit to it shows up
        // after the cache expires.
        if (!LoadCache(cacheExpirationSeconds) && !FetchSource(error)) return ServiceTask<TaskDone>::FromFailure(error);
        return ServiceTask<TaskDone>::FromResult({});
    }

    ServiceTask<bool> ActivateAsync() override {
        // The comparison has to come before the copy, or the result would be false every time.
        bool changed = active_ != fetched_;
        active_ = fetched_;
        return ServiceTask<bool>::FromResult(changed);
    }

    RemoteConfigValue GetValue(const std::string& key) override {
        if (auto it = active_.find(key); it != active_.end())
            return {RemoteConfigValue::ValueSource::Remote, it->second};
        if (auto it = defaults_.find(key); it != defaults_.end())
            return {RemoteConfigValue::ValueSource::Default, it->second};
        return {RemoteConfigValue::ValueSource::Static, {}};
    }

private:
    std::filesystem::path SourcePath() const { return folder_ / "remote_config.json"; }
    std::filesystem::path CachePath() const { return folder_ / "remote_config_cache.json"; }

    static std::optional<std::map<std::string, std::string>> ValuesOf(const nlohmann::json& object) {
        if (!object.is_object()) return std::nullopt;
        std::map<std::string, std::string> values;
        // Nulls, objects and arrays are dropped one by one without failing the rest:
        // {"a":1,"b":null,"c":[2]} yields just a = "1", and b can still fall back to its default.
        for (const auto& [key, value] : object.items())
            if (!value.is_null() && !value.is_object() && !value.is_array()) values[key] = TextOf(value);
        return values;
    }

    // A cached copy younger than the expiration stands in for a fetch.
    bool LoadCache(double cacheExpirationSeconds) {
        std::optional<std::string> text = ReadWholeFile(CachePath());
        if (!text) return false;
        engine::JsonParseError parseError;
        std::optional<nlohmann::json> cache = engine::ParseJson(*text, parseError);
        // Indexing a missing key adds a null, which fails the integer test. The object test must
        // come first, since indexing an array by name throws.
        if (!cache || !cache->is_object() || !(*cache)["fetchedAtTicks"].is_number_integer()) return false;
        std::int64_t fetchedAt = (*cache)["fetchedAtTicks"].get<std::int64_t>();
        double age = static_cast<double>(engine::UtcNowTicks() - fetchedAt) / engine::TicksPerSecond;
        // A negative age means the clock now reads earlier than at the fetch. With an expiration
        // of 3600, an age of 3599 seconds passes and 3600 does not.
        if (age < 0.0 || age >= cacheExpirationSeconds) return false;
        std::optional<std::map<std::string, std::string>> values = ValuesOf((*cache)["values"]);
        if (!values) return false;
        fetched_ = std::move(*values);
        return true;
    }

    bool FetchSource(std::string& error) {
        std::map<std::string, std::string> values;
        // Starts as an empty object because a missing source file counts as a successful fetch of
        // no values; a null stored in the cache would be refused by ValuesOf on the next load.
        nlohmann::json stored = nlohmann::json::object();
        if (std::optional<std::string> text = ReadWholeFile(SourcePath())) {
            engine::JsonParseError parseError;
            std::optional<nlohmann::json> source = engine::ParseJson(*text, parseError);
            std::optional<std::map<std::string, std::string>> read =
                source ? ValuesOf(*source) : std::optional<std::map<std::string, std::string>>{};
            if (!read) {
                error = "remote_config.json: " + (source ? std::string("not a JSON object") : parseError.Describe());
                return false;
            }
            values = std::move(*read);
            for (const auto& [key, value] : values) stored[key] = value;
        }
        fetched_ = std::move(values);
        nlohmann::json cache = {{"fetchedAtTicks", engine::UtcNowTicks()}, {"values", stored}};
        // A cache that cannot be written only costs a fresh read next launch.
        engine::WriteFileAtomically(CachePath().string(), cache.dump(), /*sync=*/false);
        return true;
    }

    std::filesystem::path folder_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
};

}  // namespace

// Blank text is false, and a word outside both lists, such as "2", throws.
bool RemoteConfigValue::BooleanValue() const {
    std::string t = Lowered(Trimmed(Text));
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
    if (t.empty() || t == "0" || t == "false" || t == "f" || t == "no" || t == "n" || t == "off") return false;
    throw ReadingError(Text, "bool");
}

double RemoteConfigValue::DoubleValue() const {
    if (Trimmed(Text).empty()) return 0.0;
    if (std::optional<double> d = engine::ParseDoubleInvariant(Text)) return *d;
    throw ReadingError(Text, "number");
}

// ResolveRemoteInt in the manager relies on the throw for text like "2.5" to move on to the double
// reading.
std::int64_t RemoteConfigValue::LongValue() const {
    if (Trimmed(Text).empty()) return 0;
    if (std::optional<std::int64_t> v = engine::ParseInt64Invariant(Text)) return *v;
    throw ReadingError(Text, "64-bit integer");
}

std::unique_ptr<RemoteConfigBackend> MakeLocalRemoteConfigBackend(const std::string& dataFolder) {
    return std::make_unique<LocalRemoteConfigBackend>(dataFolder);
}

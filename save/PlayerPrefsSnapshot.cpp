/*
 * Copies the registered save keys from the preferences into a snapshot, turns that into JSON and
 * back, and writes it to the preferences again. The store is read by key and type, so each value
 * travels as text with a one-letter type tag, written by ReadTaggedValue and undone by
 * WriteTaggedValue. `keys` and `values` are parallel lists: the entry at one index in both makes a
 * pair. The save-key registry decides what goes in on capture and what is let through on restore.
 */
#include "save/PlayerPrefsSnapshot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"
#include "save/SaveKeyRegistry.h"

namespace Brindlecove::Save {
namespace {

// These serve as defaults that a real save value is not expected to hold, so getting one back
// means that the key has no value of the probed type.
constexpr int kIntSentinel = INT_MIN;
constexpr int kIntConfirm = INT_MIN + 1;
constexpr float kFloatSentinel = -std::numeric_limits<float>::max();

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, for example 0.001 around 1000. The
    // tiny floor keeps it above zero, so that two zeros still compare as equal under the strict
    // less-than below.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<double> value = engine::ParseDoubleInvariant(text);
    if (!value) return std::nullopt;
    // A double beyond float range, such as 1e39, turns infinite here and is refused below.
    auto narrowed = static_cast<float>(*value);
    // The store keeps only finite floats.
    if (!std::isfinite(narrowed)) return std::nullopt;
    return narrowed;
}

// The member's problem, or "" when it is absent or of the right type.
std::string CheckStringArray(const nlohmann::json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) return "";
    if (!it->is_array()) return std::string("'") + name + "' is not an array";
    // Each element is checked up front because the later conversion to a vector of strings throws
    // on any other type.
    for (std::size_t i = 0; i < it->size(); ++i)
        if (!(*it)[i].is_string()) return engine::Format("'{0}[{1}]' is not a string", name, i);
    return "";
}

}  // namespace

std::optional<std::string> PlayerPrefsSnapshot::ReadTaggedValue(const std::string& key) {
    int asInt = engine::Prefs::GetInt(key, kIntSentinel);
    // An int counts as present when two probes with different defaults agree; a default handed
    // back would differ between them.
    if (asInt != kIntSentinel && engine::Prefs::GetInt(key, kIntConfirm) == asInt) return "i:" + std::to_string(asInt);
    float asFloat = engine::Prefs::GetFloat(key, kFloatSentinel);
    // The invariant culture keeps the decimal point the same on every device, as ParseFloat reads
    // the text back with invariant rules too.
    if (!Approximately(asFloat, kFloatSentinel))
        return "f:" + engine::FormatNumber(asFloat, "R", engine::Culture::Invariant());
    // Strings are asked for by type, since any text could be a genuine value and none can serve as
    // a sentinel. An empty string is kept as "s:".
    if (engine::Prefs::Type(key) == engine::PrefType::String) return "s:" + engine::Prefs::GetString(key);
    return std::nullopt;
}

bool PlayerPrefsSnapshot::WriteTaggedValue(const std::string& key, const std::string& tagged) {
    // Two characters are the shortest usable form: "s:" stores an empty string, while "i:3" splits
    // into the tag 'i' and the text "3".
    if (tagged.size() < 2) return false;
    std::string_view value = std::string_view(tagged).substr(2);
    switch (tagged[0]) {
        case 'f':
            if (std::optional<float> f = ParseFloat(value)) {
                engine::Prefs::SetFloat(key, *f);
                return true;
            }
            return false;
        case 's': engine::Prefs::SetString(key, std::string(value)); return true;
        case 'i':
            if (std::optional<std::int32_t> i = engine::ParseInt32Invariant(value)) {
                engine::Prefs::SetInt(key, *i);
                return true;
            }
            return false;
        default: return false;
    }
}

PlayerPrefsSnapshot PlayerPrefsSnapshot::Capture(int saveVersion) {
    PlayerPrefsSnapshot snap;
    snap.savedAtUnixMs = engine::UtcNowUnixMs();
    snap.saveVersion = saveVersion;
    snap.gameVersion = engine::Application::Instance().Version();
    snap.platform = engine::Application::Instance().Platform();
    std::unordered_set<std::string> seen;
    for (std::string& key : SaveKeyRegistry::EnumerateAllKeys()) {
        // The registry may list a key more than once, so `seen` keeps the first and drops repeats.
        if (!seen.insert(key).second || !engine::Prefs::HasKey(key)) continue;
        if (std::optional<std::string> value = ReadTaggedValue(key)) {
            // Key and value are added together, and only once the value was read, which keeps the
            // two lists in step.
            snap.values.push_back(std::move(*value));
            snap.keys.push_back(std::move(key));
        }
    }
    return snap;
}

std::string PlayerPrefsSnapshot::ToJson() const {
    nlohmann::ordered_json out;
    out["savedAtUnixMs"] = savedAtUnixMs;
    out["saveVersion"] = saveVersion;
    out["gameVersion"] = gameVersion;
    out["platform"] = platform;
    out["keys"] = keys;
    out["values"] = values;
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw on it. An indent of -1 puts everything on one line.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayerPrefsSnapshot> PlayerPrefsSnapshot::FromJson(const std::string& json, std::string* error) {
    // Empty text returns without a warning and leaves `error` untouched, unlike the refusals
    // below.
    if (json.empty()) return std::nullopt;
    auto refuse = [&](const std::string& why) -> std::optional<PlayerPrefsSnapshot> {
        engine::Log::Warning("[Save] Snapshot parse failed: " + why);
        if (error) *error = why;
        return std::nullopt;
    };
    engine::JsonParseError parseError;
    std::optional<nlohmann::json> root = engine::ParseJson(json, parseError);
    if (!root) return refuse(parseError.Describe());
    if (!root->is_object()) return refuse("the snapshot is not a JSON object");

    PlayerPrefsSnapshot snap;
    // A member that is absent keeps its default, here 0; only one that is present with a wrong
    // type or range is refused.
    if (auto it = root->find("savedAtUnixMs"); it != root->end()) {
        if (!it->is_number_integer()) return refuse("'savedAtUnixMs' is not a whole number");
        // The parser holds non-negative numbers as unsigned. Without this test 9223372036854775808
        // would wrap to a negative time.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return refuse("'savedAtUnixMs' is out of range");
        snap.savedAtUnixMs = it->get<std::int64_t>();
    }
    if (auto it = root->find("saveVersion"); it != root->end()) {
        // The unsigned and signed forms are compared separately to avoid mixed-sign comparison.
        // 3000000000 is refused as above 2147483647, while -5 takes the signed branch and passes.
        bool fits = it->is_number_integer() &&
                    (it->is_number_unsigned() ? it->get<std::uint64_t>() <= INT32_MAX
                                              : it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX);
        if (!fits) return refuse("'saveVersion' is not a 32-bit whole number");
        snap.saveVersion = it->get<std::int32_t>();
    }
    for (auto [name, field] : {std::pair{"gameVersion", &snap.gameVersion}, std::pair{"platform", &snap.platform}}) {
        auto it = root->find(name);
        if (it == root->end()) continue;
        if (!it->is_string()) return refuse(std::string("'") + name + "' is not a string");
        *field = it->get<std::string>();
    }
    // The lengths of the two lists are not compared here; a restore pairs them only up to the
    // shorter one.
    for (auto [name, field] : {std::pair{"keys", &snap.keys}, std::pair{"values", &snap.values}}) {
        if (std::string problem = CheckStringArray(*root, name); !problem.empty()) return refuse(problem);
        if (auto it = root->find(name); it != root->end()) *field = it->get<std::vector<std::string>>();
    }
    return snap;
}

PlayerPrefsSnapshot::RestoreCounts PlayerPrefsSnapshot::RestoreToPlayerPrefs() const {
    RestoreCounts counts;
    std::size_t n = std::min(keys.size(), values.size());
    if (n > 0) {
        // Keys from dynamic providers appear only while their managers run, so a restore before
        // that counts them as unknown. Keys in the store that the snapshot lacks are left as they
        // are.
        std::vector<std::string> registered = SaveKeyRegistry::EnumerateAllKeys();
        std::unordered_set<std::string> known(registered.begin(), registered.end());
        for (std::size_t i = 0; i < n; ++i) {
            // The blacklist is asked first because the enumerated list already leaves those keys
            // out; the other way round they would be counted as unknown.
            if (SaveKeyRegistry::IsBlacklisted(keys[i]))
                ++counts.blacklisted;
            else if (!known.count(keys[i]))
                ++counts.unknown;
            else {
                WriteTaggedValue(keys[i], values[i]);
                ++counts.restored;
            }
        }
    }
    engine::Prefs::Save();
    if (counts.unknown > 0)
        engine::Log::Info(engine::Format("[Save] Restored {0} keys, skipped {1} blacklisted and {2} unknown.",
                                         counts.restored, counts.blacklisted, counts.unknown));
    else if (counts.blacklisted > 0)
        engine::Log::Info(
            engine::Format("[Save] Restored {0} keys, skipped {1} blacklisted.", counts.restored, counts.blacklisted));
    return counts;
}

}  // namespace Brindlecove::Save

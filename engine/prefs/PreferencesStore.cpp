/*
 * Keeps typed preference values in a sorted map, fills it from the JSON file at construction and
 * writes the whole map back on Save. Load rejects a bad layout outright but skips single bad
 * entries, and the setters repair text to UTF-8 so that the next load can parse what Serialize
 * wrote. The loaded bytes stay in loadedText_ until they are copied aside, either by Load after
 * skipping entries or by the first reported value. SaveBatch objects count themselves in the
 * store, and while that count is above zero Save only marks a write as due.
 */
#include "engine/prefs/PreferencesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json/JsonParse.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Load accepts exactly this number, so raising it sends existing files down the corrupt path
// unless Load also learns to read the older layout.
constexpr int kFormatVersion = 1;

// Strict UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF): the JSON
// reader refuses anything else, and one bad byte would cost the player the
// whole file at the next start. So text is repaired when it is set.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a character cut off by the end of
        // the text is refused before anything past the end is read.
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // length. C0 80 decodes to 0, below 0x80, and is refused as overlong. Lead bytes F5 to F7
        // pass the mask above and are caught by the upper limit.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string RepairUtf8(std::string text, std::string_view what) {
    if (IsValidUtf8(text)) return text;
    Log::Warning(fmt::format("[Prefs] {} is not valid UTF-8; invalid bytes were replaced", what));
    // The replace handler puts U+FFFD where bytes are invalid, and parsing the quoted result
    // undoes the escapes, so the caller gets plain text back.
    std::string quoted = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(quoted).get<std::string>();
}

// Every string here is valid UTF-8 (repaired when set), so only quotes,
// backslashes and control characters need escapes.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, a signed char would make bytes from 0x80 up negative and so
                // less than 0x20, and every part of a multi-byte character would be escaped.
                if (static_cast<unsigned char>(ch) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(ch));
                else
                    out += ch;
        }
    }
    out += '"';
}

std::string FloatToText(float value) {
    char buf[64];
    // to_chars ignores the locale, so the decimal mark is a point on any system, and 64 bytes is
    // far more than the shortest form of a float takes.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

bool TextToFloat(const std::string& text, float& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    // The ptr test refuses trailing text: "1.5x" stops at the x. from_chars also accepts "inf" and
    // "nan", which is why isfinite is needed.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

// UTC with a resolution of one second. Two calls within the same second give the same text, and
// SetAside then tells the names apart with a number.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "it is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    // For an empty file the insertion sets failbit on buf, not on in, so the file counts as read
    // and gives empty text.
    if (in.bad()) {
        why = "a read failed";
        return false;
    }
    out = std::move(buf).str();
    return true;
}

const char* TypeTag(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
        case PrefType::None: break;
    }
    return "none";
}

}  // namespace

PreferencesStore::PreferencesStore(std::string path) : path_(std::move(path)) { Load(); }

// Null means either a missing key or a value of another type; the Read calls ask Type first to
// tell the two apart. The pointer leads into the map, so it must not be kept past a change to that
// key.
template <class T>
const T* PreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Called by the setters and DeleteKey, so that a new value under the key can be reported again.
void PreferencesStore::Forget(std::string_view key) {
    if (auto it = reported_.find(key); it != reported_.end()) reported_.erase(it);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    Forget(key);
    // insert_or_assign also replaces a value of another type: after SetInt over a string the key
    // holds an Int.
    values_.insert_or_assign(RepairUtf8(std::string(key), "a preference key"), value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // Checked before Forget, so a refused value leaves both the map and the record of reported
    // keys untouched.
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("[Prefs] refused a non-finite float for '{}'; the key keeps its old value", key));
        return;
    }
    Forget(key);
    values_.insert_or_assign(RepairUtf8(std::string(key), "a preference key"), value);
}

void PreferencesStore::SetString(std::string_view key, std::string value) {
    Forget(key);
    // The key is repaired first because the warning about the value quotes it.
    std::string fixedKey = RepairUtf8(std::string(key), "a preference key");
    std::string fixedValue = RepairUtf8(std::move(value), fmt::format("the text for '{}'", fixedKey));
    values_.insert_or_assign(std::move(fixedKey), std::move(fixedValue));
}

int PreferencesStore::GetInt(std::string_view key, int def) const {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : def;
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

namespace {
// The indexes follow the order of the alternatives in Value: int, float, string. Reordering the
// variant or adding to it means changing this switch too.
template <class Variant>
PrefType TypeOf(const Variant& value) {
    switch (value.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}
}  // namespace

PrefType PreferencesStore::Type(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? PrefType::None : TypeOf(it->second);
}

std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void PreferencesStore::DeleteKey(std::string_view key) {
    Forget(key);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// Only memory is cleared: the file keeps its entries until Save, and loadedText_ stays so the
// original can still be kept aside.
void PreferencesStore::DeleteAll() {
    reported_.clear();
    values_.clear();
}

namespace {
const char* TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "an integer";
        case PrefType::Float: return "a float";
        case PrefType::String: return "text";
        case PrefType::None: break;
    }
    return "nothing";
}
}  // namespace

int PreferencesStore::ReadInt(std::string_view tag, std::string_view key, int def, int lo, int hi) {
    PrefType type = Type(key);
    // A missing key is normal for a new player and gives def without a report. def is returned as
    // it is, with no check against lo..hi.
    if (type == PrefType::None) return def;
    if (type != PrefType::Int) {
        ReportUnusable(tag, key, fmt::format("holds {}, not an integer; it loads as {}", TypeName(type), def));
        return def;
    }
    int value = *Find<int>(key);
    if (value >= lo && value <= hi) return value;
    // With 0..10, a stored 15 loads as 10 and a stored -2 as 0. Only the returned value is
    // clamped; the map still holds the old one until the caller sets it.
    int clamped = value < lo ? lo : hi;
    ReportUnusable(tag, key, fmt::format("is {}, outside {}..{}; it loads as {}", value, lo, hi, clamped));
    return clamped;
}

float PreferencesStore::ReadFloat(std::string_view tag, std::string_view key, float def, float lo, float hi) {
    PrefType type = Type(key);
    if (type == PrefType::None) return def;
    // Integers are not converted: a 3 stored with SetInt gives def and a warning here.
    if (type != PrefType::Float) {
        ReportUnusable(tag, key,
                       fmt::format("holds {}, not a float; it loads as {}", TypeName(type), FloatToText(def)));
        return def;
    }
    float value = *Find<float>(key);
    if (value >= lo && value <= hi) return value;
    // SetFloat and Load let only finite values in, so there is no NaN to fall through this choice.
    float clamped = value < lo ? lo : hi;
    ReportUnusable(tag, key,
                   fmt::format("is {}, outside {}..{}; it loads as {}", FloatToText(value), FloatToText(lo),
                               FloatToText(hi), FloatToText(clamped)));
    return clamped;
}

std::string PreferencesStore::ReadString(std::string_view tag, std::string_view key, std::string def) {
    PrefType type = Type(key);
    if (type == PrefType::None) return def;
    if (type != PrefType::String) {
        ReportUnusable(tag, key, fmt::format("holds {}, not text; it loads as '{}'", TypeName(type), def));
        return def;
    }
    return *Find<std::string>(key);
}

void PreferencesStore::ReportUnusable(std::string_view tag, std::string_view key, std::string_view problem) {
    // second is false when the key is already in the set, so repeated reports end here before any
    // file work or logging.
    if (!reported_.emplace(key).second) return;
    std::string aside = KeepOriginalAside();
    Log::Warning(fmt::format("{}{} {}{}", tag, key, problem,
                             aside.empty() ? "" : "; the save as it was is kept as " + aside));
}

std::string PreferencesStore::KeepOriginalAside() {
    // Gives the earlier name once a copy exists, and "" when no text was loaded, which includes a
    // file that Load rejected.
    if (!keptAside_.empty() || loadedText_.empty()) return keptAside_;
    keptAside_ = SetAside(Aside::CopyLoadedText);
    // Swapping with an empty string releases the memory, which clear need not do. After a failed
    // copy the text is kept, so a later call can try again.
    if (!keptAside_.empty()) std::string().swap(loadedText_);
    return keptAside_;
}

std::string PreferencesStore::Serialize() const {
    // Written by hand, one entry per line, rather than through a JSON tree: a
    // save of a few thousand keys happens on quit, where the player waits.
    std::string out;
    // A rough guess per entry that saves regrowth; longer keys or texts simply make the string
    // grow.
    out.reserve(64 + values_.size() * 64);
    out += "{\n  \"version\": ";
    out += std::to_string(kFormatVersion);
    out += ",\n  \"entries\": {";
    bool first = true;
    for (const auto& [key, value] : values_) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        AppendQuoted(out, key);
        out += ": {\"type\": \"";
        out += TypeTag(TypeOf(value));
        out += "\", \"value\": ";
        if (const int* i = std::get_if<int>(&value)) {
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += '"';
            out += FloatToText(*f);
            out += '"';
        } else {
            AppendQuoted(out, std::get<std::string>(value));
        }
        out += '}';
    }
    // If first is still true no entry was written, and the brace closes at once to give "entries":
    // {}.
    out += first ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

bool PreferencesStore::Save() {
    // The failure flag and counter are left alone here; they change when the batch's write really
    // happens.
    if (batches_ > 0) {
        saveDue_ = true;
        return true;
    }
    bool saved = WriteAtomically(Serialize());
    lastSaveFailed_ = !saved;
    if (!saved) ++failedSaves_;
    return saved;
}

// The batch holds a reference, so the store must outlive it.
PreferencesStore::SaveBatch::SaveBatch(PreferencesStore& store) : store_(store) { ++store_.batches_; }

PreferencesStore::SaveBatch::~SaveBatch() {
    // Batches nest: with two alive, the first to end takes the count from 2 to 1 and returns, and
    // the last one writes if a Save was asked for.
    if (--store_.batches_ > 0 || !store_.saveDue_) return;
    store_.saveDue_ = false;
    // The count is 0 by now, so this Save writes. Its result cannot be returned from a destructor;
    // LastSaveFailed tells the outcome.
    store_.Save();
}

bool PreferencesStore::WriteAtomically(const std::string& text) {
    AtomicWriteResult written = WriteFileAtomically(path_, text, syncOnSave_);
    if (!written.ok) {
        Log::Error(fmt::format("[Prefs] could not save {}: {}", path_, written.error));
        return false;
    }
    if (!written.warning.empty())
        Log::Warning(fmt::format("[Prefs] saved {} but could not sync its folder: {}", path_, written.warning));
    return true;
}

std::string PreferencesStore::SetAside(Aside how) {
    const std::string base = path_ + ".corrupt-" + Timestamp();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        // Names are tried in the order base, base-1, base-2, up to base-999.
        std::string candidate = n == 0 ? base : fmt::format("{}-{}", base, n);
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        std::string why;
        if (how == Aside::CopyLoadedText) {
            // O_EXCL: a race cannot clobber an earlier copy.
            int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EEXIST) continue;
            bool written = fd >= 0 && WriteAllToFd(fd, loadedText_) && (!syncOnSave_ || ::fsync(fd) == 0);
            // Saved before close and unlink can change errno. A failing close replaces the reason
            // only if everything before it went well.
            int err = errno;
            if (fd >= 0 && ::close(fd) != 0 && written) {
                written = false;
                err = errno;
            }
            if (written) return candidate;
            // An open fd means this call created the file, so the unlink removes only its own
            // incomplete copy.
            if (fd >= 0) ::unlink(candidate.c_str());
            why = std::strerror(err);
        } else {
            if (::rename(path_.c_str(), candidate.c_str()) == 0) return candidate;
            why = std::strerror(errno);
        }
        // Any failure other than a taken name ends the search instead of trying the remaining
        // names.
        Log::Error(fmt::format("[Prefs] could not set {} aside as {}: {}", path_, candidate, why));
        return "";
    }
    Log::Error(fmt::format("[Prefs] could not find a free name to set {} aside", path_));
    return "";
}

void PreferencesStore::Load() {
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path_, ec);
    // A dangling link is not not_found here, so it goes on, fails to read and is moved aside like
    // any unusable file.
    if (status.type() == fs::file_type::not_found) return;

    auto corrupt = [&](const std::string& why) {
        std::string aside = SetAside(Aside::MoveFile);
        if (aside.empty())
            Log::Error(fmt::format("[Prefs] {} is unusable ({}); starting from defaults", path_, why));
        else
            Log::Error(fmt::format("[Prefs] {} is unusable ({}); moved it to {} and starting from defaults", path_,
                                   why, aside));
        // Drops entries already added if an exception came midway. loadedText_ is not set yet, so
        // KeepOriginalAside has nothing to copy after a rejected file.
        values_.clear();
    };

    std::string text, why;
    if (!ReadWholeFile(path_, text, why)) return corrupt("cannot read it: " + why);

    JsonParseError error;
    std::optional<json> parsed = ParseJson(text, error);
    if (!parsed) return corrupt("bad JSON at " + error.Describe());
    const json& root = *parsed;
    int skipped = 0;
    // The checks below keep every read in its type; the catch is the
    // boundary's promise that no library exception gets past the load.
    try {
        if (!root.is_object()) return corrupt("the root is not an object");
        auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer())
            return corrupt("'version' is missing or not an integer");
        if (version->get<std::int64_t>() != kFormatVersion)
            return corrupt(fmt::format("unknown version {}", version->dump()));
        auto entries = root.find("entries");
        if (entries == root.end() || !entries->is_object()) return corrupt("'entries' is missing or not an object");

        for (const auto& item : entries->items()) {
            const std::string& key = item.key();
            const json& entry = item.value();
            auto skip = [&](std::string_view why) {
                Log::Warning(fmt::format("[Prefs] {}: skipped entry '{}': {}", path_, key, why));
                ++skipped;
            };
            if (!entry.is_object()) {
                skip("not an object");
                continue;
            }
            auto type = entry.find("type");
            auto value = entry.find("value");
            if (type == entry.end() || !type->is_string() || value == entry.end()) {
                skip("needs a string 'type' and a 'value'");
                continue;
            }
            const std::string& tag = type->get_ref<const std::string&>();
            if (tag == "int") {
                if (!value->is_number_integer()) {
                    skip("the value is not an integer");
                    continue;
                }
                // The parser holds non-negative integers as unsigned and negative ones as signed,
                // so each is compared in its own type. 3000000000 is above 2147483647 and is
                // skipped, while -2147483648 still fits.
                bool fits = value->is_number_unsigned()
                                ? value->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                      value->get<std::int64_t>() <= std::numeric_limits<int>::max();
                if (!fits) {
                    skip("the integer does not fit in 32 bits");
                    continue;
                }
                values_.emplace(key, value->get<int>());
            } else if (tag == "float") {
                float f = 0;
                bool ok = false;
                if (value->is_string()) {
                    ok = TextToFloat(value->get_ref<const std::string&>(), f);
                } else if (value->is_number()) {
                    // Hand-edited files may hold a plain number.
                    double d = value->get<double>();
                    // The range is tested on the double because converting one beyond float's
                    // range is undefined; 1e39 is refused here.
                    ok = std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
                    f = static_cast<float>(d);
                }
                if (!ok) {
                    skip("the value is not a finite float");
                    continue;
                }
                values_.emplace(key, f);
            } else if (tag == "string") {
                if (!value->is_string()) {
                    skip("the value is not a string");
                    continue;
                }
                values_.emplace(key, value->get<std::string>());
            } else {
                skip(fmt::format("unknown type '{}'", tag));
            }
        }
    } catch (const json::exception& e) {
        return corrupt(e.what());
    }

    // Set only once the layout has been accepted, and before KeepOriginalAside below, which copies
    // from it.
    loadedText_ = std::move(text);
    if (skipped > 0) {
        std::string aside = KeepOriginalAside();
        Log::Warning(fmt::format("[Prefs] {}: skipped {} malformed entr{}, kept the rest{}", path_, skipped,
                                 skipped == 1 ? "y" : "ies",
                                 aside.empty() ? "" : "; the original file is copied to " + aside));
    }
}

}  // namespace engine

/*
 * Keeps the list of locales, the selected one and a cache of string tables that are read on first
 * use. Tick finishes start-up once by applying the stored choice and announcing readiness. A
 * lookup goes from GetString through Find to GetTable, trying the selected locale before the
 * fallback. Bad or absent content is skipped, mostly with a log line, so a lookup still returns a
 * result.
 */
#include "engine/locale/Localization.h"

#include <filesystem>

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

namespace {
constexpr std::string_view kLocalesPath = "strings/locales";
}

// The preferences may be null; the selection then works but is neither restored nor saved.
Localization::Localization(ContentStore& content, PreferencesStore* prefs) : content_(content), prefs_(prefs) {}

void Localization::Tick() {
    if (initialized_) return;
    LoadLocales();
    if (prefs_) {
        std::string stored = prefs_->GetString(kSelectedLocaleKey, "");
        // The change event fires only if the stored locale differs from the current one, and it
        // comes before OnInitialized.
        if (!stored.empty() && IsAvailable(stored) && stored != selected_) {
            selected_ = stored;
            OnSelectedLocaleChanged.Invoke(selected_);
        } else if (!stored.empty() && !IsAvailable(stored)) {
            Log::Warning(fmt::format("[Locale] the stored locale '{}' is not available; keeping '{}'", stored, selected_));
        }
    }
    // Set before the event, so a handler that calls Tick again returns at once.
    initialized_ = true;
    OnInitialized.Invoke();
}

void Localization::LoadLocales() {
    if (localesLoaded_) return;
    // Set before the work because IsAvailable, used below, calls back into this method and would
    // otherwise recurse without end. It also means a failed load is not retried.
    localesLoaded_ = true;

    if (content_.Exists(kLocalesPath)) {
        if (auto list = content_.Load(kLocalesPath)) {
            if (!list->is_array()) {
                Log::Error("[Locale] strings/locales.json: must be an array of { code, nativeName }");
            } else {
                for (std::size_t i = 0; i < list->size(); ++i) {
                    RecordReader r((*list)[i], "strings/locales.json", fmt::format("locale {}", i));
                    LocaleInfo info{r.String("code"), r.String("nativeName")};
                    // One bad entry is dropped without losing the others.
                    if (!r.Ok() || info.code.empty()) continue;
                    if (IsAvailable(info.code)) {
                        Log::Warning(fmt::format("[Locale] strings/locales.json: '{}' is listed twice", info.code));
                        continue;
                    }
                    locales_.push_back(std::move(info));
                }
            }
        }
    } else {
        Log::Warning("[Locale] strings/locales.json is missing; only English is available");
    }
    // Guarantees the fallback is selectable even if the file is absent, broken or omits it.
    if (!IsAvailable(kFallbackLocale))
        locales_.insert(locales_.begin(), LocaleInfo{std::string(kFallbackLocale), "English"});
}

const std::vector<LocaleInfo>& Localization::AvailableLocales() {
    LoadLocales();
    return locales_;
}

bool Localization::IsAvailable(std::string_view code) {
    LoadLocales();
    return std::any_of(locales_.begin(), locales_.end(), [&](const LocaleInfo& l) { return l.code == code; });
}

bool Localization::SetSelectedLocale(std::string_view code) {
    if (!IsAvailable(code)) {
        Log::Warning(fmt::format("[Locale] unknown locale '{}'; keeping '{}'", code, selected_));
        return false;
    }
    // Saved before the equality check, so picking the locale already in use still records it, for
    // instance over a stored one that is no longer available.
    if (prefs_) prefs_->SetString(kSelectedLocaleKey, std::string(code));
    if (code == selected_) return true;
    selected_ = std::string(code);
    OnSelectedLocaleChanged.Invoke(selected_);
    return true;
}

const Localization::Table& Localization::GetTable(std::string_view code, std::string_view table) {
    // Locale "de" and table "Skills" give the key "de/Skills" and the path "strings/de/Skills".
    std::string key = fmt::format("{}/{}", code, table);
    if (auto it = tables_.find(key); it != tables_.end()) return it->second;

    // The empty entry is cached before loading, so an absent or broken table is looked for, and
    // reported, only once.
    Table& out = tables_[key];
    const std::string path = "strings/" + key;
    // A partial locale simply lacks tables; only a table that exists and is broken is worth a line.
    if (table.empty() || !content_.Exists(path)) return out;
    auto data = content_.Load(path);
    if (!data) return out;
    // A table is one file, or a folder of files that are merged (each part of
    // the game keeps its own texts); the first file to define a key wins.
    std::error_code ec;
    // With an error code the check gives false on failure instead of throwing, and the table is
    // then treated as a single file.
    const bool folder = std::filesystem::is_directory(content_.ContentDir() + "/" + path, ec);
    const std::string where = folder ? path + "/" : path + ".json";
    auto merge = [&](const nlohmann::json& part) {
        if (!part.is_object()) {
            Log::Error(fmt::format("[Locale] {}: a string table must be an object of key to text", where));
            return;
        }
        for (const auto& [k, v] : part.items()) {
            if (v.is_string())
                out.emplace(k, v.get<std::string>());
            else
                Log::Warning(fmt::format("[Locale] {}: the text for '{}' is not a string", where, k));
        }
    };
    if (folder && data->is_array())
        for (const auto& part : *data) merge(part);
    else
        merge(*data);
    return out;
}

const std::string* Localization::Find(std::string_view table, std::string_view key) {
    // The fallback table is loaded only when the selected locale lacks the key. If both are the
    // same locale, the second pass just hits the cache.
    for (std::string_view code : {std::string_view(selected_), kFallbackLocale}) {
        const Table& t = GetTable(code, table);
        if (auto it = t.find(key); it != t.end()) return &it->second;
    }
    return nullptr;
}

std::string Localization::GetString(std::string_view table, std::string_view key) {
    if (const std::string* text = Find(table, key)) return *text;
    std::string id = fmt::format("{}/{}", table, key);
    // insert reports true only for a new id, so text requested every frame logs one line. The id
    // leaves out the locale, so switching does not log it again.
    if (reportedMissing_.insert(id).second)
        Log::Warning(fmt::format("[Locale] no text for '{}' in '{}' or English", id, selected_));
    return "";
}

// Text found only in the fallback counts too, and a miss logs no missing-text warning, unlike
// GetString.
bool Localization::HasString(std::string_view table, std::string_view key) { return Find(table, key) != nullptr; }

}  // namespace engine

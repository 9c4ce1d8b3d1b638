#pragma once
// String tables per locale, read from the content folder:
//   strings/locales.json          [ { "code": "en", "nativeName": "English" }, ... ]
//   strings/<code>/<Table>.json   { "key": "text", ... }
// English ("en") is the fallback for any text a locale lacks, and is always
// available even when locales.json forgets it. Tables load on first use.
//
// Initialisation completes on a later frame, like the other asynchronous
// start-up work: IsInitialized() turns true at the first Tick() after
// construction, which raises OnInitialized. Lookups work before that.
//
// Like the display settings, the selected locale is the host's to remember:
// every selection is written to the preferences store under
// kSelectedLocaleKey (the caller flushes), and initialisation selects the
// stored one again before OnInitialized is raised.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class ContentStore;
class PreferencesStore;

struct LocaleInfo {
    std::string code;
    std::string nativeName;
};

class Localization {
public:
    static constexpr std::string_view kFallbackLocale = "en";
    static constexpr std::string_view kSelectedLocaleKey = "SelectedLocale";

    // Without a store the selection lasts only as long as this object.
    explicit Localization(ContentStore& content, PreferencesStore* prefs = nullptr);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Called once per frame by the engine.
    void Tick();
    bool IsInitialized() const { return initialized_; }

    const std::vector<LocaleInfo>& AvailableLocales();
    bool IsAvailable(std::string_view code);
    const std::string& SelectedLocale() const { return selected_; }
    // An unknown code is refused with a warning and changes nothing; selecting
    // the current locale again raises no event (but is remembered again).
    bool SetSelectedLocale(std::string_view code);

    // The selected locale's text, else the English one, else "" (the first
    // miss of each key is logged as a warning).
    std::string GetString(std::string_view table, std::string_view key);
    bool HasString(std::string_view table, std::string_view key);

    Event<const std::string&> OnSelectedLocaleChanged;
    Event<> OnInitialized;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    ContentStore& content_;
    PreferencesStore* prefs_;
    std::vector<LocaleInfo> locales_;
    bool localesLoaded_ = false;
    bool initialized_ = false;
    std::string selected_{kFallbackLocale};
    std::map<std::string, Table, std::less<>> tables_;  // keyed "<code>/<Table>"
    std::set<std::string, std::less<>> reportedMissing_;

    void LoadLocales();
    const Table& GetTable(std::string_view code, std::string_view table);
    const std::string* Find(std::string_view table, std::string_view key);
};

}  // namespace engine

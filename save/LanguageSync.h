#pragma once
// Keeps the chosen language in the save ("SyncedLanguage"), so a save taken
// to another device brings its language along, and so the choice survives a
// restart (the localisation system itself remembers nothing).
#include <string>

namespace Brindlecove::Save {

class LanguageSync {
public:
    static constexpr const char* PrefKey = "SyncedLanguage";

    // Stores the selected locale's code and flushes.
    static void RememberCurrent();
    // Selects the stored locale, now or once the localisation system is ready.
    static void ApplyFromPref();

private:
    static void ApplyCode(const std::string& code);
};

}  // namespace Brindlecove::Save

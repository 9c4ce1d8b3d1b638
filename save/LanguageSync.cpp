/*
 * Copies the selected locale's code into the preferences and selects it again from there, waiting
 * for the locale system if it is not ready yet.
 */
#include "save/LanguageSync.h"

#include <memory>

#include "engine/event/Event.h"
#include "engine/locale/Locale.h"
#include "engine/prefs/Prefs.h"

namespace Brindlecove::Save {

void LanguageSync::RememberCurrent() {
    const std::string& code = engine::Locale::SelectedLocale();
    // With no locale selected, the code stored earlier is kept.
    if (code.empty()) return;
    engine::Prefs::SetString(PrefKey, code);
    engine::Prefs::Save();
}

void LanguageSync::ApplyFromPref() {
    std::string code = engine::Prefs::GetString(PrefKey, "");
    if (code.empty()) return;
    if (engine::Locale::IsInitialized()) {
        ApplyCode(code);
        return;
    }
    // One-shot: the subscription removes itself once the locales are ready.
    auto once = std::make_shared<engine::Subscription>();
    *once = engine::Locale::OnInitialized().Add([code, once] {
        ApplyCode(code);
        // Reset comes last, since the handler being released owns `code` and `once`.
        once->Reset();
    });
}

void LanguageSync::ApplyCode(const std::string& code) {
    // A stored code that matches no available locale leaves the selection alone.
    for (const engine::LocaleInfo& locale : engine::Locale::AvailableLocales()) {
        if (locale.code != code) continue;
        if (engine::Locale::SelectedLocale() != code) engine::Locale::SetSelectedLocale(code);
        return;
    }
}

}  // namespace Brindlecove::Save

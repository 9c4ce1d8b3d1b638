/*
 * Forwards each static call to the Localization owned by the running engine, so an engine must
 * exist first. The text queries return copies or flags, while the two event accessors hand out the
 * engine's own event objects, so handlers are added directly to those.
 */
#include "engine/locale/Locale.h"

#include "engine/app/Engine.h"

namespace engine {

Localization& Locale::Instance() { return Engine::Instance().Locale(); }

bool Locale::IsInitialized() { return Instance().IsInitialized(); }
const std::vector<LocaleInfo>& Locale::AvailableLocales() { return Instance().AvailableLocales(); }
const std::string& Locale::SelectedLocale() { return Instance().SelectedLocale(); }
bool Locale::SetSelectedLocale(std::string_view code) { return Instance().SetSelectedLocale(code); }
std::string Locale::GetString(std::string_view table, std::string_view key) {
    return Instance().GetString(table, key);
}
bool Locale::HasString(std::string_view table, std::string_view key) { return Instance().HasString(table, key); }
Event<const std::string&>& Locale::OnSelectedLocaleChanged() { return Instance().OnSelectedLocaleChanged; }
Event<>& Locale::OnInitialized() { return Instance().OnInitialized; }

}  // namespace engine

#pragma once
// Static access to the running engine's localization, for game code:
// Locale::GetString("Skills", "rod_1_name"). Every call forwards to
// Engine::Instance().Locale(); see Localization for the fallback rules.
#include <string>
#include <string_view>
#include <vector>

#include "engine/locale/Localization.h"

namespace engine {

class Locale {
public:
    static bool IsInitialized();
    static const std::vector<LocaleInfo>& AvailableLocales();
    static const std::string& SelectedLocale();
    static bool SetSelectedLocale(std::string_view code);
    static std::string GetString(std::string_view table, std::string_view key);
    static bool HasString(std::string_view table, std::string_view key);
    static Event<const std::string&>& OnSelectedLocaleChanged();
    static Event<>& OnInitialized();

    static Localization& Instance();
};

}  // namespace engine

#pragma once
// Static access to the running engine's preferences store, for game code:
// Prefs::SetInt("SoundVolume", 3); Prefs::Save();
// Every call forwards to Engine::Instance().Prefs(); see PreferencesStore for
// the rules (defaults, file format, atomic saves).
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string def = "");
    static bool HasKey(std::string_view key);
    static PrefType Type(std::string_view key);
    static std::vector<std::string> Keys();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    // Checked reads for loaders of the player's data; see PreferencesStore.
    static int ReadInt(std::string_view tag, std::string_view key, int def, int lo, int hi);
    static float ReadFloat(std::string_view tag, std::string_view key, float def, float lo, float hi);
    static std::string ReadString(std::string_view tag, std::string_view key, std::string def);
    static void ReportUnusable(std::string_view tag, std::string_view key, std::string_view problem);

    static PreferencesStore& Instance();
};

}  // namespace engine

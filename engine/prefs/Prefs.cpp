/*
 * Static front for the preferences store of the current engine: each call fetches the store
 * through Engine::Instance() and passes its arguments on, keeping no state here.
 */
#include "engine/prefs/Prefs.h"

#include "engine/app/Engine.h"

namespace engine {

// Looked up anew on each call, so no reference to a store outlives its engine here.
PreferencesStore& Prefs::Instance() { return Engine::Instance().Prefs(); }

void Prefs::SetInt(std::string_view key, int value) { Instance().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Instance().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string value) { Instance().SetString(key, std::move(value)); }
int Prefs::GetInt(std::string_view key, int def) { return Instance().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Instance().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string def) { return Instance().GetString(key, std::move(def)); }
bool Prefs::HasKey(std::string_view key) { return Instance().HasKey(key); }
PrefType Prefs::Type(std::string_view key) { return Instance().Type(key); }
std::vector<std::string> Prefs::Keys() { return Instance().Keys(); }
void Prefs::DeleteKey(std::string_view key) { Instance().DeleteKey(key); }
// Changes memory only; the file follows at the next Save.
void Prefs::DeleteAll() { Instance().DeleteAll(); }
// True inside a SaveBatch means that the write is postponed, not done.
bool Prefs::Save() { return Instance().Save(); }
// Unlike GetInt, this may log a warning and write a copy of the loaded file to disk; the same
// holds for the other Read calls.
int Prefs::ReadInt(std::string_view tag, std::string_view key, int def, int lo, int hi) {
    return Instance().ReadInt(tag, key, def, lo, hi);
}
float Prefs::ReadFloat(std::string_view tag, std::string_view key, float def, float lo, float hi) {
    return Instance().ReadFloat(tag, key, def, lo, hi);
}
std::string Prefs::ReadString(std::string_view tag, std::string_view key, std::string def) {
    return Instance().ReadString(tag, key, std::move(def));
}
void Prefs::ReportUnusable(std::string_view tag, std::string_view key, std::string_view problem) {
    Instance().ReportUnusable(tag, key, problem);
}

}  // namespace engine

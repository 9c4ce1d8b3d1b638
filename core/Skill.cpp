/*
 * Builds a skill's text keys from its ID and looks up its title and description, falling back to
 * the authored text when no engine is running or the lookup gives an empty string.
 */
#include "core/Skill.h"

#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"

namespace {

std::string LookUp(const std::string& key, const std::string& fallback) {
    if (!engine::Engine::HasCurrent()) return fallback;
    std::string text = engine::Locale::GetString("Skills", key);
    return text.empty() ? fallback : text;
}

}  // namespace

// "Big Hook" becomes "big_hook".
std::string Skill::LocalizationKey() const { return engine::Replace(engine::ToLowerInvariant(ID), " ", "_"); }

std::string Skill::LocalizedName() const { return LookUp("#ui.skill." + LocalizationKey() + ".title", skillName); }

std::string Skill::LocalizedDescription() const {
    return LookUp("#ui.skill." + LocalizationKey() + ".desc", description);
}

// One file of the data pack as anyone may have edited it, the rest as shipped.
// Whatever the bytes, the store and the game's loaders of that file read it
// without a crash, and the stats built from it stay finite.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/AchievementManager.h"
#include "core/FishCatalogue.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/content/ContentStore.h"
#include "engine/locale/Localization.h"
#include "fuzz/FuzzHost.h"

namespace {
namespace fs = std::filesystem;

// The first byte of an input picks the file; the rest is its text.
constexpr std::array<const char*, 7> kFiles = {
    "Fish.json",         "Zones.json", "Skills.json", "Achievements.json", "strings/en/Skills/hub.json",
    "strings/locales.json", "UI/AdRewardPopup.json",
};

void Require(bool holds) {
    if (!holds) std::abort();
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::Host& host = fuzz::Host::Instance();
    const std::size_t which = data[0] % kFiles.size();
    const fs::path file = host.Pack() / kFiles[which];
    static std::array<std::string, kFiles.size()> shipped;
    if (shipped[which].empty()) shipped[which] = Read(file);

    fuzz::Host::Write(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    engine::ContentStore& content = host.Engine().Content();
    content.ClearCache();

    switch (which) {
        case 0:
        case 1: {
            std::unique_ptr<FishCatalogue> catalogue = FishCatalogue::Load(content);
            for (const ZoneData* zone : catalogue->AllZones())
                for (const FishEncounterData& entry : zone->possibleCatches) Require(entry.fishSpecies != nullptr);
            break;
        }
        case 2:
        case 3: {
            SkillManager* skills = SkillManager::Instance();
            AchievementManager* achievements = AchievementManager::Instance();
            if (which == 2) {
                skills->LoadSkillCatalogue();
                // Every skill at its top level, the hardest case for the stats.
                for (const auto& skill : skills->allSkills) skills->skillLevels[skill->ID] = skill->MaxLevel;
                for (const auto& skill : skills->allSkills) skills->CalculateUpgradeCost(*skill);
            } else {
                achievements->LoadAchievements();
                for (const Achievement& a : achievements->allAchievements) achievements->claimedState[a.ID] = true;
            }
            PlayerStats* stats = PlayerStats::Instance();
            stats->RecalculateAllStats();
            Require(std::isfinite(stats->ReactionTime()) && std::fabs(stats->ReactionTime()) <= PlayerStats::StatSecondsLimit);
            Require(std::isfinite(stats->FishValueMultiplier()) && std::isfinite(stats->PassiveIncomeAdditive()));
            break;
        }
        case 4:
        case 5: {
            engine::Localization locale(content);
            locale.Tick();
            locale.AvailableLocales();
            locale.GetString("Skills", "#ui.hub.title");
            break;
        }
        default:
            content.Load("UI/AdRewardPopup");
            break;
    }

    // The next input starts from the pack as shipped.
    fuzz::Host::Write(file, shipped[which]);
    content.ClearCache();
    if (which == 2) SkillManager::Instance()->LoadSkillCatalogue();
    if (which == 3) AchievementManager::Instance()->LoadAchievements();
    return 0;
}

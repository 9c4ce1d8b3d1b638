/*
 * Keeps the day's catch, builds its text listing and turns it into zone XP. AddFish and
 * ClearInventory change the list and then rebuild the text through RefreshText, which formats the
 * groups from GetFishCounts. CalculateTotalXp reads the raw list instead and takes its bonuses
 * from PlayerStats.
 */
#include "core/Inventory.h"

#include <algorithm>

#include "core/PlayerStats.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

void Inventory::Start() { RefreshText(); }

void Inventory::AddFish(const CaughtFish& fish) {
    caughtFish.push_back(fish);
    RefreshText();
    // Raised last, so a listener finds the fish already in the list and, when enabled, in the
    // text.
    OnFishAdded.Invoke(fish);
}

void Inventory::ClearInventory() {
    caughtFish.clear();
    RefreshText();
}

std::vector<std::pair<std::string, std::pair<CaughtFish, int>>> Inventory::GetFishCounts() const {
    std::vector<std::pair<std::string, std::pair<CaughtFish, int>>> groups;
    for (const CaughtFish& fish : caughtFish) {
        std::string key = fish.fishName + " (" + fish.rarityName + ")";
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        // Bass, Carp, Bass of one rarity gives Bass 2, Carp 1; the same fish in another rarity
        // forms its own group.
        if (it == groups.end())
            groups.push_back({std::move(key), {fish, 1}});
        else
            ++it->second.second;
    }
    return groups;
}

int Inventory::CalculateTotalXp(float pondSkillScale) const {
    float sum = 0.0f;
    for (const CaughtFish& fish : caughtFish) sum += static_cast<float>(fish.rarityData.xpValue);
    if (PlayerStats* stats = PlayerStats::Instance()) {
        float scale = std::clamp(pondSkillScale, 0.0f, 1.0f);
        // The additive bonus counts once per day, not per fish: 30 XP with bonus 4, scale 0.5 and
        // multipliers 1.5 and 1 gives (30 + 2) * 1.5 = 48.
        sum = (sum + scale * stats->PondExperienceAdditive()) * stats->PondExperienceMultiplier() *
              stats->ExperienceGainMultiplier();
    }
    return engine::RoundHalfToEvenToInt32(static_cast<double>(sum));
}

void Inventory::RefreshText() {
    if (!showInventoryText) return;
    std::string text = "Caught Fish:\n";
    auto groups = GetFishCounts();
    if (groups.empty()) text += "- Empty -";
    for (const auto& [key, group] : groups)
        text += engine::Format("- {0} ({1}) x{2}", group.first.fishName, group.first.rarityName, group.second) + "\n";
    inventoryText = std::move(text);
}

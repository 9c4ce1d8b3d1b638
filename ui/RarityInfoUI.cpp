/*
 * Fills one row in a single Setup call: it picks the background colour, composes both texts in the
 * public fields, then copies them to whichever widgets exist. An undiscovered species gets
 * question marks in place of both numbers. Otherwise the chance is fixed for boss fish and comes
 * from the weights at the fish's current level for the rest.
 */
#include "ui/RarityInfoUI.h"

#include <algorithm>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/RarityWeights.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Image.h"

void RarityInfoUI::Setup(const Fish& fish, const RarityData& rarityData, bool isSpeciesDiscovered) {
    // A colour list from content may stop short of the rarer tiers: those take its last colour.
    auto index = static_cast<std::size_t>(rarityData.rarity);
    if (!rarityColors.empty()) bgColor = rarityColors[std::min(index, rarityColors.size() - 1)];
    if (engine::Image* bg = BgImage.Get()) bg->color = bgColor;
    std::string name = FishRarityName(rarityData.rarity);
    std::string localized = FishRarityExtensions::GetLocalizedText(rarityData.rarity);
    std::string caughtPattern = engine::Locale::GetString("Skills", "#ui.fishlog.caught.text");
    if (!isSpeciesDiscovered) {
        rarityText = localized + " -> ??%";
        caughtLine = engine::Format(caughtPattern, "??");
    } else {
        std::string chance;
        if (fish.isBossFish) {
            chance = rarityData.rarity == FishRarity::Legendary ? "100" : "0";
        } else {
            RarityWeightTable weights = fish.GetLevelModifiedRarityWeights(fish.currentLevel);
            float sum = weights.Sum();
            // A weight of 6 in a sum of 40 gives 15. An empty table gives 0 instead of dividing by
            // zero. Each row is rounded by itself, so three equal weights show 33 each, 99
            // together.
            float percent = sum > 0.0f ? weights.Get(rarityData.rarity) / sum * 100.0f : 0.0f;
            chance = engine::FormatNumber(percent, "F0");
        }
        rarityText = "<c=" + name + "><j>" + localized + "</c></j> -> " + chance +
                     engine::Locale::GetString("Skills", "#ui.unit.percent");
        int caught = 0;
        // The log is asked with the rarity's name, not its localized text; without a log the count
        // stays 0.
        if (FishLogManager* log = FishLogManager::Instance()) caught = log->GetCatchCount(fish.speciesName, name);
        caughtLine = engine::Format(caughtPattern, caught);
    }
    if (engine::TypewriterText* text = RarityText.Get()) text->SetText(rarityText);
    if (engine::Label* text = caughtText.Get()) text->SetText(caughtLine);
}

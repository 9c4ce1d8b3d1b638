/*
 * Fills one row from a species and its encounter weight. Artwork and chance are set whether or not
 * the species is discovered, while the icon's material, the name and the level depend on it.
 */
#include "ui/DiscoverFishEntry.h"

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "presentation/ArtLookup.h"
#include "ui/MaterialImage.h"

void DiscoverFishEntry::Setup(const Fish* fishData, float encounterWeight, float totalWeight, bool isDiscovered) {
    if (!fishData) return;
    // The first listed rarity supplies the artwork; a species with none keeps the sprites already
    // set.
    if (!fishData->availableRarities.empty()) {
        engine::Sprite art = FindArt(fishData->availableRarities.front().artwork);
        if (MaterialImage* icon = fishIcon.Get()) icon->sprite = art;
        if (MaterialImage* outline = fishOutline.Get()) outline->sprite = art;
    }
    // The species' share of the zone's total: a weight of 5 in 40 shows as 12.5%.
    float chance = encounterWeight / totalWeight * 100.0f;
    if (engine::Label* text = fishChanceText.Get()) text->SetText(engine::Format("{0:F1}%", chance));
    MaterialImage* icon = fishIcon.Get();
    if (isDiscovered) {
        // Clearing the material matters when a row that showed a silhouette is set up again.
        if (icon) icon->material = nullptr;
        FishLogManager* log = FishLogManager::Instance();
        if (engine::Label* name = fishNameText.Get()) name->SetText(fishData->speciesName);
        if (engine::Label* level = fishLevelText.Get())
            level->SetText(engine::Format("LVL {0}", log ? log->GetFishLevel(fishData->speciesName) : 1));
    } else {
        if (icon) icon->material = silhouetteMaterial;
        if (engine::Label* name = fishNameText.Get()) name->SetText("???");
        if (engine::Label* level = fishLevelText.Get()) level->SetText("LVL ?");
    }
}

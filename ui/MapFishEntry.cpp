/*
 * Fills the widget from one species and can run again on the same widget, since both branches set
 * the name, level, bar visibility, material and colour anew. Unassigned parts are skipped, and a
 * null species leaves everything as it was.
 */
#include "ui/MapFishEntry.h"

#include "core/Fish.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/ArtLookup.h"
#include "ui/MaterialImage.h"

void MapFishEntry::Setup(const Fish* fish, bool isDiscovered) {
    if (!fish) return;
    MaterialImage* icon = iconImage.Get();
    if (icon) {
        // The Common artwork stands for the species. Without one the first listed rarity serves,
        // and with no rarities the sprite is emptied.
        const RarityData* art = fish->GetRarityData(FishRarity::Common);
        if (!art && !fish->availableRarities.empty()) art = &fish->availableRarities.front();
        icon->sprite = art ? FindArt(art->artwork) : engine::Sprite{};
    }
    if (isDiscovered) {
        if (engine::Label* name = nameText.Get()) name->SetText(fish->speciesName);
        if (engine::Label* level = levelText.Get()) level->SetText(engine::Format("Lvl {0}", fish->currentLevel));
        if (engine::GameObject* bar = xpBarContainer.Get()) bar->SetActive(true);
        if (engine::Image* fill = xpBarFill.Get()) {
            int needed = fish->GetXpForNextLevel();
            // A requirement of 0 or less shows a full bar and avoids the division; 30 XP of 120
            // fills 0.25.
            fill->SetFillAmount(needed <= 0 ? 1.0f : static_cast<float>(fish->currentXp) / static_cast<float>(needed));
        }
        if (icon) {
            icon->material = nullptr;
            icon->color = engine::Color::White();
        }
    } else {
        if (engine::Label* name = nameText.Get()) name->SetText(unknownName);
        if (engine::Label* level = levelText.Get()) level->SetText("");
        if (engine::GameObject* bar = xpBarContainer.Get()) bar->SetActive(false);
        if (icon) {
            icon->material = silhouetteMaterial;
            icon->color = silhouetteColor;
        }
    }
}

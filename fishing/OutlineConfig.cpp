/*
 * Looks up the outline thickness and colour that belong to a rarity. Both switches have no default
 * and fall through to a fixed answer, so a new rarity needs a case in each or it silently gets
 * thickness 9 and white.
 */
#include "fishing/OutlineConfig.h"

float OutlineConfig::GetLineThickness(FishRarity rarity) const {
    switch (rarity) {
        case FishRarity::Common: return commonThickness;
        case FishRarity::Uncommon: return uncommonThickness;
        case FishRarity::Rare: return rareThickness;
        case FishRarity::Epic: return epicThickness;
        case FishRarity::Legendary: return legendaryThickness;
    }
    return 9.0f;
}

engine::Color OutlineConfig::GetColor(FishRarity rarity) const {
    switch (rarity) {
        case FishRarity::Common: return commonColor;
        case FishRarity::Uncommon: return uncommonColor;
        case FishRarity::Rare: return rareColor;
        case FishRarity::Epic: return epicColor;
        case FishRarity::Legendary: return legendaryColor;
    }
    return engine::Color::White();
}

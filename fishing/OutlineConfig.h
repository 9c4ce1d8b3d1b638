#pragma once
// The catch alert's rarity outlines: line thickness and colour per rarity.
#include "core/FishRarity.h"
#include "engine/math/Color.h"

struct OutlineConfig {
    float commonThickness = 9.0f;
    float uncommonThickness = 9.0f;
    float rareThickness = 9.0f;
    float epicThickness = 9.0f;
    float legendaryThickness = 9.0f;
    engine::Color commonColor{1, 1, 1, 1};
    engine::Color uncommonColor{0, 1, 0, 1};
    engine::Color rareColor{0, 0, 1, 1};
    engine::Color epicColor{1, 0, 1, 1};
    engine::Color legendaryColor{1, 0.5f, 0, 1};

    // The field of that rarity; 9 for any other value.
    float GetLineThickness(FishRarity rarity) const;
    // The field of that rarity; white for any other value.
    engine::Color GetColor(FishRarity rarity) const;
};

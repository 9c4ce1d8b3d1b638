#pragma once
// The colours of the five rarities in one table: the accent the art paints
// with (outlines, glows), the colour a rich-text tag of the rarity's name
// stands for (<c=rare>), the animated colour cycle of the same name, and the
// muted tone of the catch alert's rarity line.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/FishRarity.h"
#include "engine/math/Color.h"

namespace engine {
class TextPalette;
}

class RarityPalette {
public:
    struct Entry {
        FishRarity rarity;
        engine::Color accent;
        std::uint32_t text;  // 0xRRGGBB
        std::span<const engine::Color> cycle;
        float cycleSpeed;
        float cycleSpread;
        engine::Color alert;
    };

    static const Entry& Of(FishRarity rarity);
    static std::span<const Entry> All();
    static engine::Color Accent(FishRarity rarity);
    // The rarity an art id names, ASCII case ignored; Common for anything else.
    static FishRarity FromArtName(std::string_view name);
    // Teaches rich text the rarity names as colours and colour cycles; again does no harm.
    static void InstallTextColors(engine::TextPalette& palette);
};

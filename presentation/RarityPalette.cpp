/*
 * Holds one constant table of colours per rarity and answers lookups by enum value or by name. Of
 * uses the enum value directly as an index, so the rows must stay in the enum's order. The name
 * functions index kFishRarityNames in the same way, which ties art names, text tags and table rows
 * to one numbering.
 */
#include "presentation/RarityPalette.h"

#include <array>

#include "engine/text/AnimatedText.h"
#include "engine/text/Format.h"
#include "engine/text/TextPalette.h"

using engine::Color;

namespace {

// The entries only view these arrays through spans, so cycles may differ in length; they live as
// long as the program does, which keeps the spans valid.
constexpr std::array<Color, 3> kCommonCycle{Color(0.72f, 0.72f, 0.74f), Color(1.0f, 1.0f, 1.0f),
                                            Color(0.82f, 0.84f, 0.86f)};
// From Uncommon up, the last colour of a cycle equals the entry's plain text colour, here
// 0x5CD65C. A change to one needs the same change in the other to keep them matched.
constexpr std::array<Color, 3> kUncommonCycle{Color::FromHex(0x3DBE4F), Color::FromHex(0x9CF08A),
                                              Color::FromHex(0x5CD65C)};
constexpr std::array<Color, 3> kRareCycle{Color::FromHex(0x2F7FEF), Color::FromHex(0x7FD8FF),
                                          Color::FromHex(0x4DA6FF)};
constexpr std::array<Color, 3> kEpicCycle{Color::FromHex(0x9B4DFF), Color::FromHex(0xFF7AE0),
                                          Color::FromHex(0xB366FF)};
constexpr std::array<Color, 4> kLegendaryCycle{Color::FromHex(0xFF8A1F), Color::FromHex(0xFFD23F),
                                               Color::FromHex(0xFFF4A8), Color::FromHex(0xFFAA33)};

// In FishRarity order.
const RarityPalette::Entry kEntries[] = {
    {FishRarity::Common, Color::FromHex(0xc9d3da), 0xC8C8C8, kCommonCycle, 0.4f, 0.08f, {0.6f, 0.6f, 0.6f, 1}},
    {FishRarity::Uncommon, Color::FromHex(0x6fd98a), 0x5CD65C, kUncommonCycle, 0.45f, 0.08f, {0.5f, 0.8f, 0.5f, 1}},
    {FishRarity::Rare, Color::FromHex(0x58a6ff), 0x4DA6FF, kRareCycle, 0.5f, 0.08f, {0.5f, 0.6f, 0.9f, 1}},
    {FishRarity::Epic, Color::FromHex(0xc07bff), 0xB366FF, kEpicCycle, 0.55f, 0.08f, {0.7f, 0.5f, 0.8f, 1}},
    {FishRarity::Legendary, Color::FromHex(0xffc93c), 0xFFAA33, kLegendaryCycle, 0.6f, 0.07f, {0.9f, 0.5f, 0.5f, 1}},
};

}  // namespace

std::span<const RarityPalette::Entry> RarityPalette::All() { return kEntries; }

const RarityPalette::Entry& RarityPalette::Of(FishRarity rarity) {
    auto i = static_cast<std::size_t>(rarity);
    // A value outside the table falls back to the first row, Common, instead of reading past the
    // end.
    return i < std::size(kEntries) ? kEntries[i] : kEntries[0];
}

Color RarityPalette::Accent(FishRarity rarity) { return Of(rarity).accent; }

FishRarity RarityPalette::FromArtName(std::string_view name) {
    // The whole name has to match: "RARE" finds Rare, while "rare_fish" falls through to Common.
    for (const Entry& e : kEntries)
        if (engine::EqualsIgnoreCaseInvariant(kFishRarityNames[static_cast<std::size_t>(e.rarity)], name))
            return e.rarity;
    return FishRarity::Common;
}

void RarityPalette::InstallTextColors(engine::TextPalette& palette) {
    // The plain colour and the cycle are registered under the same name, taken from the shared
    // name list.
    for (const Entry& e : kEntries) {
        std::string_view name = kFishRarityNames[static_cast<std::size_t>(e.rarity)];
        palette.AddColor(std::string(name), Color::FromHex(e.text));
        palette.AddCycle({name, e.cycle, e.cycleSpeed, e.cycleSpread});
    }
}

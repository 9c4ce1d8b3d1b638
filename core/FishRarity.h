#pragma once
// The five rarities of a catch. Their names double as text: save keys, the
// rarity filter and the string-table keys all spell them exactly as here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class FishRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

inline constexpr std::array<FishRarity, 5> kAllFishRarities{FishRarity::Common, FishRarity::Uncommon,
                                                             FishRarity::Rare, FishRarity::Epic,
                                                             FishRarity::Legendary};

inline constexpr std::array<std::string_view, 5> kFishRarityNames{"Common", "Uncommon", "Rare", "Epic", "Legendary"};

// "Common" ... "Legendary"; a value outside the enumeration gives its number.
inline std::string FishRarityName(FishRarity rarity) {
    auto i = static_cast<std::int32_t>(rarity);
    if (i >= 0 && i < static_cast<std::int32_t>(kFishRarityNames.size()))
        return std::string(kFishRarityNames[static_cast<std::size_t>(i)]);
    return std::to_string(i);
}

// Exact, case-sensitive match of a rarity name.
inline std::optional<FishRarity> ParseFishRarity(std::string_view name) {
    for (FishRarity r : kAllFishRarities)
        if (kFishRarityNames[static_cast<std::size_t>(r)] == name) return r;
    return std::nullopt;
}

struct FishRarityExtensions {
    // "#fish.rarity.<name in lower case>" of the table "Skills", else the plain name.
    static std::string GetLocalizedText(FishRarity rarity);
};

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

// "Common" ... "Legendary"; a value outside the enumeration gives its number.
inline std::string FishRarityName(FishRarity rarity) {
    switch (rarity) {
        case FishRarity::Common: return "Common";
        case FishRarity::Uncommon: return "Uncommon";
        case FishRarity::Rare: return "Rare";
        case FishRarity::Epic: return "Epic";
        case FishRarity::Legendary: return "Legendary";
    }
    return std::to_string(static_cast<std::int32_t>(rarity));
}

// Exact, case-sensitive match of a rarity name.
inline std::optional<FishRarity> ParseFishRarity(std::string_view name) {
    for (FishRarity r : kAllFishRarities)
        if (FishRarityName(r) == name) return r;
    return std::nullopt;
}

struct FishRarityExtensions {
    // "#fish.rarity.<name in lower case>" of the table "Skills", else the plain name.
    static std::string GetLocalizedText(FishRarity rarity);
};

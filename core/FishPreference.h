#pragma once
// A species' habitat preference, shown on its fish log page.
#include <cstdint>
#include <string>
#include <string_view>

enum class FishPreferenceType : std::int32_t {
    OpenWater = 0,
    Structure = 1,
    Vegetation = 2,
    Current = 3,
    Dark = 4,
    Light = 5,
    Cold = 6,
};

inline constexpr int kFishPreferenceTypeCount = 7;

inline std::string_view FishPreferenceTypeName(FishPreferenceType type) {
    switch (type) {
        case FishPreferenceType::OpenWater: return "OpenWater";
        case FishPreferenceType::Structure: return "Structure";
        case FishPreferenceType::Vegetation: return "Vegetation";
        case FishPreferenceType::Current: return "Current";
        case FishPreferenceType::Dark: return "Dark";
        case FishPreferenceType::Light: return "Light";
        case FishPreferenceType::Cold: return "Cold";
    }
    return "";
}

struct FishPreference {
    FishPreferenceType type = FishPreferenceType::OpenWater;
    // A short word ("Loves", "Likes", "Avoids") the fish log matches exactly
    // against its table of strength formats.
    std::string strength;
};

#pragma once
// The fourteen zones in map order. The value names identify zones in
// analytics events, the review prompt's big-catch zone and developer jumps.
#include <array>
#include <cstdint>
#include <string_view>

enum class GameLevel : std::int32_t {
    StarterPond = 0,
    ForestLake = 1,
    MurkyWaters = 2,
    RapidStreams = 3,
    BeachLevel = 4,
    SaltwaterCreek = 5,
    CaveLevel = 6,
    IcePond = 7,
    IceRiver = 8,
    SpookyLevel = 9,
    LighthouseLevel = 10,
    IslandLevel = 11,
    OpenOcean = 12,
    OceanTrench = 13,
};

inline constexpr int kGameLevelCount = 14;

inline constexpr std::array<std::string_view, kGameLevelCount> kGameLevelNames{
    "StarterPond", "ForestLake",      "MurkyWaters", "RapidStreams", "BeachLevel",
    "SaltwaterCreek", "CaveLevel",    "IcePond",     "IceRiver",     "SpookyLevel",
    "LighthouseLevel", "IslandLevel", "OpenOcean",   "OceanTrench"};

// "StarterPond" ...; "" for a value outside the enumeration.
inline constexpr std::string_view GameLevelName(GameLevel level) {
    auto i = static_cast<std::int32_t>(level);
    return i >= 0 && i < kGameLevelCount ? kGameLevelNames[static_cast<std::size_t>(i)] : std::string_view{};
}

#pragma once
// The developer settings record "QuavSettings": a verbose-logging switch read
// through IsDebug, and one jump flag per zone that GetJumpTarget turns into
// the zone and its start point. Loaded from the content pack on first use; a
// failed load leaves none and the next use tries again.
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/GameLevel.h"

// The start point of each zone: None, then the zones in GameLevel order, each valued zone + 1.
enum class CheckpointIdentifier : int {
    None = 0,
    StarterPondStart = 1,
    ForestLakeStart = 2,
    MurkyWatersStart = 3,
    RapidStreamsStart = 4,
    BeachLevelStart = 5,
    SaltwaterCreekStart = 6,
    CaveLevelStart = 7,
    IcePondStart = 8,
    IceRiverStart = 9,
    SpookyLevelStart = 10,
    LighthouseLevelStart = 11,
    IslandLevelStart = 12,
    OpenOceanStart = 13,
    OceanTrenchStart = 14,
};

// "ForestLakeStart"; "None" for None or a value outside the enumeration.
std::string_view CheckpointIdentifierName(CheckpointIdentifier checkpoint);

class QuavSettings {
public:
    static constexpr const char* ContentPath = "QuavSettings";
    // The record's field names of the jump flags, in GameLevel order.
    static constexpr std::array<std::string_view, kGameLevelCount> JumpFlagNames{
        "starterPond", "forestLake",      "murkyWaters", "rapidStreams", "beachLevel",
        "saltwaterCreek", "caveLevel",    "icePond",     "iceRiver",     "spookyLevel",
        "lighthouseLevel", "islandLevel", "openOcean",   "oceanTrench"};

    bool debugLogging = false;
    // starterPond .. oceanTrench.
    std::array<bool, kGameLevelCount> jumpFlags{};

    // The current engine's settings, or null when the pack has no usable record.
    static QuavSettings* Instance();
    // True in a development build; otherwise the record's debugLogging.
    static bool IsDebug();

    // The first set flag in field order; none set: None, StarterPond, false.
    bool GetJumpTarget(CheckpointIdentifier& checkpoint, GameLevel& level) const;
    void ClearAllCheckpoints() { jumpFlags.fill(false); }

    // A record read from its JSON; a field of the wrong type is reported and read as false.
    static QuavSettings FromJson(const nlohmann::json& record);
};

/*
 * Reads the developer settings from content on first use and answers questions about them. The
 * parsed record lives in a persistent single-instance object, so later calls to Instance return
 * the same pointer without reading again. IsDebug and GetJumpTarget work from that record.
 */
#include "devtools/QuavSettings.h"

#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/object/SingleInstance.h"

namespace {

// Indexed by the enumeration's value, so the order must match CheckpointIdentifier exactly, with
// "None" at 0.
constexpr std::array<std::string_view, kGameLevelCount + 1> kCheckpointNames{
    "None",           "StarterPondStart",     "ForestLakeStart",  "MurkyWatersStart", "RapidStreamsStart",
    "BeachLevelStart", "SaltwaterCreekStart", "CaveLevelStart",   "IcePondStart",     "IceRiverStart",
    "SpookyLevelStart", "LighthouseLevelStart", "IslandLevelStart", "OpenOceanStart", "OceanTrenchStart"};

// The record as this engine read it, on a persistent object: a new engine
// reads afresh, and an empty holder reads again on the next use.
class LoadedQuavSettings : public engine::SingleInstance<LoadedQuavSettings> {
public:
    // Null until a read succeeds; this is what makes a failed load try again.
    std::unique_ptr<QuavSettings> settings;
    void Awake() override { ClaimInstance(/*persistent=*/true); }
};

}  // namespace

std::string_view CheckpointIdentifierName(CheckpointIdentifier checkpoint) {
    auto i = static_cast<int>(checkpoint);
    return i >= 0 && i <= kGameLevelCount ? kCheckpointNames[static_cast<std::size_t>(i)] : kCheckpointNames[0];
}

QuavSettings QuavSettings::FromJson(const nlohmann::json& record) {
    QuavSettings settings;
    engine::RecordReader r(record, "QuavSettings.json", "developer settings");
    settings.debugLogging = r.Bool("debugLogging", false);
    // Name and flag share one index, which is also the GameLevel value GetJumpTarget returns.
    for (std::size_t i = 0; i < JumpFlagNames.size(); ++i) settings.jumpFlags[i] = r.Bool(JumpFlagNames[i], false);
    return settings;
}

QuavSettings* QuavSettings::Instance() {
    LoadedQuavSettings& loaded = *LoadedQuavSettings::GetOrCreate("QuavSettings");
    if (loaded.settings) return loaded.settings.get();
    engine::ContentStore& content = engine::Engine::Instance().Content();
    if (!content.Exists(ContentPath)) return nullptr;
    std::optional<nlohmann::json> record = content.Load(ContentPath);
    if (!record || !record->is_object()) return nullptr;
    std::optional<QuavSettings> read;
    engine::ReadContentGuarded("QuavSettings.json", [&] { read = FromJson(*record); });
    // Filled only if FromJson returned a result; otherwise the holder stays empty and null is
    // returned.
    if (read) loaded.settings = std::make_unique<QuavSettings>(*read);
    return loaded.settings.get();
}

bool QuavSettings::IsDebug() {
    // Tested first, so a development build never loads the record for this answer.
    if (engine::Application::Instance().IsDevelopmentBuild()) return true;
    QuavSettings* settings = Instance();
    return settings && settings->debugLogging;
}

bool QuavSettings::GetJumpTarget(CheckpointIdentifier& checkpoint, GameLevel& level) const {
    for (int i = 0; i < kGameLevelCount; ++i) {
        if (!jumpFlags[static_cast<std::size_t>(i)]) continue;
        // Checkpoints are one ahead of levels because 0 means None: flag 1, forestLake, gives
        // checkpoint 2, ForestLakeStart, and level 1. If several flags are set, the lowest index
        // wins.
        checkpoint = static_cast<CheckpointIdentifier>(i + 1);
        level = static_cast<GameLevel>(i);
        return true;
    }
    checkpoint = CheckpointIdentifier::None;
    level = GameLevel::StarterPond;
    return false;
}

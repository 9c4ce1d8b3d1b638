#include "services/MobileAchievementReporter.h"

#include "core/Achievement.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/PlatformService.h"

namespace {
struct Mapping {
    std::string inGameAchievementId;
    std::string googlePlayAchievementId;
};

// The record is an object with "mappings": [{ inGameAchievementId, googlePlayAchievementId,
// gameCenterAchievementId }]. A later entry for the same ID replaces an earlier one.
bool FindMapping(const nlohmann::json& record, const std::string& id, Mapping& out) {
    engine::RecordReader r(record, "AchievementPlatformMappings.json", "platform mappings");
    bool found = false;
    for (engine::RecordReader entry : r.Objects("mappings", engine::RecordReader::Optional)) {
        std::string entryId = entry.String("inGameAchievementId", "");
        if (entryId.empty() || entryId != id) continue;
        out.inGameAchievementId = entryId;
        out.googlePlayAchievementId = entry.String("googlePlayAchievementId", "");
        found = true;
    }
    return found;
}
}  // namespace

std::string MobileAchievementReporter::GetReportedKey(const std::string& inGameAchievementId) {
    return std::string(ReportedKeyPrefix) + inGameAchievementId + ReportedKeySuffix;
}

void MobileAchievementReporter::ReportAchievementCompleted(const Achievement* achievement) {
    if (!achievement || achievement->ID.empty()) return;
    auto& content = engine::Engine::Instance().Content();
    std::optional<nlohmann::json> record;
    if (content.Exists(MappingsPath)) record = content.Load(MappingsPath);
    if (!record) {
        engine::Log::Warning("[MobileAchievementReporter] No platform achievement mapping found in the content pack.");
        return;
    }
    Mapping mapping;
    if (!FindMapping(*record, achievement->ID, mapping)) {
        engine::Log::Warning("[MobileAchievementReporter] No platform achievement mapping for '" + achievement->ID +
                             "'.");
        return;
    }
    if (mapping.googlePlayAchievementId.empty()) return;
    if (GooglePlayGamesIntegration::UnlockAchievementById(mapping.googlePlayAchievementId)) {
        engine::Prefs::SetInt(GetReportedKey(achievement->ID), 1);
        engine::Prefs::Save();
    }
}

namespace {

class Listener final : public PlatformService {
public:
    void AchievementCompleted(const Achievement& achievement) override {
        MobileAchievementReporter::ReportAchievementCompleted(&achievement);
    }
};

Listener listener;

}  // namespace

PlatformService& MobileAchievementReporter::PlatformListener() { return listener; }

/*
 * Sends completed achievements to GooglePlayGamesIntegration under their mapped platform IDs.
 * Completions come one by one through the listener or in bulk through the sweep, and both paths
 * meet in ReportAchievementCompleted, which looks up the mapping and passes it on. The mapping
 * record is read once per engine and shared by the lookups. The reported pref is written only from
 * the service's answer; the sweep reads it to skip accepted achievements, while a single report
 * goes out without checking it.
 */
#include "services/MobileAchievementReporter.h"

#include "core/Achievement.h"
#include "core/AchievementManager.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/object/SingleInstance.h"
#include "engine/prefs/Prefs.h"
#include "services/GooglePlayGamesIntegration.h"
#include "services/PlatformService.h"

namespace {

// The asset as this engine read it, kept on a persistent object so it is read
// (and its absence reported) once per run, and a new engine reads afresh.
class LoadedMappings : public engine::SingleInstance<LoadedMappings> {
public:
    // True after the first attempt whether or not it worked, so a null asset with this set means
    // there is no usable record.
    bool loaded = false;
    std::shared_ptr<const PlatformAchievementMappings> asset;
    void Awake() override { ClaimInstance(/*persistent=*/true); }
};

}  // namespace

PlatformAchievementMappings::PlatformAchievementMappings(std::vector<PlatformAchievementMapping> entries)
    : mappings(std::move(entries)) {
    // Entries without an in-game ID stay in the mappings list but can't be looked up.
    for (const PlatformAchievementMapping& m : mappings)
        if (!m.inGameAchievementId.empty()) lookup[m.inGameAchievementId] = m;
}

// Writes mapping only on a hit; a miss leaves the caller's value as it was.
bool PlatformAchievementMappings::TryGetMapping(const std::string& inGameAchievementId,
                                                PlatformAchievementMapping& mapping) const {
    if (inGameAchievementId.empty()) return false;
    auto it = lookup.find(inGameAchievementId);
    if (it == lookup.end()) return false;
    mapping = it->second;
    return true;
}

std::shared_ptr<const PlatformAchievementMappings> PlatformAchievementMappings::LoadDefault() {
    LoadedMappings& loaded = *LoadedMappings::GetOrCreate("PlatformAchievementMappings");
    if (loaded.loaded) return loaded.asset;
    // Set before the read, so a missing or unreadable record is not tried or logged again; later
    // calls just get null.
    loaded.loaded = true;
    engine::ContentStore& content = engine::Engine::Instance().Content();
    if (!content.Exists(ResourcesAssetName)) {
        engine::Log::Warning("[MobileAchievementReporter] No platform achievement mapping found in Resources.");
        return nullptr;
    }
    std::optional<nlohmann::json> record = content.Load(ResourcesAssetName);
    if (!record) return nullptr;  // the store has said what is wrong with it
    std::vector<PlatformAchievementMapping> entries;
    engine::ReadContentGuarded("AchievementPlatformMappings.json", [&] {
        engine::RecordReader r(*record, "AchievementPlatformMappings.json", "platform mappings");
        for (engine::RecordReader entry : r.Objects("mappings", engine::RecordReader::Optional))
            entries.push_back({entry.String("inGameAchievementId", ""), entry.String("googlePlayAchievementId", ""),
                               entry.String("gameCenterAchievementId", "")});
    });
    loaded.asset = std::make_shared<const PlatformAchievementMappings>(std::move(entries));
    return loaded.asset;
}

// Clears mapping when there is no record at all. With a record but no entry for the ID, mapping
// keeps its old value, so callers should go by the returned bool.
bool AchievementIdMap::TryGetMapping(const std::string& inGameAchievementId, PlatformAchievementMapping& mapping) {
    std::shared_ptr<const PlatformAchievementMappings> asset = PlatformAchievementMappings::LoadDefault();
    if (!asset) {
        mapping = {};
        return false;
    }
    return asset->TryGetMapping(inGameAchievementId, mapping);
}

// An ID of "abc" gives "MobileAch_abc_Reported". These keys are in players' saved prefs: if the
// format changed, the sweep would take every completed achievement for unreported and send it
// again.
std::string MobileAchievementReporter::GetReportedKey(const std::string& inGameAchievementId) {
    return std::string(ReportedKeyPrefix) + inGameAchievementId + ReportedKeySuffix;
}

// False for an entry without a Google Play ID, otherwise whatever UnlockAchievementById returns.
// Acceptance is told separately, in the callback, which holds its own copy of the key because it
// may run after this call has ended.
bool MobileAchievementReporter::ReportMappedAchievement(const PlatformAchievementMapping& mapping) {
    if (mapping.googlePlayAchievementId.empty()) return false;
    // Remembered only once the service has accepted it; a refused report goes
    // out again with the next sign-in's sweep.
    std::string reportedKey = GetReportedKey(mapping.inGameAchievementId);
    return GooglePlayGamesIntegration::UnlockAchievementById(mapping.googlePlayAchievementId,
                                                             [reportedKey](bool accepted) {
                                                                 // With no current engine the answer is dropped and
                                                                 // nothing is saved, so a later sweep sends the
                                                                 // achievement again.
                                                                 if (!accepted || !engine::Engine::HasCurrent()) return;
                                                                 engine::Prefs::SetInt(reportedKey, 1);
                                                                 engine::Prefs::Save();
                                                             });
}

void MobileAchievementReporter::ReportAchievementCompleted(const Achievement* achievement) {
    if (!achievement || achievement->ID.empty()) return;
    std::shared_ptr<const PlatformAchievementMappings> asset = PlatformAchievementMappings::LoadDefault();
    if (!asset) return;
    PlatformAchievementMapping mapping;
    if (!asset->TryGetMapping(achievement->ID, mapping)) {
        // An unmapped achievement is never marked as reported, so each sweep that finds it
        // completed comes through here again.
        engine::Log::Warning("[MobileAchievementReporter] No platform achievement mapping for '" + achievement->ID +
                             "'.");
        return;
    }
    ReportMappedAchievement(mapping);
}

void MobileAchievementReporter::ReportCompletedAchievements() {
    AchievementManager* achievements = AchievementManager::Instance();
    if (!achievements) return;
    for (const Achievement& a : achievements->allAchievements) {
        if (a.ID.empty() || !achievements->IsAchievementCompleted(a.ID)) continue;
        // Makes the sweep repeatable: accepted achievements are passed over, and refused or
        // unanswered ones get another try.
        if (engine::Prefs::GetInt(GetReportedKey(a.ID), 0) == 1) continue;
        ReportAchievementCompleted(&a);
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

// The listener has static lifetime and no state of its own, so the reference can be kept for the
// whole run.
PlatformService& MobileAchievementReporter::PlatformListener() { return listener; }

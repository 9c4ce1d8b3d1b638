/*
 * Holds the list of preference keys that make up a save: fixed keys, providers that work out keys
 * from game data, and a blacklist that overrides both. SaveRegistryBootstrap fills it once, and
 * EnumerateAllKeys then builds the full list anew on each call. Providers look up their managers
 * when called, not when registered, so the result follows what is running at that moment. The
 * collections are shared by the whole program, without locking in these methods.
 */
#include "save/SaveKeyRegistry.h"

#include <exception>

#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/FishRarity.h"
#include "core/GameManager.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "story/CutsceneManager.h"

namespace Brindlecove::Save {

void SaveKeyRegistry::RegisterKey(const std::string& key) {
    // The set catches duplicates and the vector keeps the order of registration, so a key has to
    // enter both. Registering a key twice is harmless and keeps its first position.
    if (key.empty() || !exactKeySet_.insert(key).second) return;
    exactKeys_.push_back(key);
}

void SaveKeyRegistry::RegisterKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) RegisterKey(key);
}

void SaveKeyRegistry::RegisterProvider(KeyProvider provider) {
    // Empty providers are dropped here, so the enumeration can call each one without a test.
    if (provider) providers_.push_back(std::move(provider));
}

void SaveKeyRegistry::Blacklist_Add(const std::string& key) {
    if (!key.empty()) blacklist_.insert(key);
}

void SaveKeyRegistry::Blacklist_AddMany(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Blacklist_Add(key);
}

// The match is on the exact key, with no prefixes or patterns.
bool SaveKeyRegistry::IsBlacklisted(const std::string& key) { return blacklist_.count(key) != 0; }

std::vector<std::string> SaveKeyRegistry::EnumerateAllKeys() {
    std::vector<std::string> keys;
    // The blacklist is applied here and not at registration, so it does not matter whether a key
    // is registered or blacklisted first.
    for (const std::string& key : exactKeys_)
        if (!IsBlacklisted(key)) keys.push_back(key);
    for (const KeyProvider& provider : providers_) {
        std::optional<std::vector<std::string>> produced;
        try {
            // A provider that throws a standard exception loses only its own keys; the rest still
            // run.
            produced = provider();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[SaveKeyRegistry] Provider threw: ") + e.what());
            continue;
        }
        // No list means that the provider had nothing to ask, for example because its manager is
        // not running.
        if (!produced) continue;
        // Provider keys are not checked for duplicates, neither among themselves nor against the
        // fixed ones, so a caller that needs each key once must filter, as Capture does.
        for (std::string& key : *produced)
            if (!key.empty() && !IsBlacklisted(key)) keys.push_back(std::move(key));
    }
    return keys;
}

void SaveKeyRegistry::Clear() {
    // The vector and its set are emptied together; a key left in the set could not be registered
    // again.
    exactKeys_.clear();
    exactKeySet_.clear();
    providers_.clear();
    blacklist_.clear();
}

// ---------------------------------------------------------------- this game's keys

void SaveRegistryBootstrap::RegisterAll() {
    // A repeat call would be harmless for the fixed keys, but would add every provider a second
    // time.
    if (s_Registered) return;
    s_Registered = true;
    RegisterExactKeys();
    RegisterBlacklist();
    RegisterDynamicProviders();
}

void SaveRegistryBootstrap::RegisterExactKeys() {
    // A key found neither here nor in a provider is not captured and counts as unknown on restore.
    // The spelling must match the key used in the preferences exactly. The order here is also the
    // order in a snapshot.
    SaveKeyRegistry::RegisterKeys({
        "HasSavedGame", "SaveVersion", "TotalMoneyDouble", "TotalMoney", "CurrentDay", "TotalPlayTime",
        "ChosenMaxEnergy", "DisabledRarities", "AchStat_MoneyEarnedDbl", "AchStat_MoneyEarned", "AchStat_XpEarned",
        "AchStat_PerfectCatches", "AchStat_CritClicks", "AchStat_PassiveIncome", "AchStat_PassiveFish",
        "AchStat_EnergySpent", "AchStat_MultiCatches", "AchStat_TripleCatches", "AchStat_OneShotCatches",
        "AchStat_BestPerfectStreak", "AchStat_BestMultiCatchStreak", "TotalGlobalFishCaught", "TotalSkillsPurchased",
        "KrakenSequenceSeen", "KrakenCaught", "initIntroTutSeen", "SkillTreeTutorSeen", "FishLogTutorSeen",
        "AchievementsTutorSeen", "Setting_PassiveClicksEnabled", "Setting_Shake", "Setting_VFX", "Setting_Zoom",
        "Setting_AutoReel", "SyncedLanguage", "TotalFishCaught", "AchFirstFishUnlocked", "AchTenFishUnlocked",
        "AchDidYouSeeThatUnlocked", "AchYouJustBlankedUnlocked", "AchCatch25FishUnlocked", "AchCatch1000FishUnlocked",
        "AchCatchCommonUnlocked", "AchCatchUncommonUnlocked", "AchCatchRareUnlocked", "AchCatchEpicUnlocked",
        "AchCatchLegendaryUnlocked", "AchNotAFishUnlocked", "AchKrakenSlayerUnlocked", "AchDoubleCatchUnlocked",
        "AchTripleCatchUnlocked", "AchCloseCallUnlocked",
    });
}

void SaveRegistryBootstrap::RegisterBlacklist() {
    // None of these is among the fixed keys. Listing them still keeps them out should a provider
    // yield one, and makes a restore count them as blacklisted, not unknown.
    SaveKeyRegistry::Blacklist_AddMany({"Setting_FPS_Index", "Setting_Res_Index", "Setting_Display", "MusicVolume",
                                        "AmbienceVolume", "SFXVolume", "LastSelectedZone"});
}

namespace {

using Keys = std::optional<std::vector<std::string>>;

// The keys `list` adds for the running Manager; nothing without one.
template <class Manager, class List>
Keys FromManager(List list) {
    // The instance is fetched on each call, so a provider can be registered before its manager
    // exists.
    Manager* manager = Manager::Instance();
    if (!manager) return std::nullopt;
    std::vector<std::string> keys;
    list(*manager, keys);
    return keys;
}

Keys ZoneKeys() {
    return FromManager<GameManager>([](GameManager& game, std::vector<std::string>& keys) {
        for (const ZoneData* zone : game.allZones) {
            if (!zone || zone->zoneName.empty()) continue;
            // The three keys do not share one pattern: a zone named "Lake" gives "Lake_unlocked",
            // "Zone_Lake_Level" and "Zone_Lake_XP". Changing zoneName changes the keys, and values
            // stored under the old name are no longer picked up.
            keys.push_back(zone->zoneName + "_unlocked");
            keys.push_back("Zone_" + zone->zoneName + "_Level");
            keys.push_back("Zone_" + zone->zoneName + "_XP");
        }
    });
}

Keys SkillKeys() {
    return FromManager<SkillManager>([](SkillManager& skills, std::vector<std::string>& keys) {
        // Null entries and skills without an ID are skipped, as they would all end up on the bare
        // prefix.
        for (const auto& skill : skills.allSkills)
            if (skill && !skill->ID.empty()) keys.push_back("SkillLevel_" + skill->ID);
    });
}

Keys SpeciesKeys() {
    return FromManager<FishLogManager>([](FishLogManager& log, std::vector<std::string>& keys) {
        for (const Fish* fish : log.allFish) {
            if (!fish || fish->speciesName.empty()) continue;
            const std::string& name = fish->speciesName;
            // A species gives three keys plus one for each available rarity, so one with two
            // rarities adds five.
            keys.push_back("FishNew_" + name);
            keys.push_back("FishLevel_" + name);
            keys.push_back("FishXP_" + name);
            for (const RarityData& data : fish->availableRarities)
                keys.push_back("FishLog_" + name + "_" + FishRarityName(data.rarity));
        }
    });
}

Keys AchievementKeys() {
    return FromManager<AchievementManager>([](AchievementManager& achievements, std::vector<std::string>& keys) {
        for (const Achievement& achievement : achievements.allAchievements) {
            if (achievement.ID.empty()) continue;
            // Completion and claiming are stored apart, so both keys must travel for a claimed
            // reward to stay claimed.
            keys.push_back("Ach_" + achievement.ID + "_Completed");
            keys.push_back("Ach_" + achievement.ID + "_Claimed");
        }
    });
}

Keys DayCutsceneKeys() {
    return FromManager<CutsceneManager>([](CutsceneManager& cutscenes, std::vector<std::string>& keys) {
        // The key text comes from CutsceneManager itself, so its format is not repeated here.
        for (const DayCutsceneEntry& entry : cutscenes.dayCutscenes)
            keys.push_back(CutsceneManager::DaySeenKey(entry.dayNumber));
    });
}

Keys ZoneVisitKeys() {
    GameManager* game = GameManager::Instance();
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    // This provider draws on two managers and still gives the keys of one when the other is
    // absent, which is why it does not go through FromManager.
    if (!game && !cutscenes) return std::nullopt;
    std::vector<std::string> keys;
    if (game)
        for (const ZoneData* zone : game->allZones)
            if (zone && !zone->zoneName.empty()) keys.push_back("ZoneExpeditions_" + zone->zoneName);
    if (cutscenes)
        for (const ZoneVisitCutsceneEntry& entry : cutscenes->zoneVisitCutscenes)
            if (entry.zone && !entry.zone->zoneName.empty())
                keys.push_back("CutsceneSeen_Zone_" + entry.zone->zoneName + "_Visit" +
                               std::to_string(entry.visitNumber));
    return keys;
}

}  // namespace

void SaveRegistryBootstrap::RegisterDynamicProviders() {
    // Providers are only stored here, not run. Their order sets the order of their keys, which
    // follow the fixed ones.
    SaveKeyRegistry::RegisterProvider(ZoneKeys);
    SaveKeyRegistry::RegisterProvider(SkillKeys);
    SaveKeyRegistry::RegisterProvider(SpeciesKeys);
    SaveKeyRegistry::RegisterProvider(AchievementKeys);
    SaveKeyRegistry::RegisterProvider(DayCutsceneKeys);
    SaveKeyRegistry::RegisterProvider(ZoneVisitKeys);
}

}  // namespace Brindlecove::Save

/*
 * Builds the species and zones from two content packs and hands out one shared catalogue. A record
 * is read, checked and then either stored or left out, so a bad one doesn't stop the rest. A
 * zone's catch list is resolved from names to pointers at the catalogue's own Fish objects, so a
 * zone sees a species' level and XP as they change. The catalogue owns the records in fish_ and
 * zones_, while the raw pointer views serve the lookups. Pointers it hands out are therefore valid
 * while the catalogue lives.
 */
#include "core/FishCatalogue.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ContentRecord.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"

namespace {

// Each enum value indexes kFishRarityNames, so the rarities must run from 0 without gaps in the
// order of that array.
std::vector<std::pair<std::string_view, FishRarity>> RarityNames() {
    return EnumNames<FishRarity>(static_cast<int>(kFishRarityNames.size()),
                                 [](FishRarity r) { return kFishRarityNames[static_cast<std::size_t>(r)]; });
}

// Static because callers get a reference, which must outlive the call.
const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// A pack file is one array of records; a single object counts as a one-record array.
std::vector<const nlohmann::json*> Records(const nlohmann::json& json, std::string_view file) {
    // The result points into the given JSON, which must stay alive and unchanged while the
    // pointers are in use.
    std::vector<const nlohmann::json*> out;
    if (json.is_object()) {
        out.push_back(&json);
    } else if (json.is_array()) {
        for (const auto& element : json) out.push_back(&element);
    } else {
        engine::Log::Error("[Content] " + std::string(file) + ": expected an array of records");
    }
    return out;
}

// A missing field gives the default without an error; a malformed one is reported as well, which
// makes ReadFish drop the species at its r.Ok() check.
engine::Color ReadColor(engine::RecordReader& r, std::string_view field, engine::Color def) {
    if (!r.Has(field)) return def;
    const nlohmann::json& v = r.Json()[std::string(field)];
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [0.2, 0.4, 0.6] gives an opaque colour.
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) ok = false;
            else c[i] = v[i].get<float>();
        }
        if (ok) return {c[0], c[1], c[2], c[3]};
    }
    r.Error(field, "must be an array of 3 or 4 numbers (r, g, b[, a])");
    return def;
}

}  // namespace

std::shared_ptr<FishCatalogue> FishCatalogue::Instance() {
    // Tied to the content store it came from, so a relaunch of the engine in
    // the same process never sees the previous run's progress.
    static std::weak_ptr<FishCatalogue> shared;
    // The weak pointer keeps no catalogue alive: once the last holder lets go, the next call loads
    // afresh, and levels and XP start again from the record defaults. A caller that needs progress
    // to last must hold the returned pointer.
    static const engine::ContentStore* source = nullptr;
    // Without an engine the caller gets an empty catalogue of its own, not shared with later
    // calls.
    if (!engine::Engine::HasCurrent()) return std::make_shared<FishCatalogue>();
    engine::ContentStore& content = engine::Engine::Instance().Content();
    if (auto existing = shared.lock(); existing && source == &content) return existing;
    std::shared_ptr<FishCatalogue> loaded = Load(content);
    shared = loaded;
    source = &content;
    return loaded;
}

std::unique_ptr<FishCatalogue> FishCatalogue::Load(engine::ContentStore& content) {
    std::optional<nlohmann::json> fish = content.Load("Fish");
    std::optional<nlohmann::json> zones = content.Load("Zones");
    // A pack that yields nothing counts as an empty one, so missing zones still leave the species
    // usable.
    return FromJson(fish ? *fish : EmptyArray(), "Fish.json", zones ? *zones : EmptyArray(), "Zones.json");
}

std::unique_ptr<FishCatalogue> FishCatalogue::FromJson(const nlohmann::json& fish, std::string_view fishFile,
                                                       const nlohmann::json& zones, std::string_view zonesFile) {
    auto catalogue = std::make_unique<FishCatalogue>();
    // Species must come first: ReadZones resolves catch entries through FindFish, and in the
    // reverse order they would be left out as unknown.
    engine::ReadContentGuarded(fishFile, [&] { catalogue->ReadFish(fish, fishFile); });
    engine::ReadContentGuarded(zonesFile, [&] { catalogue->ReadZones(zones, zonesFile); });
    return catalogue;
}

Fish* FishCatalogue::FindFish(std::string_view speciesName) const {
    for (Fish* f : fishView_)
        if (f->speciesName == speciesName) return f;
    return nullptr;
}

ZoneData* FishCatalogue::FindZone(std::string_view zoneName) const {
    for (ZoneData* z : zoneView_)
        if (z->zoneName == zoneName) return z;
    return nullptr;
}

ZoneData* FishCatalogue::FindZone(GameLevel level) const {
    // Zone names are kept unique but levels aren't, so of two zones on the same level the earlier
    // record is returned.
    for (ZoneData* z : zoneView_)
        if (z->level == level) return z;
    return nullptr;
}

void FishCatalogue::ReadFish(const nlohmann::json& records, std::string_view file) {
    static const auto rarityNames = RarityNames();
    static const auto preferenceNames = EnumNames<FishPreferenceType>(kFishPreferenceTypeCount, FishPreferenceTypeName);
    int index = 0;
    for (const nlohmann::json* record : Records(records, file)) {
        // The index counts rejected records too, so "species #3" is the fourth record in the pack,
        // whatever became of the others.
        std::string context = RecordContext(*record, "species", "speciesName", index++);
        if (!IsObjectRecord(*record, file, context)) continue;
        engine::RecordReader r(*record, std::string(file), context);
        auto fish = std::make_unique<Fish>();
        fish->speciesName = r.String("speciesName");
        fish->description = r.String("description", "");
        fish->xpCurveMultiplier = r.Float("xpCurveMultiplier", 1.0f);
        fish->isBossFish = r.Bool("isBossFish", false);
        fish->bossBorderSprite = r.String("bossBorderSprite", "");
        fish->bossBorderMaterial = r.String("bossBorderMaterial", "");
        fish->bossAccentColor = ReadColor(r, "bossAccentColor", engine::Color::White());
        for (engine::RecordReader p : r.Objects("preferences", engine::RecordReader::Optional)) {
            FishPreference pref;
            // The fallback type merely fills the field; a missing type is an error by the check
            // that follows.
            pref.type = p.Enum<FishPreferenceType>("type", preferenceNames, FishPreferenceType::OpenWater);
            if (!p.Has("type")) p.Error("type", "is required");
            pref.strength = p.String("strength");
            fish->preferences.push_back(std::move(pref));
        }
        for (engine::RecordReader d : r.Objects("availableRarities")) {
            RarityData data;
            if (!d.Has("rarity")) d.Error("rarity", "is required");
            data.rarity = d.Enum<FishRarity>("rarity", rarityNames, FishRarity::Common);
            data.artwork = d.String("artwork", "");
            data.value = d.Double("value");
            data.xpValue = d.Int("xpValue");
            data.clicks = d.Int("clicks");
            // The finite test is needed because neither NaN nor positive infinity compares as
            // below 0.
            if (!std::isfinite(data.value) || data.value < 0.0) d.Error("value", "must be a finite amount of 0 or more");
            if (data.clicks < 1) d.Error("clicks", "must be at least 1");
            fish->availableRarities.push_back(std::move(data));
        }
        if (fish->availableRarities.empty()) r.Error("availableRarities", "must name at least one rarity");
        // The negated form rejects NaN as well as 0 and negative factors.
        if (!(fish->xpCurveMultiplier > 0.0f)) r.Error("xpCurveMultiplier", "must be above 0");
        // FindFish sees accepted records, so a name whose first record was dropped is still free
        // for a later one.
        if (!fish->speciesName.empty() && FindFish(fish->speciesName))
            r.Error("speciesName", "repeats an earlier species; this record is left out");
        if (!r.Ok()) continue;
        // The view takes the raw pointer before the move empties fish; the object itself stays at
        // the same address as the vectors grow.
        fishView_.push_back(fish.get());
        fish_.push_back(std::move(fish));
    }
}

void FishCatalogue::ReadZones(const nlohmann::json& records, std::string_view file) {
    static const auto levelNames = EnumNames<GameLevel>(kGameLevelCount, GameLevelName);
    static const auto rarityNames = RarityNames();
    int index = 0;
    for (const nlohmann::json* record : Records(records, file)) {
        std::string context = RecordContext(*record, "zone", "zoneName", index++);
        if (!IsObjectRecord(*record, file, context)) continue;
        engine::RecordReader r(*record, std::string(file), context);
        auto zone = std::make_unique<ZoneData>();
        zone->zoneName = r.String("zoneName");
        if (!r.Has("level")) r.Error("level", "is required");
        zone->level = r.Enum<GameLevel>("level", levelNames, GameLevel::StarterPond);
        zone->zoneIcon = r.String("zoneIcon", "");
        zone->unlockCost = r.Double("unlockCost", 0.0);
        zone->zonePrefab = r.String("zonePrefab", "");
        zone->overrideGlobalRarity = r.Bool("overrideGlobalRarity", false);
        zone->goldBonusPerLevel = r.Float("goldBonusPerLevel", 0.025f);
        zone->xpBonusPerLevel = r.Float("xpBonusPerLevel", 0.025f);
        zone->passiveIncomePerLevel = r.Float("passiveIncomePerLevel", 0.0f);
        zone->ambientSound = r.String("ambientSound", "");
        zone->ambientVolume = r.Float("ambientVolume", 1.0f);
        if (!std::isfinite(zone->unlockCost) || zone->unlockCost < 0.0)
            r.Error("unlockCost", "must be a finite price of 0 or more");

        // A bad catch-list entry costs only that entry, not the zone.
        std::set<const Fish*> listed;
        for (engine::RecordReader c : r.Objects("possibleCatches", engine::RecordReader::Optional)) {
            // A new reader over the same JSON keeps these errors away from r, whose Ok() decides
            // on the whole zone.
            engine::RecordReader entry(c.Json(), std::string(file), context);
            std::string species = entry.String("fishSpecies", "");
            float weight = entry.Float("encounterWeight", 0.0f);
            Fish* fish = FindFish(species);
            if (!fish) {
                entry.Error("possibleCatches", "names unknown species '" + species + "'; entry left out");
                continue;
            }
            // Duplicates are found by record address, which works because FindFish gives one Fish
            // per name.
            if (!listed.insert(fish).second) {
                entry.Error("possibleCatches", "lists '" + species + "' twice; the second entry is left out");
                continue;
            }
            // A weight of 0, which is also what a missing one reads as, is accepted and adds
            // nothing to the zone's total; NaN is rejected.
            if (!(weight >= 0.0f)) {
                entry.Error("possibleCatches", "gives '" + species + "' a negative weight; entry left out");
                continue;
            }
            zone->possibleCatches.push_back({fish, weight});
        }
        for (engine::RecordReader o : r.Objects("rarityOverrides", engine::RecordReader::Optional)) {
            RarityChanceOverride entry;
            if (!o.Has("rarity")) o.Error("rarity", "is required");
            entry.rarity = o.Enum<FishRarity>("rarity", rarityNames, FishRarity::Common);
            entry.chanceWeight = o.Float("chanceWeight");
            zone->rarityOverrides.push_back(entry);
        }
        // Runs before this zone joins the view, so it can't match itself.
        if (!zone->zoneName.empty() && FindZone(zone->zoneName))
            r.Error("zoneName", "repeats an earlier zone; this record is left out");
        if (!r.Ok()) continue;
        zoneView_.push_back(zone.get());
        zones_.push_back(std::move(zone));
    }
}

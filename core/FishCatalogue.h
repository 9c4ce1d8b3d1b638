#pragma once
// The species and zone records of the data pack ("Fish" and "Zones"), loaded
// once and shared by reference: a zone's catch list points at the same Fish
// the fish log levels up. The records carry run-time progress, so they live
// as long as someone holds the catalogue (the game manager and the fish log
// do, for the whole run) and a relaunch starts from fresh records.
//
// Bad records are reported through RecordReader (file, record and field) and
// left out; a catch-list entry naming an unknown species, or one listed twice,
// is reported and dropped, so the rest of the zone still plays.
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Fish.h"
#include "core/GameLevel.h"
#include "core/ZoneData.h"

namespace engine {
class ContentStore;
}

class FishCatalogue {
public:
    // The running pack's catalogue; loaded on first use, or again after every
    // holder let it go.
    static std::shared_ptr<FishCatalogue> Instance();

    // Reads "Fish" and "Zones" from the content store.
    static std::unique_ptr<FishCatalogue> Load(engine::ContentStore& content);
    // The same from JSON already in memory; the file names appear in errors.
    static std::unique_ptr<FishCatalogue> FromJson(const nlohmann::json& fish, std::string_view fishFile,
                                                   const nlohmann::json& zones, std::string_view zonesFile);

    // Content order.
    const std::vector<Fish*>& AllFish() const { return fishView_; }
    const std::vector<ZoneData*>& AllZones() const { return zoneView_; }
    Fish* FindFish(std::string_view speciesName) const;
    ZoneData* FindZone(std::string_view zoneName) const;
    ZoneData* FindZone(GameLevel level) const;

private:
    std::vector<std::unique_ptr<Fish>> fish_;
    std::vector<std::unique_ptr<ZoneData>> zones_;
    std::vector<Fish*> fishView_;
    std::vector<ZoneData*> zoneView_;

    void ReadFish(const nlohmann::json& records, std::string_view file);
    void ReadZones(const nlohmann::json& records, std::string_view file);
};

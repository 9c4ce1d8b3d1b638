#pragma once
// The look of each zone's pond, looked up by the zone record's zonePrefab:
// the colours of its land, sand, water and reeds, and the builder of the
// scenery the zone spawner places around the water.
#include "engine/math/Color.h"
#include "engine/object/Prefab.h"

class ZoneData;

namespace brindlecove {

// The pond: kPondWidth x kPondHeight one-unit tiles centred on the origin.
inline constexpr int kPondWidth = 12;
inline constexpr int kPondHeight = 6;

struct ZonePalette {
    engine::Color land, sand, waterTint, reed;
};

struct ZoneScenery {
    ZonePalette palette;
    engine::Prefab (*build)(const ZoneData* zone, const ZonePalette& palette);
};

// The scenery registered under the zone's zonePrefab. A zone whose id has
// none gets the default pond, with a warning naming the id; no zone at all
// gets it quietly.
const ZoneScenery& SceneryFor(const ZoneData* zone);

}  // namespace brindlecove

#pragma once
// The look of each zone's pond, looked up by the zone record's zonePrefab:
// the colours of its land, sand, water and reeds, the painted surroundings
// (ground, shoreline, props), the water's sky tint, the land where life may
// roam, and the builder of the scenery the zone spawner places around the water.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "presentation/SceneryArt.h"

class ZoneData;

namespace brindlecove {

// The pond: kPondWidth x kPondHeight one-unit tiles centred on the origin.
inline constexpr int kPondWidth = 12;
inline constexpr int kPondHeight = 6;

// The pond's world rectangle, and the world the painted surroundings cover
// (the resting view of any screen up to 21:9, with room for the camera's pan and shake).
engine::Rect PondRect();
engine::Rect SceneryWorld();

struct ZonePalette {
    engine::Color land, sand, waterTint, reed;
};

// What the water camera draws under the tiles: the sky's tint from the far
// bank to the near one, and the ripples.
struct WaterLook {
    engine::Color skyFar, skyNear, ripple;
};

struct ZoneScenery {
    ZonePalette palette;
    engine::Prefab (*build)(const ZoneData* zone, const ZoneScenery& scenery);
    std::string key;  // names the painted picture
    GroundArt ground;
    std::vector<PropPlacement> props;
    // World rectangles of open land, off the water and inside the resting view.
    std::vector<engine::Rect> landAreas;
    WaterLook water;
};

// The scenery registered under the zone's zonePrefab. A zone whose id has
// none gets the default pond, with a warning naming the id; no zone at all
// gets it quietly.
const ZoneScenery& SceneryFor(const ZoneData* zone);
// Where life may roam in the zone's scenery.
const std::vector<engine::Rect>& LandAreas(const ZoneData* zone);
// The painted picture of a scenery (key, world, pond, ground and props).
SceneryPicture PictureOf(const ZoneScenery& scenery);

}  // namespace brindlecove

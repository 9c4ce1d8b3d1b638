#pragma once
// The ambient life and animated scenery of a fishing zone: birds that cross
// now and then, butterflies, pacing critters, ghosts, faint fish under the
// surface, animated props and a rail cart, as content/Scenery/AmbientLife.json
// lists them under the zone's zonePrefab.
#include <span>

#include "engine/math/Vec2.h"

class ZoneData;
namespace engine {
class GameObject;
}

namespace brindlecove {

// The land around the pond where ambient life may roam and props may stand
// (world rectangles, clear of the pond, its shore and the interface's edges).
std::span<const engine::Rect> AmbientLandAreas();

// Places the zone's cast under `root` (built inactive, like the scene).
// Returns the cast's own root, named "AmbientCast".
engine::GameObject* BuildAmbientCast(engine::GameObject* root, const ZoneData* zone);
// The birds and butterflies over the title screen's lake, listed under "title".
engine::GameObject* BuildTitleAmbience(engine::GameObject* root);

}  // namespace brindlecove

#pragma once
// The ambient life and animated scenery of a fishing zone: birds that cross
// now and then, butterflies, pacing critters, ghosts, faint fish under the
// surface, animated props and a rail cart, as content/Scenery/AmbientLife.json
// lists them under the zone's zonePrefab, on the land its scenery publishes.

class ZoneData;
namespace engine {
class GameObject;
}

namespace brindlecove {

// Places the zone's cast under `root` (built inactive, like the scene).
// Returns the cast's own root, named "AmbientCast".
engine::GameObject* BuildAmbientCast(engine::GameObject* root, const ZoneData* zone);
// The birds and butterflies over the title screen's lake, listed under "title".
engine::GameObject* BuildTitleAmbience(engine::GameObject* root);

}  // namespace brindlecove

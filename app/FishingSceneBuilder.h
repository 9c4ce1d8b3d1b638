#pragma once
// The "FishingScene" builder: one day in the selected zone, drawn with the
// tilemap and procedural art, with the bobber, both minigames' panels, the
// catch presentation, the camera and the HUD.
#include <string>

namespace engine {
class Scene;
}

namespace brindlecove {

// The zone a direct start of the fishing scene opens in (the --zone option);
// matched by name ignoring case. Empty: the game's current zone, else the first.
void SetFishingStartZone(std::string zoneName);

void BuildFishingSceneContents(engine::Scene& scene);

}  // namespace brindlecove

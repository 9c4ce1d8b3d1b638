#pragma once
// The fish tracker panel of the fishing HUD, top right under the gold card:
// a header with the hovered tile's name, the scan bar and room for the zone's
// species rows (at most six fit above the reel-in panel).

namespace engine {
class GameObject;
}
class FishTrackerHUD;

namespace brindlecove {

inline constexpr int kTrackerMaxRows = 6;

FishTrackerHUD* BuildTracker(engine::GameObject* hud, int speciesCount);

}  // namespace brindlecove

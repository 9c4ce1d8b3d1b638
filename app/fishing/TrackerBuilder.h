#pragma once
// The fish tracker panel of the fishing HUD, top right under the gold card:
// a header with the hovered tile's name, the scan bar and up to six species rows.

namespace engine {
class GameObject;
}
class FishTrackerHUD;

namespace brindlecove {

FishTrackerHUD* BuildTracker(engine::GameObject* hud);

}  // namespace brindlecove

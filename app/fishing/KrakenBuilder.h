#pragma once
// The fishing scene's Kraken: the event manager and boss fight with their
// authored content ("Kraken": the event's zone, the boss species, dialogues
// and timelines), the anomaly meter on the HUD, the Kraken in the water and
// the end-of-game panel on a canvas of its own above the HUD.

namespace engine {
class GameObject;
class Tilemap;
}  // namespace engine

namespace brindlecove {

// `root` is the scene's (inactive) root, `hud` the awake HUD canvas,
// `managers` the holder of the scene's managers, `water` the pond's tile map.
void BuildKrakenEvent(engine::GameObject* root, engine::GameObject* hud, engine::GameObject* managers,
                      engine::Tilemap* water);

}  // namespace brindlecove

#pragma once
// The fish log tab: the angler's journal of every species, found or not, with
// the chosen species' page and, once the Kraken is caught, the rarity filter.

namespace engine {
class GameObject;
}
class FishLogPanel;

namespace brindlecove {

FishLogPanel* BuildFishLog(engine::GameObject* panel);

}  // namespace brindlecove

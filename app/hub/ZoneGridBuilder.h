#pragma once
// The zones tab's other view: every zone as a card in a scrolling grid, with
// its lock, price and a hover panel of the species found there.
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine
class ZoneData;

namespace brindlecove {

// The grid's sheet, with the group that shows and hides it.
engine::CanvasGroup* BuildZoneGrid(engine::GameObject* panel, const std::vector<ZoneData*>& zones);

}  // namespace brindlecove

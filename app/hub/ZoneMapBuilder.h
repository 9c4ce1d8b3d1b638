#pragma once
// The zones tab's map: a scrolling strip of the content's zones with arrows,
// and the card of the selected zone with its picture, level progress, species
// and the buy-or-fish button.
#include <vector>

namespace engine {
class GameObject;
}
class ZoneData;

namespace brindlecove {

void BuildZoneMap(engine::GameObject* panel, const std::vector<ZoneData*>& zones);

}  // namespace brindlecove

#pragma once
// What every water tile carries besides its collider and bubbles: the hover
// decoration (a soft light over the tile at once, a ring after a short hold)
// and its catch-multiplier record.

namespace engine {
class GameObject;
}

namespace brindlecove {

void DecorateTile(engine::GameObject* cell);

}  // namespace brindlecove

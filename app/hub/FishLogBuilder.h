#pragma once
// The fish log tab: the angler's journal of every species, found or not.

namespace engine {
class GameObject;
}

namespace brindlecove {

void BuildFishLog(engine::GameObject* panel);

}  // namespace brindlecove

#pragma once
// The achievements tab: the board of every achievement shown, with its state.

namespace engine {
class GameObject;
}

namespace brindlecove {

void BuildAchievements(engine::GameObject* panel);

}  // namespace brindlecove

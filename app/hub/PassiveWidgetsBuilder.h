#pragma once
// The hub's two widgets about automatic income and clicks: the passive-clicks
// switch in a corner of the upgrades tab, and the income tooltip that slides
// out under the money plaque while the pointer is over it.
namespace engine {
class GameObject;
}

namespace brindlecove {

void BuildPassiveClickToggle(engine::GameObject* upgradesPanel);
// `plaque` is the element hovered; the panel slides out from under `topBar`.
void BuildPassiveIncomeTooltip(engine::GameObject* canvas, engine::GameObject* topBar, engine::GameObject* plaque);

}  // namespace brindlecove

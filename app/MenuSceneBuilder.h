#pragma once
// The hub "MenuScene" builder: the tab bar with the money and the badges, the
// zone map with the content's zones and the card of the selected one, the
// grid of zone cards, the skill tree laid out from the skill records' tiers
// and prerequisites with its connection lines, tooltip, pan and zoom, and the
// fish log and achievements tabs.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Skill;

namespace brindlecove {

// The skill whose node also lets the player choose the daily casts.
inline constexpr const char* kDailyCastsSkillID = "tide_tables";

void BuildMenuSceneContents(engine::Scene& scene);

// One skill node as the tree shows it (a daily casts node for that skill),
// placed at `at` in its parent's space. Built and woken whole.
engine::GameObject* CreateSkillNode(engine::GameObject* parent, const Skill& skill, float x, float y);

}  // namespace brindlecove

#pragma once
// The upgrades tab: the skill tree laid out from the skill records' tiers and
// prerequisites, with its connection lines, tooltip, pan and zoom.

namespace engine {
class GameObject;
}
class Skill;

namespace brindlecove {

// The skill whose node also lets the player choose the daily casts.
inline constexpr const char* kDailyCastsSkillID = "tide_tables";

void BuildSkillTree(engine::GameObject* panel);

// One skill node as the tree shows it (a daily casts node for that skill),
// placed at `at` in its parent's space. Built and woken whole.
engine::GameObject* CreateSkillNode(engine::GameObject* parent, const Skill& skill, float x, float y);

}  // namespace brindlecove

#pragma once
// The achievements tab: the list of every achievement with its state and
// claim buttons, beside the detail panel of the selected one; and the reward
// icons the achievement manager shows per kind of reward.
#include <vector>

namespace engine {
class GameObject;
}
struct RewardCategoryIcon;

namespace brindlecove {

void BuildAchievements(engine::GameObject* panel);

// One icon per family of rewards: gold, catching, clicks, timing, growth, savings, tools.
std::vector<RewardCategoryIcon> AchievementRewardIcons();

}  // namespace brindlecove

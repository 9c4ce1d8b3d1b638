#pragma once
// The skill tree's one holder of the skill tooltip, of the click blocker that
// covers the tree while it is open, and of the node it belongs to. Nodes open,
// close and shake the tooltip through it; the buy button reaches the node
// through it. One per hub scene.
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Skill;
class SkillNodeUI;
class SkillTooltip;

class SkillTooltipManager : public engine::SingleInstance<SkillTooltipManager> {
public:
    engine::Ref<SkillTooltip> tooltip;
    // Enabled while the tooltip is open: takes the clicks outside it and closes it.
    engine::Ref<engine::Image> tooltipBlocker;

    void ShowTooltip(const Skill* skillData, engine::GameObject* position);
    void HideTooltip();
    void ShakeTooltip();
    // The blocker's click: the node under focus returns to rest and the tooltip hides.
    void CloseCurrentTooltip();
    void SetCurrentNode(SkillNodeUI* node);
    SkillNodeUI* GetCurrentNode() const;

    void Awake() override;
    void Start() override;

private:
    void SetBlocker(bool on);
    engine::Ref<SkillNodeUI> currentNode;
};

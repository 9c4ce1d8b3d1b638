/*
 * Passes calls from the skill nodes to the one tooltip, switches the click blocker along with it
 * and remembers the current node for the buy button.
 */
#include "ui/SkillTooltipManager.h"

#include "engine/ui/Image.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTooltip.h"

void SkillTooltipManager::Awake() { ClaimInstance(/*persistent=*/false); }

void SkillTooltipManager::Start() {
    if (SkillTooltip* t = tooltip.Get()) t->gameObject()->SetActive(false);
    SetBlocker(false);
}

void SkillTooltipManager::SetBlocker(bool on) {
    if (engine::Image* blocker = tooltipBlocker.Get()) {
        blocker->SetEnabled(on);
        blocker->raycastTarget = on;
    }
}

void SkillTooltipManager::ShowTooltip(const Skill* skillData, engine::GameObject* position) {
    SkillTooltip* t = tooltip.Get();
    if (!t || !skillData) return;
    // Content goes in before Show activates the card, so it doesn't open with the former skill's
    // texts.
    t->SetData(skillData);
    t->Show(position);
    SetBlocker(true);
}

void SkillTooltipManager::HideTooltip() {
    SkillTooltip* t = tooltip.Get();
    if (!t) return;
    t->Hide();
    SetBlocker(false);
}

void SkillTooltipManager::ShakeTooltip() {
    SkillTooltip* t = tooltip.Get();
    if (t && t->gameObject()->ActiveSelf()) t->Shake();
}

// Leaves the hiding to the node's CloseTooltipState; without a current node the tooltip and
// blocker stay as they are.
void SkillTooltipManager::CloseCurrentTooltip() {
    if (SkillNodeUI* node = currentNode.Get()) node->CloseTooltipState();
    currentNode.Reset();
}

void SkillTooltipManager::SetCurrentNode(SkillNodeUI* node) { currentNode = engine::Ref<SkillNodeUI>(node); }

SkillNodeUI* SkillTooltipManager::GetCurrentNode() const { return currentNode.Get(); }

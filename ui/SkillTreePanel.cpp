#include "ui/SkillTreePanel.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "ui/SkillNodeUI.h"

void SkillTreePanel::UpdateTreeVisuals() {
    std::vector<SkillNodeUI*> found;
    gameObject()->GetComponentsInChildren<SkillNodeUI>(found, /*includeInactive=*/true);
    allSkillNodes.clear();
    for (SkillNodeUI* node : found) allSkillNodes.emplace_back(node);
    for (SkillNodeUI* node : found) node->Setup(this);
    UpdateAllNodeVisuals();
}

void SkillTreePanel::UpdateAllNodeVisuals() {
    for (const auto& ref : allSkillNodes) {
        SkillNodeUI* node = ref.Get();
        if (!node) {
            engine::Log::Warning("SkillTreeNode is null :: UpdateAllNodeVisuals()");
            continue;
        }
        node->UpdateVisualState();
    }
}

void SkillTreePanel::Update() {
    _timer += engine::Time::UnscaledDeltaTime();
    if (_timer >= TICK_INTERVAL) {
        _timer = 0.0f;
        UpdateVisualsEvent.Invoke();
    }
}

#include "engine/ui/CanvasGroup.h"

namespace engine {

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
    State s;
    for (const GameObject* g = go; g; g = g->Parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        s.alpha *= group->alpha;
        s.interactable = s.interactable && group->interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return s;
}

}  // namespace engine

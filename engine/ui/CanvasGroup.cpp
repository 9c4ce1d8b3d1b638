/*
 * Sets a group's alpha and folds the enabled groups from an object upward into one combined state,
 * stopping after a group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    // Read before alpha changes: only a group that was left out of layout and now shows needs its
    // tree rebuilt.
    const bool wasHidden = HidesAll();
    alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
    if (wasHidden && alpha > 0.0f && IsActiveAndEnabled())
        if (RectTransform* rt = RectTransform::Of(gameObject())) LayoutRebuilder::RebuildTree(rt);
}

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

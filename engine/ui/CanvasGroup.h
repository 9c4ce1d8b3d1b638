#pragma once
// Group settings for a widget and everything under it: alpha multiplies down
// the tree; interactable off disables every selectable below; blocksRaycasts
// off lets the pointer pass through to what lies behind. A group with
// ignoreParentGroups starts afresh, except under a group at alpha 0 that
// blocks no raycasts: all below such a group is left out of drawing, picking
// and layout until it shows again (hidden tabs cost nothing).
#include "engine/object/Object.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    // Faded out and taking no pointer: nothing below it can be seen or picked.
    bool HidesAll() const { return alpha <= 0.0f && !blocksRaycasts; }
    // Showing a group left out of layout lays it out at once, so code that
    // shows a panel and then reads its rectangles sees them in place.
    void SetAlpha(float a);

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group at or above `go`.
    static State Resolve(const GameObject* go);
};

}  // namespace engine

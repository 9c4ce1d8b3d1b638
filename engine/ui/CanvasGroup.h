#pragma once
// Group settings for a widget and everything under it: alpha multiplies down
// the tree; interactable off disables every selectable below; blocksRaycasts
// off lets the pointer pass through to what lies behind. A group with
// ignoreParentGroups starts afresh.
#include "engine/object/Object.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group at or above `go`.
    static State Resolve(const GameObject* go);
};

}  // namespace engine

#pragma once
// Marker for interface elements: the cursor shows its hover form while the
// pointer is over one.
#include "engine/object/Object.h"

class UIHoverCursor : public engine::Behaviour {
public:
    void OnPointerEnter();
    void OnPointerExit();
    void OnDisable() override { OnPointerExit(); }
};

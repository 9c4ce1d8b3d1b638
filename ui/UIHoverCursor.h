#pragma once
// Marker for interface elements: the cursor shows its hover form while the
// pointer is over one, and goes back when the pointer leaves or the element is
// disabled under it.
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

class UIHoverCursor : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerEnter(engine::PointerEventData&) override { OnPointerEnter(); }
    void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }
    void OnDisable() override { OnPointerExit(); }
};

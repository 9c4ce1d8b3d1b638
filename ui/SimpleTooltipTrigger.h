#pragma once
// Hover component of the shared tooltip: while enabled, the pointer entering
// its object shows `tooltipText` (with `headerText` when `showHeaderText`)
// next to the object; leaving, or the trigger being disabled, hides it.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

class SimpleTooltipTrigger : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    std::string tooltipText;
    std::string headerText;
    bool showHeaderText = false;
    engine::Vec2 positionOffset{};

    // The pointer entering and leaving the object.
    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerEnter(engine::PointerEventData&) override { OnPointerEnter(); }
    void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }

    void OnDisable() override;
};

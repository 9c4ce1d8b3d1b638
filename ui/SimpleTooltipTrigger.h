#pragma once
// Hover component of the shared tooltip: while enabled, the pointer entering
// its object shows `tooltipText` (with `headerText` when `showHeaderText`)
// next to the object; leaving, or the trigger being disabled, hides it.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"

class SimpleTooltipTrigger : public engine::Behaviour {
public:
    std::string tooltipText;
    std::string headerText;
    bool showHeaderText = false;
    engine::Vec2 positionOffset{};

    // The pointer entering and leaving the object. The trigger is no handler of
    // the event system: whoever places it calls these.
    void OnPointerEnter();
    void OnPointerExit();

    void OnDisable() override;
};

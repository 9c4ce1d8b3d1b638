#pragma once
// Hover component of the shared tooltip: while enabled, the pointer entering
// its object shows `tooltipText` (with `headerText` when `showHeaderText`)
// next to the object; leaving, or the trigger being disabled, hides it. A
// disabled trigger shows nothing.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

class SimpleTooltipTrigger : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    std::string tooltipText;
    std::string headerText;
    bool showHeaderText = false;
    engine::Vec2 positionOffset{};

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> rect_;
};

#pragma once
// A clickable widget: onClick fires on a left click (press and release over
// it) while it is interactable.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine

#pragma once
// Pointer events of a widget as Events, for code that listens from outside
// instead of deriving a handler (a catch-strip slot telling its owner it was
// hovered). Subscribe with relay->onPointerClick.Add(...). Drags and the wheel
// are left alone, so a relay on a list item does not stop the list scrolling.
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class PointerEventRelay : public Behaviour,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler {
public:
    Event<PointerEventData&> onPointerEnter;
    Event<PointerEventData&> onPointerExit;
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace engine

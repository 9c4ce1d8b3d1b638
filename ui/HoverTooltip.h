#pragma once
// A panel that fades in while the pointer is over its element and out when it
// leaves. It never catches the pointer itself. Fades on game time.
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class CanvasGroup;
}

class HoverTooltip : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<engine::CanvasGroup> tooltipPanel;
    float fadeDuration = 0.2f;

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Tween fade_;
};

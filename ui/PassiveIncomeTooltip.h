#pragma once
// While the pointer is over its element, a small panel slides into view with
// the passive income per second, updated every frame. The figure is the game
// manager's own, so the tooltip shows exactly what is paid. The slides run on
// unscaled time, so the tooltip works while the game is paused.
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class PassiveIncomeTooltip : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    engine::Ref<engine::RectTransform> tooltipPanel;
    engine::Ref<engine::Label> incomeText;
    engine::Ref<engine::Label> incomeTextShadow;
    float slideDuration = 0.25f;
    engine::Ease slideEase = engine::Ease::OutBack;

    // Gold per second: 0 without a game manager.
    static double CurrentIncomePerSecond();

    bool IsShowing() const { return isShowing; }
    float ShownY() const { return shownY; }
    float HiddenY() const { return hiddenY; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Show();
    void Hide();

private:
    void UpdateText();

    float hiddenY = 0.0f, shownY = 0.0f;
    bool isShowing = false;
    engine::Tween currentTween;
};

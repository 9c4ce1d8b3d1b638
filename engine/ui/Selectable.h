#pragma once
// Base of the widgets the player operates (button, toggle, slider, drop-down):
// interactable state (also switched off by a CanvasGroup above), and a colour
// tint on its target graphic that fades between normal, highlighted (pointer
// over), pressed and disabled.
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // defaults to the graphic on this object

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void RefreshState(bool instant);

private:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    State CurrentState() const;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool lastInteractable_ = true;
    State shown_ = State::Normal;
};

}  // namespace engine

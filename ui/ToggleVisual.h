#pragma once
// Swaps a toggle's icon between its on and off pictures, following the toggle
// on the same element. Without an icon image the toggle switches and no
// picture changes. Screens restore their toggles without raising the change
// event, so the picture also catches up with such a silent set.
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

class ToggleVisual : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Sprite onSprite;
    engine::Sprite offSprite;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool on);
    engine::Ref<engine::Toggle> toggle_;
    bool shown_ = false;
    engine::Subscription changed_;
};

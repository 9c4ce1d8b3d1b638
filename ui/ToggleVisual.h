#pragma once
// Swaps a toggle's icon between its on and off pictures, following the toggle
// on the same element. Without an icon image the toggle switches and no
// picture changes. Screens restore their toggles without raising the change
// event, so the picture follows what the toggle shows, silent sets included.
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
}  // namespace engine

class ToggleVisual : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Sprite onSprite;
    engine::Sprite offSprite;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool on);
    engine::Subscription changed_;
};

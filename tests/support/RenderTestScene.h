#pragma once
// The engine's own test scene for the drawing backends: a camera, overlapping
// sprites in two sorting layers and a rounded panel drawn as a screen overlay.
// Sized for a 320x180 target at 100 pixels per world unit, so every shape
// lands on known pixels.
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

struct RenderTestScene {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr engine::Color kBackground = engine::Color::FromHex(0x203040);
    static constexpr engine::Color kRed = engine::Color::FromHex(0xe04030);
    static constexpr engine::Color kBlue = engine::Color::FromHex(0x3060e0);
    static constexpr engine::Color kGreen = engine::Color::FromHex(0x40c060);

    // Pixels that show one thing each.
    static constexpr engine::Vec2 kRedOnly{30, 90};        // red square, nothing over it
    static constexpr engine::Vec2 kBlueOverRed{85, 90};    // blue (order 1) over red (order 0)
    static constexpr engine::Vec2 kRedOverGreen{30, 130};  // green is in "Background", under red
    static constexpr engine::Vec2 kGreenOnly{30, 160};
    static constexpr engine::Vec2 kEmpty{160, 20};
    static constexpr engine::Vec2 kPanelMiddle{240, 80};
    static constexpr engine::Vec2 kPanelCornerOutside{182, 32};  // cut off by the rounded corner

    // Builds the scene in the current world and registers the panel overlay.
    void Build();

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SpriteRenderer> red, blue, green;
    engine::Subscription panel;
};

#pragma once
// What the water camera sees: the water layer of a pond. The sky's tint from
// the far bank to the near one, soft reflections of what stands on the bank,
// and ripples that ring out and fade, all over `area` (world units). The
// host's water detail decides how much is drawn: 0 the tint alone, 1 a few
// ripples, 2 everything. Runs on game time, so it stills at time scale 0.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"

class WaterSurface : public engine::Drawable {
public:
    struct Reflection {
        engine::Vec2 at;    // world centre
        engine::Vec2 size;  // world size
        engine::Color color;
    };

    engine::Rect area{};  // world, min corner bottom-left
    engine::Color skyFar = engine::Color::FromHex(0x9fd4f0);
    engine::Color skyNear = engine::Color::FromHex(0x2f7fa6);
    engine::Color ripple = engine::Color(1, 1, 1, 0.5f);
    std::vector<Reflection> reflections;
    std::uint32_t seed = 1;

    // Ripples drawn at a water detail (0 flat, 1 simple, 2 full).
    static int RipplesAt(int waterDetail);

    void Draw(engine::Renderer& renderer, const engine::CameraView& view) override;
    std::optional<engine::Rect> WorldBounds() const override { return area; }
};

#pragma once
// Artwork of the reel-in panel's effects: a flame tongue for the fire
// overlay and the two faces of the click mark (at rest and pressed). Painted
// once per renderer in the engine's art cache; on the null renderer only the
// size is made.
#include "engine/render/Texture.h"

class EffectArt {
public:
    static constexpr int kFlameWidth = 128, kFlameHeight = 192;
    static constexpr int kClickSize = 96;

    // A flame tongue, white-hot at its foot, standing on the bottom edge (tint it).
    static engine::Sprite Flame();
    // The click mark at rest: a soft ring around a fingertip dot.
    static engine::Sprite ClickIdle();
    // The click mark pressed: the dot flattened and a burst of rays around it.
    static engine::Sprite ClickPressed();
};

#pragma once
// The Kraken, painted: a great violet mantle with glowing eyes and six
// curling arms. Art id "kraken" (the creature in the water, its pivot at the
// waterline) and "kraken/portrait" (the same creature centred, for cards and
// the fish log).
#include "engine/render/ArtCanvas.h"

namespace engine {
class ProceduralArt;
}

class KrakenArt {
public:
    static constexpr int kWidth = 512, kHeight = 448;

    // Registers the "kraken" painter with `art`; again does nothing.
    static void Install(engine::ProceduralArt& art);
    static engine::PixelImage Render();
};

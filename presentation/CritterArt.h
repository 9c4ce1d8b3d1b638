#pragma once
// The roaming critters, painted: art ids "roamer/<kind>" for frog, bunny,
// penguin, duck, crab, turtle and ghost (the walkers and hoppers are drawn in
// profile facing right, so a mirrored sprite faces where it goes; the pivot
// sits at the feet), "roamer/prompt" (the golden critter's coin marker) and
// "roamer/halo" (the soft golden glow behind it).
#include <string_view>

#include "engine/render/ArtCanvas.h"

namespace engine {
class ProceduralArt;
}

class CritterArt {
public:
    static constexpr int kSize = 128;
    static constexpr std::string_view kPrefix = "roamer/";
    static constexpr std::string_view kKinds[] = {"frog", "bunny", "penguin", "duck", "crab", "turtle", "ghost"};

    // Registers the "roamer/" painter with `art`; again does nothing.
    static void Install(engine::ProceduralArt& art);
    // The picture of `name` (a kind, "prompt" or "halo"); empty for an unknown name.
    static engine::PixelImage Render(std::string_view name);
    static bool Knows(std::string_view name);
};

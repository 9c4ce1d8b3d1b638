#pragma once
// Pictures of the ambient life and animated scenery, painted on demand.
//
// Art ids:
//   "ambient/bird/<kind>"        gull, crow, swallow, kingfisher, puffin, raven; in flight, facing left
//   "ambient/butterfly/<tint>"   orange, blue, yellow, white, pink
//   "ambient/cart/<view>"        horizontal (facing right), vertical, up_right, up_left, down_right, down_left
//   "ambient/<prop>"             lighthouse, beam, windmill, sails, fan_frame, fan_blades, cloud, snail,
//                                beetle, mushroom, crystal, buoy, flower_red, flower_yellow, flower_blue,
//                                lantern, rail
#include <string_view>

namespace engine {
class ProceduralArt;
struct PixelImage;
}  // namespace engine

class AmbientArt {
public:
    // Registers the "ambient/" painter; again does nothing.
    static void Install(engine::ProceduralArt& art);
    // The pixels of an id after "ambient/"; false when it names no picture.
    static bool Render(std::string_view name, engine::PixelImage& out);
    static bool Exists(std::string_view name);
};

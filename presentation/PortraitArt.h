#pragma once
// The speakers' portraits for the dialogue box ("portrait/<speaker>"): a
// round, framed head-and-shoulders picture painted in the game's soft vector
// style. Painted once per renderer in the engine's art cache.
#include <string_view>

#include "engine/render/Texture.h"

class PortraitArt {
public:
    static constexpr int kSize = 256;

    // The speaker's portrait; an unknown speaker gets the old angler.
    static engine::Sprite Portrait(std::string_view speaker);
    // Whether a portrait is painted for the speaker.
    static bool Knows(std::string_view speaker);
};

#pragma once
// The glyphs of the title's link buttons, painted white on a transparent
// ground so the button's disc colour shows around them.
#include <cstdint>

#include "engine/render/ArtCanvas.h"
#include "engine/render/Texture.h"

enum class LinkIcon : std::uint8_t { MoreGames, Community, Feedback };

class LinkIconArt {
public:
    static constexpr int kSize = 128;

    static engine::Sprite Icon(LinkIcon icon);
    static engine::PixelImage Render(LinkIcon icon);
};

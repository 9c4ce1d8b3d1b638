#pragma once
// Textures and sprites as the drawing code sees them: a texture is a renderer
// resource named by an id; a sprite is a region of a texture with a pivot, a
// world scale and optional nine-slice borders.
#include <cstdint>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {

// 0 is "no texture" everywhere; ids are only meaningful to the renderer that
// made them (see Renderer::Serial).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class TextureFilter : std::uint8_t {
    Linear,   // smooth scaling: procedural art, glyphs
    Nearest,  // crisp pixels: tilemaps drawn at integer scale, debug grids
};

enum class TextureVariant : std::uint8_t {
    Grey,   // luminance, same alpha
    White,  // white, same alpha: tinted to a flat silhouette or outline
};

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    // Pixels are straight (not premultiplied) RGBA8, rows top to bottom.
};

struct TextureSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const TextureSize&) const = default;
};

// Distances in texture pixels from each edge; the middle stretches.
struct NineSliceBorders {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool operator==(const NineSliceBorders&) const = default;
};

struct Sprite {
    TextureId texture = kNoTexture;
    Rect source{};                 // texture pixels, y down; w == 0 means the whole texture
    Vec2 pivot{0.5f, 0.5f};        // normalised, (0,0) is the bottom-left corner
    float pixelsPerUnit = 100.0f;  // world size = pixels / pixelsPerUnit
    NineSliceBorders borders{};
    // Transparent texture pixels around the visible shape (room for a baked
    // drop shadow): a widget grows its rect by this before drawing.
    NineSliceBorders padding{};
    std::string name;              // for logs and lookups ("shape/circle", "panel/paper")

    bool Valid() const { return texture != kNoTexture; }
};

}  // namespace engine

#pragma once
// Turns laid-out glyphs into textured triangles on the glyph atlas, in a
// widget's local space (y up). Shared by the label and the animated text.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct GlyphPose {
    Vec2 offset{};         // local units, y up
    float scale = 1.0f;    // about the glyph's centre
    float rotation = 0.0f; // degrees, about the glyph's centre
};

// `box` is the text box in local space; glyph pens are measured from its
// top-left corner downwards. `pixelScale` is screen pixels per local unit,
// which picks the raster size. False when the glyph has no bitmap.
bool AppendGlyphQuad(std::vector<Vertex>& out, const LaidGlyph& glyph, Rect box, float pixelScale, Color color,
                     const GlyphPose& pose = {});

// Spaces, tabs and line breaks: laid out, never drawn.
bool IsBlankGlyph(char32_t cp);

}  // namespace engine

/*
 * Appends two triangles per drawable glyph to the caller's list: the atlas bitmap is scaled back
 * to the laid-out size, posed about a pivot, then shifted. Texture coordinates hold only for the
 * atlas generation they were made in, so a caller must compare Generation around a batch.
 */
#include "engine/text/GlyphQuads.h"

#include <cmath>

#include "engine/text/GlyphAtlas.h"

namespace engine {

bool IsBlankGlyph(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == 0xA0; }

bool AppendGlyphQuad(std::vector<Vertex>& out, const LaidGlyph& glyph, Rect box, float pixelScale, Color color,
                     const GlyphPose& pose) {
    if (IsBlankGlyph(glyph.cp) || glyph.size <= 0.0f) return false;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const AtlasGlyph* g = atlas.Glyph(glyph.cp, glyph.face, glyph.size * pixelScale);
    if (!g) return false;
    // The raster size may differ from the size asked for, so bitmap measures are scaled back to
    // local units: size 20 from a 40-pixel raster gives k = 0.5.
    float k = glyph.size / static_cast<float>(g->rasterSize);
    float top = box.y + box.h;
    float x0 = box.x + glyph.pen.x + g->offset.x * k;
    // Pen and bitmap offsets run downwards but the box runs y up, hence the subtraction.
    float yTop = top - (glyph.pen.y + g->offset.y * k);
    float w = g->size.x * k, h = g->size.y * k;
    float inv = 1.0f / static_cast<float>(atlas.AtlasSize());
    float u0 = g->source.x * inv, v0 = g->source.y * inv;
    float u1 = (g->source.x + g->source.w) * inv, v1 = (g->source.y + g->source.h) * inv;
    Vec2 corners[4] = {{x0, yTop - h}, {x0 + w, yTop - h}, {x0 + w, yTop}, {x0, yTop}};
    if (pose.scale != 1.0f || pose.rotation != 0.0f) {
        // Animate about the middle of the glyph's advance on the baseline's x-height.
        Vec2 pivot{box.x + glyph.pen.x + glyph.advance * 0.5f, top - glyph.pen.y + glyph.size * 0.3f};
        float r = pose.rotation * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        for (auto& c : corners) {
            Vec2 d = (c - pivot) * pose.scale;
            c = pivot + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    }
    for (auto& c : corners) c += pose.offset;
    // v0 is the bitmap's top row, so it pairs with the upper corners.
    Vertex bl{corners[0], color, {u0, v1}}, br{corners[1], color, {u1, v1}};
    Vertex tr{corners[2], color, {u1, v0}}, tl{corners[3], color, {u0, v0}};
    out.push_back(bl);
    out.push_back(br);
    out.push_back(tr);
    out.push_back(bl);
    out.push_back(tr);
    out.push_back(tl);
    return true;
}

}  // namespace engine

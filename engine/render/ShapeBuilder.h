#pragma once
// Turns shapes into triangles for the pixel backends. Filled shapes get a
// feathered rim one pixel wide (alpha fading to zero), which is how edges are
// anti-aliased without multisampling.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ShapeBuilder {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }

    // Any convex contour, either winding.
    void FillConvex(std::span<const Vec2> contour, Color color, float feather = 1.0f);
    // Both sides of the contour at `thickness`, feathered.
    void StrokeClosed(std::span<const Vec2> contour, float thickness, Color color);
    void StrokeOpen(std::span<const Vec2> points, float thickness, Color color);
    // Full colour inside the contour, fading to nothing `blur` pixels outside.
    void Glow(std::span<const Vec2> contour, float blur, Color color);
    void Rect(engine::Rect rect, Color top, Color bottom);
    void TexturedQuad(const TextureDraw& draw, TextureSize textureSize);
    // Nine quads; `borderScale` scales the kept corners on screen.
    void NineSlice(engine::Rect source, NineSliceBorders borders, engine::Rect dest, TextureSize textureSize,
                   Color tint, float borderScale);

    static void RoundedRectContour(engine::Rect rect, float radius, std::vector<Vec2>& out);
    static void EllipseContour(Vec2 center, Vec2 radii, std::vector<Vec2>& out);

private:
    // Offset directions per contour point (unit normals at arcs, mitred at corners).
    void Miters(std::span<const Vec2> contour, std::vector<Vec2>& out) const;
    void Ring(std::span<const Vec2> contour, std::span<const Vec2> miters, float inner, float outer, Color cInner,
              Color cOuter);

    mutable std::vector<Vec2> miters_;
};

}  // namespace engine

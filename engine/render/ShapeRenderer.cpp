/*
 * Most draw calls build triangles in the shared shapes_ builder, often by way of the contour_
 * scratch vector, and SubmitShapes passes them to the backend's Submit and empties the builder.
 * DrawGeometry hands the caller's triangles straight to Submit. Clips live in the top entry of
 * frames_, so each render target has its own stack of them.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

#include <stb_image_write.h>

#include "engine/log/Log.h"

namespace engine {

// The screen entry must exist from the start, because Clips() takes frames_.back() without a
// check.
ShapeRenderer::ShapeRenderer() { frames_.push_back({kNoTexture, {}}); }

void ShapeRenderer::ResetTargets() {
    frames_.clear();
    frames_.push_back({kNoTexture, {}});
}

// Nested clips can only shrink: (80, 80, 50, 50) inside (0, 0, 100, 100) becomes (80, 80, 20, 20).
// Rectangles that do not meet give zero size, never a negative one.
void ShapeRenderer::PushClipWithin(Rect rect) {
    Rect cur = CurrentClip();
    float x0 = std::max(cur.x, rect.x), y0 = std::max(cur.y, rect.y);
    float x1 = std::min(cur.x + cur.w, rect.x + rect.w), y1 = std::min(cur.y + cur.h, rect.y + rect.h);
    Clips().push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void ShapeRenderer::MakeVariant(std::span<std::uint8_t> rgba, TextureVariant variant) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // The weights add up to 256, so the shift keeps white at 255; pure red becomes 76.
        int l = variant == TextureVariant::Grey ? (rgba[i] * 77 + rgba[i + 1] * 150 + rgba[i + 2] * 29) >> 8 : 255;
        rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<std::uint8_t>(l);
    }
}

// Without a pushed clip, the whole current target counts as the clip.
Rect ShapeRenderer::CurrentClip() const {
    if (!Clips().empty()) return Clips().back();
    TextureSize s = TargetSize();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Submit gets views into the builder's vectors, which are emptied right after, so a backend must
// use or copy the data before it returns.
void ShapeRenderer::SubmitShapes(TextureId texture) {
    Submit(texture, shapes_.vertices, shapes_.indices);
    shapes_.Clear();
}

void ShapeRenderer::FillRect(Rect rect, Color color) {
    shapes_.Rect(rect, color, color);
    SubmitShapes();
}

void ShapeRenderer::FillRectGradient(Rect rect, Color top, Color bottom) {
    shapes_.Rect(rect, top, bottom);
    SubmitShapes();
}

void ShapeRenderer::DrawRect(Rect r, Color color, float t) {
    shapes_.Rect({r.x, r.y, r.w, t}, color, color);
    shapes_.Rect({r.x, r.y + r.h - t, r.w, t}, color, color);
    // The side strips leave out the corners already covered by the top and bottom strips; overlaps
    // would show with a translucent colour.
    shapes_.Rect({r.x, r.y + t, t, r.h - 2 * t}, color, color);
    shapes_.Rect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color, color);
    SubmitShapes();
}

void ShapeRenderer::FillRoundedRect(Rect rect, float radius, Color color) {
    // Small radii take the plain quad, which has no feathered rim.
    if (radius < 0.5f) return FillRect(rect, color);
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.FillConvex(contour_, color);
    SubmitShapes();
}

// The stroke is centred on the outline, so half of it falls outside `rect`, whereas DrawRect stays
// inside.
void ShapeRenderer::DrawRoundedRect(Rect rect, float radius, Color color, float thickness) {
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.StrokeClosed(contour_, thickness, color);
    SubmitShapes();
}

// The interior is filled as well, so anything meant to sit on the shadow has to be drawn after it.
void ShapeRenderer::DrawShadow(Rect rect, float radius, float blur, Color color) {
    ShapeBuilder::RoundedRectContour(rect, radius, contour_);
    shapes_.Glow(contour_, blur, color);
    SubmitShapes();
}

void ShapeRenderer::FillCircle(Vec2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }

void ShapeRenderer::DrawCircle(Vec2 center, float radius, Color color, float thickness) {
    ShapeBuilder::EllipseContour(center, {radius, radius}, contour_);
    shapes_.StrokeClosed(contour_, thickness, color);
    SubmitShapes();
}

void ShapeRenderer::FillEllipse(Vec2 center, Vec2 radii, Color color) {
    ShapeBuilder::EllipseContour(center, radii, contour_);
    shapes_.FillConvex(contour_, color);
    SubmitShapes();
}

void ShapeRenderer::DrawLine(Vec2 a, Vec2 b, Color color, float thickness) {
    Vec2 pts[2] = {a, b};
    shapes_.StrokeOpen(pts, thickness, color);
    SubmitShapes();
}

void ShapeRenderer::DrawPolyline(std::span<const Vec2> points, Color color, float thickness, bool closed) {
    if (closed)
        shapes_.StrokeClosed(points, thickness, color);
    else
        shapes_.StrokeOpen(points, thickness, color);
    SubmitShapes();
}

void ShapeRenderer::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    Vec2 pts[3] = {a, b, c};
    shapes_.FillConvex(pts, color);
    SubmitShapes();
}

void ShapeRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    Submit(texture, vertices, indices);
}

void ShapeRenderer::DrawTexture(const TextureDraw& draw) {
    // UVs are fractions of the texture size, hence the lookup. A size of zero adds no triangles.
    shapes_.TexturedQuad(draw, GetTextureSize(draw.texture));
    SubmitShapes(draw.texture);
}

void ShapeRenderer::DrawTexture(TextureId texture, Rect dest, Color tint, Rect source) {
    TextureDraw d;
    d.texture = texture;
    d.source = source;
    d.position = {dest.x, dest.y};
    d.size = {dest.w, dest.h};
    // A zero pivot makes the position the top-left corner of `dest`.
    d.pivot = {0, 0};
    d.tint = tint;
    DrawTexture(d);
}

void ShapeRenderer::DrawNineSlice(TextureId texture, Rect source, NineSliceBorders borders, Rect dest, Color tint,
                                  float borderScale) {
    shapes_.NineSlice(source, borders, dest, GetTextureSize(texture), tint, borderScale);
    SubmitShapes(texture);
}

bool ShapeRenderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    TextureSize size;
    // Runs before any file is written, so a failed read leaves an existing file untouched.
    if (!ReadPixels(rgba, size)) return false;
    // The screen is opaque; a translucent clear colour would otherwise make a see-through PNG.
    if (frames_.back().target == kNoTexture)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Four channels per pixel and rows packed without padding, hence a stride of width * 4 bytes.
    if (!stbi_write_png(path.c_str(), size.width, size.height, 4, rgba.data(), size.width * 4)) {
        Log::Error("[Render] cannot write the screenshot " + path);
        return false;
    }
    Log::Info("[Render] screenshot written to " + path);
    return true;
}

}  // namespace engine

#pragma once
// The software canvas procedural art is painted on: shapes given as signed
// distance functions (pixels, negative inside) are filled with anti-aliased
// edges and optional outlines, composited "over" in premultiplied float.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom

    Color At(int x, int y) const;
    bool operator==(const PixelImage&) const = default;
};

namespace sdf {
using Fn = std::function<float(Vec2)>;
float Circle(Vec2 p, Vec2 c, float r);
float Ellipse(Vec2 p, Vec2 c, Vec2 r);
float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.0f);
float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
float Polygon(Vec2 p, std::span<const Vec2> pts);
// Union with a blend radius k (0: plain union).
float SmoothUnion(float a, float b, float k);
Vec2 RotateAbout(Vec2 p, Vec2 c, float degrees);
}  // namespace sdf

// A distance function sampled once at every pixel centre of a canvas, for
// shapes that several layers test against (a body, its pattern, its rim):
// painting asks at pixel centres, so the lookup is exact there.
class SdfGrid {
public:
    SdfGrid(int width, int height, const sdf::Fn& d, Rect bounds, float outside = 1e4f);
    float operator()(Vec2 p) const;

private:
    int w_, h_;
    std::vector<float> v_;
    float outside_;
};

struct Paint {
    Color fill = Color::White();
    // When set, the fill colour per pixel (gradients, patterns).
    std::function<Color(Vec2)> shader;
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    float softness = 1.0f;  // edge width in pixels (larger: blurred, for shadows and glows)
};

class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int Width() const { return w_; }
    int Height() const { return h_; }
    Rect Bounds() const { return {0, 0, float(w_), float(h_)}; }

    // Paints the region where `d` < 0, limited to `bounds` (pixels) for speed.
    void Draw(const sdf::Fn& d, const Paint& paint, Rect bounds);
    void Draw(const sdf::Fn& d, const Paint& paint) { Draw(d, paint, {0, 0, float(w_), float(h_)}); }
    // A soft blurred copy of a shape: drop shadows and glows.
    void Shadow(const sdf::Fn& d, Color color, float blur, Vec2 offset, Rect bounds);

    PixelImage ToImage() const;

private:
    void Blend(int x, int y, Color c, float coverage);

    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

// A four-point twinkle of radius r with a faint glow behind it.
void PaintSparkle(ArtCanvas& cv, Vec2 centre, float r, Color color);

// 0..1 with eased ends (smoothstep), for gradients and fades.
float Smooth(float t);

// Eight hex digits of the colour, for cache keys of painted art.
std::string ColorHex(Color c);

// Colour helpers for palettes.
Color Mix(Color a, Color b, float t);
Color Darken(Color c, float amount);   // towards black
Color Lighten(Color c, float amount);  // towards white
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);

}  // namespace engine

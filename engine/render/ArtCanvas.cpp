/*
 * Paints shapes given as distance functions into a float buffer and turns the result into an 8-bit
 * image. Draw() asks the function for a distance at each pixel centre inside the clipped bounds,
 * turns it into coverage and picks a colour; Blend() lays that over what is there, so later calls
 * cover earlier ones. Colours come in and leave with straight alpha: only the buffer is
 * premultiplied, and ToImage() divides the alpha out again.
 */
#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

namespace sdf {
float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }

float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
    // A close approximation that stays a good distance near the edge, which is
    // all anti-aliasing needs.
    Vec2 q = p - c;
    float k0 = Vec2{q.x / r.x, q.y / r.y}.Length();
    float k1 = Vec2{q.x / (r.x * r.x), q.y / (r.y * r.y)}.Length();
    // At the centre k0 and k1 are both 0 and the quotient below would be 0/0; the smaller radius
    // is the true depth there.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

float Box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    // The corner radius is taken off the half size here and added back by the return, so rounding
    // never enlarges the box: half 10, radius 3, a point 10 to the right gives q.x = 3 and
    // distance 0.
    Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor covers a == b: h becomes 0 and the capsule is a circle around a.
    float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / std::max(ba.SqrLength(), 1e-6f), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
}

// Needs at least one point, since v[0] is read first. Distances stay squared until the single
// square root at the end.
float Polygon(Vec2 p, std::span<const Vec2> v) {
    std::size_t n = v.size();
    float d = (p - v[0]).SqrLength();
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float h = std::clamp((w.x * e.x + w.y * e.y) / std::max(e.SqrLength(), 1e-9f), 0.0f, 1.0f);
        Vec2 b = w - e * h;
        d = std::min(d, b.SqrLength());
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge crossed by a horizontal ray from p, so either winding
        // works. The >= and < pair counts a vertex shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float SmoothUnion(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    // With a = b = 0 and k = 4, h is 0.5 and the result -1: the seam swells by k/4. Once a and b
    // differ by k or more this is the plain minimum.
    return b + (a - b) * h - k * h * (1.0f - h);
}

Vec2 RotateAbout(Vec2 p, Vec2 c, float degrees) { return c + Rotate(p - c, degrees); }
}  // namespace sdf

SdfGrid::SdfGrid(int width, int height, const sdf::Fn& d, Rect b, float outside)
    : w_(width), h_(height), v_(static_cast<std::size_t>(width) * height, outside), outside_(outside) {
    int x0 = std::max(0, static_cast<int>(std::floor(b.x))), y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(b.x + b.w))), y1 = std::min(h_, static_cast<int>(std::ceil(b.y + b.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) v_[static_cast<std::size_t>(y) * w_ + x] = d({x + 0.5f, y + 0.5f});
}

float SdfGrid::operator()(Vec2 p) const {
    // floor, not a bare cast, which would round -0.5 to 0 and read column 0 for a point off the
    // grid.
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return outside_;
    return v_[static_cast<std::size_t>(y) * w_ + x];
}

ArtCanvas::ArtCanvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void ArtCanvas::Blend(int x, int y, Color c, float coverage) {
    // x and y are not checked here; Draw() has already clipped them to the canvas.
    float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void ArtCanvas::Draw(const sdf::Fn& d, const Paint& paint, Rect b) {
    int x0 = std::max(0, static_cast<int>(std::floor(b.x))), y0 = std::max(0, static_cast<int>(std::floor(b.y)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(b.x + b.w))), y1 = std::min(h_, static_cast<int>(std::ceil(b.y + b.h)));
    float soft = std::max(paint.softness, 0.01f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float dist = d(p);
            // Coverage is one half on the edge and reaches 0 at soft / 2 outside it, so bounds
            // must leave that margin or the edge is cut off.
            float cover = std::clamp(0.5f - dist / soft, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            Color fill = paint.shader ? paint.shader(p) : paint.fill;
            Color c = fill;
            // The outline lies inside the shape: with width 2 and softness 1, distance -1 is all
            // outline and -3 all fill.
            if (paint.outlineWidth > 0.0f) {
                // Inside the band next to the edge the outline shows; its inner edge is anti-aliased too.
                float inner = std::clamp(0.5f - (dist + paint.outlineWidth) / soft, 0.0f, 1.0f);
                Color o = paint.outline;
                // Mix in premultiplied terms, so a translucent outline does not tint the fill.
                float a = o.a * (1 - inner) + fill.a * inner;
                if (a > 0) {
                    c = {(o.r * o.a * (1 - inner) + fill.r * fill.a * inner) / a,
                         (o.g * o.a * (1 - inner) + fill.g * fill.a * inner) / a,
                         (o.b * o.a * (1 - inner) + fill.b * fill.a * inner) / a, a};
                } else {
                    c = Color::Clear();
                }
            }
            Blend(x, y, c, cover);
        }
}

void ArtCanvas::Shadow(const sdf::Fn& d, Color color, float blur, Vec2 offset, Rect b) {
    Paint p;
    p.fill = color;
    p.softness = std::max(blur, 1.0f);
    // Adding blur / 4 shrinks the shape so the fade does not spread too far: blur 8 ends 2 pixels
    // outside the edge, well within the widened bounds.
    Draw([&](Vec2 q) { return d(q - offset) + blur * 0.25f; }, p,
         {b.x + offset.x - blur, b.y + offset.y - blur, b.w + 2 * blur, b.h + 2 * blur});
}

PixelImage ArtCanvas::ToImage() const {
    PixelImage img;
    img.width = w_;
    img.height = h_;
    img.rgba.resize(static_cast<std::size_t>(w_) * h_ * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(w_) * h_; i < n; ++i) {
        const float* p = &px_[i * 4];
        float a = p[3];
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        // Pixels with almost no alpha skip the division and keep the zero colour that resize()
        // gave them.
        if (a > 1e-5f) {
            img.rgba[i * 4 + 0] = byte(p[0] / a);
            img.rgba[i * 4 + 1] = byte(p[1] / a);
            img.rgba[i * 4 + 2] = byte(p[2] / a);
        }
        img.rgba[i * 4 + 3] = byte(a);
    }
    return img;
}

namespace {

// Four-point twinkle: two thin diamonds crossed.
float SparkleSdf(Vec2 p, Vec2 c, float r) {
    Vec2 q{std::abs(p.x - c.x), std::abs(p.y - c.y)};
    // A star with concave sides: distance to the curve x^0.5 + y^0.5 = r^0.5, roughly.
    float k = std::sqrt(q.x / r) + std::sqrt(q.y / r);
    // Zero on the curve, as at a tip (r, 0) or at (r/4, r/4), and -0.35 r at the centre. This is
    // no true distance, only a scaled one.
    return (k - 1.0f) * r * 0.35f;
}

}  // namespace

void PaintSparkle(ArtCanvas& cv, Vec2 c, float r, Color color) {
    Paint glow;
    glow.fill = color.WithAlpha(color.a * 0.35f);
    glow.softness = r * 0.6f;
    cv.Draw([&](Vec2 p) { return sdf::Circle(p, c, r * 0.35f); }, glow, {c.x - r * 1.5f, c.y - r * 1.5f, r * 3, r * 3});
    Paint star;
    star.fill = color;
    cv.Draw([&](Vec2 p) { return SparkleSdf(p, c, r); }, star, {c.x - r, c.y - r, r * 2, r * 2});
}

float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

std::string ColorHex(Color c) {
    char buf[16];
    // Rounds to 8 bits, so colours closer than one step can share a key.
    auto b = [](float v) { return static_cast<int>(Clamp01(v) * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Darken(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

Color Hsv(float h, float s, float v, float a) {
    h = std::fmod(h, 360.0f);
    // fmod keeps the sign of its input: -30 becomes 330, which at full saturation and value gives
    // red 1, green 0, blue 0.5.
    if (h < 0) h += 360.0f;
    float c = v * s, x = c * (1 - std::abs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, a};
}

}  // namespace engine

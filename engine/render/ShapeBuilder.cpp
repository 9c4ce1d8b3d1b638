/*
 * Shapes become a contour or a grid of points, then coloured vertices and triangle indices
 * appended to the two public vectors. Indices are offset by the vertex count at the start of each
 * append, so several shapes can pile up before the caller submits and clears them. For contour
 * shapes, Miters works out an outward offset per point and Ring uses the offsets to lay a band
 * with its own colour along each edge. Feathered rims, closed strokes and glows are built from
 * such bands.
 */
#include "engine/render/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Segments per quarter circle: radius 10 gives 4 + 3 = 7, and the cap of 24 is reached at a radius
// of about 47.
int ArcSegments(float radius) { return std::clamp(static_cast<int>(radius * 0.45f) + 3, 3, 24); }

// Shoelace sum. With y pointing down, a positive result means the contour runs clockwise on
// screen.
float SignedArea(std::span<const Vec2> c) {
    float a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        Vec2 p = c[i], q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}
}  // namespace

void ShapeBuilder::Miters(std::span<const Vec2> contour, std::vector<Vec2>& out) const {
    std::size_t n = contour.size();
    out.resize(n);
    // The sign turns the normals outward for either winding, so a positive offset in Ring lies
    // outside the contour.
    float sign = SignedArea(contour) >= 0 ? 1.0f : -1.0f;
    auto normal = [&](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).Normalized();
        return Vec2{d.y, -d.x} * sign;
    };
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = contour[(i + n - 1) % n], cur = contour[i], next = contour[(i + 1) % n];
        Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
        // Dividing by d moves both adjoining edges by one full unit: at a square corner, normals
        // (-1, 0) and (0, -1) give d = 1 and the offset (-1, -1). Where the contour doubles back,
        // d nears zero and the quotient would grow without limit.
        float d = 1.0f + n1.x * n2.x + n1.y * n2.y;
        Vec2 m = d > 0.25f ? (n1 + n2) / d : (n1 + n2).Normalized() * 2.0f;  // cap spikes at sharp turns
        out[i] = m;
    }
}

// Inner and outer vertices alternate, so point i owns base + 2i and base + 2i + 1. `miters` must
// hold one entry per contour point.
void ShapeBuilder::Ring(std::span<const Vec2> contour, std::span<const Vec2> miters, float inner, float outer,
                        Color cInner, Color cOuter) {
    int base = static_cast<int>(vertices.size());
    int n = static_cast<int>(contour.size());
    for (int i = 0; i < n; ++i) {
        vertices.push_back({contour[i] + miters[i] * inner, cInner, {}});
        vertices.push_back({contour[i] + miters[i] * outer, cOuter, {}});
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int a = base + i * 2, b = a + 1, c = base + j * 2, d = c + 1;
        indices.insert(indices.end(), {a, b, c, c, b, d});
    }
}

void ShapeBuilder::FillConvex(std::span<const Vec2> contour, Color color, float feather) {
    if (contour.size() < 3) return;
    Miters(contour, miters_);
    // A feather of 1 gives h = 0.5: the solid fan stops half a pixel inside the contour and the
    // ring fades out half a pixel beyond it.
    float h = feather * 0.5f;
    Vec2 centre{};
    for (Vec2 p : contour) centre += p;
    centre = centre / static_cast<float>(contour.size());
    int c = static_cast<int>(vertices.size());
    vertices.push_back({centre, color, {}});
    int first = static_cast<int>(vertices.size());
    int n = static_cast<int>(contour.size());
    for (int i = 0; i < n; ++i) vertices.push_back({contour[i] - miters_[i] * h, color, {}});
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {c, first + i, first + (i + 1) % n});
    if (feather > 0) Ring(contour, miters_, -h, h, color, color.WithAlpha(0));
}

void ShapeBuilder::StrokeClosed(std::span<const Vec2> contour, float thickness, Color color) {
    if (contour.size() < 2) return;
    Miters(contour, miters_);
    float h = thickness * 0.5f;
    Color c = color;
    // A line thinner than a pixel keeps the profile of a one-pixel line and loses alpha instead:
    // 0.25 draws at a quarter of the opacity.
    if (thickness < 1.0f) {
        c.a *= thickness;
        h = 0.0f;
    }
    Color clear = c.WithAlpha(0);
    // The solid core spans -inner to inner, with a one-pixel fade on each side. Thickness 3 gives
    // inner = 1: two solid pixels plus two fades worth half a pixel each.
    float inner = std::max(h - 0.5f, 0.0f);
    Ring(contour, miters_, -inner - 1.0f, -inner, clear, c);
    if (inner > 0) Ring(contour, miters_, -inner, inner, c, c);
    Ring(contour, miters_, inner, inner + 1.0f, c, clear);
}

// Each point gets four vertices across the line: clear, solid, solid, clear. The ends are cut flat
// at the first and last point, without a fade along the line.
void ShapeBuilder::StrokeOpen(std::span<const Vec2> points, float thickness, Color color) {
    std::size_t n = points.size();
    if (n < 2) return;
    Color c = color;
    float h = thickness * 0.5f;
    if (thickness < 1.0f) {
        c.a *= thickness;
        h = 0.5f;
    }
    float core = std::max(h - 0.5f, 0.0f);
    Color clear = c.WithAlpha(0);
    int base = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 dPrev = i > 0 ? (points[i] - points[i - 1]).Normalized() : (points[1] - points[0]).Normalized();
        Vec2 dNext = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : dPrev;
        Vec2 n1{-dPrev.y, dPrev.x}, n2{-dNext.y, dNext.x};
        float d = 1.0f + n1.x * n2.x + n1.y * n2.y;
        // On a near reversal the two normals cancel out, so the incoming segment's normal is used
        // alone.
        Vec2 m = d > 0.25f ? (n1 + n2) / d : n1;
        Vec2 p = points[i];
        vertices.push_back({p + m * (core + 1.0f), clear, {}});
        vertices.push_back({p + m * core, c, {}});
        vertices.push_back({p - m * core, c, {}});
        vertices.push_back({p - m * (core + 1.0f), clear, {}});
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int a = base + static_cast<int>(i) * 4, b = a + 4;
        // Three quads per segment: fade, core, fade. Up to a thickness of 1 the core has no width.
        for (int k = 0; k < 3; ++k) indices.insert(indices.end(), {a + k, a + k + 1, b + k, b + k, a + k + 1, b + k + 1});
    }
}

void ShapeBuilder::Glow(std::span<const Vec2> contour, float blur, Color color) {
    if (contour.size() < 3) return;
    // This call must come first: besides filling the middle, it leaves in miters_ the offsets the
    // rings below read.
    FillConvex(contour, color, 0.0f);
    // Three rings approximate a smooth falloff better than one linear ramp.
    const float stops[] = {0.0f, 0.3f, 0.65f, 1.0f};
    // With a blur of 10, alpha falls to half at 3 pixels, to 0.15 at 6.5 and to zero at 10.
    const float alphas[] = {1.0f, 0.5f, 0.15f, 0.0f};
    for (int i = 0; i < 3; ++i)
        Ring(contour, miters_, stops[i] * blur, stops[i + 1] * blur, color.WithAlpha(color.a * alphas[i]),
             color.WithAlpha(color.a * alphas[i + 1]));
}

void ShapeBuilder::Rect(engine::Rect r, Color top, Color bottom) {
    int b = static_cast<int>(vertices.size());
    vertices.push_back({{r.x, r.y}, top, {}});
    vertices.push_back({{r.x + r.w, r.y}, top, {}});
    vertices.push_back({{r.x + r.w, r.y + r.h}, bottom, {}});
    vertices.push_back({{r.x, r.y + r.h}, bottom, {}});
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void ShapeBuilder::TexturedQuad(const TextureDraw& d, TextureSize ts) {
    if (ts.width <= 0 || ts.height <= 0) return;
    // A source without width means the whole texture; a size of zero on both axes means the
    // source's own size.
    engine::Rect src = d.source.w > 0 ? d.source : engine::Rect{0, 0, float(ts.width), float(ts.height)};
    Vec2 size = (d.size.x != 0 || d.size.y != 0) ? d.size : Vec2{src.w, src.h};
    size = size.Scaled(d.scale);
    float u0 = src.x / ts.width, u1 = (src.x + src.w) / ts.width;
    float v0 = src.y / ts.height, v1 = (src.y + src.h) / ts.height;
    // Swapping the UVs mirrors the image while the corners, and so the pivot, stay in place.
    if (d.flipX) std::swap(u0, u1);
    if (d.flipY) std::swap(v0, v1);
    Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Screen y points down, so a counter-clockwise turn on screen is a negative angle here.
    float rad = -d.rotation * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    int b = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        // The pivot is a fraction of the size and lands on d.position: pivot (0.5, 0.5) with size
        // 40 x 20 puts the first corner at (-20, -10).
        Vec2 local{(corners[i].x - d.pivot.x) * size.x, (corners[i].y - d.pivot.y) * size.y};
        Vec2 p = d.rotation != 0 ? Vec2{local.x * cs - local.y * sn, local.x * sn + local.y * cs} : local;
        vertices.push_back({d.position + p, d.tint, uvs[i]});
    }
    indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void ShapeBuilder::NineSlice(engine::Rect src, NineSliceBorders br, engine::Rect dst, TextureSize ts, Color tint,
                             float borderScale) {
    if (ts.width <= 0 || ts.height <= 0) return;
    if (src.w <= 0) src = {0, 0, float(ts.width), float(ts.height)};
    float l = br.left * borderScale, r = br.right * borderScale, t = br.top * borderScale, bo = br.bottom * borderScale;
    // A destination smaller than its corners shrinks them evenly instead of overlapping.
    if (l + r > dst.w && l + r > 0) {
        // Borders of 20 + 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column vanishes.
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > dst.h && t + bo > 0) {
        float k = dst.h / (t + bo);
        t *= k;
        bo *= k;
    }
    float xs[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    float ys[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    // The texture is cut at the unscaled borders, so borderScale changes how large the corners
    // appear, not which texels they show.
    float us[4] = {src.x, src.x + br.left, src.x + src.w - br.right, src.x + src.w};
    float vs[4] = {src.y, src.y + br.top, src.y + src.h - br.bottom, src.y + src.h};
    int b = static_cast<int>(vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices.push_back({{xs[i], ys[j]}, tint, {us[i] / ts.width, vs[j] / ts.height}});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns and rows without extent, from a zero border or a shrunken middle, get no
            // triangles.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            int a = b + j * 4 + i;
            indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
}

void ShapeBuilder::RoundedRectContour(engine::Rect r, float radius, std::vector<Vec2>& out) {
    out.clear();
    // Capping at half the shorter side keeps the arcs from crossing: radius 20 on a 100 x 30
    // rectangle becomes 15.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) {
        out.insert(out.end(), {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
        return;
    }
    int seg = ArcSegments(radius);
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    // Corners clockwise on screen from the top-right, each a quarter turn.
    for (int c = 0; c < 4; ++c) {
        float start = -kPi * 0.5f + c * kPi * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            // Both ends of each arc are emitted, so joining one arc's last point to the next arc's
            // first forms the straight side.
            float a = start + (kPi * 0.5f) * i / seg;
            out.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

void ShapeBuilder::EllipseContour(Vec2 c, Vec2 radii, std::vector<Vec2>& out) {
    out.clear();
    float rmax = std::max(radii.x, radii.y);
    int seg = std::clamp(static_cast<int>(rmax * 0.6f) + 10, 12, 96);
    // Stops before the full turn: the start point is not repeated, since Ring and FillConvex wrap
    // round to it themselves.
    for (int i = 0; i < seg; ++i) {
        float a = 2.0f * kPi * i / seg;
        out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
}

}  // namespace engine

#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

std::vector<Vertex>& UIBatcher::Begin(TextureId texture) {
    if (texture != texture_ && !vertices_.empty()) Flush();
    texture_ = texture;
    return vertices_;
}

void UIBatcher::Flush() {
    if (vertices_.empty()) return;
    renderer_.DrawGeometry(texture_, vertices_);
    ++drawCalls_;
    vertices_.clear();
}

void UIBatcher::SetClip(std::optional<Rect> clip) {
    if (clip == clip_) return;
    Flush();
    if (clipPushed_) renderer_.PopClip();
    clipPushed_ = false;
    clip_ = clip;
    if (clip_) {
        renderer_.PushClip(*clip_);
        clipPushed_ = true;
    }
}

void UIBatcher::End() {
    Flush();
    if (clipPushed_) renderer_.PopClip();
    clipPushed_ = false;
    clip_.reset();
}

namespace UIGeometry {

namespace {

constexpr float kPi = 3.14159265358979f;

// About one segment per 4 pixels of radius: round to the eye, cheap to fill.
int CornerSegments(float radiusPx) { return std::clamp(static_cast<int>(std::ceil(radiusPx / 4.0f)), 2, 10); }

// Outline of a rounded rect, counter-clockwise from the bottom-left arc, with
// `seg` + 1 points per corner (a zero radius repeats the corner point).
void Outline(std::vector<Vec2>& pts, Rect r, float radius, int seg) {
    pts.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) {
            float a = starts[c] + 0.5f * kPi * i / seg;
            pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
}

// Every panel's outlines are worked out again each frame: their buffers are
// kept between calls rather than allocated every time.
std::vector<Vec2>& Scratch(std::size_t slot) {
    thread_local std::array<std::vector<Vec2>, 4> buffers;
    return buffers[slot];
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Color Shade(Color bottom, Color top, Rect r, float y) {
    if (bottom == top || r.h <= 0.0f) return bottom;
    return Color::Lerp(bottom, top, Clamp01((y - r.y) / r.h));
}

void Tri(std::vector<Vertex>& out, Vertex a, Vertex b, Vertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Triangles between two outlines with the same point count.
void Strip(std::vector<Vertex>& out, const std::vector<Vec2>& a, const std::vector<Vec2>& b, Color ca, Color cb) {
    std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vertex va0{a[i], ca, {}}, va1{a[j], ca, {}}, vb0{b[i], cb, {}}, vb1{b[j], cb, {}};
        Tri(out, va0, va1, vb1);
        Tri(out, va0, vb1, vb0);
    }
}

// The inside of a rounded rectangle as horizontal bands (trapezoids) from the
// bottom arc to the top arc: wide, short triangles keep a scanline
// rasteriser's work close to the area actually covered.
void Rows(std::vector<Vertex>& out, Rect r, float radius, int seg, Color bottom, Color top, Rect shade) {
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    struct Level {
        float y, inset;
    };
    thread_local std::vector<Level> levels;
    levels.clear();
    if (radius > 0.0f) {
        for (int k = seg; k >= 0; --k) {
            float phi = 0.5f * kPi * k / seg;
            levels.push_back({r.y + radius - radius * std::sin(phi), radius - radius * std::cos(phi)});
        }
        for (int k = 0; k <= seg; ++k) {
            float phi = 0.5f * kPi * k / seg;
            levels.push_back({r.y + r.h - radius + radius * std::sin(phi), radius - radius * std::cos(phi)});
        }
    } else {
        levels.push_back({r.y, 0.0f});
        levels.push_back({r.y + r.h, 0.0f});
    }
    // Each band is drawn in one colour, the gradient's value at its middle, and
    // the straight middle is cut into bands about one 8-bit step apart: the
    // look of a smooth gradient, drawn with the rasteriser's flat-fill path.
    bool gradient = !(bottom == top);
    auto band = [&](float y0, float y1, float inset0, float inset1) {
        Color c = Shade(bottom, top, shade, (y0 + y1) * 0.5f);
        Vertex al{{r.x + inset0, y0}, c, {}}, ar{{r.x + r.w - inset0, y0}, c, {}};
        Vertex bl{{r.x + inset1, y1}, c, {}}, br{{r.x + r.w - inset1, y1}, c, {}};
        Tri(out, al, ar, br);
        Tri(out, al, br, bl);
    };
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const Level& a = levels[i];
        const Level& b = levels[i + 1];
        if (b.y - a.y <= 1e-5f) continue;
        bool straight = a.inset == b.inset;
        if (!gradient || !straight) {
            band(a.y, b.y, a.inset, b.inset);
            continue;
        }
        Color ca = Shade(bottom, top, shade, a.y), cb = Shade(bottom, top, shade, b.y);
        float diff = std::max({std::fabs(ca.r - cb.r), std::fabs(ca.g - cb.g), std::fabs(ca.b - cb.b), std::fabs(ca.a - cb.a)});
        int n = std::clamp(static_cast<int>(std::ceil(diff * 255.0f)), 1, 128);
        for (int k = 0; k < n; ++k)
            band(a.y + (b.y - a.y) * k / n, a.y + (b.y - a.y) * (k + 1) / n, a.inset, a.inset);
    }
}

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vec2::Lerp(a.uv, b.uv, t)};
}

// Clips every triangle in [first, end) to the side of the line through `p`
// that `n` points to.
void ClipLine(std::vector<Vertex>& tris, std::size_t first, Vec2 p, Vec2 n) {
    std::vector<Vertex> kept;
    kept.reserve(tris.size() - first);
    for (std::size_t t = first; t + 2 < tris.size(); t += 3) {
        Vertex in[3] = {tris[t], tris[t + 1], tris[t + 2]};
        float d[3];
        int inside = 0;
        for (int k = 0; k < 3; ++k) {
            d[k] = (in[k].position.x - p.x) * n.x + (in[k].position.y - p.y) * n.y;
            if (d[k] >= 0.0f) ++inside;
        }
        if (inside == 3) {
            kept.insert(kept.end(), in, in + 3);
            continue;
        }
        if (inside == 0) continue;
        Vertex poly[4];
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            int m = (k + 1) % 3;
            if (d[k] >= 0.0f) poly[count++] = in[k];
            if ((d[k] >= 0.0f) != (d[m] >= 0.0f)) poly[count++] = Lerp(in[k], in[m], d[k] / (d[k] - d[m]));
        }
        for (int k = 1; k + 1 < count; ++k) {
            kept.push_back(poly[0]);
            kept.push_back(poly[k]);
            kept.push_back(poly[k + 1]);
        }
    }
    tris.resize(first);
    tris.insert(tris.end(), kept.begin(), kept.end());
}

}  // namespace

void RoundedRect(std::vector<Vertex>& out, Rect r, float radius, Color bottom, Color top, float feather,
                 float pixelScale) {
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    float half = std::min(feather * 0.5f, std::min(r.w, r.h) * 0.25f);
    int seg = CornerSegments((radius + half) * pixelScale);
    Rows(out, Grow(r, -half), std::max(0.0f, radius - half), seg, bottom, top, r);
    if (half > 0.0f) {
        std::vector<Vec2>& inner = Scratch(0);
        std::vector<Vec2>& outer = Scratch(1);
        Outline(inner, Grow(r, -half), std::max(0.0f, radius - half), seg);
        Outline(outer, Grow(r, half), radius + half, seg);
        std::size_t n = inner.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = (i + 1) % n;
            Color ci = Shade(bottom, top, r, inner[i].y), cj = Shade(bottom, top, r, inner[j].y);
            Vertex a{inner[i], ci, {}}, b{inner[j], cj, {}};
            Vertex oa{outer[i], ci.WithAlpha(0.0f), {}}, ob{outer[j], cj.WithAlpha(0.0f), {}};
            Tri(out, a, b, ob);
            Tri(out, a, ob, oa);
        }
    }
}

void RoundedBorder(std::vector<Vertex>& out, Rect r, float radius, float width, Color color, float feather,
                   float pixelScale) {
    if (r.w <= 0.0f || r.h <= 0.0f || width <= 0.0f) return;
    width = std::min(width, std::min(r.w, r.h) * 0.5f);
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    float half = std::min(feather * 0.5f, width * 0.5f);
    int seg = CornerSegments((radius + feather) * pixelScale);
    std::vector<Vec2>& o0 = Scratch(0);
    std::vector<Vec2>& o1 = Scratch(1);
    std::vector<Vec2>& i1 = Scratch(2);
    std::vector<Vec2>& i0 = Scratch(3);
    Outline(o0, Grow(r, half), radius + half, seg);
    Outline(i0, Grow(r, -(width + half)), std::max(0.0f, radius - (width + half)), seg);
    Color clear = color.WithAlpha(0.0f);
    if (width <= 2.0f * half + 1e-4f) {
        // A hairline: fade in to its middle and out again.
        std::vector<Vec2>& mid = Scratch(1);
        Outline(mid, Grow(r, -width * 0.5f), std::max(0.0f, radius - width * 0.5f), seg);
        Strip(out, o0, mid, clear, color);
        Strip(out, mid, i0, color, clear);
        return;
    }
    Outline(o1, Grow(r, -half), std::max(0.0f, radius - half), seg);
    Outline(i1, Grow(r, -(width - half)), std::max(0.0f, radius - (width - half)), seg);
    Strip(out, o0, o1, clear, color);
    Strip(out, o1, i1, color, color);
    Strip(out, i1, i0, color, clear);
}

void SoftShadow(std::vector<Vertex>& out, Rect r, float radius, float blur, Color color, float pixelScale,
                bool fillInside) {
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    blur = std::max(blur, 1.0f / std::max(pixelScale, 1e-3f));
    float half = std::min(blur * 0.5f, std::min(r.w, r.h) * 0.5f);
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // A blurred edge hides facets: half the segments of a sharp corner do.
    int seg = CornerSegments((radius + blur) * pixelScale * 0.5f);
    std::vector<Vec2>& inner = Scratch(0);
    std::vector<Vec2>& mid = Scratch(1);
    std::vector<Vec2>& outer = Scratch(2);
    Outline(inner, Grow(r, -half), std::max(0.0f, radius - half), seg);
    Outline(mid, r, radius, seg);
    Outline(outer, Grow(r, blur * 0.5f), radius + blur * 0.5f, seg);
    if (fillInside) Rows(out, Grow(r, -half), std::max(0.0f, radius - half), seg, color, color, r);
    // Two rings approximate a gaussian falloff better than one linear ramp.
    Strip(out, inner, mid, color, color.WithAlpha(color.a * 0.45f));
    Strip(out, mid, outer, color.WithAlpha(color.a * 0.45f), color.WithAlpha(0.0f));
}

void Quad(std::vector<Vertex>& out, Rect r, Rect uv, Color color) {
    // Local y is up, texture v is down: the top edge takes uv.y.
    Vertex bl{{r.x, r.y}, color, {uv.x, uv.y + uv.h}};
    Vertex br{{r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y + uv.h}};
    Vertex tr{{r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y}};
    Vertex tl{{r.x, r.y + r.h}, color, {uv.x, uv.y}};
    Tri(out, bl, br, tr);
    Tri(out, bl, tr, tl);
}

void ClipHalfPlane(std::vector<Vertex>& tris, std::size_t first, int axis, float limit, bool keepBelow) {
    Vec2 p = axis == 0 ? Vec2{limit, 0} : Vec2{0, limit};
    Vec2 n = axis == 0 ? Vec2{keepBelow ? -1.0f : 1.0f, 0} : Vec2{0, keepBelow ? -1.0f : 1.0f};
    ClipLine(tris, first, p, n);
}

void ClipPie(std::vector<Vertex>& tris, std::size_t first, Vec2 centre, float startDeg, float sweepDeg) {
    if (std::fabs(sweepDeg) >= 360.0f) return;
    if (sweepDeg == 0.0f) {
        tris.resize(first);
        return;
    }
    if (std::fabs(sweepDeg) > 180.0f) {
        // Wider than a half-plane: clip each half separately.
        float halfSweep = sweepDeg * 0.5f;
        std::vector<Vertex> copy(tris.begin() + static_cast<std::ptrdiff_t>(first), tris.end());
        ClipPie(tris, first, centre, startDeg, halfSweep);
        std::size_t second = tris.size();
        tris.insert(tris.end(), copy.begin(), copy.end());
        ClipPie(tris, second, centre, startDeg + halfSweep, halfSweep);
        return;
    }
    float a0 = startDeg * kPi / 180.0f, a1 = (startDeg + sweepDeg) * kPi / 180.0f;
    float s = sweepDeg > 0 ? 1.0f : -1.0f;
    // Inside: to the left of the start ray and to the right of the end ray (for a positive sweep).
    ClipLine(tris, first, centre, Vec2{-std::sin(a0), std::cos(a0)} * s);
    ClipLine(tris, first, centre, Vec2{std::sin(a1), -std::cos(a1)} * s);
}

void Transform(std::vector<Vertex>& v, std::size_t first, const Affine2& m, float alpha) {
    for (std::size_t i = first; i < v.size(); ++i) {
        v[i].position = m.Apply(v[i].position);
        v[i].color.a *= alpha;
    }
}

}  // namespace UIGeometry

}  // namespace engine

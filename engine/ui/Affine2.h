#pragma once
// A 2D affine map (rotation, scale, shear and translation), used to carry a
// widget's local rectangle to screen pixels in one step.
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
#include <cmath>

#include "engine/math/Vec2.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o)(p) == this(o(p))
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    bool Invertible() const { return std::fabs(a * d - b * c) >= 1e-12f; }
    // No rotation or shear: rectangles stay rectangles (flips allowed).
    bool IsAxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translate * Rotate(degrees, counter-clockwise) * Scale: a transform's local-to-parent map.
    static Affine2 TRS(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0.0f) return {scale.x, 0, 0, scale.y, position.x, position.y};
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
};

}  // namespace engine

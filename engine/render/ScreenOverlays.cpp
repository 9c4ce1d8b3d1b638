/*
 * Builds the vignette as one untextured mesh of five elliptical rings whose alpha rises from zero
 * at the innermost ring to full strength at the corners. The settings are a single instance held
 * by HostServices, and Reset replaces it whole, so colour and smoothness return to their defaults
 * too. The area within the first ring gets no triangles.
 */
#include "engine/render/ScreenOverlays.h"

#include <array>
#include <cmath>

#include "engine/app/HostServices.h"
#include "engine/render/Renderer.h"

namespace engine {

ScreenOverlays& ScreenOverlays::Instance() { return HostServices::Instance().overlays; }

void ScreenOverlays::Reset() { Instance() = ScreenOverlays{}; }

void ScreenOverlays::DrawVignette(Renderer& renderer) const {
    if (!VignetteOn() || !renderer.DrawsPixels()) return;
    TextureSize s = renderer.TargetSize();
    float w = float(s.width), h = float(s.height);
    Vec2 c{w * 0.5f, h * 0.5f};
    // Rings on an ellipse that reaches the corners at radius 1.
    Vec2 reach{w * 0.5f * 1.4143f, h * 0.5f * 1.4143f};
    // Smoothness 0.45 gives 0.595 * 0.72 = 0.428. The result stays below 0.71, so the divisions by
    // 1 - inner below cannot hit zero.
    float inner = 1.0f - Clamp01(vignetteSmoothness) * 0.9f;
    inner = std::min(inner, 0.98f) * 0.72f;
    constexpr int kSeg = 48;
    constexpr int kRings = 5;
    const float radii[] = {inner, inner + (1.0f - inner) * 0.35f, inner + (1.0f - inner) * 0.7f, 1.0f, 1.6f};
    float strength = Clamp01(vignetteIntensity);
    // Drawn every frame while on: the ring vertices live on the stack and the
    // triangles joining the rings never change.
    std::array<Vertex, kSeg * kRings> v;
    for (int r = 0; r < kRings; ++r) {
        // Smoothstep over the fade: the rings at 0.35 and 0.7 get about 0.28 and 0.78 of the
        // strength. The ring at 1.6 is capped at 1 and carries full strength past the corners.
        float t = r == 0 ? 0.0f : std::min(1.0f, (radii[r] - inner) / (1.0f - inner));
        float a = strength * (t * t * (3 - 2 * t));
        for (int i = 0; i < kSeg; ++i) {
            float ang = 6.2831853f * i / kSeg;
            v[r * kSeg + i] = {{c.x + std::cos(ang) * reach.x * radii[r], c.y + std::sin(ang) * reach.y * radii[r]},
                               vignetteColor.WithAlpha(vignetteColor.a * a),
                               {}};
        }
    }
    static const std::array<int, kSeg * (kRings - 1) * 6> idx = [] {
        std::array<int, kSeg * (kRings - 1) * 6> out{};
        std::size_t n = 0;
        for (int r = 0; r + 1 < kRings; ++r)
            for (int i = 0; i < kSeg; ++i) {
                // The modulo closes the ring: segment 47 joins back to point 0.
                int a = r * kSeg + i, b = r * kSeg + (i + 1) % kSeg, cc = a + kSeg, d = b + kSeg;
                for (int k : {a, cc, b, b, cc, d}) out[n++] = k;
            }
        return out;
    }();
    renderer.DrawGeometry(kNoTexture, v, idx);
}

}  // namespace engine

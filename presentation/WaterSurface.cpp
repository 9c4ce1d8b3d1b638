/*
 * Paints the pond back to front: a two-colour gradient over the whole area, then soft reflections,
 * then growing ripple rings. No state is carried from one frame to the next: each position and
 * fade is worked out from the time since start, the seed and the public fields. The water detail,
 * read once per call, decides how far down the layers Draw gets.
 */
#include "presentation/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Hash.h"
#include "engine/render/QualityLevels.h"
#include "engine/time/Time.h"

using engine::Color;
using engine::Vec2;

int WaterSurface::RipplesAt(int waterDetail) { return waterDetail <= 0 ? 0 : waterDetail == 1 ? 5 : 12; }

void WaterSurface::Draw(engine::Renderer& renderer, const engine::CameraView& view) {
    int detail = engine::QualityLevels::CurrentLevel().waterDetail;
    Vec2 a = view.WorldToScreen({area.x, area.y + area.h});
    Vec2 b = view.WorldToScreen({area.x + area.w, area.y});
    renderer.FillRectGradient({a.x, a.y, b.x - a.x, b.y - a.y}, skyFar, skyNear);
    if (detail <= 0) return;

    float ppu = view.PixelsPerUnit();
    double t = engine::Time::TimeSinceStart();
    if (detail >= 2)
        for (const Reflection& r : reflections) {
            // A reflection wobbles slowly sideways, as the surface moves under it.
            float sway = 0.06f * static_cast<float>(std::sin(t * 0.9 + r.at.x * 1.7));
            Vec2 c = view.WorldToScreen(r.at + Vec2{sway, 0});
            // Three nested ellipses of a third of the colour each: a soft edge without a blur.
            for (int k = 0; k < 3; ++k) {
                float shrink = 1.0f - 0.22f * k;
                renderer.FillEllipse(c, {r.size.x * 0.5f * ppu * shrink, r.size.y * 0.5f * ppu * shrink},
                                     r.color.WithAlpha(r.color.a / 3.0f));
            }
        }

    const float period = 3.2f;
    int count = RipplesAt(detail);
    for (int i = 0; i < count; ++i) {
        // Each ripple restarts somewhere new every period, staggered so they never pulse together.
        double local = t / period + i / static_cast<double>(count);
        // The whole part of `local` numbers the ripple's current life and the fraction is its age.
        // With 5 ripples, ripple 2 at t = 8 has local 2.5 + 0.4 = 2.9, so cycle 2 and phase 0.9.
        auto cycle = static_cast<std::uint32_t>(std::floor(local));
        float phase = static_cast<float>(local - std::floor(local));
        // The key changes only with the cycle, so a ring stays in place while it grows.
        std::uint32_t key = seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + cycle * 97u;
        Vec2 at{area.x + 0.5f + engine::Hash01(key) * (area.w - 1.0f), area.y + 0.5f + engine::Hash01(key + 1) * (area.h - 1.0f)};
        Vec2 c = view.WorldToScreen(at);
        float fade = 1.0f - phase;
        // Alpha rises over the first sixth of the life and ends at zero, which hides the jump to
        // the next place.
        Color ring = ripple.WithAlpha(ripple.a * fade * std::min(1.0f, phase * 6.0f));
        float r = (0.1f + phase * 0.55f) * ppu;
        renderer.DrawCircle(c, r, ring, std::max(1.0f, 0.035f * ppu));
        if (detail >= 2) renderer.DrawCircle(c, r * 0.6f, ring.WithAlpha(ring.a * 0.6f), std::max(1.0f, 0.025f * ppu));
    }
}

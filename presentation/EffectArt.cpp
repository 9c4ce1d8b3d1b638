/*
 * Paints the flame tongue and the two click marks from distance functions and returns them as
 * sprites. The public functions pass a key, a size, a paint function and a pivot to Painted, which
 * asks the shared ProceduralArt for the sprite. The flame is one shape drawn three times, as glow,
 * outer flame and hot core. Both click marks come from PaintClick, whose flag chooses the face.
 */
#include "presentation/EffectArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/render/ArtCanvas.h"
#include "engine/render/ProceduralArt.h"

namespace {

namespace sdf = engine::sdf;
using engine::Color;
using engine::Vec2;

// Painted once per renderer; `pivot` is where the sprite is held.
engine::Sprite Painted(std::string key, int width, int height, std::function<engine::PixelImage()> paint, Vec2 pivot) {
    engine::ArtRecipe recipe{std::move(key), {width, height}, std::move(paint)};
    recipe.pivot = pivot;
    return engine::ProceduralArt::Instance().Get(recipe);
}

constexpr float kPi = 3.14159265f;

// A teardrop whose round foot sits near the bottom edge and whose tip curls
// up to the top: rows above the foot narrow with a gentle S-curve.
float FlameShape(Vec2 q, float w, float h, float sway) {
    float foot = h * 0.72f;          // image rows grow downwards
    float radius = w * 0.36f;
    // At 128 by 192 the foot is centred at y 138 with radius 46, so it ends near y 184 and leaves
    // some room below.
    float d = sdf::Circle(q, {w * 0.5f, foot}, radius);
    float top = h * 0.04f;
    // The strict bounds keep t between 0 and 1, so the pow below gets a positive base.
    if (q.y < foot && q.y > top) {
        float t = (foot - q.y) / (foot - top);  // 0 at the foot, 1 at the tip
        // Multiplying by t leaves the foot still and lets the bend grow upwards. The sine changes
        // sign at t = 0.83, so the tip curls back the other way.
        float centre = w * 0.5f + std::sin(t * kPi * 1.2f) * sway * t;
        // The width shrinks from the foot's radius to nothing: halfway up, 0.5^0.8 = 0.57 leaves
        // 26 of the 46 pixels.
        float half = radius * std::pow(1.0f - t, 0.8f);
        d = std::min(d, std::fabs(q.x - centre) - half);
    }
    return d;
}

engine::PixelImage PaintFlame() {
    const float w = EffectArt::kFlameWidth, h = EffectArt::kFlameHeight;
    engine::ArtCanvas cv(EffectArt::kFlameWidth, EffectArt::kFlameHeight);
    // With no offset, the shadow in warm orange acts as a glow around the flame.
    cv.Shadow([&](Vec2 q) { return FlameShape(q, w, h, 10.0f); }, Color(1.0f, 0.55f, 0.1f, 0.55f), 14.0f, {}, cv.Bounds());
    engine::Paint outer;
    outer.shader = [&](Vec2 q) { return engine::Mix(Color::FromHex(0xffb43a), Color::FromHex(0xe2401c), 1.0f - q.y / h); };
    outer.softness = 2.0f;
    cv.Draw([&](Vec2 q) { return FlameShape(q, w, h, 10.0f); }, outer);
    engine::Paint inner;
    inner.shader = [&](Vec2 q) { return engine::Mix(Color::FromHex(0xfff6c8), Color::FromHex(0xffc04a), 1.0f - q.y / h); };
    inner.softness = 3.0f;
    cv.Draw(
        [&](Vec2 q) {
            // Stretching the sample point about the middle of the bottom edge shrinks the core to
            // 55% of the width and 60% of the height while it stands on the same edge. The result
            // is scaled by 0.55 to bring the distance back to about pixel size.
            Vec2 s{(q.x - w * 0.5f) / 0.55f + w * 0.5f, (q.y - h) / 0.6f + h};
            return FlameShape(s, w, h, 6.0f) * 0.55f;
        },
        inner);
    return cv.ToImage();
}

float Ring(Vec2 q, Vec2 c, float r, float width) { return std::fabs(sdf::Circle(q, c, r)) - width * 0.5f; }

engine::PixelImage PaintClick(bool pressed) {
    const float s = EffectArt::kClickSize;
    engine::ArtCanvas cv(EffectArt::kClickSize, EffectArt::kClickSize);
    Vec2 c{s * 0.5f, s * 0.5f};
    engine::Paint white;
    white.fill = Color::FromHex(0xfffaf0);
    white.outline = Color(0.12f, 0.08f, 0.03f, 0.55f);
    white.outlineWidth = 2.5f;
    if (!pressed) {
        cv.Draw([&](Vec2 q) { return Ring(q, c, s * 0.34f, 6.0f); }, white);
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, s * 0.14f); }, white);
        return cv.ToImage();
    }
    engine::Paint gold = white;
    gold.fill = Color::FromHex(0xffd54a);
    // Eight rays, 45 degrees apart. On the 96 pixel canvas they end 40.3 from the centre, 43.8
    // with the round cap, so they stay clear of the edge at 48.
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        Vec2 dir{std::cos(a), std::sin(a)};
        cv.Draw([&](Vec2 q) { return sdf::Segment(q, c + dir * (s * 0.26f), c + dir * (s * 0.42f), 3.5f); }, gold);
    }
    // Wider and lower than the resting dot, 16.3 by 11.5 against a radius of 13.4, which makes it
    // look pressed flat.
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, c, {s * 0.17f, s * 0.12f}); }, white);
    return cv.ToImage();
}

}  // namespace

engine::Sprite EffectArt::Flame() {
    // The pivot at the foot, so a tilted or swaying flame keeps its base.
    return Painted("fx/flame", kFlameWidth, kFlameHeight, PaintFlame, {0.5f, 0.0f});
}
engine::Sprite EffectArt::ClickIdle() {
    return Painted("fx/click", kClickSize, kClickSize, [] { return PaintClick(false); }, {0.5f, 0.5f});
}
engine::Sprite EffectArt::ClickPressed() {
    return Painted("fx/click_pressed", kClickSize, kClickSize, [] { return PaintClick(true); }, {0.5f, 0.5f});
}

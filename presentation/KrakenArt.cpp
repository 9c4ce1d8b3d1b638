#include "presentation/KrakenArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/ProceduralArt.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;

struct Spot {
    float x, y, r;
};

// One arm as a chain of tapering capsules along a swaying, curling path.
struct Arm {
    static constexpr int kJoints = 14;
    std::array<Vec2, kJoints> at{};
    std::array<float, kJoints> radius{};

    Arm(Vec2 root, float heading, float sway, float curl, float length, float thickness) {
        Vec2 p = root;
        float angle = heading;
        float step = length / static_cast<float>(kJoints - 1);
        for (int i = 0; i < kJoints; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(kJoints - 1);
            at[static_cast<std::size_t>(i)] = p;
            radius[static_cast<std::size_t>(i)] = thickness * (1.0f - 0.82f * t);
            angle += sway * std::sin(t * kPi) * 0.16f + curl * t * t * 0.5f;
            p = p + Vec2{std::cos(angle), std::sin(angle)} * step;
        }
    }

    float Distance(Vec2 q) const {
        float d = 1e9f;
        for (int i = 0; i + 1 < kJoints; ++i) {
            const std::size_t a = static_cast<std::size_t>(i), b = a + 1;
            Vec2 ab = at[b] - at[a];
            float len2 = ab.x * ab.x + ab.y * ab.y;
            Vec2 aq = q - at[a];
            float h = len2 > 0 ? std::clamp((aq.x * ab.x + aq.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            Vec2 closest = at[a] + ab * h;
            float r = radius[a] + (radius[b] - radius[a]) * h;
            d = std::min(d, Vec2::Distance(q, closest) - r);
        }
        return d;
    }
};

ArtRecipe KrakenRecipe(const std::string& key, Vec2 pivot) {
    return {key, {KrakenArt::kWidth, KrakenArt::kHeight}, [] { return KrakenArt::Render(); }, pivot, 100.0f};
}

class KrakenPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        // The waterline runs through the lower third of the mantle.
        if (name.empty()) return KrakenRecipe("kraken", {0.5f, 0.38f});
        if (name == "/portrait") return KrakenRecipe("kraken", {0.5f, 0.5f});
        return std::nullopt;
    }
};

}  // namespace

void KrakenArt::Install(ProceduralArt& art) {
    if (art.Painter("kraken")) return;
    art.RegisterPainter("kraken", std::make_unique<KrakenPainter>());
}

PixelImage KrakenArt::Render() {
    ArtCanvas cv(kWidth, kHeight);
    const Color skin = Color::FromHex(0x7a3f9e), skinLight = Color::FromHex(0xb56fd1), skinDeep = Color::FromHex(0x3e1d5c);
    const Color ink = Color::FromHex(0x24102f), sucker = Color::FromHex(0xf2c6e6);
    const Vec2 head{256, 170};

    // Arms first, behind the mantle: three each side, the outer ones curling up.
    const std::array<Arm, 6> arms = {
        Arm({170, 250}, kPi * 0.78f, 1.4f, 2.6f, 210, 30), Arm({206, 282}, kPi * 0.62f, -1.0f, 2.2f, 190, 32),
        Arm({240, 296}, kPi * 0.54f, 0.8f, -1.6f, 150, 30), Arm({272, 296}, kPi * 0.46f, -0.8f, 1.6f, 150, 30),
        Arm({306, 282}, kPi * 0.38f, 1.0f, -2.2f, 190, 32), Arm({342, 250}, kPi * 0.22f, -1.4f, -2.6f, 210, 30)};
    Paint arm;
    arm.outline = ink;
    arm.outlineWidth = 5;
    for (const Arm& a : arms) {
        arm.shader = [&](Vec2 q) { return Mix(skin, skinDeep, std::clamp((q.y - 230) / 200, 0.0f, 1.0f)); };
        cv.Shadow([&](Vec2 q) { return a.Distance(q); }, Color(0, 0, 0, 0.25f), 8, {6, 8}, cv.Bounds());
        cv.Draw([&](Vec2 q) { return a.Distance(q); }, arm);
        Paint dot;
        dot.fill = sucker;
        dot.outline = Darken(sucker, 0.35f);
        dot.outlineWidth = 1.5f;
        for (int i = 2; i < Arm::kJoints - 2; i += 2) {
            Vec2 c = a.at[static_cast<std::size_t>(i)];
            float r = a.radius[static_cast<std::size_t>(i)] * 0.32f;
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, r); }, dot);
        }
    }

    // The mantle: a tall dome, lit from above, with a ridge of darker spots.
    auto mantle = [&](Vec2 q) {
        float dome = sdf::Ellipse(q, head, {150, 142});
        float skirt = sdf::Ellipse(q, {256, 262}, {130, 52});
        return sdf::SmoothUnion(dome, skirt, 30);
    };
    cv.Shadow(mantle, Color(0, 0, 0, 0.3f), 12, {8, 10}, cv.Bounds());
    Paint body;
    body.outline = ink;
    body.outlineWidth = 6;
    body.shader = [&](Vec2 q) { return Mix(skinLight, skinDeep, std::clamp((q.y - 40) / 280, 0.0f, 1.0f)); };
    cv.Draw(mantle, body);
    Paint spot;
    spot.fill = skinDeep.WithAlpha(0.55f);
    spot.softness = 2;
    const std::array<Spot, 7> spots = {{{180, 110, 14}, {226, 72, 11}, {292, 80, 16}, {336, 126, 12},
                                            {158, 176, 9}, {356, 184, 10}, {262, 118, 8}}};
    for (const Spot& s : spots) cv.Draw([&](Vec2 q) { return sdf::Circle(q, {s.x, s.y}, s.r); }, spot);
    Paint shine;
    shine.fill = Color(1, 1, 1, 0.35f);
    shine.softness = 8;
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {206, 84}, {46, 22}); }, shine);

    // Eyes: glowing amber, slit pupils, heavy brows.
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye{256 + side * 62, 200};
        Paint glow;
        glow.fill = Color::FromHex(0xffd54a).WithAlpha(0.45f);
        glow.softness = 14;
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, eye, 40); }, glow);
        Paint white;
        white.outline = ink;
        white.outlineWidth = 5;
        white.shader = [&](Vec2 q) {
            return Mix(Color::FromHex(0xfff3a0), Color::FromHex(0xf0a020), std::clamp((Vec2::Distance(q, eye)) / 34, 0.0f, 1.0f));
        };
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, eye, 32); }, white);
        Paint pupil;
        pupil.fill = ink;
        cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, eye + Vec2{side * -3, 2}, {7, 24}); }, pupil);
        Paint glint;
        glint.fill = Color(1, 1, 1, 0.9f);
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, eye + Vec2{-11, -12}, 6); }, glint);
        Paint brow;
        brow.fill = skinDeep;
        brow.outline = ink;
        brow.outlineWidth = 3;
        Vec2 inner = eye + Vec2{side * -34, -30}, outer = eye + Vec2{side * 34, -48};
        cv.Draw([&](Vec2 q) { return sdf::Segment(q, inner, outer, 9); }, brow);
    }
    return cv.ToImage();
}

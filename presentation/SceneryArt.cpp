/*
 * Paints a whole scenery picture in code, from signed distance functions and noise, and hands it
 * out as an image or a sprite. The ground goes down first: base colour, patches in list order,
 * then the shore around the pond. The props follow from back to front, each through a painter that
 * turns canvas pixels into the prop's own units, so one description serves any scale, resolution
 * or mirroring. One size table bounds both the painting and the reported footprint, and glow
 * positions repeat coordinates from the painters, so a changed prop may need edits in several
 * places.
 */
#include "presentation/SceneryArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/math/Noise.h"
#include "engine/render/ProceduralArt.h"

using engine::ArtCanvas;
using engine::Color;
using engine::Darken;
using engine::Lighten;
using engine::Mix;
using engine::Paint;
using engine::PixelImage;
using engine::Rect;
using engine::Smooth;
using engine::Vec2;
namespace sdf = engine::sdf;

namespace {

constexpr float kPi = 3.14159265358979f;

// The room a prop takes at scale 1. PropPainter turns it into the rectangle it paints in and
// Footprint into a world rectangle, so both follow from the same three numbers.
struct Shape {
    float halfWidth, height, below;  // local units: half the width, above and below the base
};

// One row per kind. When a painter's outline grows or shrinks, its row has to follow, as nothing
// here measures the drawn shape. The part below the base leaves room for the front half of the
// ground shadow and for outlines.
Shape ShapeOf(PropKind kind) {
    switch (kind) {
        case PropKind::Tree: return {0.8f, 2.0f, 0.2f};
        case PropKind::Pine: return {0.7f, 2.3f, 0.2f};
        case PropKind::SnowPine: return {0.7f, 2.3f, 0.2f};
        case PropKind::Palm: return {1.2f, 2.5f, 0.2f};
        case PropKind::Bush: return {0.6f, 0.75f, 0.15f};
        case PropKind::Rock: return {0.45f, 0.5f, 0.12f};
        case PropKind::Boulder: return {0.95f, 1.1f, 0.2f};
        case PropKind::Reeds: return {0.4f, 1.0f, 0.1f};
        case PropKind::Flowers: return {0.4f, 0.3f, 0.1f};
        case PropKind::Log: return {0.85f, 0.4f, 0.12f};
        case PropKind::Stump: return {0.35f, 0.45f, 0.12f};
        case PropKind::DeadTree: return {0.85f, 2.0f, 0.15f};
        case PropKind::Mushroom: return {0.3f, 0.45f, 0.1f};
        case PropKind::GlowMushroom: return {0.3f, 0.45f, 0.1f};
        case PropKind::Lantern: return {0.3f, 1.4f, 0.12f};
        case PropKind::Pillar: return {0.45f, 1.7f, 0.15f};
        case PropKind::Gravestone: return {0.35f, 0.7f, 0.12f};
        case PropKind::Pumpkin: return {0.35f, 0.45f, 0.1f};
        case PropKind::Dock: return {0.75f, 2.2f, 0.1f};
        case PropKind::Rowboat: return {1.0f, 0.5f, 0.12f};
        case PropKind::Fence: return {1.05f, 0.6f, 0.1f};
        case PropKind::Igloo: return {1.05f, 1.0f, 0.15f};
        case PropKind::IceFloe: return {0.95f, 0.4f, 0.1f};
        case PropKind::SnowDrift: return {0.85f, 0.4f, 0.1f};
        case PropKind::IceSpike: return {0.4f, 1.0f, 0.1f};
        case PropKind::Crystal: return {0.45f, 0.9f, 0.12f};
        case PropKind::Stalagmite: return {0.4f, 1.2f, 0.12f};
        case PropKind::Lighthouse: return {0.75f, 3.8f, 0.2f};
        case PropKind::Hut: return {1.1f, 1.5f, 0.2f};
        case PropKind::Starfish: return {0.25f, 0.45f, 0.05f};
        case PropKind::Shell: return {0.2f, 0.3f, 0.05f};
        case PropKind::Umbrella: return {0.85f, 1.4f, 0.15f};
        case PropKind::Kelp: return {0.4f, 1.5f, 0.05f};
        case PropKind::Coral: return {0.5f, 0.7f, 0.1f};
        case PropKind::Buoy: return {0.25f, 0.6f, 0.12f};
        case PropKind::Roots: return {0.95f, 1.25f, 0.1f};
        case PropKind::LavaCrack: return {1.05f, 0.35f, 0.05f};
        case PropKind::Waterfall: return {0.9f, 1.8f, 0.1f};
        case PropKind::Shack: return {1.1f, 1.85f, 0.2f};
    }
    // Reached only by a value that matches none of the cases above; it gives a one unit wide box
    // instead of an undefined size.
    return {0.5f, 0.5f, 0.1f};
}

// Local units of a prop: x right, y up, the base at the origin, one unit a
// world unit at scale 1; mirrored when flipped.
struct Frame {
    Vec2 base;  // canvas pixels
    float u;    // pixels per local unit
    bool flip;
    // Canvas y runs down and local y runs up, hence the swapped subtraction. With the base at
    // (100, 200) and u = 50, the pixel (125, 100) is local (0.5, 2), or (-0.5, 2) when flipped.
    Vec2 Local(Vec2 q) const {
        float x = (q.x - base.x) / u;
        return {flip ? -x : x, (base.y - q.y) / u};
    }
};

using LocalFn = std::function<float(Vec2)>;
using LocalShade = std::function<Color(Vec2)>;

// Lets the Paint functions below work purely in local units. Each Fill is painted over the ones
// before it, so the order of calls in a painter is its layering: shadow first, details last. It
// holds references to the canvas and the frame, which must both outlive it.
class PropPainter {
public:
    PropPainter(ArtCanvas& cv, const Frame& f, Shape shape) : cv_(cv), f_(f) {
        float hw = shape.halfWidth * f.u, up = shape.height * f.u, down = shape.below * f.u;
        // The rectangle in canvas pixels, whose y is the top edge, with two spare pixels on each
        // side for softened edges. Tree at u = 100 gives a box 164 wide and 224 high.
        bounds_ = {f.base.x - hw - 2, f.base.y - up - 2, hw * 2 + 4, up + down + 4};
    }
    // Fills where `d` (local units) < 0; `outline` pixels wide when its alpha is above 0.
    void Fill(const LocalFn& d, Color fill, Color outline = Color::Clear(), const LocalShade& shade = {},
              float softness = 1.0f) {
        Paint p;
        p.fill = fill;
        // The shader is asked in canvas pixels but the shade wants local ones. Going through Local
        // also mirrors the shading along with the shape when the prop is flipped.
        if (shade) p.shader = [&](Vec2 q) { return shade(f_.Local(q)); };
        p.outline = outline;
        // The outline grows with the prop but never gets thinner than 1.5 pixels: u = 100 gives
        // 3.5, while u = 30 would give 1.05 and is raised to 1.5. A transparent outline has no
        // width at all.
        p.outlineWidth = outline.a > 0 ? std::max(1.5f, f_.u * 0.035f) : 0.0f;
        p.softness = softness;
        float u = f_.u;
        // Distances come back in local units and are multiplied by u, because the outline width
        // and the softness are in pixels.
        cv_.Draw([&](Vec2 q) { return d(f_.Local(q)) * u; }, p, bounds_);
    }
    // A soft dark ellipse on the ground. The blur is 0.12 local units, so it scales with the prop.
    // Call it before any Fill, or it darkens the prop itself.
    void Shadow(Vec2 c, Vec2 r, float alpha = 0.28f) {
        Paint p;
        p.fill = Color(0.05f, 0.08f, 0.06f, alpha);
        p.softness = f_.u * 0.12f;
        float u = f_.u;
        cv_.Draw([&](Vec2 q) { return sdf::Ellipse(f_.Local(q), c, r) * u; }, p, bounds_);
    }
    float U() const { return f_.u; }

private:
    ArtCanvas& cv_;
    const Frame& f_;
    Rect bounds_;
};

// The usual outline colour: the fill's own colour darkened, so each part keeps its hue at the
// edge.
Color Ol(Color c) { return Darken(c, 0.55f); }

// A shade that runs from `bottom` at height y0 to `top` at y1; the two heights must differ, since
// their difference is the divisor. With 0.7 and 1.9, a point at 1.3 sits halfway. The colours and
// heights are captured by value because the returned function outlives this call.
LocalShade Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](Vec2 l) { return Mix(bottom, top, Smooth((l.y - y0) / (y1 - y0))); };
}

void PaintTree(PropPainter& p, bool dark) {
    Color trunk = Color::FromHex(0x7a5234), leaf = dark ? Color::FromHex(0x3f7f3c) : Color::FromHex(0x5fae46);
    p.Shadow({0.1f, 0}, {0.75f, 0.2f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.45f}, {0.12f, 0.45f}, 0.05f); }, trunk, Ol(trunk));
    // Three circles blended with a smooth union, which rounds the creases between them. As one
    // shape they get a single outline around the whole crown instead of lines across it.
    auto canopy = [](Vec2 l) {
        float a = sdf::Circle(l, {0, 1.35f}, 0.55f), b = sdf::Circle(l, {-0.38f, 1.05f}, 0.42f),
              c = sdf::Circle(l, {0.38f, 1.08f}, 0.44f);
        return sdf::SmoothUnion(sdf::SmoothUnion(a, b, 0.12f), c, 0.12f);
    };
    p.Fill(canopy, leaf, Ol(leaf), Vertical(Lighten(leaf, 0.2f), Darken(leaf, 0.2f), 0.7f, 1.9f));
    // The larger of two distances is their overlap. Adding 0.06 shrinks the canopy first, so the
    // highlight stays that far inside the leaf edge and off the outline.
    p.Fill([&](Vec2 l) { return std::max(sdf::Ellipse(l, {-0.15f, 1.55f}, {0.25f, 0.15f}), canopy(l) + 0.06f); },
           Color(1, 1, 1, 0.25f), Color::Clear(), {}, 3.0f);
}

void PaintPine(PropPainter& p, bool snow) {
    Color trunk = Color::FromHex(0x6a4630), leaf = Color::FromHex(0x2f6e45);
    p.Shadow({0.1f, 0}, {0.6f, 0.18f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.25f}, {0.1f, 0.28f}, 0.03f); }, trunk, Ol(trunk));
    // A triangle with its base at y, w to each side and h tall; subtracting 0.04 grows it and
    // rounds its corners.
    auto tier = [](Vec2 l, float y, float w, float h) {
        std::array<Vec2, 3> t{{{-w, y}, {w, y}, {0, y + h}}};
        return sdf::Polygon(l, t) - 0.04f;
    };
    // Each tier begins below the tip of the one beneath: the lowest ends at 1.35 and the next
    // starts at 0.95, so no gap shows between them.
    auto tree = [&](Vec2 l) { return std::min({tier(l, 0.45f, 0.65f, 0.9f), tier(l, 0.95f, 0.5f, 0.8f), tier(l, 1.45f, 0.36f, 0.78f)}); };
    // Light falls from the left: x = -0.5 gives the lightened leaf and x = 0.5 the darkened one.
    p.Fill(tree, leaf, Ol(leaf), [&](Vec2 l) { return Mix(Darken(leaf, 0.15f), Lighten(leaf, 0.12f), Smooth(0.5f - l.x)); });
    if (snow)
        p.Fill([&](Vec2 l) {
            float caps = std::min({tier(l, 1.05f, 0.3f, 0.35f), tier(l, 1.6f, 0.22f, 0.3f), tier(l, 0.62f, 0.42f, 0.32f)});
            // Cutting the caps with the tree's own shape keeps snow from hanging in the air beside
            // the branches.
            return std::max(caps, tree(l));
        }, Color::FromHex(0xf4f8fc), Color::Clear());
}

void PaintPalm(PropPainter& p) {
    Color trunk = Color::FromHex(0xb08150), leaf = Color::FromHex(0x4fa54a);
    p.Shadow({0.4f, 0}, {0.9f, 0.2f});
    auto trunkFn = [](Vec2 l) {
        // The trunk curves right with the square of the height: 0 at the ground, 0.25 at y = 2.
        // The crown point below has x = 0.28 to meet it, so change the two together.
        float bend = 0.25f * l.y * l.y / 4.0f;
        // Half the width shrinks from 0.13 at the base to 0.09 at y = 2, and the second term cuts
        // the trunk off at 0 and 2.05. It measures sideways, not to the nearest edge, which is
        // close enough on such a steep trunk.
        return std::max(std::abs(l.x - bend) - (0.13f - l.y * 0.02f), std::max(-l.y, l.y - 2.05f));
    };
    p.Fill(trunkFn, trunk, Ol(trunk), [&](Vec2 l) {
        return std::fmod(l.y * 5.0f, 1.0f) < 0.5f ? trunk : Darken(trunk, 0.12f);
    });
    Vec2 top{0.28f, 2.1f};
    auto leaves = [top](Vec2 l) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            float ang = (i * 60.0f + 15.0f);
            // Turning the sample point backwards is the same as turning the leaf forwards, so one
            // ellipse serves all six leaves, at 15, 75, 135 degrees and so on.
            Vec2 r = sdf::RotateAbout(l, top, -ang);
            // The centre is 0.55 out and the half length 0.6, so each leaf reaches slightly past
            // the crown point and the leaves join in the middle.
            d = std::min(d, sdf::Ellipse(r, top + Vec2{0.55f, -0.08f}, {0.6f, 0.14f}));
        }
        return d;
    };
    p.Fill(leaves, leaf, Ol(leaf), [&](Vec2 l) { return Mix(Darken(leaf, 0.2f), Lighten(leaf, 0.15f), Smooth(l.y - 1.8f)); });
    p.Fill([top](Vec2 l) { return std::min(sdf::Circle(l, top + Vec2{-0.1f, -0.12f}, 0.1f), sdf::Circle(l, top + Vec2{0.08f, -0.16f}, 0.1f)); },
           Color::FromHex(0x6b4a2a), Color::FromHex(0x3a2616));
}

void PaintBush(PropPainter& p, Color leaf) {
    p.Shadow({0, 0}, {0.55f, 0.14f});
    // The plain minimum joins the circles but keeps the creases between them, giving a lumpier
    // edge than the tree's blended crown.
    auto bush = [](Vec2 l) {
        return std::min({sdf::Circle(l, {-0.28f, 0.28f}, 0.28f), sdf::Circle(l, {0.05f, 0.4f}, 0.33f), sdf::Circle(l, {0.32f, 0.26f}, 0.26f)});
    };
    p.Fill(bush, leaf, Ol(leaf), Vertical(Lighten(leaf, 0.2f), Darken(leaf, 0.15f), 0.0f, 0.7f));
}

// The same six-cornered stone at any size; `big` is a factor on the local shape, apart from the
// placement's own scale.
void PaintRock(PropPainter& p, Color stone, float big) {
    p.Shadow({0.05f, 0}, {0.45f * big, 0.12f * big});
    auto rock = [big](Vec2 l) {
        // The point is divided by `big` and the distance multiplied back. Without the second step
        // the distance would be too small for a large stone and its outline would come out too
        // thick. At 2.2 the corner at height 0.44 lands at 0.968.
        l = l * (1.0f / big);
        std::array<Vec2, 6> pts{{{-0.42f, 0}, {-0.3f, 0.3f}, {-0.05f, 0.44f}, {0.28f, 0.36f}, {0.42f, 0.08f}, {0.35f, 0}}};
        return (sdf::Polygon(l, pts) - 0.03f) * big;
    };
    p.Fill(rock, stone, Ol(stone), Vertical(Lighten(stone, 0.18f), Darken(stone, 0.18f), 0.0f, 0.45f * big));
    // The shine is kept 0.03 units inside the stone's edge by the same overlap as on the tree.
    p.Fill([&](Vec2 l) { return std::max(sdf::Ellipse(l, Vec2{-0.1f, 0.3f} * big, Vec2{0.14f, 0.05f} * big), rock(l) + 0.03f); },
           Color(1, 1, 1, 0.3f), Color::Clear(), {}, 2.0f);
}

void PaintReeds(PropPainter& p, Color green) {
    Color brown = Color::FromHex(0x7a5030);
    for (int i = 0; i < 5; ++i) {
        // The sine only stands in for chance: heights vary between 0.6 and 0.9, yet the same
        // picture comes out the same on every render.
        float x = -0.28f + i * 0.14f, h = 0.6f + 0.3f * std::fabs(std::sin(i * 2.3f));
        // Stems fan outwards, from -0.12 at the left through 0 in the middle to 0.12 at the right.
        float lean = (i - 2) * 0.06f;
        p.Fill([=](Vec2 l) { return sdf::Segment(l, {x, 0}, {x + lean, h}, 0.025f); }, green, Ol(green));
        // Only stems 0, 2 and 4 carry a head, set 85 percent of the way up along the same lean so
        // that it sits on the stem.
        if (i % 2 == 0)
            p.Fill([=](Vec2 l) { return sdf::Box(l, {x + lean * 0.85f, h * 0.85f}, {0.045f, 0.11f}, 0.04f); }, brown, Ol(brown));
    }
}

void PaintFlowers(PropPainter& p) {
    const Color colors[] = {Color::FromHex(0xf27aa0), Color::FromHex(0xfbe36a), Color::FromHex(0xffffff), Color::FromHex(0xb08af0)};
    for (int i = 0; i < 5; ++i) {
        Vec2 c{-0.28f + i * 0.14f, 0.08f + 0.12f * std::fabs(std::sin(i * 1.9f))};
        // Four colours for five flowers, so the last repeats the first.
        Color col = colors[i % 4];
        p.Fill([=](Vec2 l) {
            float d = 1e9f;
            // Five petals, 72 degrees apart around the centre. Their union is outlined as one
            // blossom, and the yellow middle is drawn afterwards to cover where they meet.
            for (int k = 0; k < 5; ++k) {
                float a = k * 2 * kPi / 5;
                d = std::min(d, sdf::Circle(l, c + Vec2{std::cos(a), std::sin(a)} * 0.045f, 0.04f));
            }
            return d;
        }, col, Ol(col));
        p.Fill([=](Vec2 l) { return sdf::Circle(l, c, 0.025f); }, Color::FromHex(0xf0a030));
    }
}

void PaintLog(PropPainter& p) {
    Color bark = Color::FromHex(0x7d5638), wood = Color::FromHex(0xd9b27a);
    p.Shadow({0, 0}, {0.85f, 0.12f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.18f}, {0.72f, 0.17f}, 0.16f); }, bark, Ol(bark),
           Vertical(Lighten(bark, 0.15f), Darken(bark, 0.2f), 0.0f, 0.36f));
    p.Fill([](Vec2 l) { return sdf::Ellipse(l, {0.68f, 0.18f}, {0.1f, 0.16f}); }, wood, Ol(bark));
    // The absolute value turns a filled ellipse into its contour, and subtracting 0.01 gives that
    // a width of 0.02: a growth ring on the cut end.
    p.Fill([](Vec2 l) { return std::abs(sdf::Ellipse(l, {0.68f, 0.18f}, {0.05f, 0.08f})) - 0.01f; }, Darken(wood, 0.25f));
}

void PaintStump(PropPainter& p) {
    Color bark = Color::FromHex(0x7d5638), wood = Color::FromHex(0xdcb883);
    p.Shadow({0, 0}, {0.35f, 0.1f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.17f}, {0.26f, 0.17f}, 0.04f); }, bark, Ol(bark));
    // The cut face is centred at 0.34, the top edge of the trunk box, and is equally wide, so the
    // two read as one cylinder.
    p.Fill([](Vec2 l) { return sdf::Ellipse(l, {0, 0.34f}, {0.26f, 0.09f}); }, wood, Ol(bark));
}

void PaintDeadTree(PropPainter& p, Color bark) {
    p.Shadow({0.1f, 0}, {0.6f, 0.16f});
    // Trunk and branches are tapered by using a smaller radius for each further segment. Taking
    // their minimum before filling avoids outlines across the forks.
    auto tree = [](Vec2 l) {
        float d = sdf::Segment(l, {0, 0}, {0.05f, 1.3f}, 0.11f);
        d = std::min(d, sdf::Segment(l, {0.05f, 1.0f}, {-0.5f, 1.6f}, 0.06f));
        d = std::min(d, sdf::Segment(l, {-0.5f, 1.6f}, {-0.7f, 1.55f}, 0.04f));
        d = std::min(d, sdf::Segment(l, {0.05f, 1.25f}, {0.55f, 1.85f}, 0.055f));
        d = std::min(d, sdf::Segment(l, {0.05f, 1.3f}, {0.1f, 1.9f}, 0.045f));
        d = std::min(d, sdf::Segment(l, {0.05f, 0.7f}, {0.45f, 1.0f}, 0.05f));
        return d;
    };
    p.Fill(tree, bark, Ol(bark));
}

void PaintMushroom(PropPainter& p, Color cap, bool glow) {
    Color stem = Color::FromHex(0xf1e6cf);
    // The glowing kind has no ground shadow; it gets a light from GlowOf instead.
    if (!glow) p.Shadow({0, 0}, {0.25f, 0.07f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.13f}, {0.06f, 0.14f}, 0.03f); }, stem, Ol(stem));
    // An ellipse cut flat at y = 0.24, so that only the part above the stem's upper end remains as
    // the cap.
    auto capFn = [](Vec2 l) { return std::max(sdf::Ellipse(l, {0, 0.26f}, {0.24f, 0.16f}), 0.24f - l.y); };
    p.Fill(capFn, cap, Ol(cap), Vertical(Lighten(cap, 0.25f), cap, 0.24f, 0.42f));
    p.Fill([&](Vec2 l) {
        // The spots are cut by the cap's shape, so one near the rim can't spill over it.
        return std::max(std::min({sdf::Circle(l, {-0.1f, 0.32f}, 0.035f), sdf::Circle(l, {0.06f, 0.36f}, 0.03f),
                                  sdf::Circle(l, {0.14f, 0.29f}, 0.025f)}), capFn(l));
    }, Color(1, 1, 1, glow ? 0.8f : 0.9f));
}

void PaintLantern(PropPainter& p) {
    Color post = Color::FromHex(0x5a4030), metal = Color::FromHex(0x3a3a44), light = Color::FromHex(0xffd36a);
    p.Shadow({0, 0}, {0.2f, 0.07f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.5f}, {0.05f, 0.5f}, 0.02f); }, post, Ol(post));
    p.Fill([](Vec2 l) { return sdf::Segment(l, {0, 0.98f}, {0.18f, 0.98f}, 0.03f); }, post, Ol(post));
    // The lit glass hangs off to one side, centred at (0.18, 0.78). GlowOf repeats that point for
    // the light, so move both together.
    p.Fill([](Vec2 l) { return sdf::Box(l, {0.18f, 0.78f}, {0.1f, 0.13f}, 0.03f); }, light, metal,
           Vertical(Color::FromHex(0xfff2c0), light, 0.65f, 0.9f));
    p.Fill([](Vec2 l) { return sdf::Polygon(l, std::array<Vec2, 3>{{{0.06f, 0.91f}, {0.3f, 0.91f}, {0.18f, 1.0f}}}); }, metal, metal);
}

void PaintPillar(PropPainter& p, Color stone) {
    p.Shadow({0.1f, 0}, {0.4f, 0.12f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.08f}, {0.36f, 0.08f}, 0.02f); }, Darken(stone, 0.08f), Ol(stone));
    auto shaft = [](Vec2 l) {
        float box = sdf::Box(l, {0, 0.75f}, {0.24f, 0.6f}, 0.02f);
        // Broken off at a slant.
        return std::max(box, (l.y - 1.35f) + (l.x + 0.24f) * 0.35f);
    };
    p.Fill(shaft, stone, Ol(stone), [stone](Vec2 l) {
        // The cosine repeats about every 0.16 units, which puts three flutes across the 0.48 wide
        // shaft.
        float flute = 0.5f + 0.5f * std::cos(l.x * 40.0f);
        return Mix(Lighten(stone, 0.12f), Darken(stone, 0.12f), flute * 0.6f);
    });
    // The crack is limited to the shaft, so it can't run out past the stone.
    p.Fill([&](Vec2 l) { return std::max(sdf::Segment(l, {-0.1f, 0.9f}, {0.05f, 0.6f}, 0.015f), shaft(l)); }, Darken(stone, 0.4f));
}

void PaintGravestone(PropPainter& p) {
    Color stone = Color::FromHex(0x8a8c98);
    p.Shadow({0.05f, 0}, {0.32f, 0.09f});
    auto g = [](Vec2 l) {
        float body = sdf::Box(l, {0, 0.26f}, {0.22f, 0.26f}, 0.01f);
        // The circle's radius equals half the slab's width, so the round head meets the sides
        // without a step.
        return std::min(body, sdf::Circle(l, {0, 0.5f}, 0.22f));
    };
    p.Fill(g, stone, Ol(stone), Vertical(Lighten(stone, 0.15f), Darken(stone, 0.2f), 0.0f, 0.7f));
    p.Fill([](Vec2 l) { return std::min(sdf::Box(l, {0, 0.42f}, {0.025f, 0.12f}), sdf::Box(l, {0, 0.46f}, {0.08f, 0.022f})); },
           Darken(stone, 0.35f));
}

void PaintPumpkin(PropPainter& p) {
    Color orange = Color::FromHex(0xf08a24), dark = Color::FromHex(0x5a2a08);
    p.Shadow({0, 0}, {0.3f, 0.08f});
    // Three overlapping ellipses give the wide, slightly lobed outline; they share one fill, so no
    // ribs show inside.
    auto body = [](Vec2 l) {
        return std::min({sdf::Ellipse(l, {0, 0.18f}, {0.2f, 0.17f}), sdf::Ellipse(l, {-0.1f, 0.17f}, {0.15f, 0.16f}),
                         sdf::Ellipse(l, {0.1f, 0.17f}, {0.15f, 0.16f})});
    };
    p.Fill(body, orange, Ol(orange), Vertical(Lighten(orange, 0.2f), Darken(orange, 0.15f), 0.0f, 0.35f));
    p.Fill([](Vec2 l) { return sdf::Segment(l, {0, 0.33f}, {0.04f, 0.42f}, 0.03f); }, Color::FromHex(0x4a6a2a));
    // A carved face lit from inside.
    Color glow = Color::FromHex(0xffe27a);
    // Drawn last, on top of the body. Eyes and mouth don't touch, but they share one distance
    // function and so one fill and outline.
    p.Fill([](Vec2 l) {
        float eyes = std::min(sdf::Polygon(l, std::array<Vec2, 3>{{{-0.12f, 0.2f}, {-0.04f, 0.2f}, {-0.08f, 0.27f}}}),
                              sdf::Polygon(l, std::array<Vec2, 3>{{{0.04f, 0.2f}, {0.12f, 0.2f}, {0.08f, 0.27f}}}));
        return std::min(eyes, sdf::Box(l, {0, 0.1f}, {0.1f, 0.025f}, 0.02f));
    }, glow, dark);
}

// Seen from above, unlike the upright props: it runs away from the base, so height here means
// length along the pier, and the shadow lies under the whole of it.
void PaintDock(PropPainter& p) {
    Color plank = Color::FromHex(0xb68556), post = Color::FromHex(0x6d4a30);
    p.Shadow({0.08f, 1.0f}, {0.65f, 1.15f}, 0.2f);
    // The posts go first, centred just outside the planks (0.62 against a half width of 0.56), so
    // the planks cover their inner parts.
    for (int i = 0; i < 3; ++i) {
        float y = 0.35f + i * 0.8f;
        p.Fill([y](Vec2 l) { return std::min(sdf::Circle(l, {-0.62f, y}, 0.1f), sdf::Circle(l, {0.62f, y}, 0.1f)); }, post, Ol(post));
    }
    // Planks are 0.2 deep and 0.23 apart, leaving gaps of 0.03. Every other one is a little
    // lighter so the boards stay distinct.
    for (int i = 0; i < 9; ++i) {
        float y = 0.12f + i * 0.23f;
        Color c = i % 2 ? plank : Lighten(plank, 0.06f);
        p.Fill([y](Vec2 l) { return sdf::Box(l, {0, y}, {0.56f, 0.1f}, 0.02f); }, c, Ol(plank));
    }
}

void PaintRowboat(PropPainter& p) {
    Color hull = Color::FromHex(0xc0603c), inner = Color::FromHex(0xe8c58c);
    p.Shadow({0, 0.05f}, {0.95f, 0.16f});
    // The boat is three layers of nested shapes: the hull, a smaller and slightly higher ellipse
    // as its inside, and two seats across that.
    auto body = [](Vec2 l) { return sdf::Ellipse(l, {0, 0.2f}, {0.9f, 0.22f}); };
    p.Fill(body, hull, Ol(hull));
    p.Fill([](Vec2 l) { return sdf::Ellipse(l, {0, 0.24f}, {0.72f, 0.14f}); }, inner, Ol(inner));
    p.Fill([](Vec2 l) { return std::min(sdf::Box(l, {-0.25f, 0.24f}, {0.05f, 0.13f}), sdf::Box(l, {0.25f, 0.24f}, {0.05f, 0.13f})); },
           Darken(inner, 0.2f));
}

void PaintFence(PropPainter& p) {
    Color wood = Color::FromHex(0xcfa36e);
    // The rails come first so that the pickets stand in front of them.
    p.Fill([](Vec2 l) { return std::min(sdf::Box(l, {0, 0.36f}, {1.0f, 0.04f}), sdf::Box(l, {0, 0.18f}, {1.0f, 0.04f})); }, Darken(wood, 0.1f),
           Ol(wood));
    for (int i = 0; i < 5; ++i) {
        float x = -0.9f + i * 0.45f;
        p.Fill([x](Vec2 l) {
            return std::min(sdf::Box(l, {x, 0.25f}, {0.06f, 0.25f}, 0.01f),
                            sdf::Polygon(l, std::array<Vec2, 3>{{{x - 0.06f, 0.48f}, {x + 0.06f, 0.48f}, {x, 0.56f}}}));
        }, wood, Ol(wood));
    }
}

void PaintIgloo(PropPainter& p) {
    Color snow = Color::FromHex(0xeef5fb), line = Color::FromHex(0xb6c8d8);
    p.Shadow({0.1f, 0}, {1.0f, 0.2f});
    // The upper half of an ellipse: the `-l.y` term removes what lies below the ground.
    auto dome = [](Vec2 l) { return std::max(sdf::Ellipse(l, {0, 0}, {0.95f, 0.85f}), -l.y); };
    p.Fill(dome, snow, line, Vertical(Color::White(), Color::FromHex(0xcfe0ee), 0.0f, 0.85f));
    p.Fill([&](Vec2 l) {
        // Thin lines between the rows of snow blocks.
        float fromRow = 0.13f - std::abs(std::fmod(l.y + 10.0f, 0.26f) - 0.13f);
        // Negative within 0.012 of a line, so each is 0.024 thick; the dome term keeps them off
        // the outline.
        return std::max(fromRow - 0.012f, dome(l) + 0.02f);
    }, line.WithAlpha(0.7f));
    p.Fill([](Vec2 l) { return std::max(sdf::Ellipse(l, {0.35f, 0}, {0.25f, 0.36f}), -l.y); }, Color::FromHex(0x2d3b4d), line);
}

void PaintIceFloe(PropPainter& p) {
    Color ice = Color::FromHex(0xdff1fb);
    auto floe = [](Vec2 l) {
        std::array<Vec2, 7> pts{{{-0.85f, 0.1f}, {-0.6f, 0.32f}, {-0.1f, 0.36f}, {0.5f, 0.3f}, {0.88f, 0.14f}, {0.6f, 0.0f}, {-0.5f, 0.0f}}};
        return sdf::Polygon(l, pts) - 0.02f;
    };
    // Adding 0.05 to the point shifts the shape down by that much. Painted first in a deeper blue,
    // only its lower rim shows, as the thickness of the ice.
    p.Fill([&](Vec2 l) { return floe(l + Vec2{0, 0.05f}); }, Color::FromHex(0x8fb8d4), Color::Clear());
    p.Fill(floe, ice, Color::FromHex(0x9cc3dc), Vertical(Color::White(), ice, 0.0f, 0.36f));
}

void PaintSnowDrift(PropPainter& p) {
    auto drift = [](Vec2 l) {
        // Two flattened mounds cut off at the ground, so the drift has a level foot.
        return std::max(std::min({sdf::Ellipse(l, {-0.35f, 0}, {0.5f, 0.3f}), sdf::Ellipse(l, {0.25f, 0}, {0.6f, 0.38f})}), -l.y);
    };
    p.Fill(drift, Color::FromHex(0xf4f9fd), Color::FromHex(0xc4d6e6), Vertical(Color::White(), Color::FromHex(0xd8e6f2), 0.0f, 0.38f));
}

void PaintIceSpike(PropPainter& p) {
    Color ice = Color::FromHex(0xaee0f5);
    for (int i = 0; i < 3; ++i) {
        // The middle spike is the tallest, at 0.9 against 0.55 for its neighbours.
        float x = -0.2f + i * 0.2f, h = i == 1 ? 0.9f : 0.55f;
        p.Fill([=](Vec2 l) { return sdf::Polygon(l, std::array<Vec2, 3>{{{x - 0.11f, 0}, {x + 0.11f, 0}, {x + 0.02f, h}}}); }, ice,
               Color::FromHex(0x5a9ac0), [ice](Vec2 l) { return Mix(Lighten(ice, 0.5f), ice, Smooth(l.x * 4 + 0.5f)); });
    }
}

void PaintCrystal(PropPainter& p, Color c) {
    // Position, height and sideways lean of each crystal; the outer two lean away from the middle.
    const float xs[] = {-0.22f, 0.0f, 0.22f}, hs[] = {0.5f, 0.85f, 0.6f}, lean[] = {-0.12f, 0.0f, 0.12f};
    for (int i = 0; i < 3; ++i) {
        float x = xs[i], h = hs[i], k = lean[i];
        p.Fill([=](Vec2 l) {
            std::array<Vec2, 5> pts{{{x - 0.1f, 0}, {x + 0.1f, 0}, {x + 0.1f + k, h * 0.75f}, {x + k, h}, {x - 0.1f + k, h * 0.75f}}};
            return sdf::Polygon(l, pts);
        }, c, Ol(c), [=](Vec2 l) { return l.x < x + k * l.y ? Lighten(c, 0.35f) : c; });
    }
}

void PaintStalagmite(PropPainter& p) {
    Color stone = Color::FromHex(0x6b6072);
    p.Shadow({0, 0}, {0.35f, 0.1f});
    p.Fill([](Vec2 l) {
        // A tall spike and a short one beside it are joined before the rounding, so they share one
        // outline and a common foot.
        float a = sdf::Polygon(l, std::array<Vec2, 3>{{{-0.3f, 0}, {0.3f, 0}, {0.02f, 1.1f}}});
        float b = sdf::Polygon(l, std::array<Vec2, 3>{{{0.1f, 0}, {0.38f, 0}, {0.28f, 0.55f}}});
        return std::min(a, b) - 0.02f;
    }, stone, Ol(stone), [stone](Vec2 l) { return Mix(Lighten(stone, 0.2f), Darken(stone, 0.15f), Smooth(l.x * 3 + 0.5f)); });
}

void PaintLighthouse(PropPainter& p) {
    Color white = Color::FromHex(0xf3efe6), red = Color::FromHex(0xd8473c), dark = Color::FromHex(0x3c4250);
    p.Shadow({0.2f, 0}, {0.75f, 0.2f});
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.1f}, {0.6f, 0.12f}, 0.04f); }, Color::FromHex(0x8a8f98), dark);
    auto tower = [](Vec2 l) {
        // The tower narrows as it rises, from a half width of about 0.44 at y = 0.2 to 0.28 at y =
        // 2.9.
        float w = 0.45f - l.y * 0.06f;
        return std::max(std::abs(l.x) - w, std::max(0.2f - l.y, l.y - 2.9f));
    };
    p.Fill(tower, white, dark, [=](Vec2 l) {
        // Bands 0.45 units high, red first: a point at 0.3 is red, at 0.6 white and at 1.0 red
        // again. The side shading is laid over either colour.
        Color band = std::fmod(l.y, 0.9f) < 0.45f ? red : white;
        return Mix(band, Darken(band, 0.2f), Smooth(l.x * 2.5f + 0.5f));
    });
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 2.95f}, {0.36f, 0.06f}, 0.02f); }, dark, dark);
    // The lamp room's centre, 3.18, is also the height GlowOf uses for the light. Its top at 3.38
    // is where the roof begins.
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 3.18f}, {0.24f, 0.2f}, 0.03f); }, Color::FromHex(0xfff0a8), dark);
    p.Fill([](Vec2 l) { return sdf::Polygon(l, std::array<Vec2, 3>{{{-0.32f, 3.38f}, {0.32f, 3.38f}, {0, 3.7f}}}); }, red, dark);
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.45f}, {0.1f, 0.22f}, 0.08f); }, Color::FromHex(0x6d4a30), dark);
}

// Serves two kinds: the hut on the ground and, with `stilts`, the shack, whose whole body is
// lifted by y0 and stands on three posts.
void PaintHut(PropPainter& p, bool stilts) {
    Color wall = Color::FromHex(0xb98a58), roof = stilts ? Color::FromHex(0x7a6a5a) : Color::FromHex(0xd6b86a);
    p.Shadow({0.1f, 0}, {1.05f, 0.2f});
    float y0 = stilts ? 0.35f : 0.0f;
    if (stilts)
        for (float x : {-0.7f, -0.1f, 0.6f})
            p.Fill([x](Vec2 l) { return sdf::Box(l, {x, 0.2f}, {0.05f, 0.2f}); }, Color::FromHex(0x6d4a30), Color::FromHex(0x3a2616));
    p.Fill([y0](Vec2 l) { return sdf::Box(l, {0, y0 + 0.38f}, {0.78f, 0.38f}, 0.02f); }, wall, Ol(wall), [wall](Vec2 l) {
        // Boards repeat six times per unit of height; the added 10 keeps the remainder positive
        // near and below the ground.
        return std::fmod(l.y * 6.0f + 10.0f, 1.0f) < 0.5f ? wall : Darken(wall, 0.08f);
    });
    p.Fill([y0](Vec2 l) { return sdf::Box(l, {0.2f, y0 + 0.28f}, {0.14f, 0.28f}, 0.03f); }, Color::FromHex(0x5a3a22), Color::FromHex(0x3a2616));
    p.Fill([y0](Vec2 l) { return sdf::Box(l, {-0.4f, y0 + 0.45f}, {0.14f, 0.12f}, 0.02f); }, Color::FromHex(0xffe9a8), Color::FromHex(0x3a2616));
    p.Fill([y0](Vec2 l) {
        return sdf::Polygon(l, std::array<Vec2, 3>{{{-1.02f, y0 + 0.7f}, {1.02f, y0 + 0.7f}, {0, y0 + 1.15f}}}) - 0.03f;
    }, roof, Ol(roof), [roof](Vec2 l) { return std::fmod(std::abs(l.x) * 5.0f, 1.0f) < 0.5f ? roof : Darken(roof, 0.1f); });
}

void PaintStarfish(PropPainter& p) {
    Color c = Color::FromHex(0xf07a4a);
    p.Fill([](Vec2 l) {
        std::array<Vec2, 10> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, starting straight up and alternating between radius
            // 0.2 for a tip and 0.08 for a notch.
            float a = kPi / 2 + i * kPi / 5, r = i % 2 ? 0.08f : 0.2f;
            pts[i] = Vec2{0, 0.2f} + Vec2{std::cos(a), std::sin(a)} * r;
        }
        return sdf::Polygon(l, pts) - 0.02f;
    }, c, Ol(c));
}

void PaintShell(PropPainter& p) {
    Color c = Color::FromHex(0xf6dcc8);
    p.Fill([](Vec2 l) { return std::max(sdf::Circle(l, {0, 0.02f}, 0.16f), -l.y + 0.02f); }, c, Color::FromHex(0xb08a70),
           [c](Vec2 l) { return std::fmod(std::atan2(l.y, l.x) * 3.0f + 10.0f, 1.0f) < 0.5f ? c : Darken(c, 0.1f); });
}

void PaintUmbrella(PropPainter& p) {
    Color a = Color::FromHex(0xe85d5d), b = Color::FromHex(0xfbf1e0);
    p.Shadow({0.2f, 0}, {0.8f, 0.2f});
    p.Fill([](Vec2 l) { return sdf::Segment(l, {0, 0}, {0.1f, 1.15f}, 0.035f); }, Color::FromHex(0x8a6a4a), Color::FromHex(0x3a2616));
    p.Fill([](Vec2 l) { return std::max(sdf::Ellipse(l, {0.1f, 0.95f}, {0.8f, 0.4f}), 0.95f - l.y); }, a, Ol(a), [=](Vec2 l) {
        // The angle is taken from the middle of the canopy's lower edge, where the ellipse is cut,
        // so the stripes spread from there like cloth panels. A red and a cream panel together
        // take 0.4 radians.
        float ang = std::atan2(l.y - 0.95f, l.x - 0.1f);
        return std::fmod(ang * 2.5f + 10.0f, 1.0f) < 0.5f ? a : b;
    });
}

void PaintKelp(PropPainter& p, Color c) {
    for (int i = 0; i < 3; ++i) {
        // Strand heights come to 0.9, 1.5 and 0.9: the middle one gets both extras.
        float x0 = -0.2f + i * 0.2f, h = 0.9f + 0.25f * static_cast<float>(i % 2) + (i == 1 ? 0.35f : 0.0f);
        p.Fill([=](Vec2 l) {
            // Adding i to the phase puts the strands out of step, so they don't sway in parallel.
            float wav = 0.08f * std::sin(l.y * 5.0f + i);
            // Half the width falls from 0.05 at the foot towards the tip. The extra 0.1 in the
            // divisor keeps it just above zero at y = h.
            return std::max(std::abs(l.x - x0 - wav) - 0.05f * (1.0f - l.y / (h + 0.1f)), std::max(-l.y, l.y - h));
        }, c, Ol(c));
    }
}

void PaintCoral(PropPainter& p, Color c) {
    // The second pair of branches starts from points along the first pair, so the coral forks
    // twice but still fills as one shape.
    auto coral = [](Vec2 l) {
        float d = sdf::Segment(l, {0, 0}, {0, 0.35f}, 0.07f);
        d = std::min(d, sdf::Segment(l, {0, 0.2f}, {-0.3f, 0.5f}, 0.06f));
        d = std::min(d, sdf::Segment(l, {0, 0.3f}, {0.28f, 0.6f}, 0.06f));
        d = std::min(d, sdf::Segment(l, {-0.15f, 0.35f}, {-0.1f, 0.62f}, 0.05f));
        d = std::min(d, sdf::Segment(l, {0.14f, 0.45f}, {0.38f, 0.45f}, 0.05f));
        return d;
    };
    p.Fill(coral, c, Ol(c), Vertical(Lighten(c, 0.25f), c, 0.0f, 0.6f));
}

void PaintBuoy(PropPainter& p) {
    Color red = Color::FromHex(0xe0483c);
    // A pale ring of disturbed water, painted first so that the float sits in it.
    p.Fill([](Vec2 l) { return sdf::Ellipse(l, {0, 0.08f}, {0.22f, 0.08f}); }, Color(1, 1, 1, 0.45f));
    // The float is cut off at 0.05, its waterline. The stripes repeat every 0.25 units of height.
    p.Fill([](Vec2 l) { return std::max(sdf::Ellipse(l, {0, 0.12f}, {0.16f, 0.3f}), -l.y + 0.05f); }, red, Ol(red), [red](Vec2 l) {
        return std::fmod(l.y * 4.0f, 1.0f) < 0.5f ? red : Color::FromHex(0xfbf1e0);
    });
    p.Fill([](Vec2 l) { return sdf::Circle(l, {0, 0.46f}, 0.05f); }, Color::FromHex(0xffe27a), Color::FromHex(0x6a4a10));
}

void PaintRoots(PropPainter& p) {
    // A mangrove: arched roots gathering into a short trunk under a low crown.
    Color bark = Color::FromHex(0x5a4a3a), leaf = Color::FromHex(0x4a7a3a);
    p.Fill([](Vec2 l) {
        float d = sdf::Segment(l, {0, 0.3f}, {0.05f, 0.8f}, 0.08f);
        for (int i = 0; i < 4; ++i) {
            // Feet at -0.75, -0.25, 0.25 and 0.75. Each root rises to half its foot's x and then
            // bends in to (0, 0.4) on the trunk, so the outer ones arch the widest.
            float foot = -0.75f + i * 0.5f;
            d = std::min(d, sdf::Segment(l, {foot, 0}, {foot * 0.5f, 0.28f}, 0.04f));
            d = std::min(d, sdf::Segment(l, {foot * 0.5f, 0.28f}, {0, 0.4f}, 0.045f));
        }
        return d;
    }, bark, Ol(bark));
    auto crown = [](Vec2 l) {
        return std::min({sdf::Ellipse(l, {-0.35f, 0.85f}, {0.4f, 0.22f}), sdf::Ellipse(l, {0.3f, 0.88f}, {0.42f, 0.22f}),
                         sdf::Ellipse(l, {0, 1.02f}, {0.4f, 0.2f})});
    };
    p.Fill(crown, leaf, Ol(leaf), Vertical(Lighten(leaf, 0.2f), Darken(leaf, 0.15f), 0.65f, 1.2f));
}

void PaintLavaCrack(PropPainter& p) {
    Color hot = Color::FromHex(0xffa030), core = Color::FromHex(0xfff0a0);
    auto crack = [](Vec2 l) {
        float d = sdf::Segment(l, {-0.95f, 0.1f}, {-0.3f, 0.2f}, 0.05f);
        d = std::min(d, sdf::Segment(l, {-0.3f, 0.2f}, {0.2f, 0.08f}, 0.06f));
        d = std::min(d, sdf::Segment(l, {0.2f, 0.08f}, {0.95f, 0.22f}, 0.04f));
        d = std::min(d, sdf::Segment(l, {-0.3f, 0.2f}, {-0.2f, 0.32f}, 0.03f));
        return d;
    };
    // The same crack in three layers: widened by 0.08 with a soft edge as the glow, then as it is,
    // then narrowed by 0.025 as the bright core. A new branch needs a radius above 0.025 or it
    // gets no core.
    p.Fill([&](Vec2 l) { return crack(l) - 0.08f; }, Color(1.0f, 0.45f, 0.1f, 0.45f), Color::Clear(), {}, p.U() * 0.08f);
    p.Fill(crack, hot, Color::FromHex(0x5a1a08));
    p.Fill([&](Vec2 l) { return crack(l) + 0.025f; }, core);
}

void PaintWaterfall(PropPainter& p) {
    Color rock = Color::FromHex(0x7a7e88), water = Color::FromHex(0x8fd4f0);
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 1.2f}, {0.85f, 0.55f}, 0.2f); }, rock, Ol(rock), Vertical(Lighten(rock, 0.15f), Darken(rock, 0.2f), 0.7f, 1.75f));
    p.Fill([](Vec2 l) { return sdf::Box(l, {0, 0.75f}, {0.4f, 0.75f}, 0.08f); }, water, Color::FromHex(0x4a8ab0), [water](Vec2 l) {
        // Streaks repeat about every 0.17 units, so roughly five fall across the 0.8 wide sheet of
        // water.
        float streak = 0.5f + 0.5f * std::sin(l.x * 38.0f);
        return Mix(water, Color::FromHex(0xf0fbff), streak * 0.6f);
    });
    // Soft foam at the foot, painted last to hide the straight lower edge of the water.
    p.Fill([](Vec2 l) {
        return std::min({sdf::Circle(l, {-0.3f, 0.05f}, 0.16f), sdf::Circle(l, {0.0f, 0.0f}, 0.2f), sdf::Circle(l, {0.3f, 0.05f}, 0.16f)});
    }, Color(1, 1, 1, 0.85f), Color::Clear(), {}, 3.0f);
}

// Picks the painter and the colours that vary by kind. A kind without a case here paints nothing.
// The colours of GlowMushroom and Crystal appear again in GlowOf and should stay equal to these.
void PaintProp(ArtCanvas& cv, const Frame& f, PropKind kind) {
    PropPainter p(cv, f, ShapeOf(kind));
    switch (kind) {
        case PropKind::Tree: PaintTree(p, false); break;
        case PropKind::Pine: PaintPine(p, false); break;
        case PropKind::SnowPine: PaintPine(p, true); break;
        case PropKind::Palm: PaintPalm(p); break;
        case PropKind::Bush: PaintBush(p, Color::FromHex(0x4f9a3e)); break;
        case PropKind::Rock: PaintRock(p, Color::FromHex(0x9a9ca4), 1.0f); break;
        case PropKind::Boulder: PaintRock(p, Color::FromHex(0x8a8478), 2.2f); break;
        case PropKind::Reeds: PaintReeds(p, Color::FromHex(0x5a9a3a)); break;
        case PropKind::Flowers: PaintFlowers(p); break;
        case PropKind::Log: PaintLog(p); break;
        case PropKind::Stump: PaintStump(p); break;
        case PropKind::DeadTree: PaintDeadTree(p, Color::FromHex(0x4a3f3a)); break;
        case PropKind::Mushroom: PaintMushroom(p, Color::FromHex(0xd8483c), false); break;
        case PropKind::GlowMushroom: PaintMushroom(p, Color::FromHex(0x5ad8c8), true); break;
        case PropKind::Lantern: PaintLantern(p); break;
        case PropKind::Pillar: PaintPillar(p, Color::FromHex(0xc8bca0)); break;
        case PropKind::Gravestone: PaintGravestone(p); break;
        case PropKind::Pumpkin: PaintPumpkin(p); break;
        case PropKind::Dock: PaintDock(p); break;
        case PropKind::Rowboat: PaintRowboat(p); break;
        case PropKind::Fence: PaintFence(p); break;
        case PropKind::Igloo: PaintIgloo(p); break;
        case PropKind::IceFloe: PaintIceFloe(p); break;
        case PropKind::SnowDrift: PaintSnowDrift(p); break;
        case PropKind::IceSpike: PaintIceSpike(p); break;
        case PropKind::Crystal: PaintCrystal(p, Color::FromHex(0x9a7af0)); break;
        case PropKind::Stalagmite: PaintStalagmite(p); break;
        case PropKind::Lighthouse: PaintLighthouse(p); break;
        case PropKind::Hut: PaintHut(p, false); break;
        case PropKind::Starfish: PaintStarfish(p); break;
        case PropKind::Shell: PaintShell(p); break;
        case PropKind::Umbrella: PaintUmbrella(p); break;
        case PropKind::Kelp: PaintKelp(p, Color::FromHex(0x3a7a4a)); break;
        case PropKind::Coral: PaintCoral(p, Color::FromHex(0xf07a8a)); break;
        case PropKind::Buoy: PaintBuoy(p); break;
        case PropKind::Roots: PaintRoots(p); break;
        case PropKind::LavaCrack: PaintLavaCrack(p); break;
        case PropKind::Waterfall: PaintWaterfall(p); break;
        case PropKind::Shack: PaintHut(p, true); break;
    }
}

// ---------------------------------------------------------------- ground

float Noise2(float x, float y) { return engine::PerlinNoise(x, y) * 0.65f + engine::PerlinNoise(x * 2.7f + 11.3f, y * 2.7f - 4.1f) * 0.35f; }

// Fills the canvas from the world rectangle in `pic`. Noise is looked up at world positions, so a
// pattern keeps its size and place when pixelsPerUnit changes.
void PaintGround(ArtCanvas& cv, const SceneryPicture& pic) {
    const GroundArt& g = pic.ground;
    float ppu = pic.pixelsPerUnit;
    // Pixel to world: the canvas's top row is the world rectangle's upper edge.
    auto world = [&](Vec2 q) { return Vec2{pic.world.x + q.x / ppu, pic.world.y + pic.world.h - q.y / ppu}; };
    // World to canvas, for a rectangle whose y is its lower edge; the result's y is its upper one.
    // With a world from -5 to 5 and 100 pixels per unit, a rectangle with y = 1 and h = 2 starts
    // at pixel row 200.
    auto pixels = [&](Rect r) {
        return Rect{(r.x - pic.world.x) * ppu, (pic.world.y + pic.world.h - r.y - r.h) * ppu, r.w * ppu, r.h * ppu};
    };
    Paint base;
    base.shader = [&](Vec2 q) {
        Vec2 w = world(q);
        float n = Noise2(w.x * g.noiseScale, w.y * g.noiseScale);
        // Noise of 0.3 or less shows colour a, 0.7 or more colour b, with a blend between.
        Color c = Mix(g.a, g.b, Smooth((n - 0.3f) / 0.4f));
        if (g.speckleAmount > 0) {
            float s = engine::PerlinNoise(w.x * 9.0f + 3.7f, w.y * 14.0f - 1.3f);
            // A larger amount lowers the threshold and so lets more specks through: 0.68 at an
            // amount of 0.5, 0.58 at 1.
            float k = Smooth((s - (0.78f - g.speckleAmount * 0.2f)) / 0.06f);
            c = Mix(c, g.speckle, k * g.speckle.a);
        }
        return c.WithAlpha(1.0f);
    };
    // A constant distance well below zero puts every pixel inside, so the base covers the whole
    // canvas without an edge.
    cv.Draw([](Vec2) { return -10.0f; }, base);

    for (const GroundPatch& patch : g.patches) {
        Rect px = pixels(patch.rect);
        Vec2 c = px.Center(), half{px.w * 0.5f, px.h * 0.5f};
        Rect bounds{px.x - 8, px.y - 8, px.w + 16, px.h + 16};
        Paint p;
        // Ellipses fade over a quarter of a world unit to blend into the ground; boxes and water
        // keep a nearly crisp edge.
        p.softness = patch.shape == PatchShape::Ellipse ? ppu * 0.25f : 2.0f;
        p.shader = [&](Vec2 q) {
            Vec2 w = world(q);
            float n = Noise2(w.x * patch.noiseScale + 5.1f, w.y * patch.noiseScale * 1.6f);
            Color col = Mix(patch.a, patch.b, Smooth((n - 0.3f) / 0.4f));
            if (patch.shape == PatchShape::Water && patch.crest.a > 0) {
                // Wave crests: short bright dashes along drifting rows.
                float row = std::sin(w.y * 7.0f + engine::PerlinNoise(w.x * 0.8f, w.y * 0.8f) * 6.0f);
                float dash = engine::PerlinNoise(w.x * 2.2f, w.y * 6.0f);
                // Multiplying asks for both conditions: near the top of a row's sine and where the
                // dash noise is high. Either alone would give unbroken lines or loose blots.
                float k = Smooth((row - 0.86f) / 0.1f) * Smooth((dash - 0.5f) / 0.1f);
                // The crest's alpha serves as the strength of the mix, not as transparency.
                col = Mix(col, patch.crest.WithAlpha(1.0f), k * patch.crest.a);
            }
            return col;
        };
        switch (patch.shape) {
            case PatchShape::Ellipse:
                cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, c, half); }, p, bounds);
                break;
            case PatchShape::Box:
                cv.Draw([&](Vec2 q) { return sdf::Box(q, c, half, std::min(half.x, half.y) * 0.3f); }, p, bounds);
                break;
            case PatchShape::Water: {
                cv.Draw([&](Vec2 q) {
                    Vec2 w = world(q);
                    // Shifts the edge by up to a quarter of a world unit in or out, so the water's
                    // rim looks natural instead of ruled.
                    float wobble = (engine::PerlinNoise(w.x * 0.9f, w.y * 0.9f) - 0.5f) * 0.5f * ppu;
                    return sdf::Box(q, c, half) + wobble;
                }, p, bounds);
                break;
            }
        }
    }

    // The shoreline: a band of shore around the water, darker where it is wet.
    Rect pond = pixels(pic.pond);
    Vec2 pc = pond.Center();
    float sw = g.shoreWidth * ppu;
    Paint shore;
    shore.shader = [&](Vec2 q) {
        Vec2 w = world(q);
        float n = engine::PerlinNoise(w.x * 3.0f, w.y * 3.0f);
        return Mix(g.shore, Lighten(g.shore, 0.12f), n);
    };
    auto shoreFn = [&](Vec2 q) {
        Vec2 w = world(q);
        float wobble = (engine::PerlinNoise(w.x * 1.3f + 7.0f, w.y * 1.3f) - 0.5f) * 0.35f * ppu;
        // The pond's box grown by the shore width on each side, with rounded corners and a gentler
        // wobble than the water patches have.
        return sdf::Box(q, pc, {pond.w * 0.5f + sw, pond.h * 0.5f + sw}, sw * 1.2f) + wobble;
    };
    // The shadow uses the same shape function as the shore, so its edge follows every wobble. It
    // must be painted before the shore, which then covers all but its rim.
    cv.Shadow(shoreFn, Color(0.05f, 0.08f, 0.05f, 0.25f), ppu * 0.12f, {0, ppu * 0.05f},
              {pond.x - sw * 2, pond.y - sw * 2, pond.w + sw * 4, pond.h + sw * 4});
    cv.Draw(shoreFn, shore, {pond.x - sw * 2, pond.y - sw * 2, pond.w + sw * 4, pond.h + sw * 4});
    Paint wet;
    wet.fill = g.shoreWet;
    wet.softness = ppu * 0.08f;
    // A smaller box, 0.35 of the shore width beyond the pond. It fills the pond's own area too, so
    // anything meant to show there has to be drawn over this picture.
    cv.Draw([&](Vec2 q) { return sdf::Box(q, pc, {pond.w * 0.5f + sw * 0.35f, pond.h * 0.5f + sw * 0.35f}, sw * 0.6f); }, wet,
            {pond.x - sw, pond.y - sw, pond.w + sw * 2, pond.h + sw * 2});
}

}  // namespace

// The names stand in the order of PropKind's values and are looked up by number, so a kind
// inserted in the enum needs its name at the same place. A value past the end gives "Prop".
const char* SceneryArt::Name(PropKind kind) {
    static constexpr const char* kNames[] = {
        "Tree", "Pine", "SnowPine", "Palm", "Bush", "Rock", "Boulder", "Reeds", "Flowers", "Log", "Stump", "DeadTree", "Mushroom",
        "GlowMushroom", "Lantern", "Pillar", "Gravestone", "Pumpkin", "Dock", "Rowboat", "Fence", "Igloo", "IceFloe", "SnowDrift",
        "IceSpike", "Crystal", "Stalagmite", "Lighthouse", "Hut", "Starfish", "Shell", "Umbrella", "Kelp", "Coral", "Buoy", "Roots",
        "LavaCrack", "Waterfall", "Shack"};
    auto i = static_cast<std::size_t>(kind);
    return i < std::size(kNames) ? kNames[i] : "Prop";
}

// The world rectangle a placed prop covers, with y at its lower edge. A Tree of scale 2 at (3, 1)
// gives x 1.4, y 0.6, width 3.2 and height 4.4. Flipping changes nothing, as the box is
// symmetrical about the base.
Rect SceneryArt::Footprint(const PropPlacement& prop) {
    Shape s = ShapeOf(prop.kind);
    float k = prop.scale;
    return {prop.at.x - s.halfWidth * k, prop.at.y - s.below * k, s.halfWidth * 2 * k, (s.height + s.below) * k};
}

// Where a placed prop gives off light, or nothing for kinds that don't. Offsets are in the
// painters' local units, scaled and added to the prop's position.
std::optional<PropGlow> SceneryArt::GlowOf(const PropPlacement& prop) {
    float k = prop.scale, side = prop.flip ? -1.0f : 1.0f;
    switch (prop.kind) {
        // The only glow off the centre line, hence the only one that needs `side`. A flipped
        // lantern of scale 2 at the origin glows at (-0.36, 1.56).
        case PropKind::Lantern: return PropGlow{prop.at + Vec2{0.18f * side, 0.78f} * k, 0.9f * k, Color::FromHex(0xffd36a).WithAlpha(0.55f)};
        case PropKind::GlowMushroom: return PropGlow{prop.at + Vec2{0, 0.3f} * k, 0.7f * k, Color::FromHex(0x5ad8c8).WithAlpha(0.45f)};
        case PropKind::Crystal: return PropGlow{prop.at + Vec2{0, 0.45f} * k, 1.0f * k, Color::FromHex(0x9a7af0).WithAlpha(0.45f)};
        case PropKind::Pumpkin: return PropGlow{prop.at + Vec2{0, 0.2f} * k, 0.6f * k, Color::FromHex(0xffb040).WithAlpha(0.5f)};
        case PropKind::Lighthouse: return PropGlow{prop.at + Vec2{0, 3.18f} * k, 1.3f * k, Color::FromHex(0xfff0a8).WithAlpha(0.6f)};
        case PropKind::LavaCrack: return PropGlow{prop.at + Vec2{0, 0.15f} * k, 1.1f * k, Color::FromHex(0xff7a20).WithAlpha(0.45f)};
        default: return std::nullopt;
    }
}

PixelImage SceneryArt::Render(const SceneryPicture& pic) {
    // Rounded to whole pixels and at least 1, so an empty world rectangle still gives a usable
    // canvas.
    int w = std::max(1, static_cast<int>(std::lround(pic.world.w * pic.pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(pic.world.h * pic.pixelsPerUnit)));
    ArtCanvas cv(w, h);
    PaintGround(cv, pic);
    // Back to front: the props further up the bank stand behind the nearer ones.
    std::vector<const PropPlacement*> order;
    for (const PropPlacement& p : pic.props) order.push_back(&p);
    // A higher y is further back and is painted first. The stable sort keeps props at the same
    // height in list order, so which of them is in front doesn't change between renders. Sorting
    // pointers leaves the caller's list untouched.
    std::stable_sort(order.begin(), order.end(), [](const PropPlacement* a, const PropPlacement* b) { return a->at.y > b->at.y; });
    for (const PropPlacement* p : order) {
        // The prop's position becomes its base on the canvas, with y turned over. The prop's scale
        // goes into the pixels per unit, which is why the painters never deal with it.
        Frame f{{(p->at.x - pic.world.x) * pic.pixelsPerUnit, (pic.world.y + pic.world.h - p->at.y) * pic.pixelsPerUnit},
                pic.pixelsPerUnit * p->scale, p->flip};
        PaintProp(cv, f, p->kind);
    }
    return cv.ToImage();
}

engine::Sprite SceneryArt::Sprite(const SceneryPicture& pic) {
    // Has to match the size worked out in Render, since it is announced here before the image
    // exists.
    int w = std::max(1, static_cast<int>(std::lround(pic.world.w * pic.pixelsPerUnit)));
    int h = std::max(1, static_cast<int>(std::lround(pic.world.h * pic.pixelsPerUnit)));
    // The lambda holds its own copy of the picture, so it stays valid even if run after the
    // caller's is gone. The key names the picture to ProceduralArt, so give differing pictures
    // differing keys. The pivot is the centre of the image.
    return engine::ProceduralArt::Instance().Get(
        {"scenery#" + pic.key, {w, h}, [pic] { return Render(pic); }, {0.5f, 0.5f}, pic.pixelsPerUnit});
}

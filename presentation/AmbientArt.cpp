/*
 * Paints animals, carts and scenery in code and offers them to the engine's procedural art under
 * names that begin with "ambient/". Find turns a name into a Picture, whose paint callback does no
 * work until it is called. Install registers a painter that builds its recipes from Find, while
 * Render and Exists ask Find directly. The paint functions share no changing state: each makes its
 * own canvas, draws shapes from back to front as distance functions that are negative inside, and
 * returns the image. Pixel y grows downwards, so a smaller y is higher up.
 */
#include "presentation/AmbientArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ArtCanvas.h"
#include "engine/render/ProceduralArt.h"

namespace {

using engine::ArtCanvas;
using engine::Color;
using engine::Darken;
using engine::Lighten;
using engine::Mix;
using engine::Paint;
using engine::PixelImage;
using engine::Smooth;
using engine::Vec2;
namespace sdf = engine::sdf;

constexpr float kPi = 3.14159265358979f;
// Serves both as the key the painter is registered under and as the start of each recipe's id.
// Find expects names without it.
constexpr const char* kPrefix = "ambient/";

// Sets only the flat colours and the line width. Callers add a shader or softness to the returned
// Paint where a shape needs one.
Paint Filled(Color fill, Color outline, float width = 3.0f) {
    Paint p;
    p.fill = fill;
    p.outline = outline;
    p.outlineWidth = width;
    return p;
}

// ------------------------------------------------------------ birds

struct BirdLook {
    // back and belly blend across the body, while wing also colours the tail and, darkened, the
    // far wing. The table below fills these by position, so their order must not change.
    Color back, wing, belly, beak, outline;
    float bodyLength;  // half length of the body ellipse
    float wingSpan;    // how far the raised wing reaches
    bool forkedTail;
};

// Built on the first call and then shared. The transparent std::less<> lets Find look up a
// string_view without making a std::string first.
const std::map<std::string, BirdLook, std::less<>>& BirdLooks() {
    static const std::map<std::string, BirdLook, std::less<>> looks{
        {"gull", {Color::FromHex(0xf4f6f8), Color::FromHex(0xa9b6c4), Color::FromHex(0xffffff), Color::FromHex(0xf2b33d),
                  Color::FromHex(0x4a5562), 30, 44, false}},
        {"crow", {Color::FromHex(0x2d2f3a), Color::FromHex(0x1e2029), Color::FromHex(0x3c3f4c), Color::FromHex(0x4a4a52),
                  Color::FromHex(0x111218), 30, 46, false}},
        {"swallow", {Color::FromHex(0x29406e), Color::FromHex(0x1f2f55), Color::FromHex(0xf4e6d2), Color::FromHex(0x2a2a30),
                     Color::FromHex(0x141d33), 24, 48, true}},
        {"kingfisher", {Color::FromHex(0x1f8fd0), Color::FromHex(0x1466a8), Color::FromHex(0xf08a2e),
                        Color::FromHex(0x22252c), Color::FromHex(0x0e3a5a), 24, 36, false}},
        {"puffin", {Color::FromHex(0x25262c), Color::FromHex(0x1b1c22), Color::FromHex(0xf5f3ee), Color::FromHex(0xf26a2e),
                    Color::FromHex(0x101014), 26, 36, false}},
        {"raven", {Color::FromHex(0x3b2f4f), Color::FromHex(0x271f38), Color::FromHex(0x4b3d63), Color::FromHex(0x5a5262),
                   Color::FromHex(0x140f1f), 32, 50, true}},
    };
    return looks;
}

// The bird faces left. The order of drawing gives the depth: far wing and tail lie behind the
// body, the near wing over it, and the eye and its glint come last so that nothing covers them.
PixelImage PaintBird(const BirdLook& b) {
    ArtCanvas cv(128, 128);
    Vec2 body{66, 70};
    // Far wing, lower and darker.
    Paint far = Filled(Darken(b.wing, 0.25f), b.outline);
    std::vector<Vec2> farWing = {{70, 70}, {86, 96}, {62, 90}};
    // Subtracting a constant from a distance grows the shape by that many pixels and rounds its
    // corners; the other polygons here use the same trick.
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, farWing) - 2; }, far);
    // Tail.
    Paint tail = Filled(b.wing, b.outline);
    // The forked tail has a notch at x 106 between two points at x 122; the plain one ends in a
    // straight edge at x 114.
    std::vector<Vec2> tailPts = b.forkedTail ? std::vector<Vec2>{{88, 66}, {122, 56}, {106, 70}, {122, 84}, {88, 76}}
                                             : std::vector<Vec2>{{88, 64}, {114, 60}, {114, 80}, {88, 76}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, tailPts) - 2; }, tail);
    // Body and head.
    Paint bodyPaint = Filled(b.back, b.outline);
    // The blend value runs from 0 at y 62, the back colour, to 1 at y 82, the belly colour, and so
    // shades the head along with the body.
    bodyPaint.shader = [&](Vec2 q) { return Mix(b.back, b.belly, Smooth((q.y - 62) / 20)); };
    // A longer body pushes the head further left so that the two keep overlapping. A half length
    // of 30 puts the head at x 34 and the beak's tip at x 8; 24 gives 35.2 and 9.2. Beak, eye and
    // glint are placed from this value and follow it.
    float head = 40 - b.bodyLength * 0.2f;
    cv.Draw([&](Vec2 q) {
        // The smooth union melts head and body together over about 6 pixels, so a neck forms and
        // no outline runs between them.
        return sdf::SmoothUnion(sdf::Ellipse(q, body, {b.bodyLength, 13}), sdf::Circle(q, {head, 62}, 12), 6);
    }, bodyPaint);
    // Beak.
    Paint beak = Filled(b.beak, b.outline, 2.0f);
    std::vector<Vec2> beakPts = {{head - 10, 58}, {head - 26, 64}, {head - 10, 68}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, beakPts) - 1; }, beak);
    // Near wing, raised.
    Paint wing = Filled(b.wing, b.outline);
    wing.shader = [&](Vec2 q) { return Mix(Lighten(b.wing, 0.15f), Darken(b.wing, 0.2f), Smooth((70 - q.y) / 50)); };
    // The span is subtracted because up is towards smaller y. The gull's 44 puts the wing tip at y
    // 22 and the other upper corner at 30.8. With the 3 pixels of rounding, a span above 63 would
    // leave the top of the canvas.
    std::vector<Vec2> wingPts = {{56, 66}, {80, 66}, {94, 66 - b.wingSpan}, {70, 66 - b.wingSpan * 0.8f}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, wingPts) - 3; }, wing);
    Paint eye;
    eye.fill = Color::FromHex(0x0d0f14);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {head - 3, 59}, 2.8f); }, eye);
    Paint glint;
    glint.fill = Color(1, 1, 1, 0.9f);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {head - 4, 58}, 1.0f); }, glint);
    return cv.ToImage();
}

// ------------------------------------------------------------ butterflies

const std::map<std::string, std::pair<Color, Color>, std::less<>>& ButterflyTints() {
    // The first colour of a pair is the edge and the second the centre, the order in which
    // PaintButterfly takes them.
    static const std::map<std::string, std::pair<Color, Color>, std::less<>> tints{
        {"orange", {Color::FromHex(0xf28c28), Color::FromHex(0xffd37a)}},
        {"blue", {Color::FromHex(0x3f7fe0), Color::FromHex(0x9fd4ff)}},
        {"yellow", {Color::FromHex(0xf2cf2a), Color::FromHex(0xfff3a8)}},
        {"white", {Color::FromHex(0xe8ecf2), Color::FromHex(0xffffff)}},
        {"pink", {Color::FromHex(0xe86aa8), Color::FromHex(0xffc2dc)}},
    };
    return tints;
}

PixelImage PaintButterfly(Color edge, Color centre) {
    ArtCanvas cv(128, 128);
    Color ol = Darken(edge, 0.65f);
    Paint p = Filled(edge, ol);
    // Measured from the body line at x 64, so both sides shade alike: the centre colour at the
    // body, the edge colour 46 pixels out, at x 18 and x 110.
    p.shader = [&](Vec2 q) { return Mix(centre, edge, Smooth(std::abs(q.x - 64) / 46)); };
    // side is -1, then 1. It flips both the offset and the rotation, which makes one pair of wings
    // the mirror image of the other: the upper centres fall at x 37 and 91, the lower ones at 44
    // and 84.
    for (int side = -1; side <= 1; side += 2) {
        Vec2 up{64 + side * 27.0f, 48}, lo{64 + side * 20.0f, 84};
        cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, up, side * 22.0f), up, {25, 19}); }, p);
        cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, lo, -side * 28.0f), lo, {16, 13}); }, p);
    }
    Paint dots;
    dots.fill = Darken(edge, 0.5f);
    // Spots at x 34 and 94 lie 30 pixels either side of the body line; keep them symmetrical if
    // the wings move.
    cv.Draw([&](Vec2 q) { return std::min(sdf::Circle(q, {34, 44}, 5), sdf::Circle(q, {94, 44}, 5)); }, dots);
    Paint body;
    body.fill = Color::FromHex(0x3a2c33);
    cv.Draw([&](Vec2 q) { return sdf::Segment(q, {64, 38}, {64, 96}, 5); }, body);
    cv.Draw([&](Vec2 q) {
        return std::min(sdf::Segment(q, {62, 38}, {52, 18}, 1.5f), sdf::Segment(q, {66, 38}, {76, 18}, 1.5f));
    }, body);
    return cv.ToImage();
}

// ------------------------------------------------------------ carts

PixelImage PaintCart(float tiltDegrees, bool frontView) {
    ArtCanvas cv(128, 128);
    Vec2 c{64, 64};
    // Turns the sampled point and not the shape, hence the negated angle. The coordinates below
    // can then describe an upright cart. Shapes and shaders alike have to go through rot, or that
    // part would stay level while the rest tilts.
    auto rot = [&](Vec2 q) { return sdf::RotateAbout(q, c, -tiltDegrees); };
    Color wood = Color::FromHex(0x8a5a34), iron = Color::FromHex(0x4b4f58), ol = Color::FromHex(0x2a1c12);
    Color ore = Color::FromHex(0xb9a36a);
    // Half the width of the tub at its rim. The ore, tub, bands and wheels are all placed from it,
    // so the front view is the same cart made narrower.
    float halfW = frontView ? 30.0f : 44.0f;
    // Load of ore heaped above the rim.
    Paint load = Filled(ore, ol, 2.5f);
    load.shader = [&](Vec2 q) { return Mix(Lighten(ore, 0.2f), Darken(ore, 0.25f), Smooth((rot(q).y - 34) / 20)); };
    cv.Draw([&](Vec2 q) {
        Vec2 r = rot(q);
        // The heaps reach up to y 32, well above the rim at y 54. Their lower parts need no
        // trimming because the tub is drawn over them.
        return std::min({sdf::Circle(r, {c.x - halfW * 0.45f, 52}, 14), sdf::Circle(r, {c.x + halfW * 0.3f, 50}, 16),
                         sdf::Circle(r, {c.x, 46}, 14)});
    }, load);
    // Tub: wider at the top.
    Paint tub = Filled(wood, ol);
    tub.shader = [&](Vec2 q) { return Mix(Lighten(wood, 0.15f), Darken(wood, 0.2f), Smooth((rot(q).y - 54) / 34)); };
    // Each side comes in by 8 pixels towards the bottom: the side view is 88 wide at the rim and
    // 72 at the base, the front view 60 and 44.
    std::vector<Vec2> tubPts = {{c.x - halfW, 54}, {c.x + halfW, 54}, {c.x + halfW - 8, 88}, {c.x - halfW + 8, 88}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(rot(q), tubPts) - 2; }, tub);
    Paint band = Filled(iron, ol, 2.0f);
    cv.Draw([&](Vec2 q) {
        Vec2 r = rot(q);
        // The lower band is 6 pixels shorter at each end to follow the taper, which at y 80 has
        // taken in 8 * 26 / 34, about 6 pixels.
        return std::min(sdf::Box(r, {c.x, 58}, {halfW, 3.5f}), sdf::Box(r, {c.x, 80}, {halfW - 6, 3.0f}));
    }, band);
    // Wheels.
    Paint wheel = Filled(iron, ol);
    // Distance of each wheel from the middle: 30 in the side view, 20 from the front. The hubs use
    // it too and stay centred on their wheels.
    float wx = frontView ? halfW - 10 : halfW - 14;
    cv.Draw([&](Vec2 q) {
        Vec2 r = rot(q);
        return std::min(sdf::Circle(r, {c.x - wx, 94}, frontView ? 8.0f : 11.0f),
                        sdf::Circle(r, {c.x + wx, 94}, frontView ? 8.0f : 11.0f));
    }, wheel);
    Paint hub;
    hub.fill = Color::FromHex(0xb8bcc4);
    cv.Draw([&](Vec2 q) {
        Vec2 r = rot(q);
        return std::min(sdf::Circle(r, {c.x - wx, 94}, 3.5f), sdf::Circle(r, {c.x + wx, 94}, 3.5f));
    }, hub);
    return cv.ToImage();
}

// ------------------------------------------------------------ props

PixelImage PaintLighthouse() {
    ArtCanvas cv(128, 256);
    Color white = Color::FromHex(0xf6f3ec), red = Color::FromHex(0xd4473a), ol = Color::FromHex(0x3a2a2a);
    Paint base = Filled(Color::FromHex(0x8c8f94), ol);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 236}, {40, 14}, 5); }, base);
    Paint tower = Filled(white, ol);
    tower.shader = [&](Vec2 q) {
        // Bands are 36 pixels high and even ones are red: y 70 to 106 is red, 106 to 142 white,
        // 142 to 178 red, and so on down to the base.
        bool stripe = static_cast<int>(std::floor((q.y - 70) / 36)) % 2 == 0;
        Color c = stripe ? red : white;
        // Shades the tower from light at x 40 to dark at x 92 on top of the stripe colour, which
        // makes the flat shape look round.
        return Mix(Lighten(c, 0.1f), Darken(c, 0.22f), Smooth((q.x - 40) / 52));
    };
    std::vector<Vec2> towerPts = {{46, 70}, {82, 70}, {96, 226}, {32, 226}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, towerPts) - 2; }, tower);
    Paint gallery = Filled(Color::FromHex(0x3d4450), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 68}, {28, 4}, 1); }, gallery);
    Paint lamp = Filled(Color::FromHex(0xfff3a0), ol);
    // A shadow in a light colour with no offset acts as a glow. It has to be drawn before the
    // lamp, which would otherwise be tinted by it.
    cv.Shadow([&](Vec2 q) { return sdf::Box(q, {64, 52}, {16, 12}, 2); }, Color(1.0f, 0.92f, 0.5f, 0.8f), 12, {0, 0},
              cv.Bounds());
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 52}, {16, 12}, 2); }, lamp);
    Paint roof = Filled(red, ol);
    std::vector<Vec2> roofPts = {{42, 40}, {86, 40}, {64, 16}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, roofPts) - 2; }, roof);
    Paint door = Filled(Color::FromHex(0x5b3a26), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 212}, {8, 14}, 6); }, door);
    return cv.ToImage();
}

PixelImage PaintBeam() {
    ArtCanvas cv(512, 96);
    Paint beam;
    beam.softness = 14.0f;
    beam.shader = [](Vec2 q) {
        // Distance from the middle, 0 at x 256. The alpha starts at 0.7 there and falls to about
        // 0.13 at the beam's ends, where t is 244 / 256.
        float t = std::abs(q.x - 256) / 256;
        return Color(1.0f, 0.96f, 0.7f, 0.7f * (1.0f - t * 0.85f));
    };
    // The beam is two wedges that meet in the middle, 16 pixels high there and 84 at the far ends,
    // so one picture shines both ways.
    std::vector<Vec2> right = {{256, 40}, {500, 6}, {500, 90}, {256, 56}};
    std::vector<Vec2> left = {{256, 40}, {12, 6}, {12, 90}, {256, 56}};
    cv.Draw([&](Vec2 q) { return std::min(sdf::Polygon(q, right), sdf::Polygon(q, left)); }, beam);
    return cv.ToImage();
}

PixelImage PaintWindmill() {
    ArtCanvas cv(128, 192);
    Color stone = Color::FromHex(0xd8cbb0), ol = Color::FromHex(0x4a3a2a);
    Paint tower = Filled(stone, ol);
    tower.shader = [&](Vec2 q) { return Mix(Lighten(stone, 0.1f), Darken(stone, 0.25f), Smooth((q.x - 36) / 56)); };
    std::vector<Vec2> pts = {{48, 40}, {80, 40}, {98, 184}, {30, 184}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, pts) - 2; }, tower);
    Paint cap = Filled(Color::FromHex(0x8a4a32), ol);
    // The larger of two distances is their intersection: the circle is kept only above y 44, which
    // leaves a half dome. The sails are not drawn here; they are a picture of their own.
    cv.Draw([&](Vec2 q) { return std::max(sdf::Circle(q, {64, 44}, 24), q.y - 44); }, cap);
    Paint door = Filled(Color::FromHex(0x6a4428), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 170}, {10, 14}, 8); }, door);
    Paint window = Filled(Color::FromHex(0x3a4a5e), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 100}, {7, 9}, 6); }, window);
    return cv.ToImage();
}

// Draws a wheel of blades around the centre of a square canvas. The arm starts 128 pixels from the
// edge and has a radius of 3, so length has to stay below 125 to fit; the longest in use is 118.
PixelImage PaintBlades(int count, float length, float width, Color fill, Color ol, bool lattice) {
    ArtCanvas cv(256, 256);
    Vec2 c{128, 128};
    Paint blade = Filled(fill, ol);
    for (int i = 0; i < count; ++i) {
        // Even steps around the circle: 90 degrees for four blades, 120 for three. As with the
        // cart, the point is turned back, so each blade is described as if it pointed straight up.
        float a = 360.0f / static_cast<float>(count) * static_cast<float>(i);
        cv.Draw([&](Vec2 q) {
            Vec2 r = sdf::RotateAbout(q, c, -a);
            float arm = sdf::Segment(r, c, {c.x, c.y - length}, 3);
            // The sail sits on one side of the arm only, starting 2 pixels from its axis. For
            // length 118 and width 30 it covers x 130 to 160 and runs from about 24 to 113 pixels
            // out from the hub.
            float sail = sdf::Box(r, {c.x + width * 0.5f + 2, c.y - length * 0.58f}, {width * 0.5f, length * 0.38f}, 3);
            return std::min(arm, sail);
        }, blade);
        if (lattice) {
            Paint line;
            line.fill = Darken(fill, 0.35f);
            cv.Draw([&](Vec2 q) {
                Vec2 r = sdf::RotateAbout(q, c, -a);
                // A pattern that repeats every 14 pixels along the blade. Towards the tip r.y -
                // c.y is negative, and fmod would keep that sign, so 1000 is added first: -60
                // becomes 940, whose remainder is 2.
                float rows = std::abs(std::fmod(r.y - c.y + 1000.0f, 14.0f) - 7.0f) - 6.0f;
                // The sail's own box made 2 pixels smaller on every side; the max below keeps the
                // pattern within it and off the sail's outline.
                float inside = sdf::Box(r, {c.x + width * 0.5f + 2, c.y - length * 0.58f}, {width * 0.5f - 2, length * 0.38f - 2});
                return std::max(rows, inside);
            }, line);
        }
    }
    Paint hub = Filled(Color::FromHex(0x5a4a3a), ol);
    // Drawn after the blades to cover the place where their arms cross.
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, 12); }, hub);
    return cv.ToImage();
}

PixelImage PaintFanFrame() {
    ArtCanvas cv(160, 160);
    Color ol = Color::FromHex(0x1f2228);
    Paint frame = Filled(Color::FromHex(0x5d636e), ol);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {80, 80}, {72, 72}, 12); }, frame);
    Paint hole;
    hole.fill = Color::FromHex(0x15171c);
    // The opening is painted over the frame in a dark colour, not cut out of it. The bolts lie
    // about 88 pixels from the middle, clear of its radius of 60.
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {80, 80}, 60); }, hole);
    Paint bolt;
    bolt.fill = Color::FromHex(0xa8adb6);
    cv.Draw([&](Vec2 q) {
        return std::min({sdf::Circle(q, {18, 18}, 5), sdf::Circle(q, {142, 18}, 5), sdf::Circle(q, {18, 142}, 5),
                         sdf::Circle(q, {142, 142}, 5)});
    }, bolt);
    return cv.ToImage();
}

PixelImage PaintCloud() {
    ArtCanvas cv(256, 128);
    Paint p;
    p.softness = 3.0f;
    p.shader = [](Vec2 q) { return Mix(Color(1, 1, 1, 0.92f), Color(0.86f, 0.9f, 0.96f, 0.92f), Smooth((q.y - 50) / 50)); };
    cv.Draw([](Vec2 q) {
        // The box gives the puffs a common flat base: it ends at y 110, as does the left circle,
        // while the other two stop slightly higher. Taking the minimum joins them into one shape
        // without inner edges.
        return std::min({sdf::Circle(q, {80, 76}, 34), sdf::Circle(q, {128, 58}, 44), sdf::Circle(q, {180, 76}, 32),
                         sdf::Box(q, {128, 94}, {92, 16}, 16)});
    }, p);
    return cv.ToImage();
}

PixelImage PaintSnail() {
    ArtCanvas cv(128, 128);
    Color ol = Color::FromHex(0x4a3320);
    Paint body = Filled(Color::FromHex(0xc9b48a), ol);
    cv.Draw([&](Vec2 q) {
        return sdf::SmoothUnion(sdf::Box(q, {66, 98}, {44, 8}, 8), sdf::Segment(q, {26, 96}, {22, 70}, 7), 6);
    }, body);
    // The eyes drawn at the end sit on the tips of these stalks, at x 12 and 28, so the two have
    // to be moved together.
    cv.Draw([&](Vec2 q) { return std::min(sdf::Segment(q, {20, 72}, {12, 56}, 2), sdf::Segment(q, {24, 72}, {28, 56}, 2)); },
            body);
    Paint shell = Filled(Color::FromHex(0xb2683a), ol);
    shell.shader = [](Vec2 q) {
        Vec2 d = q - Vec2{70, 70};
        float spiral = std::fmod(std::atan2(d.y, d.x) / (2 * kPi) * 14 + d.Length() / 6, 2.0f);
        return spiral < 1.0f ? Color::FromHex(0xc97e46) : Color::FromHex(0x9a5630);
    };
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {70, 68}, 28); }, shell);
    Paint eye;
    eye.fill = Color::FromHex(0x1d1a16);
    cv.Draw([&](Vec2 q) { return std::min(sdf::Circle(q, {12, 55}, 3), sdf::Circle(q, {28, 55}, 3)); }, eye);
    return cv.ToImage();
}

PixelImage PaintBeetle() {
    ArtCanvas cv(128, 128);
    Color shell = Color::FromHex(0x2e8a6a), ol = Color::FromHex(0x102a22);
    Paint legs = Filled(Color::FromHex(0x1d2a26), ol, 1.0f);
    // Legs come before the body, which hides their upper ends at y 90. They start at x 46, 64 and
    // 82, and each foot lies 8 pixels further towards the head.
    for (int i = 0; i < 3; ++i) {
        float x = 46.0f + i * 18;
        cv.Draw([&](Vec2 q) { return sdf::Segment(q, {x, 90}, {x - 8, 108}, 2.5f); }, legs);
    }
    Paint body = Filled(shell, ol);
    body.shader = [&](Vec2 q) { return Mix(Lighten(shell, 0.35f), Darken(shell, 0.3f), Smooth((q.y - 60) / 36)); };
    // Cutting the ellipse off at y 96 gives the shell a flat underside and leaves the feet, which
    // reach y 108, showing below it.
    cv.Draw([&](Vec2 q) { return std::max(sdf::Ellipse(q, {70, 90}, {34, 26}), q.y - 96); }, body);
    Paint head = Filled(Color::FromHex(0x1f2a26), ol);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {32, 88}, 10); }, head);
    Paint line;
    line.fill = ol;
    cv.Draw([&](Vec2 q) { return std::max(std::abs(q.x - 70) - 1.5f, sdf::Ellipse(q, {70, 90}, {34, 26})); }, line);
    Paint glint;
    glint.fill = Color(1, 1, 1, 0.5f);
    glint.softness = 3;
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {58, 74}, {10, 4}); }, glint);
    return cv.ToImage();
}

PixelImage PaintMushroom() {
    ArtCanvas cv(128, 128);
    Color ol = Color::FromHex(0x4a1c1c);
    Paint stem = Filled(Color::FromHex(0xf3ead8), ol);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 92}, {12, 26}, 8); }, stem);
    Paint cap = Filled(Color::FromHex(0xd8403a), ol);
    cap.shader = [](Vec2 q) { return Mix(Color::FromHex(0xea5a4a), Color::FromHex(0xb82c2a), Smooth((q.y - 30) / 40)); };
    // Only the half of the ellipse above y 70 is kept. The stem starts at y 66, so the cap, drawn
    // later, overlaps it by 4 pixels and no gap shows.
    cv.Draw([&](Vec2 q) { return std::max(sdf::Ellipse(q, {64, 70}, {44, 40}), q.y - 70); }, cap);
    Paint dots;
    dots.fill = Color::FromHex(0xfff8ea);
    cv.Draw([&](Vec2 q) {
        return std::min({sdf::Circle(q, {46, 52}, 6), sdf::Circle(q, {72, 42}, 7), sdf::Circle(q, {88, 60}, 5)});
    }, dots);
    return cv.ToImage();
}

PixelImage PaintCrystal() {
    ArtCanvas cv(128, 128);
    Color c = Color::FromHex(0x7fd6ff), ol = Color::FromHex(0x1f4a6a);
    cv.Shadow([&](Vec2 q) { return sdf::Ellipse(q, {64, 70}, {30, 44}); }, Color(0.5f, 0.85f, 1.0f, 0.6f), 14, {0, 0},
              cv.Bounds());
    Paint p = Filled(c, ol);
    // A hard change at x 64 instead of a blend makes two facets on the large crystal. The small
    // one ends at x 44 and is therefore light all over.
    p.shader = [&](Vec2 q) { return q.x < 64 ? Lighten(c, 0.35f) : Darken(c, 0.1f); };
    std::vector<Vec2> big = {{64, 14}, {84, 44}, {78, 112}, {50, 112}, {44, 44}};
    std::vector<Vec2> small = {{30, 56}, {44, 72}, {42, 112}, {24, 112}, {20, 72}};
    cv.Draw([&](Vec2 q) { return std::min(sdf::Polygon(q, big), sdf::Polygon(q, small)) - 1; }, p);
    return cv.ToImage();
}

PixelImage PaintBuoy() {
    ArtCanvas cv(128, 128);
    Color ol = Color::FromHex(0x3a1a14);
    Paint body = Filled(Color::FromHex(0xe24a3a), ol);
    body.shader = [](Vec2 q) {
        // Bands of 14 pixels counted from the top of the canvas: y 56 to 70 is band 4 and red, 70
        // to 84 is band 5 and pale. The cast is enough without floor because y is positive on the
        // body.
        return static_cast<int>(q.y / 14) % 2 == 0 ? Color::FromHex(0xe24a3a) : Color::FromHex(0xf6f1ea);
    };
    cv.Draw([&](Vec2 q) { return std::max(sdf::Circle(q, {64, 86}, 30), -(q.y - 40)); }, body);
    Paint pole = Filled(Color::FromHex(0x4b4f58), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Segment(q, {64, 58}, {64, 20}, 3); }, pole);
    Paint light = Filled(Color::FromHex(0xffe37a), ol, 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {64, 18}, 7); }, light);
    return cv.ToImage();
}

PixelImage PaintFlower(Color petal) {
    ArtCanvas cv(128, 128);
    Color ol = Darken(petal, 0.6f);
    Paint stem = Filled(Color::FromHex(0x4f9a3a), Color::FromHex(0x24501c), 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Segment(q, {64, 120}, {64, 56}, 3); }, stem);
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {78, 96}, -30), {78, 96}, {14, 6}); }, stem);
    Paint p = Filled(petal, ol, 2.5f);
    for (int i = 0; i < 5; ++i) {
        float a = i * 72.0f * kPi / 180.0f;
        Vec2 at{64 + std::cos(a) * 18, 46 + std::sin(a) * 18};
        // Petals are drawn one by one so that each keeps its own outline. Their centres lie 18
        // pixels out and about 21 apart, so with a radius of 13 neighbours overlap; the middle
        // then covers the 5 pixel hole left between them.
        cv.Draw([&](Vec2 q) { return sdf::Circle(q, at, 13); }, p);
    }
    Paint middle = Filled(Color::FromHex(0xffd23a), Color::FromHex(0x8a5a10), 2.0f);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {64, 46}, 10); }, middle);
    return cv.ToImage();
}

PixelImage PaintLantern() {
    ArtCanvas cv(128, 128);
    Color ol = Color::FromHex(0x1e1a24);
    cv.Shadow([&](Vec2 q) { return sdf::Circle(q, {64, 70}, 30); }, Color(0.6f, 1.0f, 0.7f, 0.6f), 18, {0, 0}, cv.Bounds());
    Paint glass = Filled(Color::FromHex(0xb8ffcf), ol);
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {64, 72}, {18, 24}, 6); }, glass);
    Paint frame = Filled(Color::FromHex(0x3a3444), ol, 2.0f);
    cv.Draw([&](Vec2 q) {
        // Taking the absolute distance to a circle and subtracting 2 leaves a ring 4 pixels thick:
        // the handle, whose lowest point at y 46 runs into the top plate.
        return std::min({sdf::Box(q, {64, 46}, {22, 4}, 2), sdf::Box(q, {64, 98}, {22, 4}, 2),
                         std::abs(sdf::Circle(q, {64, 36}, 8)) - 2});
    }, frame);
    return cv.ToImage();
}

PixelImage PaintRail() {
    ArtCanvas cv(128, 32);
    Paint sleeper = Filled(Color::FromHex(0x6a4a30), Color::FromHex(0x2a1c12), 2.0f);
    for (int i = 0; i < 4; ++i) {
        // Sleepers stand 32 pixels apart with half that gap at either end, at x 16, 48, 80 and
        // 112, so copies laid end to end keep an even spacing.
        float x = 16.0f + i * 32;
        cv.Draw([&](Vec2 q) { return sdf::Box(q, {x, 16}, {6, 14}, 2); }, sleeper);
    }
    Paint steel;
    steel.fill = Color::FromHex(0x9aa0aa);
    // Depends on y alone, so both rails run to the left and right edges and meet those of the next
    // piece.
    cv.Draw([](Vec2 q) { return std::min(std::abs(q.y - 7) - 2.5f, std::abs(q.y - 25) - 2.5f); }, steel);
    return cv.ToImage();
}

// size repeats the dimensions of the canvas that paint creates. It is reported before anything is
// painted, so change the two together.
struct Picture {
    engine::TextureSize size;
    std::function<PixelImage()> paint;
    Vec2 pivot{0.5f, 0.5f};
};

// Names in a family are matched by their first part and then looked up in that family's table; all
// others are taken as props. "bird/gull" leads to the gull's look, while "bird/owl" gives nullopt
// at once without a search of the props.
std::optional<Picture> Find(std::string_view name) {
    auto after = [&](std::string_view head) -> std::optional<std::string_view> {
        // substr shortens its result when name is too short, so "bird" simply fails to equal
        // "bird/" and nothing throws.
        if (name.substr(0, head.size()) == head) return name.substr(head.size());
        return std::nullopt;
    };
    if (auto kind = after("bird/")) {
        auto it = BirdLooks().find(*kind);
        if (it == BirdLooks().end()) return std::nullopt;
        BirdLook look = it->second;
        // The look is captured by value because the callback may run long after Find has returned
        // and its locals are gone.
        return Picture{{128, 128}, [look] { return PaintBird(look); }};
    }
    if (auto tint = after("butterfly/")) {
        auto it = ButterflyTints().find(*tint);
        if (it == ButterflyTints().end()) return std::nullopt;
        auto tints = it->second;
        return Picture{{128, 128}, [tints] { return PaintButterfly(tints.first, tints.second); }};
    }
    if (auto view = after("cart/")) {
        // A slope looks the same whichever way the cart travels on it, so up_right shares its 30
        // degrees with down_left, and up_left its -30 with down_right. Only vertical uses the
        // front view.
        static const std::map<std::string, std::pair<float, bool>, std::less<>> views{
            {"horizontal", {0.0f, false}}, {"vertical", {0.0f, true}},   {"up_right", {30.0f, false}},
            {"up_left", {-30.0f, false}},  {"down_right", {-30.0f, false}}, {"down_left", {30.0f, false}}};
        auto it = views.find(*view);
        if (it == views.end()) return std::nullopt;
        std::pair<float, bool> pose = it->second;
        return Picture{{128, 128}, [pose] { return PaintCart(pose.first, pose.second); }};
    }
    // Entries without a third value keep the centred pivot; those that stand on the ground set a
    // low y. The result is a copy, so callers cannot alter the table.
    static const std::map<std::string, Picture, std::less<>> props{
        {"lighthouse", {{128, 256}, PaintLighthouse, {0.5f, 0.05f}}},
        {"beam", {{512, 96}, PaintBeam}},
        {"windmill", {{128, 192}, PaintWindmill, {0.5f, 0.05f}}},
        {"sails", {{256, 256}, [] { return PaintBlades(4, 118, 30, Color::FromHex(0xf3ead2), Color::FromHex(0x5a4030), true); }}},
        {"fan_frame", {{160, 160}, PaintFanFrame}},
        {"fan_blades", {{256, 256}, [] { return PaintBlades(3, 86, 40, Color::FromHex(0x9aa3ad), Color::FromHex(0x2a2e35), false); }}},
        {"cloud", {{256, 128}, PaintCloud}},
        {"snail", {{128, 128}, PaintSnail, {0.5f, 0.15f}}},
        {"beetle", {{128, 128}, PaintBeetle, {0.5f, 0.15f}}},
        {"mushroom", {{128, 128}, PaintMushroom, {0.5f, 0.05f}}},
        {"crystal", {{128, 128}, PaintCrystal, {0.5f, 0.1f}}},
        {"buoy", {{128, 128}, PaintBuoy}},
        {"flower_red", {{128, 128}, [] { return PaintFlower(Color::FromHex(0xe2484a)); }, {0.5f, 0.05f}}},
        {"flower_yellow", {{128, 128}, [] { return PaintFlower(Color::FromHex(0xf6c93a)); }, {0.5f, 0.05f}}},
        {"flower_blue", {{128, 128}, [] { return PaintFlower(Color::FromHex(0x6a8ae8)); }, {0.5f, 0.05f}}},
        {"lantern", {{128, 128}, PaintLantern}},
        {"rail", {{128, 32}, PaintRail}},
    };
    auto it = props.find(name);
    if (it == props.end()) return std::nullopt;
    return it->second;
}

class AmbientPainter : public engine::ArtPainter {
public:
    // Describes the picture without painting it: "bird/gull" yields the id "ambient/bird/gull" and
    // the callback to run later. An unknown name yields no recipe.
    std::optional<engine::ArtRecipe> Recipe(std::string_view name) const override {
        std::optional<Picture> pic = Find(name);
        if (!pic) return std::nullopt;
        return engine::ArtRecipe{std::string(kPrefix) + std::string(name), pic->size, pic->paint, pic->pivot, 100.0f};
    }
};

}  // namespace

// The check makes repeated calls harmless: a painter already registered under the prefix stays in
// place.
void AmbientArt::Install(engine::ProceduralArt& art) {
    if (!art.Painter(kPrefix)) art.RegisterPainter(kPrefix, std::make_unique<AmbientPainter>());
}

// Paints afresh on each call and does not go through ProceduralArt. For an unknown name it returns
// false and leaves `out` untouched.
bool AmbientArt::Render(std::string_view name, PixelImage& out) {
    std::optional<Picture> pic = Find(name);
    if (!pic) return false;
    out = pic->paint();
    return true;
}

// Costs a table lookup and a small copy; no picture is painted.
bool AmbientArt::Exists(std::string_view name) { return Find(name).has_value(); }

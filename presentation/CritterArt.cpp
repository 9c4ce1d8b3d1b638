/*
 * Paints the roaming critters and their two golden markers as square pictures and offers them to
 * the art cache by name. Install registers a CritterPainter under the prefix; asked for a name, it
 * checks Knows and returns a recipe whose closure later calls Render, which picks the painting
 * function. Each of those fills its own ArtCanvas from back to front, so the order of the Draw
 * calls is the layering. Shapes are signed distance functions, negative inside: min joins them,
 * max intersects them, and y grows downwards.
 */
#include "presentation/CritterArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/ProceduralArt.h"
#include "presentation/GameArt.h"

using namespace engine;

namespace {

constexpr Color kInk = Color::FromHex(0x1d2230);

// A round eye seen from the side: white, a pupil looking forward, a glint.
void SideEye(ArtCanvas& cv, Vec2 c, float r, Color outline) {
    Paint w;
    w.fill = Color::FromHex(0xfdfdf8);
    w.outline = outline;
    w.outlineWidth = 2.0f;
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, r); }, w);
    Paint pupil;
    pupil.fill = kInk;
    // The pupil is shifted forward by 0.3 r and reaches 0.88 r, so it stays within the white: for
    // r = 6.5 that is 5.72.
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, c + Vec2{r * 0.3f, 0.0f}, r * 0.58f); }, pupil);
    Paint glint;
    glint.fill = Color::White();
    // Negative y lifts the glint. It lies wholly within the pupil, so it has to be drawn after it.
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, c + Vec2{r * 0.15f, -r * 0.3f}, r * 0.22f); }, glint);
}

// Here r holds the two radii of the ellipse. The fill is half transparent and soft-edged, so the
// cheek tints the coat under it instead of covering it.
void Blush(ArtCanvas& cv, Vec2 c, Vec2 r) {
    Paint cheek;
    cheek.fill = Color(1.0f, 0.55f, 0.62f, 0.55f);
    cheek.softness = 3.0f;
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, c, r); }, cheek);
}

PixelImage Bunny() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Color fur = Color::FromHex(0xd9c3a5), light = Color::FromHex(0xf4ead8), ol = Color::FromHex(0x6b5040);
    Paint p;
    p.outline = ol;
    p.outlineWidth = 3;
    // Far ear, then the body and head, then the near ear over them.
    p.fill = Darken(fur, 0.12f);
    // The sample point is turned about the ear's centre rather than the shape itself, which tilts
    // the ellipse. The other tilted parts here work the same way.
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {80, 26}, 14), {80, 26}, {7, 22}); }, p);
    p.fill = light;
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {26, 84}, 11); }, p);
    // The ramp goes from the lighter fur at y 50 to the darker at y 110. It stays on p for the
    // near ear too, so ear and head match in tone.
    p.shader = [&](Vec2 q) { return Mix(Lighten(fur, 0.12f), Darken(fur, 0.08f), Smooth((q.y - 50) / 60)); };
    cv.Draw([&](Vec2 q) {
        float body = sdf::Ellipse(q, {56, 88}, {32, 25});
        float head = sdf::Circle(q, {86, 62}, 20);
        float foot = sdf::Ellipse(q, {46, 110}, {18, 6});
        // Body, foot and head form one distance, so a single outline runs round them. The foot
        // joins with a crisp edge, while the head melts into the body over a radius of 9.
        return sdf::SmoothUnion(std::min(body, foot), head, 9);
    }, p);
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {92, 24}, 24), {92, 24}, {8, 24}); }, p);
    p.shader = nullptr;
    Paint inner;
    inner.fill = Color::FromHex(0xf2a9b4);
    // Same tilt as the near ear but narrower, 3.5 by 16 inside 8 by 24, which leaves a rim of fur
    // around the pink.
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {93, 26}, 24), {93, 26}, {3.5f, 16}); }, inner);
    Paint belly;
    belly.fill = light;
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(q, {70, 96}, {16, 13}); }, belly);
    SideEye(cv, {92, 58}, 6.5f, ol);
    Paint nose;
    nose.fill = Color::FromHex(0xe57f93);
    cv.Draw([&](Vec2 q) { return sdf::Circle(q, {105, 66}, 3.2f); }, nose);
    Blush(cv, {94, 72}, {5, 3});
    return cv.ToImage();
}

PixelImage Penguin() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Color back = Color::FromHex(0x2c3a52), front = Color::FromHex(0xf6f8fb), orange = Color::FromHex(0xf2a03d);
    Color ol = Color::FromHex(0x161d2b);
    Paint p;
    p.outline = ol;
    p.outlineWidth = 3;
    p.fill = orange;
    // The feet come first so that the body hides their upper half: they span y 109 to 119 and the
    // body ends at y 114.
    cv.Draw([&](Vec2 q) { return std::min(sdf::Ellipse(q, {54, 114}, {12, 5}), sdf::Ellipse(q, {76, 114}, {12, 5})); }, p);
    p.shader = [&](Vec2 q) { return Mix(Lighten(back, 0.15f), back, Smooth((q.y - 20) / 80)); };
    // Kept as a named shape because the belly below is clipped against it; changing the body moves
    // that clip along.
    auto body = [&](Vec2 q) {
        return sdf::SmoothUnion(sdf::Ellipse(q, {62, 78}, {30, 36}), sdf::Circle(q, {66, 36}, 20), 12);
    };
    cv.Draw(body, p);
    // p is used again with flat fills for the flipper and the beak, so the back's gradient must be
    // taken off it first.
    p.shader = nullptr;
    Paint belly;
    belly.shader = [&](Vec2 q) { return Mix(front, Color::FromHex(0xdfe5ee), Smooth((q.y - 50) / 60)); };
    cv.Draw([&](Vec2 q) {
        // Adding 3 to the body distance shrinks the body by about 3 pixels, and max keeps the
        // belly inside that. A point 2 pixels inside the body gives -2 + 3 = 1 and stays
        // unpainted, which spares the dark edge.
        return std::max(sdf::SmoothUnion(sdf::Ellipse(q, {72, 82}, {20, 30}), sdf::Circle(q, {76, 42}, 11), 8), body(q) + 3);
    }, belly);
    p.fill = Darken(back, 0.1f);
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {50, 78}, -18), {50, 78}, {8, 22}); }, p);
    p.fill = orange;
    std::array<Vec2, 3> beak{{{82, 36}, {98, 41}, {82, 45}}};
    // Subtracting from a distance grows the shape and rounds its corners: the beak's tip at x 98
    // ends at 99.5.
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, beak) - 1.5f; }, p);
    SideEye(cv, {76, 32}, 5.5f, ol);
    Blush(cv, {78, 46}, {4, 2.5f});
    return cv.ToImage();
}

PixelImage Duck() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Color feather = Color::FromHex(0xfbf7ea), shade = Color::FromHex(0xe3dcc6), orange = Color::FromHex(0xf29a38);
    Color ol = Color::FromHex(0x7a6a4a);
    Paint p;
    p.outline = Darken(orange, 0.45f);
    p.outlineWidth = 3;
    p.fill = orange;
    // The legs start at y 98, above the body's lower edge at y 102, so the body painted later
    // covers their upper ends.
    cv.Draw([&](Vec2 q) {
        return std::min(sdf::Segment(q, {54, 98}, {52, 112}, 2.5f), sdf::Segment(q, {66, 98}, {68, 112}, 2.5f));
    }, p);
    cv.Draw([&](Vec2 q) { return std::min(sdf::Ellipse(q, {56, 114}, {9, 3.5f}), sdf::Ellipse(q, {72, 114}, {9, 3.5f})); }, p);
    p.outline = ol;
    p.shader = [&](Vec2 q) { return Mix(feather, shade, Smooth((q.y - 60) / 40)); };
    cv.Draw([&](Vec2 q) {
        float body = sdf::Ellipse(q, {58, 82}, {36, 20});
        std::array<Vec2, 3> tail{{{26, 78}, {12, 62}, {30, 70}}};
        float tip = sdf::Polygon(q, tail) - 3;
        float head = sdf::Circle(q, {86, 50}, 17);
        float neck = sdf::Segment(q, {80, 74}, {86, 54}, 9);
        // Two crisp pairs, body with tail and head with neck, are blended with each other, so the
        // rounding appears where the neck meets the body and not within a pair.
        return sdf::SmoothUnion(std::min(body, tip), std::min(head, neck), 8);
    }, p);
    p.shader = nullptr;
    p.fill = shade;
    cv.Draw([&](Vec2 q) { return sdf::Ellipse(sdf::RotateAbout(q, {52, 78}, -10), {52, 78}, {20, 10}); }, p);
    p.fill = orange;
    // The wing needed the plumage outline, so the darkened orange of the legs is set again for the
    // bill.
    p.outline = Darken(orange, 0.45f);
    // The box is given by half sizes and spans x 96 to 116. The head ends at x 103, so the bill
    // overlaps it and leaves no gap.
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {106, 55}, {10, 4.5f}, 4); }, p);
    SideEye(cv, {90, 45}, 5.0f, ol);
    Blush(cv, {88, 58}, {5, 3});
    return cv.ToImage();
}

PixelImage Turtle() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Color skin = Color::FromHex(0x9ccf6a), shell = Color::FromHex(0x5e8f3e), rim = Color::FromHex(0xc9a45a);
    Color ol = Color::FromHex(0x2f4a22);
    Paint p;
    p.outline = ol;
    p.outlineWidth = 3;
    p.fill = skin;
    cv.Draw([&](Vec2 q) {
        float legs = std::min({sdf::Ellipse(q, {36, 104}, {9, 8}), sdf::Ellipse(q, {84, 104}, {9, 8}),
                               sdf::Ellipse(q, {24, 96}, {6, 4})});
        float head = sdf::SmoothUnion(sdf::Circle(q, {104, 80}, 13), sdf::Segment(q, {84, 90}, {100, 82}, 7), 6);
        return std::min(legs, head);
    }, p);
    p.fill = rim;
    cv.Draw([&](Vec2 q) { return sdf::Box(q, {60, 96}, {42, 6}, 6); }, p);
    p.shader = [&](Vec2 q) { return Mix(Lighten(shell, 0.2f), Darken(shell, 0.15f), Smooth((q.y - 50) / 50)); };
    // Intersecting with y - 94 cuts the ellipse flat: at y 100 the result is at least 6, which is
    // outside. The flat side rests on the rim, which spans y 90 to 102.
    auto dome = [&](Vec2 q) { return std::max(sdf::Ellipse(q, {60, 94}, {40, 38}), q.y - 94); };
    cv.Draw(dome, p);
    p.shader = nullptr;
    Paint plate;
    plate.fill = Color(1.0f, 1.0f, 0.8f, 0.22f);
    plate.outline = Darken(shell, 0.35f);
    plate.outlineWidth = 2;
    cv.Draw([&](Vec2 q) { return std::max(sdf::Ellipse(q, {60, 80}, {12, 9}), dome(q) + 3); }, plate);
    // Mirrors the side plates to centres x 36 and x 84. As with the middle plate, dome(q) + 3
    // keeps them off the shell's edge.
    for (float side : {-1.0f, 1.0f})
        cv.Draw([&](Vec2 q) { return std::max(sdf::Ellipse(q, {60 + side * 24, 86}, {9, 7}), dome(q) + 3); }, plate);
    SideEye(cv, {106, 76}, 4.5f, ol);
    Paint smile;
    smile.fill = ol;
    // abs turns the circle into a thin ring, and 84 - y drops what lies above y 84, leaving the
    // lower arc as a smile.
    cv.Draw([&](Vec2 q) { return std::max(std::abs(sdf::Circle(q, {108, 82}, 5)) - 1.1f, 84 - q.y); }, smile);
    return cv.ToImage();
}

PixelImage Prompt() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Paint bubble;
    bubble.fill = Color::FromHex(0xfffaf0);
    bubble.outline = Color::FromHex(0xb8720c);
    bubble.outlineWidth = 4;
    std::array<Vec2, 3> tail{{{54, 96}, {64, 118}, {74, 96}}};
    // The tail's base at y 96 lies inside the circle, so min joins the two without a seam. Shadow
    // and bubble use this one shape and cannot drift apart.
    auto shape = [&](Vec2 q) { return std::min(sdf::Circle(q, {64, 56}, 44), sdf::Polygon(q, tail)); };
    cv.Shadow(shape, Color(0.05f, 0.06f, 0.12f, 0.3f), 6, {0, 4}, cv.Bounds());
    cv.Draw(shape, bubble);
    Paint coin;
    coin.outline = Color::FromHex(0x9a5c0e);
    coin.outlineWidth = 3;
    coin.shader = [](Vec2 q) { return Mix(Color::FromHex(0xffe27a), Color::FromHex(0xe0a12a), Smooth((q.y - 28) / 56)); };
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {64, 56}, 28); }, coin);
    Paint mark;
    mark.fill = Color::FromHex(0x8a4f08);
    cv.Draw([](Vec2 q) {
        // The stroke ends at y 64.5 with its round cap and the dot begins at y 65.5, so a 1 pixel
        // gap separates the two parts of the mark.
        return std::min(sdf::Segment(q, {64, 42}, {64, 60}, 4.5f), sdf::Circle(q, {64, 70}, 4.5f));
    }, mark);
    PaintSparkle(cv, {104, 22}, 10, Color::FromHex(0xffe27a));
    return cv.ToImage();
}

PixelImage Halo() {
    ArtCanvas cv(CritterArt::kSize, CritterArt::kSize);
    Paint glow;
    glow.fill = Color(1.0f, 0.9f, 0.35f, 0.55f);
    glow.softness = 22.0f;
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {64, 64}, {40, 34}); }, glow);
    return cv.ToImage();
}

class CritterPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (!CritterArt::Knows(name)) return std::nullopt;
        // name is a view that may not outlive this call, while the closure runs later, so it
        // captures an owned string.
        std::string n(name);
        bool centred = n == "prompt" || n == "halo";
        // The markers turn about their middle. For the others 0.1 of 128 is 12.8 pixels above the
        // lower edge, about where the feet stand.
        return ArtRecipe{"roamer#" + n, {CritterArt::kSize, CritterArt::kSize}, [n] { return CritterArt::Render(n); },
                         centred ? Vec2{0.5f, 0.5f} : Vec2{0.5f, 0.1f}, 100.0f};
    }
};

}  // namespace

// The two markers are not in kKinds and are tested apart. A new kind needs an entry in kKinds and
// a branch in Render; with the entry alone it would be accepted here and come out as an empty
// picture.
bool CritterArt::Knows(std::string_view name) {
    return name == "prompt" || name == "halo" || std::find(std::begin(kKinds), std::end(kKinds), name) != std::end(kKinds);
}

// Frog, crab and ghost reuse GameArt's critter pictures; the other names are painted by the
// functions above.
PixelImage CritterArt::Render(std::string_view name) {
    if (name == "frog") return GameArt::RenderCritter(CritterKind::Frog);
    if (name == "crab") return GameArt::RenderCritter(CritterKind::Crab);
    if (name == "ghost") return GameArt::RenderCritter(CritterKind::Ghost);
    if (name == "bunny") return Bunny();
    if (name == "penguin") return Penguin();
    if (name == "duck") return Duck();
    if (name == "turtle") return Turtle();
    if (name == "prompt") return Prompt();
    if (name == "halo") return Halo();
    return {};
}

void CritterArt::Install(ProceduralArt& art) {
    // A painter found under the prefix marks the work as done, so GameArt::Install and other
    // callers may both come here.
    if (art.Painter(kPrefix)) return;
    art.RegisterPainter(std::string(kPrefix), std::make_unique<CritterPainter>());
}

#include "presentation/PortraitArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ArtCanvas.h"
#include "engine/render/ProceduralArt.h"

namespace {

using engine::ArtCanvas;
using engine::Color;
using engine::Paint;
using engine::Vec2;
namespace sdf = engine::sdf;

enum class Who { OldAngler, Wren, Pip };

bool Parse(std::string_view speaker, Who& who) {
    if (speaker == "old_angler") who = Who::OldAngler;
    else if (speaker == "wren") who = Who::Wren;
    else if (speaker == "pip") who = Who::Pip;
    else return false;
    return true;
}

Paint Fill(Color c, Color outline = Color::Clear(), float width = 0.0f) {
    Paint p;
    p.fill = c;
    p.outline = outline;
    p.outlineWidth = width;
    return p;
}

constexpr Color kLine{0.13f, 0.09f, 0.07f, 0.85f};

// Everything of the speaker stays inside the round frame.
struct Clipped {
    ArtCanvas& cv;
    sdf::Fn frame;
    void Draw(const sdf::Fn& d, const Paint& paint) {
        const sdf::Fn& f = frame;
        cv.Draw([&d, &f](Vec2 q) { return std::max(d(q), f(q)); }, paint);
    }
};

void Eyes(Clipped& cv, Vec2 left, Vec2 right, float r) {
    Paint eye = Fill(Color::FromHex(0x2a1d18));
    Paint glint = Fill(Color(1, 1, 1, 0.9f));
    for (Vec2 at : {left, right}) {
        cv.Draw([at, r](Vec2 q) { return sdf::Ellipse(q, at, {r, r * 1.2f}); }, eye);
        Vec2 g = at + Vec2{r * 0.35f, -r * 0.4f};
        cv.Draw([g, r](Vec2 q) { return sdf::Circle(q, g, r * 0.35f); }, glint);
    }
}

void Cheeks(Clipped& cv, Vec2 left, Vec2 right) {
    Paint blush = Fill(Color(0.95f, 0.45f, 0.4f, 0.35f));
    blush.softness = 6.0f;
    for (Vec2 at : {left, right}) cv.Draw([at](Vec2 q) { return sdf::Ellipse(q, at, {14, 9}); }, blush);
}

// A weathered fisherman under a yellow rain hat, with a white beard.
void PaintAngler(Clipped& cv) {
    Paint coat = Fill(Color::FromHex(0x2f5f8a), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 262}, {100, 70}); }, coat);
    Paint skin = Fill(Color::FromHex(0xe8b48c), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 132}, {56, 62}); }, skin);
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {74, 136}, 12); }, skin);
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {182, 136}, 12); }, skin);
    Paint beard = Fill(Color::FromHex(0xf2efe8), kLine, 3);
    cv.Draw([](Vec2 q) { return std::max(sdf::Ellipse(q, {128, 170}, {60, 52}), -(q.y - 150)); }, beard);
    Paint mouth = Fill(Color::FromHex(0x8a4a3a));
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 172}, {10, 5}); }, mouth);
    Paint brow = Fill(Color::FromHex(0xf2efe8), kLine, 2);
    cv.Draw([](Vec2 q) { return sdf::Segment(q, {92, 112}, {114, 116}, 5); }, brow);
    cv.Draw([](Vec2 q) { return sdf::Segment(q, {142, 116}, {164, 112}, 5); }, brow);
    Eyes(cv, {104, 130}, {152, 130}, 6);
    Paint nose = Fill(Color::FromHex(0xd99a74), kLine, 2);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 148}, {11, 13}); }, nose);
    Cheeks(cv, {92, 152}, {164, 152});
    Paint hat = Fill(Color::FromHex(0xf2c230), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 96}, {96, 20}); }, hat);
    cv.Draw([](Vec2 q) { return std::max(sdf::Ellipse(q, {128, 86}, {60, 46}), q.y - 96); }, hat);
    Paint band = Fill(Color::FromHex(0xc98a00));
    cv.Draw([](Vec2 q) { return std::max(sdf::Ellipse(q, {128, 86}, {60, 46}), std::abs(q.y - 84) - 5); }, band);
}

// The lighthouse keeper: a warm brown face, a knitted red cap and round glasses.
void PaintWren(Clipped& cv) {
    Paint sweater = Fill(Color::FromHex(0x3d7a6a), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 262}, {96, 70}); }, sweater);
    Paint stripe = Fill(Color::FromHex(0xfff6e0));
    cv.Draw([](Vec2 q) { return std::max(sdf::Ellipse(q, {128, 262}, {96, 70}), std::abs(q.y - 226) - 5); }, stripe);
    Paint hair = Fill(Color::FromHex(0x2b1b14), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 150}, {64, 70}); }, hair);
    Paint skin = Fill(Color::FromHex(0xa86a45), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 140}, {52, 58}); }, skin);
    Eyes(cv, {106, 136}, {150, 136}, 6);
    Paint glasses = Fill(Color(1, 1, 1, 0.12f), Color::FromHex(0x3a2a1a), 4);
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {106, 136}, 16); }, glasses);
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {150, 136}, 16); }, glasses);
    cv.Draw([](Vec2 q) { return sdf::Segment(q, {121, 134}, {135, 134}, 2); }, Fill(Color::FromHex(0x3a2a1a)));
    cv.Draw([](Vec2 q) { return std::max(sdf::Circle(q, {128, 160}, 14), -(q.y - 166)); }, Fill(Color::FromHex(0x7a3a2a)));
    Cheeks(cv, {94, 160}, {162, 160});
    Paint cap = Fill(Color::FromHex(0xc8473c), kLine, 3);
    cv.Draw([](Vec2 q) { return std::max(sdf::Ellipse(q, {128, 100}, {62, 48}), q.y - 104); }, cap);
    Paint rib = Fill(Color::FromHex(0xa8352c), kLine, 2);
    cv.Draw([](Vec2 q) { return sdf::Box(q, {128, 104}, {62, 10}, 6); }, rib);
    Paint pom = Fill(Color::FromHex(0xfff6e0), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {128, 50}, 14); }, pom);
}

// A harbour gull with an opinion and a little captain's hat.
void PaintPip(Clipped& cv) {
    Paint wing = Fill(Color::FromHex(0x9aa8b8), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 262}, {92, 72}); }, wing);
    Paint feathers = Fill(Color::FromHex(0xfbfbf6), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 244}, {52, 54}); }, feathers);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 140}, {58, 56}); }, feathers);
    Eyes(cv, {110, 128}, {150, 128}, 7);
    Paint beak = Fill(Color::FromHex(0xf2a22a), kLine, 3);
    const Vec2 top[] = {{118, 146}, {196, 156}, {118, 166}};
    cv.Draw([&](Vec2 q) { return sdf::Polygon(q, top); }, beak);
    Paint spot = Fill(Color::FromHex(0xd8452c));
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {176, 160}, 4); }, spot);
    Paint hat = Fill(Color::FromHex(0x23364d), kLine, 3);
    cv.Draw([](Vec2 q) { return sdf::Box(q, {128, 90}, {40, 14}, 6); }, hat);
    cv.Draw([](Vec2 q) { return sdf::Ellipse(q, {128, 102}, {50, 8}); }, hat);
    Paint badge = Fill(Color::FromHex(0xffd54a));
    cv.Draw([](Vec2 q) { return sdf::Circle(q, {128, 90}, 6); }, badge);
}

engine::PixelImage PaintPortrait(Who who) {
    const float S = PortraitArt::kSize;
    ArtCanvas cv(PortraitArt::kSize, PortraitArt::kSize);
    Vec2 c{S * 0.5f, S * 0.5f};
    float r = S * 0.5f - 8.0f;
    Color top, bottom;
    switch (who) {
        case Who::OldAngler: top = Color::FromHex(0x8fc7e0), bottom = Color::FromHex(0x4f8fb0); break;
        case Who::Wren: top = Color::FromHex(0xf3c98a), bottom = Color::FromHex(0xd9885a); break;
        case Who::Pip: top = Color::FromHex(0xb8e0d0), bottom = Color::FromHex(0x5fa3a0); break;
    }
    Paint sky;
    sky.shader = [top, bottom, S](Vec2 q) { return Color::Lerp(top, bottom, engine::Smooth(q.y / S)); };
    auto disc = [c, r](Vec2 q) { return sdf::Circle(q, c, r); };
    cv.Draw(disc, sky);

    Clipped figure{cv, [c, r](Vec2 q) { return sdf::Circle(q, c, r - 2.0f); }};
    switch (who) {
        case Who::OldAngler: PaintAngler(figure); break;
        case Who::Wren: PaintWren(figure); break;
        case Who::Pip: PaintPip(figure); break;
    }
    Paint rim = Fill(Color::Clear(), Color::FromHex(0x8d5f3f), 10);
    cv.Draw(disc, rim);
    Paint shine = Fill(Color(1, 1, 1, 0.18f));
    cv.Draw([c, r](Vec2 q) { return std::max(sdf::Circle(q, c, r - 6), q.y - c.y + r * 0.55f); }, shine);
    return cv.ToImage();
}

}  // namespace

bool PortraitArt::Knows(std::string_view speaker) {
    Who who;
    return Parse(speaker, who);
}

engine::Sprite PortraitArt::Portrait(std::string_view speaker) {
    Who who = Who::OldAngler;
    Parse(speaker, who);
    return engine::ProceduralArt::Instance().Get(
        {"portrait/" + std::to_string(static_cast<int>(who)), {kSize, kSize}, [who] { return PaintPortrait(who); }});
}

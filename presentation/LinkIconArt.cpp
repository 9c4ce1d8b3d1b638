#include "presentation/LinkIconArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ProceduralArt.h"

using engine::ArtCanvas;
using engine::Color;
using engine::Paint;
using engine::Vec2;
namespace sdf = engine::sdf;

engine::PixelImage LinkIconArt::Render(LinkIcon icon) {
    ArtCanvas cv(kSize, kSize);
    Paint ink;
    ink.fill = Color::FromHex(0xfffaf0);
    ink.outline = Color(0.1f, 0.08f, 0.06f, 0.35f);
    ink.outlineWidth = 3.0f;
    // Cut-outs show the button's colour through a darker wash.
    Paint hole;
    hole.fill = Color(0.1f, 0.08f, 0.06f, 0.5f);
    switch (icon) {
        case LinkIcon::MoreGames: {
            // A game pad: a wide body with two grips, a cross and two buttons.
            cv.Draw([](Vec2 q) {
                float body = sdf::Box(q, {64, 58}, {42, 20}, 18);
                float left = sdf::Circle(q, {34, 78}, 17);
                float right = sdf::Circle(q, {94, 78}, 17);
                return sdf::SmoothUnion(body, std::min(left, right), 8.0f);
            }, ink);
            cv.Draw([](Vec2 q) { return std::min(sdf::Box(q, {38, 60}, {12, 4}, 1.5f), sdf::Box(q, {38, 60}, {4, 12}, 1.5f)); },
                    hole);
            cv.Draw([](Vec2 q) { return std::min(sdf::Circle(q, {84, 54}, 6), sdf::Circle(q, {96, 66}, 6)); }, hole);
            break;
        }
        case LinkIcon::Community: {
            // Two speech bubbles, the nearer one with its tail and three dots.
            cv.Draw([](Vec2 q) { return sdf::Box(q, {74, 42}, {32, 20}, 14); }, ink);
            const Vec2 tail[] = {{30, 78}, {22, 104}, {54, 84}};
            cv.Draw([&](Vec2 q) {
                return std::min(sdf::Box(q, {54, 68}, {38, 24}, 16), sdf::Polygon(q, tail) - 2.0f);
            }, ink);
            for (float x : {38.0f, 54.0f, 70.0f})
                cv.Draw([x](Vec2 q) { return sdf::Circle(q, {x, 68}, 6); }, hole);
            break;
        }
        case LinkIcon::Feedback: {
            // A sheet with written lines and a pencil across its corner.
            cv.Draw([](Vec2 q) { return sdf::Box(q, {54, 64}, {30, 40}, 6); }, ink);
            for (int i = 0; i < 4; ++i) {
                float y = 40.0f + static_cast<float>(i) * 14.0f;
                float end = i == 3 ? 56.0f : 70.0f;
                cv.Draw([y, end](Vec2 q) { return sdf::Segment(q, {38, y}, {end, y}, 2.5f); }, hole);
            }
            cv.Draw([](Vec2 q) { return sdf::Segment(q, {106, 46}, {70, 98}, 8); }, ink);
            const Vec2 tip[] = {{64, 92}, {60, 108}, {75, 100}};
            cv.Draw([&](Vec2 q) { return sdf::Polygon(q, tip) - 1.0f; }, hole);
            break;
        }
    }
    return cv.ToImage();
}

engine::Sprite LinkIconArt::Icon(LinkIcon icon) {
    return engine::ProceduralArt::Instance().Get(
        {"link/icon#" + std::to_string(static_cast<int>(icon)), {kSize, kSize}, [icon] { return Render(icon); }});
}

/*
 * Paints zone pictures and skill glyphs from signed distance functions and hands them out as
 * sprites through the engine's art cache. A skill's bonus type picks a glyph, and the glyph picks
 * both picture and tint, so related skills share one sprite. A zone's level picks a ZoneLook,
 * which PaintZone turns into layers. In the shapes a distance below zero is inside: min joins
 * shapes, max keeps their overlap, a minus sign turns one inside out, and abs(d) - w is a band
 * reaching w to both sides of an edge. The y axis points down.
 */
#include "presentation/HubArt.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Skill.h"
#include "core/ZoneData.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/ProceduralArt.h"

namespace {

using engine::ArtCanvas;
using engine::Color;
using engine::Paint;
using engine::Vec2;
namespace sdf = engine::sdf;

constexpr float kPi = 3.14159265f;

enum class Glyph { Reel, Cog, Bolt, Eye, Hourglass, Coin, Star, Tag, Hook, Gem, Wave, Target, Rod };

// Sorts the bonus types into families that share a glyph. The switch has no default, so a compiler
// that warns about unhandled enum values can point out a new type; a value outside the cases gets
// the star.
Glyph GlyphOf(SkillBonusType type) {
    using T = SkillBonusType;
    switch (type) {
        case T::add_click_power:
        case T::mult_click_power: return Glyph::Reel;
        case T::add_passive_clicks:
        case T::add_passive_click_strength:
        case T::add_passive_click_speed:
        case T::mult_passive_click_strength:
        case T::enable_hold_to_reel:
        case T::add_hold_click_rate: return Glyph::Cog;
        case T::add_crit_click_chance:
        case T::add_crit_click_mult:
        case T::add_time_per_crit:
        case T::enable_frenzy_mode: return Glyph::Bolt;
        case T::add_reaction_time:
        case T::enable_tracker_tier2:
        case T::enable_tracker_tier3:
        case T::add_tracker_pulse_speed:
        case T::add_fish_tracker_tier: return Glyph::Eye;
        case T::add_clicking_time:
        case T::add_catch_time:
        case T::add_faster_catching:
        case T::add_time_refund_on_perfect_catch: return Glyph::Hourglass;
        case T::mult_fish_value:
        case T::add_sponsorship_bonus:
        case T::mult_sponsorship_bonus:
        case T::add_passive_income:
        case T::mult_passive_income:
        case T::mult_fish_value_based_on_zone_level: return Glyph::Coin;
        case T::add_fish_catch_experience:
        case T::mult_fish_catch_experience:
        case T::add_pond_experience:
        case T::mult_pond_experience:
        case T::mult_experience_gain: return Glyph::Star;
        case T::mult_pond_unlock_cost:
        case T::mult_skill_cost:
        case T::mult_all_costs: return Glyph::Tag;
        case T::add_auto_hook_chance:
        case T::add_double_catch_chance:
        case T::add_triple_catch_chance:
        case T::add_bobber_synergy: return Glyph::Hook;
        case T::add_rare_fish_chance:
        case T::mult_rare_fish_chance:
        case T::mult_rare_chance_based_on_zone_level: return Glyph::Gem;
        case T::mult_clicks_required:
        case T::None: return Glyph::Wave;
        case T::add_perfect_catch_time:
        case T::add_perfect_start_progress: return Glyph::Target;
        case T::init_skill: return Glyph::Rod;
    }
    return Glyph::Star;
}

// Takes the glyph rather than the bonus type, so the tint and the picture of a skill cannot
// disagree. The painted glyph is near white and does not contain this colour.
Color GlyphColor(Glyph g) {
    switch (g) {
        case Glyph::Reel: return Color::FromHex(0x3f7fc0);
        case Glyph::Cog: return Color::FromHex(0x7a6a5a);
        case Glyph::Bolt: return Color::FromHex(0xe07a2a);
        case Glyph::Eye: return Color::FromHex(0x2f9a8f);
        case Glyph::Hourglass: return Color::FromHex(0x5a6fcf);
        case Glyph::Coin: return Color::FromHex(0xd49a1c);
        case Glyph::Star: return Color::FromHex(0x4fa34a);
        case Glyph::Tag: return Color::FromHex(0xc24f4f);
        case Glyph::Hook: return Color::FromHex(0x2f8fb8);
        case Glyph::Gem: return Color::FromHex(0x9a4fc0);
        case Glyph::Wave: return Color::FromHex(0x3aa0b0);
        case Glyph::Target: return Color::FromHex(0xcf5a8a);
        case Glyph::Rod: return Color::FromHex(0x8d5f3f);
    }
    return Color::White();
}

// Later draws lie on top of earlier ones, so the order within a case matters. Shapes built on c
// follow the canvas size, while those with fixed points are laid out around 64; the two agree only
// on a canvas of 128 pixels.
engine::PixelImage PaintGlyph(Glyph g) {
    const float S = HubArt::kGlyphSize;
    ArtCanvas cv(HubArt::kGlyphSize, HubArt::kGlyphSize);
    Vec2 c{S * 0.5f, S * 0.5f};
    Paint p;
    p.fill = Color::FromHex(0xfffaf0);
    p.outline = Color(0.1f, 0.08f, 0.06f, 0.35f);
    p.outlineWidth = 3.0f;
    // A hole is not cut out of the glyph: it is a dark, half see-through layer over the finished
    // shape, with no outline of its own.
    Paint hole = p;
    hole.fill = Color(0.1f, 0.08f, 0.06f, 0.45f);
    hole.outlineWidth = 0.0f;
    auto draw = [&](const sdf::Fn& fn) { cv.Draw(fn, p); };
    switch (g) {
        case Glyph::Reel:
            draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 30)) - 8; });
            draw([&](Vec2 q) { return std::min(sdf::Segment(q, c, c + Vec2{30, -30}, 6), sdf::Circle(q, c + Vec2{32, -32}, 10)); });
            draw([&](Vec2 q) { return sdf::Circle(q, c, 8); });
            break;
        case Glyph::Cog:
            draw([&](Vec2 q) {
                Vec2 d = q - c;
                float a = std::atan2(d.y, d.x);
                // The cosine runs through eight periods around the circle, which gives eight
                // teeth: where it is above 0.3 the outer radius is 40, elsewhere 30. The second
                // term of the max leaves out the inner 13 pixels, so the middle of the cog is
                // truly open, unlike the shapes drawn with hole.
                float teeth = std::cos(a * 8.0f) > 0.3f ? 10.0f : 0.0f;
                return std::max(d.Length() - (30 + teeth), 13 - d.Length());
            });
            break;
        case Glyph::Bolt: {
            const Vec2 pts[] = {{72, 14}, {36, 70}, {60, 70}, {50, 114}, {92, 52}, {66, 52}, {80, 14}};
            draw([&](Vec2 q) { return sdf::Polygon(q, pts) - 2; });
            break;
        }
        case Glyph::Eye:
            draw([&](Vec2 q) {
                // The overlap of two circles of radius 62, one moved 44 down and one 44 up, is a
                // lens 36 pixels high: each reaches 62 - 44 = 18 past the centre.
                return std::max(sdf::Circle(q, c + Vec2{0, 44}, 62), sdf::Circle(q, c + Vec2{0, -44}, 62));
            });
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, 15); }, hole);
            draw([&](Vec2 q) { return sdf::Circle(q, c + Vec2{-5, -5}, 5); });
            break;
        case Glyph::Hourglass: {
            const Vec2 top[] = {{40, 28}, {88, 28}, {64, 64}};
            const Vec2 bottom[] = {{64, 64}, {88, 100}, {40, 100}};
            // The two triangles touch only in the point {64, 64}; taking 3 off their distances
            // widens it into a neck. One min over glass and caps draws a single shape, so no
            // outline runs between the parts.
            draw([&](Vec2 q) {
                return std::min({sdf::Polygon(q, top) - 3, sdf::Polygon(q, bottom) - 3,
                                 sdf::Box(q, {64, 22}, {30, 5}, 3), sdf::Box(q, {64, 106}, {30, 5}, 3)});
            });
            break;
        }
        case Glyph::Coin:
            draw([&](Vec2 q) { return sdf::Circle(q, c, 36); });
            cv.Draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 26)) - 2.5f; }, hole);
            cv.Draw([&](Vec2 q) { return sdf::Box(q, c, {5, 14}, 2); }, hole);
            break;
        case Glyph::Star: {
            std::vector<Vec2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten corners, 36 degrees apart, begin at the top, since -90 degrees points up
                // when y grows downwards. The even ones lie 42 from the centre and the odd ones
                // 17, which makes five points.
                float a = -kPi / 2 + i * kPi / 5;
                pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? 17.0f : 42.0f));
            }
            draw([&](Vec2 q) { return sdf::Polygon(q, pts) - 2; });
            break;
        }
        case Glyph::Tag: {
            const Vec2 pts[] = {{30, 50}, {58, 22}, {102, 22}, {102, 66}, {74, 94}};
            draw([&](Vec2 q) { return sdf::Polygon(q, pts) - 4; });
            cv.Draw([&](Vec2 q) { return sdf::Circle(q, {86, 38}, 7); }, hole);
            draw([&](Vec2 q) { return sdf::Segment(q, {44, 104}, {64, 104}, 5); });
            break;
        }
        case Glyph::Hook:
            draw([&](Vec2 q) {
                float shank = sdf::Segment(q, {70, 18}, {70, 76}, 6);
                // Above y 76 the second term is +1000 and cuts the ring away; below it, -1000
                // leaves the ring as it is. The remaining half ring around {54, 76} has radius 16,
                // so its ends fall at x 38 and 70, just where the barb and the shank meet it.
                float bend = std::max(std::abs(sdf::Circle(q, {54, 76}, 16)) - 6, q.y - 76 < 0 ? 1e3f : -1e3f);
                float barb = sdf::Segment(q, {38, 76}, {38, 60}, 6);
                float eye = std::abs(sdf::Circle(q, {70, 16}, 8)) - 4;
                return std::min({shank, bend, barb, eye});
            });
            break;
        case Glyph::Gem: {
            const Vec2 pts[] = {{40, 44}, {52, 28}, {76, 28}, {88, 44}, {64, 104}};
            draw([&](Vec2 q) { return sdf::Polygon(q, pts) - 2; });
            cv.Draw([&](Vec2 q) { return sdf::Segment(q, {42, 46}, {86, 46}, 1.5f); }, hole);
            break;
        }
        case Glyph::Wave:
            for (int i = 0; i < 3; ++i) {
                float y = 44.0f + i * 20.0f;
                draw([&, y](Vec2 q) {
                    // The clamp makes a pixel beside the wave measure to the wave's end point,
                    // which rounds the ends. Over the 80 pixels the sine runs through one full
                    // period: at x 44 it is 1, and the line lies 7 pixels lower than y.
                    float x = std::clamp(q.x, 24.0f, 104.0f);
                    return Vec2::Distance(q, {x, y + std::sin((x - 24) / 80 * 2 * kPi) * 7}) - 5;
                });
            }
            break;
        case Glyph::Target:
            draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 34)) - 6; });
            draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 16)) - 5; });
            draw([&](Vec2 q) { return sdf::Circle(q, c, 5); });
            break;
        case Glyph::Rod:
            draw([&](Vec2 q) {
                float rod = sdf::Segment(q, {30, 104}, {96, 22}, 5);
                float reel = sdf::Circle(q, {44, 88}, 10);
                return std::min(rod, reel);
            });
            draw([&](Vec2 q) { return std::abs(sdf::Segment(q, {96, 22}, {98, 90}, 0)) - 1.5f; });
            draw([&](Vec2 q) { return sdf::Circle(q, {98, 94}, 6); });
            break;
    }
    return cv.ToImage();
}

// ------------------------------------------------------------------ zones

enum class Landmark { Lilies, Pines, Reeds, Rocks, Palm, Heron, Cave, Igloo, Peaks, DeadTree, Lighthouse, Island, Waves, Lanterns };

// Holds what differs from zone to zone. LookOf fills the fields by position, so a change of their
// order would swap colours without an error; night comes last because the daytime rows leave it
// out and rely on its default.
struct ZoneLook {
    Color skyTop, skyBottom, hill, waterTop, waterBottom;
    Landmark landmark;
    bool night = false;
};

ZoneLook LookOf(GameLevel level) {
    auto hex = [](std::uint32_t v) { return Color::FromHex(v); };
    switch (level) {
        case GameLevel::StarterPond: return {hex(0x9fd8f5), hex(0xe8f6ff), hex(0x7fc35a), hex(0x4fb1c9), hex(0x2f7fa6), Landmark::Lilies};
        case GameLevel::ForestLake: return {hex(0xa7d3e8), hex(0xdff0f4), hex(0x3f8a4a), hex(0x3d98a8), hex(0x23607a), Landmark::Pines};
        case GameLevel::MurkyWaters: return {hex(0xb8c4a0), hex(0xe2e6c8), hex(0x5f6e3a), hex(0x6b7a4a), hex(0x3e4a2a), Landmark::Reeds};
        case GameLevel::RapidStreams: return {hex(0x8fc9ef), hex(0xe4f4fb), hex(0x6aa35a), hex(0x5ec3db), hex(0x2d86b0), Landmark::Rocks};
        case GameLevel::BeachLevel: return {hex(0x7fcdf2), hex(0xfdf0d0), hex(0xf0d89a), hex(0x4fc7d6), hex(0x1f8fb0), Landmark::Palm};
        case GameLevel::SaltwaterCreek: return {hex(0xf4c79a), hex(0xfdeed8), hex(0x8fa35a), hex(0x5aa7b5), hex(0x2f6f86), Landmark::Heron};
        case GameLevel::CaveLevel: return {hex(0x2a2438), hex(0x4a3f5c), hex(0x3a3048), hex(0x3a6f8a), hex(0x1a3448), Landmark::Cave, true};
        case GameLevel::IcePond: return {hex(0xbfe3f5), hex(0xf4fbff), hex(0xf4f8fb), hex(0x9fd6ea), hex(0x5fa7c8), Landmark::Igloo};
        case GameLevel::IceRiver: return {hex(0x9ccbe8), hex(0xe8f4fb), hex(0xdfeaf2), hex(0x6fb8d8), hex(0x3a7fa8), Landmark::Peaks};
        case GameLevel::SpookyLevel: return {hex(0x3a2a5a), hex(0x7a5a8a), hex(0x2e2440), hex(0x4a4a6a), hex(0x22203a), Landmark::DeadTree, true};
        case GameLevel::LighthouseLevel: return {hex(0xf2a77a), hex(0xfde3c0), hex(0x7a6a5a), hex(0x3f8fb0), hex(0x1f5a80), Landmark::Lighthouse};
        case GameLevel::IslandLevel: return {hex(0x6fd0f0), hex(0xe0f8ff), hex(0xf3dca0), hex(0x3fd0d0), hex(0x1a90b8), Landmark::Island};
        case GameLevel::OpenOcean: return {hex(0x5ab0e8), hex(0xd8efff), hex(0x2a70a8), hex(0x2a80c0), hex(0x10408a), Landmark::Waves};
        case GameLevel::OceanTrench: return {hex(0x0a1a3a), hex(0x1a3a6a), hex(0x0a1a30), hex(0x14306a), hex(0x050f2a), Landmark::Lanterns, true};
    }
    return LookOf(GameLevel::StarterPond);
}

// Paints from back to front, and the order carries the picture: the water covers the feet of the
// hills, the landmark stands before the water, and rim and shine come last. The result depends on
// the level alone, with no random input, which the cache key in ZoneArt relies on.
engine::PixelImage PaintZone(GameLevel level) {
    const int N = HubArt::kZoneArtSize;
    const float S = static_cast<float>(N);
    ZoneLook look = LookOf(level);
    ArtCanvas cv(N, N);
    const float inset = 10.0f, radius = 44.0f;
    auto frame = [&](Vec2 q) { return sdf::Box(q, {S / 2, S / 2}, {S / 2 - inset, S / 2 - inset}, radius); };
    // Clips a shape to the frame: the max keeps the overlap, and the + 6 draws the clip edge 6
    // pixels further in, close to where the rim goes. The returned lambda keeps its own copy of
    // fn, while frame is held by reference and must outlive it.
    auto inside = [&](const sdf::Fn& fn) { return [&, fn](Vec2 q) { return std::max(fn(q), frame(q) + 6); }; };
    // At a size of 256 the horizon lies at about 148. The landmarks hang on h, 14 pixels lower at
    // 162, and the water begins at horizon + 18, about 166, so h is just above the water's edge.
    const float horizon = S * 0.58f;

    Paint sky;
    sky.shader = [&](Vec2 q) { return engine::Mix(look.skyTop, look.skyBottom, std::clamp(q.y / horizon, 0.0f, 1.0f)); };
    // A constant -1 counts as inside at each pixel, so the clip alone gives the shape and the sky
    // fills the frame as a backdrop for the other layers.
    cv.Draw(inside([](Vec2) { return -1.0f; }), sky);

    Paint sun;
    sun.fill = look.night ? Color::FromHex(0xf4f0d8) : Color::FromHex(0xfff2b0);
    cv.Draw(inside([&](Vec2 q) { return sdf::Circle(q, {S * 0.74f, S * 0.26f}, 22); }), sun);
    if (look.night) {
        Paint stars;
        stars.fill = Color(1, 1, 1, 0.8f);
        for (int i = 0; i < 9; ++i) {
            // Fixed steps wrapped by fmod scatter the stars without a random source, so a repaint
            // gives the same sky. At a size of 256, star 4 gets x = 30 + 244 mod 196 = 78 and y =
            // 30 + 148 mod 88.48, about 89.5. The wrap keeps x at least 30 from the sides and y at
            // least 30 above the horizon.
            Vec2 at{30.0f + std::fmod(i * 61.0f, S - 60), 30.0f + std::fmod(i * 37.0f, horizon - 60)};
            cv.Draw(inside([at](Vec2 q) { return sdf::Circle(q, at, 2.2f); }), stars);
        }
    } else {
        Paint cloud;
        cloud.fill = Color(1, 1, 1, 0.85f);
        // One min over puffs and base paints the cloud in a single draw; as separate draws the
        // see-through white would look denser where they overlap.
        cv.Draw(inside([&](Vec2 q) {
                    return std::min({sdf::Circle(q, {70, 62}, 16), sdf::Circle(q, {92, 56}, 20), sdf::Circle(q, {114, 64}, 14),
                                     sdf::Box(q, {92, 70}, {30, 8}, 8)});
                }),
                cloud);
    }

    Paint hill;
    hill.fill = look.hill;
    // Only the tops of two large circles show: they rise 110 - 70 = 40 and 120 - 90 = 30 pixels
    // above the horizon, and the water hides the rest.
    cv.Draw(inside([&](Vec2 q) { return std::min(sdf::Circle(q, {S * 0.2f, horizon + 70}, 110), sdf::Circle(q, {S * 0.85f, horizon + 90}, 120)); }),
            hill);

    Paint water;
    // The gradient counts from the horizon, but the water shows only from 18 pixels below it, so
    // at a size of 256 its top row is already about 17% of the way to waterBottom.
    water.shader = [&](Vec2 q) { return engine::Mix(look.waterTop, look.waterBottom, std::clamp((q.y - horizon) / (S - horizon), 0.0f, 1.0f)); };
    cv.Draw(inside([&](Vec2 q) { return horizon + 18 - q.y; }), water);
    Paint ripple;
    ripple.fill = Color(1, 1, 1, 0.35f);
    for (int i = 0; i < 3; ++i) {
        float y = horizon + 44 + i * 28.0f, x0 = 50.0f + i * 38.0f;
        cv.Draw(inside([=](Vec2 q) { return sdf::Segment(q, {x0, y}, {x0 + 46, y}, 2.5f); }), ripple);
    }

    Paint dark;
    dark.fill = engine::Darken(look.hill, 0.35f);
    Paint light;
    light.fill = Color::FromHex(0xfdf6e3);
    // Has no colour of its own yet: a case that draws with it sets the fill first, and several
    // cases change it between two draws.
    Paint accent;
    const float h = horizon + 14;
    switch (look.landmark) {
        case Landmark::Lilies:
            accent.fill = Color::FromHex(0x5fa347);
            for (Vec2 at : {Vec2{80, h + 50}, Vec2{150, h + 76}, Vec2{190, h + 40}})
                cv.Draw(inside([at](Vec2 q) { return std::max(sdf::Ellipse(q, at, {20, 9}), -sdf::Box(q, at + Vec2{12, -4}, {8, 2})); }), accent);
            accent.fill = Color::FromHex(0xf7a8c8);
            cv.Draw(inside([&](Vec2 q) { return sdf::Circle(q, {150, h + 70}, 6); }), accent);
            break;
        case Landmark::Pines:
            for (float x : {40.0f, 72.0f, 196.0f, 222.0f}) {
                const Vec2 pts[] = {{x, h - 92}, {x + 22, h - 4}, {x - 22, h - 4}};
                cv.Draw(inside([pts](Vec2 q) { return sdf::Polygon(q, pts); }), dark);
            }
            break;
        case Landmark::Reeds:
            for (int i = 0; i < 7; ++i) {
                // Reeds 0 to 3 stand at x 40 to 67; the extra 120 moves reeds 4 to 6 to x 196 to
                // 214, so the middle stays open. The term with i % 3 gives three heights, and the
                // heads must use the same term to stay on their stalks.
                float x = 40.0f + i * 9.0f + (i > 3 ? 120 : 0);
                cv.Draw(inside([=](Vec2 q) { return sdf::Segment(q, {x, h + 10}, {x + 4, h - 50 - (i % 3) * 10.0f}, 2.5f); }), dark);
                accent.fill = Color::FromHex(0x6a4a2a);
                cv.Draw(inside([=](Vec2 q) { return sdf::Ellipse(q, {x + 3, h - 44 - (i % 3) * 10.0f}, {4, 10}); }), accent);
            }
            break;
        case Landmark::Rocks:
            accent.fill = Color::FromHex(0x8c8f94);
            for (Vec2 at : {Vec2{70, h + 30}, Vec2{130, h + 58}, Vec2{190, h + 34}})
                cv.Draw(inside([at](Vec2 q) { return sdf::Ellipse(q, at, {22, 14}); }), accent);
            for (int i = 0; i < 4; ++i) {
                float y = h + 20 + i * 22.0f;
                cv.Draw(inside([=](Vec2 q) { return sdf::Segment(q, {30.0f + i * 30, y}, {80.0f + i * 30, y + 6}, 2.5f); }), light);
            }
            break;
        case Landmark::Palm:
        case Landmark::Island: {
            Vec2 base = look.landmark == Landmark::Island ? Vec2{128, h + 10} : Vec2{70, h + 4};
            if (look.landmark == Landmark::Island) {
                accent.fill = Color::FromHex(0xf3dca0);
                cv.Draw(inside([=](Vec2 q) { return sdf::Ellipse(q, base + Vec2{0, 6}, {70, 18}); }), accent);
            }
            accent.fill = Color::FromHex(0x8a5a32);
            cv.Draw(inside([=](Vec2 q) { return sdf::Segment(q, base, base + Vec2{16, -86}, 6); }), accent);
            accent.fill = Color::FromHex(0x3f9a3a);
            for (float a : {-150.0f, -110.0f, -70.0f, -30.0f}) {
                Vec2 tip = base + Vec2{16, -86} + engine::Rotate({44, 0}, a + 180);
                cv.Draw(inside([=](Vec2 q) { return sdf::Segment(q, base + Vec2{16, -86}, tip, 7); }), accent);
            }
            break;
        }
        case Landmark::Heron:
            accent.fill = Color::FromHex(0xf4f4f0);
            cv.Draw(inside([&](Vec2 q) {
                        return std::min({sdf::Ellipse(q, {170, h - 30}, {22, 12}), sdf::Segment(q, {186, h - 36}, {196, h - 66}, 4),
                                         sdf::Circle(q, {198, h - 68}, 7)});
                    }),
                    accent);
            accent.fill = Color::FromHex(0x5a4a3a);
            cv.Draw(inside([&](Vec2 q) { return std::min(sdf::Segment(q, {166, h - 20}, {164, h + 20}, 2), sdf::Segment(q, {176, h - 20}, {178, h + 20}, 2)); }),
                    accent);
            accent.fill = Color::FromHex(0xe8a030);
            cv.Draw(inside([&](Vec2 q) { return sdf::Segment(q, {204, h - 68}, {220, h - 64}, 2.5f); }), accent);
            break;
        case Landmark::Cave:
            // The negated ellipse is the opening: the max fills what lies outside it and below y
            // 16, so the dark rock surrounds the view.
            cv.Draw(inside([&](Vec2 q) { return std::max(-sdf::Ellipse(q, {128, h + 20}, {110, 150}), -(q.y - 16)); }), dark);
            accent.fill = Color::FromHex(0x7fe0ff);
            for (Vec2 at : {Vec2{40, h - 10}, Vec2{210, h - 30}, Vec2{60, h - 60}}) {
                const Vec2 pts[] = {at + Vec2{0, -22}, at + Vec2{8, 0}, at + Vec2{0, 8}, at + Vec2{-8, 0}};
                cv.Draw(inside([=](Vec2 q) { return sdf::Polygon(q, pts); }), accent);
            }
            break;
        case Landmark::Igloo:
            // q.y - h is negative above the line h, so the max keeps only the upper half of the
            // circle, a dome. The doorway is a smaller half circle with the same centre and has to
            // be drawn after it.
            cv.Draw(inside([&](Vec2 q) { return std::max(sdf::Circle(q, {90, h}, 40), q.y - h); }), light);
            cv.Draw(inside([&](Vec2 q) { return std::max(sdf::Circle(q, {90, h}, 14), q.y - h); }), dark);
            accent.fill = Color(1, 1, 1, 0.7f);
            cv.Draw(inside([&](Vec2 q) { return sdf::Ellipse(q, {170, h + 40}, {44, 10}); }), accent);
            break;
        case Landmark::Peaks: {
            const Vec2 a[] = {{20, h}, {90, h - 110}, {160, h}};
            const Vec2 b[] = {{110, h}, {180, h - 84}, {250, h}};
            accent.fill = Color::FromHex(0x9ab8cc);
            cv.Draw(inside([&](Vec2 q) { return std::min(sdf::Polygon(q, a), sdf::Polygon(q, b)); }), accent);
            const Vec2 capA[] = {{70, h - 86}, {90, h - 110}, {110, h - 86}};
            cv.Draw(inside([&](Vec2 q) { return sdf::Polygon(q, capA); }), light);
            break;
        }
        case Landmark::DeadTree:
            accent.fill = Color::FromHex(0x1a1426);
            cv.Draw(inside([&](Vec2 q) {
                        return std::min({sdf::Segment(q, {80, h + 4}, {86, h - 90}, 6), sdf::Segment(q, {84, h - 60}, {56, h - 96}, 3.5f),
                                         sdf::Segment(q, {86, h - 74}, {118, h - 104}, 3.5f), sdf::Segment(q, {84, h - 40}, {110, h - 52}, 3)});
                    }),
                    accent);
            accent.fill = Color(0.85f, 0.9f, 1.0f, 0.55f);
            cv.Draw(inside([&](Vec2 q) { return std::min(sdf::Circle(q, {176, h - 40}, 14), sdf::Ellipse(q, {176, h - 20}, {14, 20})); }), accent);
            break;
        case Landmark::Lighthouse: {
            const Vec2 tower[] = {{150, h + 6}, {158, h - 96}, {182, h - 96}, {190, h + 6}};
            cv.Draw(inside([&](Vec2 q) { return sdf::Polygon(q, tower); }), light);
            accent.fill = Color::FromHex(0xc8423a);
            // The max of the tower and a band reaching 10 above and below h - 40 gives a stripe
            // that ends exactly at the sloping walls.
            cv.Draw(inside([&](Vec2 q) { return std::max(sdf::Polygon(q, tower), std::abs(q.y - (h - 40)) - 10); }), accent);
            cv.Draw(inside([&](Vec2 q) { return sdf::Box(q, {170, h - 104}, {14, 9}, 2); }), accent);
            accent.fill = Color(1.0f, 0.93f, 0.5f, 0.6f);
            const Vec2 beam[] = {{170, h - 104}, {40, h - 140}, {40, h - 70}};
            cv.Draw(inside([&](Vec2 q) { return sdf::Polygon(q, beam); }), accent);
            break;
        }
        case Landmark::Waves:
            for (int i = 0; i < 4; ++i) {
                float y = h + 14 + i * 24.0f;
                cv.Draw(inside([=](Vec2 q) {
                            return std::abs(q.y - (y + std::sin(q.x / 18.0f + i) * 6)) - 3;
                        }),
                        light);
            }
            break;
        case Landmark::Lanterns:
            accent.fill = Color::FromHex(0xfff0a0);
            accent.softness = 3.0f;
            for (Vec2 at : {Vec2{70, h + 40}, Vec2{150, h + 80}, Vec2{200, h + 30}, Vec2{110, h + 110}})
                cv.Draw(inside([at](Vec2 q) { return sdf::Circle(q, at, 6); }), accent);
            break;
    }

    Paint rim;
    rim.fill = Color::Clear();
    rim.outline = Color::FromHex(0x8d5f3f);
    rim.outlineWidth = 8.0f;
    // Does not go through inside, and its fill is clear, so the painted picture stays visible and
    // only the outline is added.
    cv.Draw([&](Vec2 q) { return frame(q) + 4; }, rim);
    Paint shine;
    shine.fill = Color(1, 1, 1, 0.22f);
    // A faint white sheen that starts 12 pixels inside the frame and ends at y 60; it comes after
    // the rim, so it lies over the finished picture.
    cv.Draw([&](Vec2 q) { return std::max(frame(q) + 12, q.y - 60); }, shine);
    return cv.ToImage();
}

// Painted once per renderer in the engine's art cache.
engine::Sprite Cached(const std::string& key, int size, std::function<engine::PixelImage()> paint) {
    return engine::ProceduralArt::Instance().Get({key, {size, size}, std::move(paint)});
}

}  // namespace

engine::Sprite HubArt::ZoneArt(const ZoneData& zone) { return ZoneArt(zone.level); }

engine::Sprite HubArt::ZoneArt(GameLevel level) {
    // The level is the only input of PaintZone, so its number is enough to tell the pictures
    // apart. The lambda holds it by value and so does not depend on this call's parameter still
    // being there when the cache paints.
    return Cached("hub/zone#" + std::to_string(static_cast<int>(level)), kZoneArtSize, [level] { return PaintZone(level); });
}

engine::Sprite HubArt::SkillGlyph(const Skill& skill) {
    Glyph g = GlyphOf(skill.bonusType);
    // The key names the glyph, not the bonus type: add_click_power and mult_click_power both give
    // Reel, so both ask for hub/glyph#0 and share its image.
    return Cached("hub/glyph#" + std::to_string(static_cast<int>(g)), kGlyphSize, [g] { return PaintGlyph(g); });
}

engine::Color HubArt::SkillColor(const Skill& skill) { return GlyphColor(GlyphOf(skill.bonusType)); }

/*
 * Describes the zones' surroundings as data and builds them into the scene on demand. A zone's
 * function fills in ground colours and patches, lets Layout place the props, and hands the lot to
 * Make, which adds the shared build function. The results sit in a table made on the first lookup,
 * where SceneryFor finds an entry by zonePrefab. Calling an entry's build with that entry yields a
 * prefab that keeps a reference to it, so entries must stay put. Scattered props and habitat spots
 * draw from seeds hashed out of names, so the same data gives the same scenery each time.
 */
#include "app/fishing/ZoneSceneries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/LoopUiKit.h"
#include "app/fishing/CutsceneStage.h"
#include "core/Fish.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "fishing/FishHabitat.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using kit::AddSprite;
using kit::Create;
using K = PropKind;

// 32-bit FNV-1a. The cast to an unsigned byte keeps a character above 127 from being sign-extended
// into the upper bits, so a name hashes alike where char is signed and where it is not.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

// The picture is drawn under the water (-10) and everything on it.
constexpr int kGroundOrder = -20;
// Between the picture and the water at -10: where a glow reaches over the pond, the water is drawn
// on top of it.
constexpr int kGlowOrder = -12;

// The lit props' glows, the habitats that favour the zone's rarer species
// (marked by lily pads) and the cutscene stage, over the zone's painted picture.
engine::Prefab ShoreScenery(const ZoneData* zone, const ZoneScenery& drawn) {
    // The prefab holds the zone pointer and a reference to the scenery, not copies, so both must
    // outlive it. Entries of Sceneries() and DefaultScenery() do; a ZoneScenery on the stack would
    // not. A null zone is allowed: it gets the picture, the glows and the stage, but no habitats.
    return [zone, &drawn](GameObject* parent) -> GameObject* {
        const ZoneScenery& scenery = drawn;
        GameObject* root = Create("Scenery", parent);
        Rect world = SceneryWorld();
        GameObject* ground = Create("Surroundings", root);
        ground->SetPosition(world.Center());
        auto* picture = ground->AddComponent<engine::SpriteRenderer>();
        picture->sprite = SceneryArt::Sprite(PictureOf(scenery));
        // Size and position come from the same SceneryWorld() that PictureOf passes to the
        // painter. If the two differed, the painted props would slide away from their glows and
        // the painted shore from the water.
        picture->size = {world.w, world.h};
        picture->sortingOrder = kGroundOrder;

        // One material serves all the glows, so its speed is set once, and a later change to it
        // would show on each of them.
        auto flicker = engine::Material::Create(engine::MaterialShader::Flicker, "PropGlow");
        flicker->SetFloat(engine::Material::kSpeed, 0.7f);
        for (const PropPlacement& prop : scenery.props)
            if (auto glow = SceneryArt::GlowOf(prop)) {
                GameObject* light = Create(std::string(SceneryArt::Name(prop.kind)) + "Glow", root);
                light->SetPosition(glow->at);
                // GlowOf gives a radius, while the sprite wants its full width and height.
                auto* sprite = AddSprite(light, "shape/soft", {glow->radius * 2, glow->radius * 2}, glow->color, kGlowOrder);
                sprite->SetSharedMaterial(flicker);
            }

        float halfW = kPondWidth * 0.5f, halfH = kPondHeight * 0.5f;
        // Seeding from the zone's name keeps the habitats in the same places each time the zone is
        // built; renaming a zone moves them.
        std::uint32_t seed = Hash(zone ? zone->zoneName : "pond");
        auto next = [&seed] {
            // A linear congruential step that relies on unsigned overflow wrapping round. Dropping
            // the weak low 8 bits leaves 24, which a float holds exactly, so dividing by 2^24
            // gives a value from 0 up to but not including 1. With a smaller shift the result
            // could pass 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f;
        };
        // Species in the order of the zone's catch list, entries without a fish left out. The
        // habitats take them from the end, so the order of possibleCatches decides which fish are
        // favoured.
        std::vector<Fish*> species;
        if (zone)
            for (const FishEncounterData& entry : zone->possibleCatches)
                if (entry.fishSpecies) species.push_back(entry.fishSpecies);
        struct Spot {
            Vec2 at;
            FishHabitat::BoostStrength strength;
            FishHabitat::FalloffType falloff;
            float radius;
        };
        // Spots in opposite corners of the 12 by 6 pond, whose half sizes are 6 and 3. The first
        // has x from -4 to -2 and y from -1.8 to -0.3; the second mirrors those ranges through the
        // centre, so neither comes nearer than 1.2 to an edge. Braces evaluate left to right,
        // which fixes the order of the four draws, and making them before the loop keeps the spots
        // independent of the number of species.
        const Spot spots[] = {
            {{-halfW + 2.0f + next() * 2.0f, -halfH + 1.2f + next() * 1.5f}, FishHabitat::BoostStrength::Strong,
             FishHabitat::FalloffType::Linear, 3.0f},
            {{halfW - 2.0f - next() * 2.0f, halfH - 1.2f - next() * 1.5f}, FishHabitat::BoostStrength::Moderate,
             FishHabitat::FalloffType::Weak, 3.5f},
        };
        // Stops at the shorter of the two lists: a zone with one species gets only the strong
        // spot, and one with none gets no habitat.
        for (std::size_t i = 0; i < std::size(spots) && i < species.size(); ++i) {
            GameObject* spot = Create("Habitat", root);
            spot->SetPosition(spots[i].at);
            auto* habitat = spot->AddComponent<FishHabitat>();
            habitat->radius = spots[i].radius;
            habitat->falloff = spots[i].falloff;
            // With species A, B and C the strong spot boosts C and the moderate one B. The loop's
            // bound on i keeps this index from running below zero.
            habitat->fishBoosts.push_back({species[species.size() - 1 - i], spots[i].strength});
            for (int pad = 0; pad < 3; ++pad) {
                GameObject* lily = Create("LilyPad", spot);
                // Local to the habitat: a pad lands within 0.6 sideways and 0.4 up or down of its
                // centre, well inside the radius it marks. Pads may overlap each other.
                lily->SetLocalPosition({(next() - 0.5f) * 1.2f, (next() - 0.5f) * 0.8f});
                // The scale runs from 0.8 to 1.3, so a pad is 0.4 to 0.65 wide. Order 5 puts it
                // above the water's -10.
                AddSprite(lily, "shape/circle", Vec2{0.5f, 0.34f} * (0.8f + next() * 0.5f), scenery.palette.reed.WithAlpha(0.95f), 5);
            }
        }
        // The mark shares the strong spot's place whether or not a habitat was made there, so the
        // stage has a position in a zone without fish too.
        GameObject* mark = Create("CutsceneMark", root);
        mark->SetPosition(spots[0].at);
        AddCutsceneStage(root, mark);
        return root;
    };
}

// ---------------------------------------------------------------- layouts

// Props scattered over a rectangle of land from a seed: each keeps clear of
// the water and of the props already placed.
class Layout {
public:
    // The seed comes from the layout's own name, not from the scenery's key. Changing that string
    // reshuffles the scattered props, while those set by Put stay where they are.
    explicit Layout(std::string_view name) : seed_(Hash(name)) {}

    // Places a prop exactly here, with no check against the water or its neighbours. Scatter does
    // look at props placed this way, so the fixed ones go first and the scattered ones settle
    // around them.
    Layout& Put(K kind, Vec2 at, float scale = 1.0f, bool flip = false) {
        props_.push_back({kind, at, scale, flip});
        return *this;
    }
    // Tries random points until count props fit. The area bounds each prop's point, not its
    // outline, so the art may reach past the edge. Calls run in turn on one seed: changing a count
    // or an area, or adding a call, shifts the random draws of the calls after it.
    Layout& Scatter(K kind, int count, Rect area, float minScale = 0.85f, float maxScale = 1.15f) {
        // At most 40 tries per prop, so 320 for a count of 8. A crowded band therefore ends with
        // fewer props than asked for, without a message, rather than looping forever.
        for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
            // Draws x, y, scale and flip in that order, as a braced list is evaluated left to
            // right. A rejected try has used up its four draws as well.
            PropPlacement p{kind, {area.x + Next() * area.w, area.y + Next() * area.h}, minScale + Next() * (maxScale - minScale),
                            Next() < 0.5f};
            if (!Fits(p)) continue;
            props_.push_back(p);
            ++placed;
        }
        return *this;
    }
    // Call this last: the props are moved out, so a Scatter afterwards would no longer see them
    // and could place others on the same ground.
    std::vector<PropPlacement> Take() { return std::move(props_); }

private:
    // The same generator as in ShoreScenery but on a seed of its own, so changes to the props do
    // not move the habitats.
    float Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    }
    // A dock is walked on along its whole length; other props stand on a strip at their base.
    static Rect Foot(const PropPlacement& p) {
        Rect f = SceneryArt::Footprint(p);
        if (p.kind == K::Dock) return f;
        float h = std::min(f.h, 0.6f);
        // Keeps the middle 70% of the width and at most the lowest 0.6 of the height. A footprint
        // 2 wide and 3 high at x 1 leaves a foot from 1.3 to 2.7 that is 0.6 high, so crowns may
        // overlap while trunks may not.
        return {f.x + f.w * 0.15f, f.y, f.w * 0.7f, h};
    }
    // The comparisons are strict: rectangles that merely touch along an edge do not overlap.
    static bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
    // Tests the whole outline against the water, but only the feet against the other props.
    bool Fits(const PropPlacement& p) const {
        Rect f = SceneryArt::Footprint(p);
        Rect pond = PondRect();
        // The pond plus 0.1 all round, so x from -6.1 to 6.1 and y from -3.1 to 3.1. Scattered
        // props come no nearer to the water than this.
        Rect clear{pond.x - 0.1f, pond.y - 0.1f, pond.w + 0.2f, pond.h + 0.2f};
        if (Overlap(f, clear)) return false;
        // A light's glow stays on the land too.
        if (auto glow = SceneryArt::GlowOf(p);
            glow && Overlap({glow->at.x - glow->radius, glow->at.y - glow->radius, glow->radius * 2, glow->radius * 2}, clear))
            return false;
        // The feet of two props never share ground: they may crowd, never stack.
        for (const PropPlacement& o : props_)
            if (Overlap(Foot(p), Foot(o))) return false;
        return true;
    }

    std::uint32_t seed_;
    std::vector<PropPlacement> props_;
};

// The banks around the pond in the resting view.
constexpr Rect kNearBank{-9.2f, -5.2f, 18.4f, 1.6f};   // below the water
constexpr Rect kFarBank{-9.2f, 3.7f, 18.4f, 1.4f};     // above it
// The side banks mirror each other, with their inner edges at 6.8, which is 0.7 outside the
// clearance that Fits keeps. A prop centred on its point and wider than 1.4 is refused at that
// edge and has to settle further out.
constexpr Rect kLeftBank{-9.4f, -3.0f, 2.6f, 6.0f};
constexpr Rect kRightBank{6.8f, -3.0f, 2.6f, 6.0f};
// Bands where tall props stand: their tops stay off the water.
constexpr Rect kFarRow{-10.2f, 3.55f, 20.4f, 1.2f};
// Kept low because props here rise towards the water. One whose base is at the band's upper edge,
// -5.5, has 2.4 to go before it meets the clearance line at -3.1.
constexpr Rect kNearRow{-10.2f, -6.0f, 20.4f, 0.5f};
// The side rows begin at 7.1, 0.3 further out than the side banks, which leaves wide crowns more
// room beside the water.
constexpr Rect kLeftRow{-10.4f, -4.0f, 3.3f, 7.4f};
constexpr Rect kRightRow{7.1f, -4.0f, 3.3f, 7.4f};

// Open land where life roams and small props stand: in the resting 16:9 view
// with a margin, off the pond's shore, and clear of the interface's cards
// (casts card and catch strip top left, purse top right, anomaly meter and
// pause button bottom left, the day at the top).
constexpr Rect kLeftLand{-9.4f, -3.9f, 2.6f, 7.3f};    // between the catch strip and the pause button
// Starts at x 6.8, where kNearLand ends (-5.3 + 12.1), so the two touch without overlapping.
// Nothing ties these rectangles to the props: moving a prop band leaves them as they are.
constexpr Rect kRightLand{6.8f, -5.2f, 2.6f, 9.4f};    // under the purse
constexpr Rect kNearLand{-5.3f, -5.2f, 12.1f, 1.6f};   // right of the anomaly meter
constexpr Rect kFarLand{-1.2f, 3.6f, 7.2f, 1.0f};      // right of the catch strip, under the day

// Takes noise before crest, the reverse of GroundPatch's own order, so that a call can give a
// noise and leave the crest out. The default crest has alpha 0; the Water patches pass a visible
// one.
GroundPatch Patch(PatchShape shape, Rect rect, Color a, Color b, float noise = 1.5f, Color crest = Color(1, 1, 1, 0)) {
    return {shape, rect, a, b, crest, noise};
}

// Gives each zone the same builder and forces ground.a to full alpha. Patches keep their own
// alpha, which the fog and mist need. The land list arrives by value, so moving it on leaves the
// shared kAllLand whole.
ZoneScenery Make(std::string key, ZonePalette palette, GroundArt ground, std::vector<PropPlacement> props,
                 std::vector<Rect> land, WaterLook water) {
    ground.a = ground.a.WithAlpha(1.0f);
    return {palette, ShoreScenery, std::move(key), std::move(ground), std::move(props), std::move(land), water};
}

// Filled while the program starts up. A scenery must not be asked for from another source file's
// static initialiser: this list could still be empty there, and the table would keep the empty
// copy for good.
const std::vector<Rect> kAllLand{kNearLand, kFarLand, kLeftLand, kRightLand};

Color Hex(std::uint32_t rgb) { return Color::FromHex(rgb); }

// The path patch spans x -0.7 to 0.7 around the dock's x of 0, so the two must move together.
// Dock, fences and boat are fixed first, and the flowers and reeds on the near bank then fill in
// around them.
ZoneScenery StarterPond() {
    GroundArt g{Hex(0x86c25e), Hex(0x6fae4c), 0.55f, Hex(0x5e9c42), 0.55f, Hex(0xeedcab), Hex(0xc4b07c), 0.5f, {}};
    g.patches.push_back(Patch(PatchShape::Ellipse, {-9.5f, -6.2f, 5.0f, 2.2f}, Hex(0x98cd6a), Hex(0x8cc461)));
    g.patches.push_back(Patch(PatchShape::Box, {-0.7f, -6.2f, 1.4f, 2.8f}, Hex(0xd8c08a), Hex(0xcdb47c), 2.0f));  // the path to the dock
    Layout l("starter");
    l.Put(K::Dock, {0.0f, -5.25f}).Put(K::Fence, {-3.2f, -5.0f}).Put(K::Fence, {3.2f, -5.0f}).Put(K::Rowboat, {8.2f, -2.2f}, 0.9f);
    l.Scatter(K::Tree, 7, kFarRow, 0.9f, 1.15f).Scatter(K::Tree, 2, kLeftRow, 0.9f, 1.1f).Scatter(K::Tree, 2, kRightRow, 0.9f, 1.1f);
    l.Scatter(K::Bush, 5, kFarBank).Scatter(K::Flowers, 8, kNearBank).Scatter(K::Flowers, 4, kRightBank).Scatter(K::Reeds, 4, kNearBank, 0.7f, 0.9f);
    l.Scatter(K::Rock, 3, kLeftBank, 0.8f, 1.0f);
    return Make("starter_pond", {Hex(0x7fb75a), Hex(0xe9d6a0), Hex(0xffffff), Hex(0x5fa347)}, g, l.Take(), kAllLand,
                {Hex(0xbfe6f7), Hex(0x3f8fb8), Color(1, 1, 1, 0.55f)});
}

// The pines in kFarRow go in before the two broadleaf trees that share it, so the trees get what
// gaps remain. If 80 tries find none, the zone simply has fewer trees.
ZoneScenery ForestLake() {
    GroundArt g{Hex(0x4f8a4c), Hex(0x3f7440), 0.7f, Hex(0x8a6a3a), 0.6f, Hex(0x9a7a52), Hex(0x6e5436), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Ellipse, {5.0f, -6.3f, 5.5f, 2.4f}, Hex(0x5a9a50), Hex(0x4a8444)));
    Layout l("forest");
    l.Put(K::Log, {-4.0f, -4.4f}).Put(K::Stump, {4.8f, -4.1f}).Put(K::Rowboat, {7.9f, -4.5f}, 0.9f, true);
    l.Scatter(K::Pine, 12, kFarRow, 0.9f, 1.2f).Scatter(K::Pine, 4, kLeftRow, 0.9f, 1.2f).Scatter(K::Pine, 4, kRightRow, 0.9f, 1.2f);
    l.Scatter(K::Pine, 5, kNearRow, 0.9f, 1.1f).Scatter(K::Tree, 2, kFarRow, 0.9f, 1.0f);
    l.Scatter(K::Mushroom, 5, kNearBank, 0.8f, 1.1f).Scatter(K::Bush, 3, kLeftBank).Scatter(K::Rock, 4, kNearBank, 0.8f, 1.0f);
    l.Scatter(K::Stump, 2, kRightBank);
    return Make("forest_lake", {Hex(0x4f8a4c), Hex(0xcdb98a), Hex(0xd8f0e0), Hex(0x2f6a36)}, g, l.Take(), kAllLand,
                {Hex(0x9fd0c0), Hex(0x2a6a5a), Color(1, 1, 1, 0.45f)});
}

ZoneScenery MurkyWaters() {
    GroundArt g{Hex(0x6b6a40), Hex(0x57582f), 0.8f, Hex(0x3e4222), 0.5f, Hex(0x5a4e32), Hex(0x403826), 0.45f, {}};
    for (Rect r : {Rect{-10.5f, 3.6f, 4.0f, 1.6f}, Rect{6.5f, -5.8f, 4.0f, 1.8f}, Rect{-10.2f, -5.9f, 2.6f, 1.4f}})
        g.patches.push_back(Patch(PatchShape::Ellipse, r, Hex(0x4a5234), Hex(0x3e4a30), 2.0f));  // puddles of bog water
    // These use Color directly because Hex takes no alpha. At 0.28 and 0.18 the bog still shows
    // through.
    for (Rect r : {Rect{-10.6f, -1.5f, 4.2f, 3.0f}, Rect{5.5f, 3.4f, 5.0f, 2.0f}, Rect{-2.0f, -6.2f, 5.0f, 1.6f}})
        g.patches.push_back(Patch(PatchShape::Ellipse, r, Color(0.85f, 0.9f, 0.8f, 0.28f), Color(0.8f, 0.85f, 0.78f, 0.18f), 1.0f));  // fog
    Layout l("murky");
    l.Scatter(K::DeadTree, 5, kFarRow, 0.9f, 1.2f).Scatter(K::DeadTree, 2, kLeftRow).Scatter(K::DeadTree, 2, kRightRow);
    l.Scatter(K::Roots, 4, kFarBank, 0.8f, 1.0f).Scatter(K::Roots, 3, kNearBank, 0.8f, 1.0f).Scatter(K::Reeds, 8, kNearBank);
    l.Scatter(K::Reeds, 4, kLeftBank).Scatter(K::GlowMushroom, 5, kRightBank, 0.8f, 1.1f).Scatter(K::GlowMushroom, 3, kNearBank);
    l.Scatter(K::Stump, 2, kLeftBank);
    return Make("murky_waters", {Hex(0x6b7b4a), Hex(0xa89a72), Hex(0xb8c8a8), Hex(0x4a5a30)}, g, l.Take(), kAllLand,
                {Hex(0x9aa68a), Hex(0x3a4a32), Color(0.85f, 0.95f, 0.8f, 0.35f)});
}

ZoneScenery RapidStreams() {
    GroundArt g{Hex(0x78a858), Hex(0x669848), 0.6f, Hex(0x8a9a7a), 0.45f, Hex(0xb8b4a4), Hex(0x8a8678), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Water, {-13.5f, 4.3f, 27.0f, 2.2f}, Hex(0x4fb1d4), Hex(0x3f96c0), 1.2f, Color(1, 1, 1, 0.9f)));
    Layout l("rapids");
    l.Put(K::Waterfall, {-3.0f, 3.9f}).Put(K::Waterfall, {4.2f, 3.95f}, 0.9f);
    l.Put(K::Boulder, {-6.6f, 4.6f}, 0.8f).Put(K::Boulder, {0.8f, 4.7f}, 0.6f).Put(K::Boulder, {8.2f, 4.6f}, 0.7f);
    l.Scatter(K::Pine, 3, kLeftRow, 0.9f, 1.1f).Scatter(K::Pine, 3, kRightRow, 0.9f, 1.1f).Scatter(K::Boulder, 3, kNearBank, 0.45f, 0.6f);
    l.Scatter(K::Rock, 6, kNearBank).Scatter(K::Rock, 3, kLeftBank).Scatter(K::Bush, 3, kRightBank).Scatter(K::Reeds, 3, kNearBank);
    // kFarLand is left out: it reaches up to 4.6, while the stream begins at 4.3, and life would
    // walk on the water.
    return Make("rapid_streams", {Hex(0xd9c48a), Hex(0xf3e3b5), Hex(0xe8fbff), Hex(0x5a9a3a)}, g, l.Take(),
                {kNearLand, kLeftLand, kRightLand}, {Hex(0xc8f0ff), Hex(0x3aa0d0), Color(1, 1, 1, 0.7f)});
}

ZoneScenery BeachLevel() {
    GroundArt g{Hex(0xf1dca0), Hex(0xe6cd8c), 0.5f, Hex(0xfff4d6), 0.4f, Hex(0xf8ecc4), Hex(0xd4be86), 0.4f, {}};
    g.patches.push_back(Patch(PatchShape::Water, {-13.5f, 4.4f, 27.0f, 2.2f}, Hex(0x3fb8d0), Hex(0x2fa0c0), 1.0f, Color(1, 1, 1, 0.85f)));
    // Runs from 4.1 to 4.55 while the sea starts at 4.4, so the two overlap by 0.15 and no dry gap
    // opens between them.
    g.patches.push_back(Patch(PatchShape::Box, {-13.5f, 4.1f, 27.0f, 0.45f}, Hex(0xd6bc80), Hex(0xcbb070), 2.0f));  // wet sand
    Layout l("beach");
    l.Put(K::Umbrella, {-7.8f, -4.9f}).Put(K::Umbrella, {7.6f, 2.2f}, 0.9f, true).Put(K::Rowboat, {4.6f, -4.7f}, 0.9f);
    l.Scatter(K::Palm, 3, kLeftRow, 0.9f, 1.1f).Scatter(K::Palm, 2, kRightRow, 0.9f, 1.1f).Scatter(K::Palm, 3, kNearRow, 0.85f, 1.0f);
    l.Scatter(K::Starfish, 6, kNearBank, 0.8f, 1.1f).Scatter(K::Shell, 7, kNearBank).Scatter(K::Shell, 4, kFarBank);
    l.Scatter(K::Rock, 3, {-9.5f, 4.2f, 19.0f, 0.6f}, 0.8f, 1.1f).Scatter(K::Starfish, 2, kRightBank);
    // The last rectangle stands in for kFarLand and stops at 3.65 + 0.75 = 4.4, right at the sea's
    // edge. Move it along with the water patch.
    return Make("beach_level", {Hex(0xe9d6a0), Hex(0xf3e3b5), Hex(0xe8fbff), Hex(0x5fa347)}, g, l.Take(),
                {kNearLand, kLeftLand, kRightLand, {-1.2f, 3.65f, 7.2f, 0.75f}}, {Hex(0xb8f0f8), Hex(0x2ab0c8), Color(1, 1, 1, 0.6f)});
}

// The creek fills the left side from x -13.5 to -8.4. kLeftLand begins at -9.4 and would reach a
// whole unit into it, so the land list has a narrower strip there, from -8.2 to -6.8. The rowboat
// at -9.6 lies on the creek.
ZoneScenery SaltwaterCreek() {
    GroundArt g{Hex(0x9aa870), Hex(0x87965e), 0.7f, Hex(0xc8c08a), 0.55f, Hex(0xb8a47a), Hex(0x8a7a58), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Water, {-13.5f, -6.5f, 5.1f, 13.0f}, Hex(0x5a9aa8), Hex(0x4a8898), 1.5f, Color(1, 1, 1, 0.5f)));
    g.patches.push_back(Patch(PatchShape::Ellipse, {6.8f, -6.0f, 4.0f, 2.2f}, Hex(0x8a7a5a), Hex(0x7a6a4c), 2.0f));  // mudflat
    Layout l("saltwater");
    l.Put(K::Shack, {8.3f, 0.6f}, 0.95f).Put(K::Rowboat, {-9.6f, -1.0f}, 0.8f, true);
    l.Scatter(K::Reeds, 10, kFarBank, 0.8f, 1.2f).Scatter(K::Reeds, 8, kNearBank).Scatter(K::Roots, 3, kFarRow, 0.8f, 1.0f);
    l.Scatter(K::Roots, 2, {7.0f, -3.2f, 2.6f, 2.4f}, 0.8f, 1.0f);
    l.Scatter(K::Shell, 5, kNearBank).Scatter(K::Bush, 3, kRightRow).Scatter(K::Rock, 3, kNearBank);
    return Make("saltwater_creek", {Hex(0x5a4a6b), Hex(0x8a7a9a), Hex(0xc8e8e0), Hex(0x4a7a3a)}, g, l.Take(),
                {kNearLand, kFarLand, {-8.2f, -3.0f, 1.4f, 6.0f}, kRightLand}, {Hex(0xb0d8d8), Hex(0x2f7a88), Color(1, 1, 1, 0.5f)});
}

// Three ellipses darken the far, left and right edges and leave the near one clear. The lava
// cracks are fixed first, so the stones and crystals scattered later keep their feet off them.
ZoneScenery CaveLevel() {
    GroundArt g{Hex(0x4a4256), Hex(0x3a3346), 0.8f, Hex(0x6a6078), 0.5f, Hex(0x6e6a74), Hex(0x4a4652), 0.45f, {}};
    for (Rect r : {Rect{-13.5f, 4.2f, 27.0f, 2.5f}, Rect{-13.5f, -6.8f, 5.5f, 13.0f}, Rect{8.4f, -6.8f, 5.5f, 13.0f}})
        g.patches.push_back(Patch(PatchShape::Ellipse, r, Hex(0x2a2434), Hex(0x221d2c), 1.2f));  // the cave walls' shadow
    Layout l("cave");
    l.Put(K::LavaCrack, {-4.5f, -4.5f}).Put(K::LavaCrack, {7.8f, -1.5f}, 0.8f).Put(K::LavaCrack, {3.5f, 4.4f}, 0.9f, true);
    l.Scatter(K::Stalagmite, 8, kFarRow, 0.8f, 1.3f).Scatter(K::Stalagmite, 3, kLeftRow).Scatter(K::Stalagmite, 3, kRightRow);
    l.Scatter(K::Crystal, 4, kNearBank, 0.8f, 1.1f).Scatter(K::Crystal, 2, kLeftBank).Scatter(K::Crystal, 2, kFarBank);
    l.Scatter(K::GlowMushroom, 5, kNearBank).Scatter(K::Boulder, 2, kRightBank, 0.5f, 0.6f).Scatter(K::Rock, 4, kLeftBank);
    return Make("cave_level", {Hex(0x3e3848), Hex(0x6e6a74), Hex(0xb8c8e8), Hex(0x3a6a5a)}, g, l.Take(), kAllLand,
                {Hex(0x4a5a7a), Hex(0x1a2a44), Color(0.7f, 0.85f, 1.0f, 0.45f)});
}

// Igloo and floe are placed before the drifts and spikes that share the near bank, so those settle
// around them.
ZoneScenery IcePond() {
    GroundArt g{Hex(0xeaf3fa), Hex(0xd6e6f2), 0.6f, Hex(0xffffff), 0.6f, Hex(0xc8e2f2), Hex(0x9cc6de), 0.5f, {}};
    for (Rect r : {Rect{-10.5f, -6.0f, 5.0f, 2.0f}, Rect{6.0f, 3.8f, 4.5f, 1.8f}})
        g.patches.push_back(Patch(PatchShape::Box, r, Hex(0xbfe0f2), Hex(0xaad4ec), 2.0f));  // frozen puddles
    Layout l("icepond");
    l.Put(K::Igloo, {-7.9f, -4.7f}, 0.95f).Put(K::IceFloe, {4.0f, -4.5f}, 0.8f);
    l.Scatter(K::SnowPine, 9, kFarRow, 0.9f, 1.2f).Scatter(K::SnowPine, 3, kLeftRow).Scatter(K::SnowPine, 3, kRightRow);
    l.Scatter(K::SnowDrift, 4, kNearBank).Scatter(K::IceSpike, 4, kRightBank, 0.8f, 1.1f).Scatter(K::IceSpike, 3, kNearBank);
    l.Scatter(K::SnowDrift, 2, kLeftBank);
    return Make("ice_pond", {Hex(0xdbe9f4), Hex(0xd6e2ea), Hex(0xd4e6ff), Hex(0x5d7a90)}, g, l.Take(), kAllLand,
                {Hex(0xe8f6ff), Hex(0x5aa0c8), Color(1, 1, 1, 0.6f)});
}

ZoneScenery IceRiver() {
    GroundArt g{Hex(0xe4eef6), Hex(0xcfdeea), 0.7f, Hex(0xa8c0d4), 0.45f, Hex(0xd2e4f0), Hex(0xa4c4d8), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Water, {-13.5f, 4.2f, 27.0f, 2.4f}, Hex(0x4a88b0), Hex(0x3a78a0), 1.2f, Color(0.85f, 0.95f, 1, 0.6f)));
    Layout l("iceriver");
    // The floes follow a sine of their own x instead of the seed, which holds them within 0.3 of y
    // 4.75, inside the river's band that starts at 4.2. For x -8 this gives y 4.45 and scale 0.70.
    // Put checks nothing, so the spacing of the x values is what keeps them apart.
    for (float x : {-8.0f, -4.6f, -0.8f, 2.8f, 6.6f}) l.Put(K::IceFloe, {x, 4.75f + 0.3f * std::sin(x)}, 0.8f + 0.1f * std::cos(x * 2));
    // The right bank stays open snow for the ore cart's track.
    l.Scatter(K::SnowPine, 4, kLeftRow).Scatter(K::SnowDrift, 2, kRightRow).Scatter(K::SnowPine, 4, kNearRow, 0.9f, 1.0f);
    l.Scatter(K::IceSpike, 5, kNearBank).Scatter(K::SnowDrift, 4, kNearBank).Scatter(K::Rock, 3, kLeftBank);
    return Make("ice_river", {Hex(0xd2e0ea), Hex(0xe8f0f6), Hex(0xc8e0ff), Hex(0x6a8aa0)}, g, l.Take(), {kNearLand, kLeftLand, kRightLand},
                {Hex(0xd8eefc), Hex(0x3a7aa8), Color(1, 1, 1, 0.55f)});
}

// The mist patches carry alphas of 0.25 and 0.15, so the ground shows through. The two fences
// leave the middle of the near bank open, and the pumpkins are scattered around them.
ZoneScenery SpookyLevel() {
    GroundArt g{Hex(0x4a4060), Hex(0x3a3250), 0.7f, Hex(0x6a5a7a), 0.45f, Hex(0x6a6070), Hex(0x4a4252), 0.45f, {}};
    for (Rect r : {Rect{-10.8f, 1.0f, 4.5f, 3.0f}, Rect{5.5f, -6.0f, 5.5f, 2.0f}, Rect{-3.0f, 3.8f, 6.0f, 2.2f}})
        g.patches.push_back(Patch(PatchShape::Ellipse, r, Color(0.8f, 0.78f, 0.95f, 0.25f), Color(0.75f, 0.72f, 0.9f, 0.15f), 1.0f));  // mist
    Layout l("spooky");
    l.Put(K::Fence, {-3.5f, -5.1f}, 0.95f).Put(K::Fence, {3.5f, -5.1f}, 0.95f);
    l.Scatter(K::DeadTree, 5, kFarRow, 0.9f, 1.2f).Scatter(K::DeadTree, 2, kLeftRow).Scatter(K::DeadTree, 2, kRightRow);
    l.Scatter(K::Gravestone, 7, kFarBank, 0.8f, 1.1f).Scatter(K::Gravestone, 4, kLeftBank).Scatter(K::Pumpkin, 5, kNearBank);
    l.Scatter(K::Lantern, 2, kRightBank).Scatter(K::Pillar, 2, kRightRow, 0.8f, 1.0f).Scatter(K::Pumpkin, 2, kRightBank);
    return Make("spooky_level", {Hex(0x3a3250), Hex(0x6a6070), Hex(0xc8b8f0), Hex(0x3a2a4a)}, g, l.Take(), kAllLand,
                {Hex(0x8a7aa8), Hex(0x2a2040), Color(0.85f, 0.8f, 1.0f, 0.45f)});
}

// The sea begins at x 7.7 and the cliff patch, from 6.6 to 8.4, straddles that line. Everything
// meant for firm ground has to end before 6.6: kCoastNear and the two land rectangles beside the
// water stop at 6.4, and kRightLand is not used, as it would lie on the cliff and the sea. The
// buoys at 9.2 and 8.9 are out on the water.
ZoneScenery LighthouseLevel() {
    constexpr Rect kCoastNear{-9.2f, -5.2f, 15.6f, 1.6f};  // the near bank, short of the cliff
    GroundArt g{Hex(0x7aa060), Hex(0x688c52), 0.7f, Hex(0x9aa890), 0.45f, Hex(0xbcb8aa), Hex(0x8a8678), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Water, {7.7f, -6.8f, 6.5f, 13.6f}, Hex(0x2f7fa8), Hex(0x26709a), 1.0f, Color(1, 1, 1, 0.8f)));
    g.patches.push_back(Patch(PatchShape::Ellipse, {6.6f, -6.5f, 1.8f, 13.0f}, Hex(0x9a968a), Hex(0x86827a), 2.0f));  // the cliff's edge
    Layout l("lighthouse");
    l.Put(K::Buoy, {9.2f, -2.0f}).Put(K::Buoy, {8.9f, 3.0f}, 0.9f).Put(K::Hut, {-8.1f, 3.7f}, 0.85f);
    l.Put(K::Boulder, {7.2f, 3.5f}, 0.7f).Put(K::Boulder, {7.1f, -4.6f}, 0.8f).Put(K::Boulder, {7.0f, -0.4f}, 0.5f);
    l.Scatter(K::Pine, 4, {-6.5f, 3.55f, 13.0f, 1.1f}).Scatter(K::Rock, 5, kCoastNear).Scatter(K::Bush, 3, {-6.5f, 3.7f, 12.5f, 1.4f});
    l.Scatter(K::Lantern, 1, {-5.0f, -5.0f, 9.0f, 1.0f}).Scatter(K::Flowers, 3, kCoastNear);
    return Make("lighthouse_level", {Hex(0x8fa7b8), Hex(0xd6e2ea), Hex(0xd4e6ff), Hex(0x5d7a90)}, g, l.Take(),
                {{-5.3f, -5.2f, 11.7f, 1.6f}, {-1.2f, 3.6f, 7.6f, 1.0f}, kLeftLand}, {Hex(0xc8dcec), Hex(0x2f6a98), Color(1, 1, 1, 0.6f)});
}

// The second ellipse lies inside the first, 1 unit in at the sides and 0.8 at top and bottom,
// which leaves a rim of sand around the grass. The shared bands are too wide for the island, so
// both the scatter areas and the land have narrower rectangles of their own.
ZoneScenery IslandLevel() {
    GroundArt g{Hex(0x2fb0c0), Hex(0x26a0b4), 0.6f, Hex(0xbff0f4), 0.5f, Hex(0xf6e8b8), Hex(0xd8c690), 0.4f, {}};
    g.patches.push_back(Patch(PatchShape::Ellipse, {-10.0f, -5.6f, 20.0f, 11.2f}, Hex(0xf3e2a8), Hex(0xeed89a), 1.2f));
    g.patches.push_back(Patch(PatchShape::Ellipse, {-9.0f, -4.8f, 18.0f, 9.6f}, Hex(0x7ab85a), Hex(0x68a84a), 0.8f));
    Layout l("island");
    l.Put(K::Hut, {7.9f, 2.6f}, 0.85f, true).Put(K::Rowboat, {-6.5f, -4.95f}, 0.75f);
    l.Scatter(K::Palm, 4, {-7.5f, 3.5f, 15.0f, 0.7f}).Scatter(K::Palm, 2, {-8.4f, -2.5f, 1.3f, 3.5f}).Scatter(K::Palm, 1, {7.0f, -2.5f, 1.2f, 3.0f});
    l.Scatter(K::Bush, 3, {-6.0f, -4.4f, 12.0f, 0.6f}).Scatter(K::Starfish, 4, {-6.0f, -5.0f, 12.0f, 0.5f}).Scatter(K::Shell, 3, {-6.0f, -5.0f, 12.0f, 0.5f});
    // Placed after the scattering, so nothing has made room for them; at x 9.6 either way they
    // stand at least 1.2 outside the outermost scatter area.
    l.Put(K::Rock, {-9.6f, 4.6f}, 1.1f).Put(K::Rock, {9.6f, -4.4f}, 1.0f);
    return Make("island_level", {Hex(0x5a4a6b), Hex(0xf3e3b5), Hex(0xe0fbff), Hex(0x4f9a3e)}, g, l.Take(),
                {{-5.3f, -4.5f, 11.3f, 0.8f}, {-1.2f, 3.6f, 7.2f, 0.8f}, {-8.3f, -2.0f, 1.4f, 4.0f}, {6.9f, -2.0f, 1.4f, 4.0f}},
                {Hex(0xc8f4f8), Hex(0x2ab8c8), Color(1, 1, 1, 0.6f)});
}

// Each prop is set by hand, so no overlap is checked and the layout's name has no effect. The
// Water patch reaches beyond SceneryWorld() on all sides and the islets are added after it.
ZoneScenery OpenOcean() {
    GroundArt g{Hex(0x1f6a98), Hex(0x185a88), 0.45f, Hex(0x9ad4ec), 0.35f, Hex(0xb68556), Hex(0x8a6240), 0.5f, {}};
    for (Rect r : {Rect{-13.5f, -6.8f, 27.0f, 13.6f}})
        g.patches.push_back(Patch(PatchShape::Water, r, Hex(0x226e9c), Hex(0x1a5e8a), 0.7f, Color(1, 1, 1, 0.7f)));
    g.patches.push_back(Patch(PatchShape::Ellipse, {-10.6f, 3.4f, 3.4f, 2.6f}, Hex(0x9a968a), Hex(0x8a867a), 2.0f));  // rocky islets
    g.patches.push_back(Patch(PatchShape::Ellipse, {7.4f, -5.8f, 3.4f, 2.4f}, Hex(0xd8c690), Hex(0xcab880), 2.0f));
    g.patches.push_back(Patch(PatchShape::Ellipse, {-10.2f, -1.4f, 3.6f, 3.8f}, Hex(0xd8c690), Hex(0xcab880), 2.0f));  // a sandbar
    Layout l("ocean");
    l.Put(K::Boulder, {-9.2f, 4.1f}, 0.55f).Put(K::Rock, {-8.5f, 3.9f}).Put(K::Palm, {9.0f, -5.2f}, 0.8f);
    l.Put(K::Buoy, {-8.2f, -4.2f}).Put(K::Buoy, {8.3f, 1.6f}).Put(K::Buoy, {-2.5f, 4.6f}, 0.9f).Put(K::Rowboat, {4.5f, 4.6f}, 0.9f);
    l.Put(K::Dock, {-3.0f, -5.45f}, 0.95f).Put(K::Dock, {3.0f, -5.45f}, 0.95f).Put(K::Lantern, {-8.0f, 4.4f}, 0.8f).Put(K::Lantern, {9.3f, -4.3f}, 0.8f);
    // Only the sandbar and the lower right islet have land for life to roam. Each rectangle lies
    // within the bounds of its ellipse, so moving one means moving the other.
    return Make("open_ocean", {Hex(0x1f6a98), Hex(0xb68556), Hex(0xd8f4ff), Hex(0x4f8a6a)}, g, l.Take(),
                {{-9.3f, -0.8f, 2.4f, 2.6f}, {7.8f, -5.2f, 1.6f, 1.0f}},
                {Hex(0x8ad0ec), Hex(0x1a5a8a), Color(1, 1, 1, 0.65f)});
}

// No prop is fixed here, so the whole arrangement hangs on the seed text and the order of the
// calls. The kelp is scattered first and gets the freest choice of the near bank, with the coral
// fitting in between.
ZoneScenery OceanTrench() {
    GroundArt g{Hex(0x142a48), Hex(0x0f2240), 0.6f, Hex(0x3a6a8a), 0.4f, Hex(0x3a4a5e), Hex(0x28364a), 0.45f, {}};
    g.patches.push_back(Patch(PatchShape::Ellipse, {-14.0f, 3.2f, 28.0f, 4.5f}, Hex(0x08142a), Hex(0x060f22), 0.8f));  // the trench's drop
    g.patches.push_back(Patch(PatchShape::Ellipse, {-13.5f, -6.6f, 27.0f, 2.8f}, Hex(0x2a3a50), Hex(0x223248), 1.5f));  // the seabed ledge
    Layout l("trench");
    l.Scatter(K::Kelp, 8, kNearBank, 0.8f, 1.2f).Scatter(K::Kelp, 3, kLeftRow).Scatter(K::Kelp, 3, kRightRow);
    l.Scatter(K::Coral, 5, kNearBank, 0.8f, 1.1f).Scatter(K::Crystal, 3, kLeftBank, 0.7f, 0.9f).Scatter(K::Crystal, 3, kRightBank, 0.7f, 0.9f);
    l.Scatter(K::GlowMushroom, 4, kFarBank).Scatter(K::Rock, 4, kFarBank).Scatter(K::Stalagmite, 3, kFarRow, 0.7f, 0.9f);
    return Make("ocean_trench", {Hex(0x142a48), Hex(0x3a4a5e), Hex(0x9ab8e8), Hex(0x2a6a6a)}, g, l.Take(), kAllLand,
                {Hex(0x2a4a7a), Hex(0x081a38), Color(0.6f, 0.9f, 1.0f, 0.4f)});
}

// The plain pond for a zone nobody drew: grass, a few rocks and reeds.
ZoneScenery DefaultPond() {
    GroundArt g{Hex(0x7fb75a), Hex(0x74ac50), 0.5f, Hex(0x5e9c42), 0.3f, Hex(0xe9d6a0), Hex(0xbfae80), 0.5f, {}};
    Layout l("default");
    l.Scatter(K::Reeds, 6, kNearBank).Scatter(K::Rock, 4, kFarBank);
    return Make("default", {Hex(0x7fb75a), Hex(0xe9d6a0), Hex(0xffffff), Hex(0x5fa347)}, g, l.Take(), kAllLand,
                {Hex(0xbfe6f7), Hex(0x3f8fb8), Color(1, 1, 1, 0.5f)});
}

// Made once, on first use, and kept until the program ends, as prefabs built from it hold a
// reference.
const ZoneScenery& DefaultScenery() {
    static const ZoneScenery scenery = DefaultPond();
    return scenery;
}

// One row per zone record, by its zonePrefab.
const std::map<std::string, ZoneScenery, std::less<>>& Sceneries() {
    // All fourteen sceneries are laid out on the first lookup, so that call is the slow one. Map
    // nodes do not move and the table is const, so references handed out stay valid. A new zone
    // needs a row whose key equals its zonePrefab to the letter.
    static const std::map<std::string, ZoneScenery, std::less<>> table{
        {"zones/starter_pond/scenery", StarterPond()},
        {"zones/forest_lake/scenery", ForestLake()},
        {"zones/murky_waters/scenery", MurkyWaters()},
        {"zones/rapid_streams/scenery", RapidStreams()},
        {"zones/beach_level/scenery", BeachLevel()},
        {"zones/saltwater_creek/scenery", SaltwaterCreek()},
        {"zones/cave_level/scenery", CaveLevel()},
        {"zones/ice_pond/scenery", IcePond()},
        {"zones/ice_river/scenery", IceRiver()},
        {"zones/spooky_level/scenery", SpookyLevel()},
        {"zones/lighthouse_level/scenery", LighthouseLevel()},
        {"zones/island_level/scenery", IslandLevel()},
        {"zones/open_ocean/scenery", OpenOcean()},
        {"zones/ocean_trench/scenery", OceanTrench()},
    };
    return table;
}

}  // namespace

// With a 12 by 6 pond this is {-6, -3, 12, 6}: x and y name the lower left corner, not the centre.
Rect PondRect() { return {-kPondWidth * 0.5f, -kPondHeight * 0.5f, float(kPondWidth), float(kPondHeight)}; }

Rect SceneryWorld() { return {-12.8f, -6.0f, 25.6f, 12.0f}; }

// A null zone returns before the table is touched. An unknown zonePrefab warns on each call, and
// LandAreas comes through here too, so one such record can log more than once.
const ZoneScenery& SceneryFor(const ZoneData* zone) {
    if (!zone) return DefaultScenery();
    auto it = Sceneries().find(zone->zonePrefab);
    if (it != Sceneries().end()) return it->second;
    engine::Log::Warning("[FishingScene] No scenery for zonePrefab '" + zone->zonePrefab + "' of zone '" + zone->zoneName +
                         "'; using the default pond.");
    return DefaultScenery();
}

// Refers to the stored entry's own list, so it can be held without copying.
const std::vector<Rect>& LandAreas(const ZoneData* zone) { return SceneryFor(zone).landAreas; }

SceneryPicture PictureOf(const ZoneScenery& scenery) {
    return {scenery.key, SceneryWorld(), PondRect(), 80.0f, scenery.ground, scenery.props};
}

}  // namespace brindlecove

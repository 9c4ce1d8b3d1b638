#pragma once
// The painted surroundings of a pond: the ground with its texture and
// patches (sea, rivers, mud, snow), the shoreline around the water and the
// props standing on the land, all painted once into one picture that the
// scene shows as a single sprite. Props that give light name where their
// glow sits, so the scene can add it as a flickering sprite on top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Texture.h"

enum class PropKind : std::uint8_t {
    Tree, Pine, SnowPine, Palm, Bush, Rock, Boulder, Reeds, Flowers, Log, Stump, DeadTree, Mushroom,
    GlowMushroom, Lantern, Pillar, Gravestone, Pumpkin, Dock, Rowboat, Fence, Igloo, IceFloe, SnowDrift,
    IceSpike, Crystal, Stalagmite, Lighthouse, Hut, Starfish, Shell, Umbrella, Kelp, Coral, Buoy, Roots,
    LavaCrack, Waterfall, Shack,
};

// A prop standing with its base (the middle of its foot) at `at`, world units.
struct PropPlacement {
    PropKind kind = PropKind::Rock;
    engine::Vec2 at{};
    float scale = 1.0f;
    bool flip = false;
};

enum class PatchShape : std::uint8_t {
    Ellipse,  // a soft-edged blob: mud, snow, clearings, fog
    Box,      // a rounded rectangle: a path, a plaza
    Water,    // open water with wavy edges and wave crests: sea, rivers, the deep
};

struct GroundPatch {
    PatchShape shape = PatchShape::Ellipse;
    engine::Rect rect{};  // world, min corner bottom-left
    engine::Color a, b;   // mixed by noise
    engine::Color crest = engine::Color(1, 1, 1, 0.0f);  // water: wave lines
    float noiseScale = 1.5f;  // noise cycles per world unit
};

struct GroundArt {
    engine::Color a = engine::Color::FromHex(0x7fb75a);
    engine::Color b = engine::Color::FromHex(0x6aa54b);
    float noiseScale = 0.6f;
    engine::Color speckle = engine::Color::FromHex(0x5a9440);  // grass blades, pebbles, snow sparkle
    float speckleAmount = 0.5f;                                // 0 none .. 1 dense
    engine::Color shore = engine::Color::FromHex(0xe9d6a0);
    engine::Color shoreWet = engine::Color::FromHex(0xb9a77a);
    float shoreWidth = 0.5f;  // beyond the water's edge, world units
    std::vector<GroundPatch> patches;
};

struct SceneryPicture {
    std::string key;          // equal keys share one painted picture
    engine::Rect world{};     // what the picture covers
    engine::Rect pond{};      // the water, kept clear
    float pixelsPerUnit = 80.0f;
    GroundArt ground;
    std::vector<PropPlacement> props;
};

struct PropGlow {
    engine::Vec2 at;  // world
    float radius;     // world
    engine::Color color;
};

class SceneryArt {
public:
    // The world box a prop's picture may cover (its shadow included).
    static engine::Rect Footprint(const PropPlacement& prop);
    // Where a lit prop glows; nothing for the others.
    static std::optional<PropGlow> GlowOf(const PropPlacement& prop);
    static const char* Name(PropKind kind);

    static engine::PixelImage Render(const SceneryPicture& picture);
    // The cached sprite (painted on first use); its pivot is the picture's
    // centre and its pixels-per-unit the picture's.
    static engine::Sprite Sprite(const SceneryPicture& picture);
};

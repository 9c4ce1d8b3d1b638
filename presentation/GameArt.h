#pragma once
// The game's own procedural art: fish, water, the float, critters and icons,
// painted by the engine's ProceduralArt once Install has registered them.
//
// Art ids, as content records name artwork:
//   "fish/<species>/<rarity>"   e.g. "fish/pebble_minnow/rare"; the shape comes from
//                               RegisterFish(<species>, ...) or, failing that, from the name
//   "water/<frame>"             animated water tile frames 0..kWaterFrames-1
//   "bobber"                    the float
//   "critter/<kind>"            bird, frog, crab, butterfly, ghost
//   "icon/<kind>"               coin, star, lock, hook, fish, cog, pause, play, close, check,
//                               arrow_left, arrow_right, arrow_up, arrow_down
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/FishRarity.h"
#include "engine/math/Color.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
class ProceduralArt;
}

enum class FishPattern : std::uint8_t { None, Stripes, Spots, Bands };

struct FishArt {
    float length = 0.78f;     // body length as a share of the texture width
    float height = 0.42f;     // body height relative to its length
    float hump = 0.15f;       // how much higher the back arches than the belly
    float snout = 0.5f;       // 0 blunt .. 1 pointed
    float tailSize = 0.30f;   // relative to the body length
    float tailFork = 0.5f;    // 0 a fan .. 1 a deep fork
    float dorsal = 0.5f;      // dorsal fin height 0..1
    float eyeSize = 0.5f;     // 0..1
    FishPattern pattern = FishPattern::None;
    engine::Color back = engine::Color::FromHex(0x5b8fb0);
    engine::Color belly = engine::Color::FromHex(0xe8efe6);
    engine::Color fin = engine::Color::FromHex(0x7fb3c9);
    engine::Color patternColor = engine::Color::FromHex(0x3c6a8a);
    FishRarity rarity = FishRarity::Common;
    std::uint32_t seed = 1;   // places spots and sparkles

    // Plausible, distinct parameters derived from a species name alone.
    static FishArt FromName(std::string_view species, FishRarity rarity);
    // Overrides of `base` from a content record's fields (all optional):
    // length, height, hump, snout, tailSize, tailFork, dorsal, eyeSize,
    // pattern ("None", "Stripes", "Spots", "Bands"), back, belly, fin,
    // patternColor ("#RRGGBB"). Bad fields are logged with `file` and `context`.
    static FishArt Read(const nlohmann::json& record, FishArt base, const std::string& file,
                        const std::string& context);
    std::string Key() const;
};

struct WaterArt {
    engine::Color deep = engine::Color::FromHex(0x2f7fa6);
    engine::Color shallow = engine::Color::FromHex(0x4fb1c9);
    engine::Color crest = engine::Color::FromHex(0xd6f3f5);
    float edge = 0.10f;  // alpha of the faint tile rim that shows the grid
    std::uint32_t seed = 7;
    std::string Key() const;
};

enum class CritterKind : std::uint8_t { Bird, Frog, Crab, Butterfly, Ghost };
enum class IconKind : std::uint8_t {
    Coin, Star, Lock, Hook, Fish, Cog, Pause, Play, Close, Check, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Rod
};

class GameArt {
public:
    static constexpr int kWaterFrames = 8;
    static constexpr int kFishWidth = 256, kFishHeight = 160;
    static constexpr int kIconSize = 128;

    // Registers the painters above with `art`; once is enough, again does nothing.
    static void Install(engine::ProceduralArt& art);

    // Sprites on the current engine's art cache (installing the painters first).
    static engine::Sprite Fish(const FishArt& art);
    static engine::Sprite Water(const WaterArt& art, int frame);
    static engine::Sprite Critter(CritterKind kind);
    static engine::Sprite Icon(IconKind kind);
    static engine::Sprite Bobber();
    // Authored fish shapes by species key ("pebble_minnow"), used by "fish/..." ids.
    static void RegisterFish(std::string species, FishArt art);

    // The pixels, without a renderer.
    static engine::PixelImage RenderFish(const FishArt& art);
    static engine::PixelImage RenderWater(const WaterArt& art, int frame);
    static engine::PixelImage RenderCritter(CritterKind kind);
    static engine::PixelImage RenderIcon(IconKind kind);
    static engine::PixelImage RenderBobber();
};

#pragma once
// The game's artwork, painted at run time from parameters: it ships no image
// files. Every generator is a pure function of its parameters (equal
// parameters give equal pixels); ProceduralArt::Instance() turns them into cached
// sprites on the current renderer. On the null renderer no pixels are painted:
// sprites get correctly sized, empty textures.
//
// Art ids, as content records name artwork:
//   "fish/<species>/<rarity>"   e.g. "fish/pebble_minnow/rare"; the shape comes from
//                               RegisterFish(<species>, ...) or, failing that, from the name
//   "water/<frame>"             animated water tile frames 0..kWaterFrames-1
//   "bobber"                    the float
//   "critter/<kind>"            bird, frog, crab, butterfly, ghost
//   "icon/<kind>"               coin, star, lock, hook, fish, cog, pause, play, close, check,
//                               arrow_left, arrow_right, arrow_up, arrow_down
//   "panel/<style>"             paper, dark, wood, button, tooltip (nine-slice, shadow baked in)
//   "shape/<kind>"              circle, soft, ring, sparkle, square, rounded
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FishPattern : std::uint8_t { None, Stripes, Spots, Bands };

// Rarity tiers as the art colours them, 0 Common .. 4 Legendary.
enum class ArtRarity : std::uint8_t { Common, Uncommon, Rare, Epic, Legendary };
// "Common".."Legendary" (ASCII case ignored); Common for anything else.
ArtRarity ArtRarityFromName(std::string_view name);
// The accent colour of a rarity (outlines, glows, text colours).
Color RarityColor(ArtRarity rarity);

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
    Color back = Color::FromHex(0x5b8fb0);
    Color belly = Color::FromHex(0xe8efe6);
    Color fin = Color::FromHex(0x7fb3c9);
    Color patternColor = Color::FromHex(0x3c6a8a);
    ArtRarity rarity = ArtRarity::Common;
    std::uint32_t seed = 1;   // places spots and sparkles

    // Plausible, distinct parameters derived from a species name alone.
    static FishArt FromName(std::string_view species, ArtRarity rarity);
    // Overrides of `base` from a content record's fields (all optional):
    // length, height, hump, snout, tailSize, tailFork, dorsal, eyeSize,
    // pattern ("None", "Stripes", "Spots", "Bands"), back, belly, fin,
    // patternColor ("#RRGGBB"). Bad fields are logged with `file` and `context`.
    static FishArt Read(const nlohmann::json& record, FishArt base, const std::string& file,
                        const std::string& context);
    std::string Key() const;
};

struct PanelArt {
    float radius = 22.0f;
    float border = 4.0f;
    Color fillTop = Color::FromHex(0xfbf3e2);
    Color fillBottom = Color::FromHex(0xf0e0c2);
    Color borderColor = Color::FromHex(0x8d5f3f);
    Color highlight = Color(1, 1, 1, 0.55f);  // a thin inner line along the top
    float shadowBlur = 12.0f;
    Vec2 shadowOffset{0.0f, 6.0f};             // pixels, y down
    Color shadowColor = Color(0.05f, 0.06f, 0.12f, 0.35f);
    std::string Key() const;
};

struct WaterArt {
    Color deep = Color::FromHex(0x2f7fa6);
    Color shallow = Color::FromHex(0x4fb1c9);
    Color crest = Color::FromHex(0xd6f3f5);
    float edge = 0.10f;  // alpha of the faint tile rim that shows the grid
    std::uint32_t seed = 7;
    std::string Key() const;
};

enum class CritterKind : std::uint8_t { Bird, Frog, Crab, Butterfly, Ghost };
enum class IconKind : std::uint8_t {
    Coin, Star, Lock, Hook, Fish, Cog, Pause, Play, Close, Check, ArrowLeft, ArrowRight, ArrowUp, ArrowDown
};
enum class ShapeKind : std::uint8_t { Circle, Soft, Ring, Sparkle, Square, Rounded };

class ProceduralArt {
public:
    static constexpr int kWaterFrames = 8;
    static constexpr int kFishWidth = 256, kFishHeight = 160;
    static constexpr int kIconSize = 128;

    static ProceduralArt& Instance();

    // The sprite for an art id (see the top of this file); an unknown id logs a
    // warning once and gives a neutral placeholder, never nothing.
    Sprite Find(std::string_view id);
    Sprite Fish(const FishArt& art);
    Sprite Panel(const PanelArt& art);
    Sprite Water(const WaterArt& art, int frame);
    Sprite Critter(CritterKind kind);
    Sprite Icon(IconKind kind);
    Sprite Shape(ShapeKind kind);
    Sprite Bobber();

    // Authored fish shapes by species key ("pebble_minnow"), used by "fish/..." ids.
    void RegisterFish(std::string species, FishArt art);
    // Forgets every sprite (their textures stay with the renderer that made them).
    void Clear();
    std::size_t CachedCount() const { return cache_.size(); }

    // The pixels, without a renderer.
    std::optional<PixelImage> Render(std::string_view id) const;
    static PixelImage RenderFish(const FishArt& art);
    static PixelImage RenderPanel(const PanelArt& art);
    static PixelImage RenderWater(const WaterArt& art, int frame);
    static PixelImage RenderCritter(CritterKind kind);
    static PixelImage RenderIcon(IconKind kind);
    static PixelImage RenderShape(ShapeKind kind);
    static PixelImage RenderBobber();
    // Nine-slice borders and shadow padding of a panel's texture.
    static NineSliceBorders PanelBorders(const PanelArt& art);
    static NineSliceBorders PanelPadding(const PanelArt& art);
    static int PanelSize(const PanelArt& art);
    static int ShapeSize(ShapeKind kind);

private:
    ProceduralArt() = default;
    // Uploads `image` (or an empty texture of its size on the null renderer).
    Sprite Cache(const std::string& key, TextureSize size, const std::function<PixelImage()>& paint, Vec2 pivot, float pixelsPerUnit,
                 NineSliceBorders borders = {}, NineSliceBorders padding = {});
    std::optional<FishArt> FishFor(std::string_view id) const;
    void Revalidate();

    std::map<std::string, Sprite, std::less<>> cache_;
    std::map<std::string, FishArt, std::less<>> fish_;
    std::set<std::string, std::less<>> warned_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine

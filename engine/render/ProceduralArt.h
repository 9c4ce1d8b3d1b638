#pragma once
// Artwork painted at run time from parameters: the game ships no image files.
// Every painter is a pure function of its parameters (equal parameters give
// equal pixels); ProceduralArt::Instance(), the current engine's, turns them
// into cached sprites on the current renderer. On the null renderer no pixels
// are painted: sprites get correctly sized, empty textures.
//
// Art ids are "<prefix><name>". Built in:
//   "panel/<style>"   paper, dark, wood, button, tooltip (nine-slice, shadow baked in)
//   "shape/<kind>"    circle, soft, ring, sparkle, square, rounded
// The game registers painters for its own prefixes with RegisterPainter.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Texture.h"

namespace engine {

// How one sprite is painted and laid out.
struct ArtRecipe {
    std::string key;    // equal keys share one cached sprite
    TextureSize size;   // what the null renderer gets instead of pixels
    std::function<PixelImage()> paint;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    NineSliceBorders borders{};
    NineSliceBorders padding{};
};

// The art of one id prefix.
class ArtPainter {
public:
    virtual ~ArtPainter() = default;
    // The recipe for `name` (the id after the prefix), or nothing when it names no art.
    virtual std::optional<ArtRecipe> Recipe(std::string_view name) const = 0;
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

enum class ShapeKind : std::uint8_t { Circle, Soft, Ring, Sparkle, Square, Rounded };

class ProceduralArt {
public:
    ProceduralArt();
    ~ProceduralArt();
    ProceduralArt(const ProceduralArt&) = delete;
    ProceduralArt& operator=(const ProceduralArt&) = delete;

    static ProceduralArt& Instance();

    // The sprite for an art id; an unknown id logs a warning once and gives a
    // neutral placeholder, never nothing.
    Sprite Find(std::string_view id);
    // The cached sprite of a recipe, painted on first use.
    Sprite Get(const ArtRecipe& recipe);
    Sprite Panel(const PanelArt& art);
    Sprite Shape(ShapeKind kind);

    // Ids starting with `prefix` are painted by `painter` (replacing any earlier one).
    void RegisterPainter(std::string prefix, std::unique_ptr<ArtPainter> painter);
    ArtPainter* Painter(std::string_view prefix) const;
    // Forgets every sprite (their textures stay with the renderer that made them).
    void Clear();
    std::size_t CachedCount() const { return cache_.size(); }

    // The pixels, without a renderer.
    std::optional<PixelImage> Render(std::string_view id) const;
    static PixelImage RenderPanel(const PanelArt& art);
    static PixelImage RenderShape(ShapeKind kind);
    // Nine-slice borders and shadow padding of a panel's texture.
    static NineSliceBorders PanelBorders(const PanelArt& art);
    static NineSliceBorders PanelPadding(const PanelArt& art);
    static int PanelSize(const PanelArt& art);
    static int ShapeSize(ShapeKind kind);

private:
    std::optional<ArtRecipe> RecipeFor(std::string_view id) const;
    void Revalidate();

    std::map<std::string, std::unique_ptr<ArtPainter>, std::less<>> painters_;
    std::map<std::string, Sprite, std::less<>> cache_;
    std::set<std::string, std::less<>> warned_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine

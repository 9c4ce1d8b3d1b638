/*
 * Turns art ids or parameters into cached sprites. An id goes from Find through RecipeFor to the
 * painter of its prefix, which answers with a recipe: a key, a size, a layout and a function that
 * paints. Get creates the sprites, and paints only when the key is not cached and the renderer
 * draws pixels. Panel and Shape build equal recipes straight from parameters, so they share cache
 * entries with the ids. A recipe states its size before painting, so the size helpers must agree
 * with the render functions.
 */
#include "engine/render/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"

namespace engine {

std::string PanelArt::Key() const {
    // Whatever RenderPanel reads has to be part of the key, or two different panels would share
    // one sprite; a new PanelArt field belongs here too. Numbers are written with two decimals, so
    // radii of 16.001 and 16.004 count as equal.
    return Format(Culture::Invariant(), "panel:{0:F2},{1:F2},{2},{3},{4},{5},{6:F2},{7:F2},{8:F2},{9}", radius, border, ColorHex(fillTop),
                  ColorHex(fillBottom), ColorHex(borderColor), ColorHex(highlight), shadowBlur, shadowOffset.x, shadowOffset.y,
                  ColorHex(shadowColor));
}

// ---------------------------------------------------------------- panels

NineSliceBorders ProceduralArt::PanelPadding(const PanelArt& a) {
    // All sides get the padding of the worst one, which keeps the panel centred in its texture.
    // The defaults give 12 + 6 = 18 pixels.
    float pad = std::ceil(a.shadowBlur + std::max(std::abs(a.shadowOffset.x), std::abs(a.shadowOffset.y)));
    return {pad, pad, pad, pad};
}

NineSliceBorders ProceduralArt::PanelBorders(const PanelArt& a) {
    float pad = PanelPadding(a).left;
    // The fixed corner has to hold the padding, the rounding and the border, or stretching would
    // distort them. The defaults give 18 + 22 + 4 + 2 = 46.
    float b = std::ceil(pad + a.radius + a.border + 2);
    return {b, b, b, b};
}

int ProceduralArt::PanelSize(const PanelArt& a) {
    // The defaults give 2 * 26 + 12 = 64 for the panel itself plus 2 * 18 of padding, 100 in all.
    // Two borders of 46 then leave 8 pixels in the middle to stretch.
    return static_cast<int>(std::ceil(2 * (a.radius + a.border) + 12) + 2 * PanelPadding(a).left);
}

PixelImage ProceduralArt::RenderPanel(const PanelArt& a) {
    float pad = PanelPadding(a).left;
    int size = PanelSize(a);
    float core = size - 2 * pad;
    ArtCanvas cv(size, size);
    Vec2 c{size * 0.5f, size * 0.5f};
    Vec2 half{core * 0.5f, core * 0.5f};
    auto box = [&](Vec2 p) { return sdf::Box(p, c, half, a.radius); };
    // The shadow is painted first so that the body covers the part beneath it.
    if (a.shadowColor.a > 0) cv.Shadow(box, a.shadowColor, a.shadowBlur, a.shadowOffset, cv.Bounds());
    Paint body;
    body.outline = a.borderColor;
    body.outlineWidth = a.border;
    float top = c.y - half.y, h = core;
    body.shader = [&](Vec2 p) { return Mix(a.fillTop, a.fillBottom, Smooth((p.y - top) / h)); };
    cv.Draw(box, body, cv.Bounds());
    if (a.highlight.a > 0) {
        // A thin light line just inside the border along the top: the panel's lip catching the light.
        Paint lip;
        lip.shader = [&](Vec2 p) {
            // The fade starts at the border's inner edge and runs over radius + 4 pixels, 26 with
            // the defaults, so the line follows the top corners and dies out down the sides.
            float fade = 1.0f - Smooth((p.y - top - a.border) / (a.radius + 4));
            return a.highlight.WithAlpha(a.highlight.a * fade);
        };
        float inset = a.border + 1.0f;
        cv.Draw(
            [&](Vec2 p) {
                float inner = sdf::Box(p, c, half - Vec2{inset, inset}, std::max(a.radius - inset, 1.0f));
                // Turns the distance to the inset outline into a band two pixels wide just inside
                // it: distances 0 and -2 both give 0, the edge, and -1 gives -1, the middle.
                return std::abs(inner + 1.0f) - 1.0f;
            },
            lip, cv.Bounds());
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- shapes

int ProceduralArt::ShapeSize(ShapeKind kind) {
    return kind == ShapeKind::Square ? 16 : kind == ShapeKind::Rounded ? 64 : 128;
}

PixelImage ProceduralArt::RenderShape(ShapeKind kind) {
    int S = ShapeSize(kind);
    ArtCanvas cv(S, S);
    Vec2 c{S * 0.5f, S * 0.5f};
    Paint p;
    p.fill = Color::White();
    switch (kind) {
        case ShapeKind::Circle: cv.Draw([&](Vec2 q) { return sdf::Circle(q, c, 62); }, p); break;
        case ShapeKind::Soft:
            // Opacity falls with the square of the distance left to the rim: 32 pixels from the
            // centre t is 0.5 and alpha 0.25. The constant -100 below counts each pixel as deep
            // inside, leaving the shader alone to form the dot.
            p.shader = [&](Vec2 q) {
                float t = Clamp01(1.0f - (q - c).Length() / 64.0f);
                return Color(1, 1, 1, t * t);
            };
            cv.Draw([](Vec2) { return -100.0f; }, p);
            break;
        // The absolute distance to a circle of radius 56, less 5, makes a band from radius 51 to
        // 61, which stays inside the 64 available.
        case ShapeKind::Ring: cv.Draw([&](Vec2 q) { return std::abs(sdf::Circle(q, c, 56)) - 5; }, p); break;
        case ShapeKind::Sparkle: PaintSparkle(cv, c, 60, Color::White()); break;
        case ShapeKind::Square: cv.Draw([](Vec2) { return -100.0f; }, p); break;
        case ShapeKind::Rounded: cv.Draw([&](Vec2 q) { return sdf::Box(q, c, {31, 31}, 16); }, p); break;
    }
    return cv.ToImage();
}

// ---------------------------------------------------------------- built-in painters

namespace {

const std::pair<std::string_view, ShapeKind> kShapes[] = {{"circle", ShapeKind::Circle}, {"soft", ShapeKind::Soft},
                                                           {"ring", ShapeKind::Ring},     {"sparkle", ShapeKind::Sparkle},
                                                           {"square", ShapeKind::Square}, {"rounded", ShapeKind::Rounded}};

std::optional<PanelArt> PanelStyle(std::string_view style) {
    // Starts from the PanelArt defaults, which are the paper style, and each other style overrides
    // just what differs. Changing a default therefore also changes the styles that leave that
    // field alone.
    PanelArt a;
    if (style == "paper") return a;
    if (style == "dark") {
        a.fillTop = Color::FromHex(0x34495e);
        a.fillBottom = Color::FromHex(0x263645);
        a.borderColor = Color::FromHex(0x141d26);
        a.highlight = Color(1, 1, 1, 0.14f);
        return a;
    }
    if (style == "wood") {
        a.radius = 16;
        a.fillTop = Color::FromHex(0xc08a57);
        a.fillBottom = Color::FromHex(0x9b683c);
        a.borderColor = Color::FromHex(0x5a3820);
        a.highlight = Color(1, 0.95f, 0.85f, 0.35f);
        return a;
    }
    if (style == "button") {
        a.radius = 18;
        a.border = 3.5f;
        a.fillTop = Color::FromHex(0x86d874);
        a.fillBottom = Color::FromHex(0x52ae47);
        a.borderColor = Color::FromHex(0x2d6a29);
        a.shadowBlur = 6;
        a.shadowOffset = {0, 4};
        return a;
    }
    if (style == "tooltip") {
        a.radius = 12;
        a.border = 2.5f;
        a.fillTop = Color(0.13f, 0.17f, 0.22f, 0.96f);
        a.fillBottom = Color(0.10f, 0.13f, 0.17f, 0.96f);
        a.borderColor = Color::FromHex(0x080b10);
        a.highlight = Color(1, 1, 1, 0.10f);
        a.shadowBlur = 8;
        a.shadowOffset = {0, 3};
        return a;
    }
    return std::nullopt;
}

template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (auto& [n, v] : table)
        if (n == name) return v;
    return std::nullopt;
}
class PanelPainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        std::optional<PanelArt> style = PanelStyle(name);
        if (!style) return std::nullopt;
        PanelArt a = *style;
        int side = ProceduralArt::PanelSize(a);
        // The painting function holds its own copy of the parameters because the recipe outlives
        // this call.
        return ArtRecipe{a.Key(), {side, side}, [a] { return ProceduralArt::RenderPanel(a); }, {0.5f, 0.5f}, 100.0f,
                         ProceduralArt::PanelBorders(a), ProceduralArt::PanelPadding(a)};
    }
};

ArtRecipe ShapeRecipe(ShapeKind kind) {
    // A border of 20 covers the one-pixel margin and the corner radius of 16 that RenderShape
    // uses, and leaves 24 of the 64 pixels to stretch.
    NineSliceBorders b = kind == ShapeKind::Rounded ? NineSliceBorders{20, 20, 20, 20} : NineSliceBorders{};
    int side = ProceduralArt::ShapeSize(kind);
    return {"shape#" + std::to_string(static_cast<int>(kind)), {side, side},
            [kind] { return ProceduralArt::RenderShape(kind); }, {0.5f, 0.5f}, 100.0f, b};
}

class ShapePainter : public ArtPainter {
public:
    std::optional<ArtRecipe> Recipe(std::string_view name) const override {
        if (auto kind = Lookup(kShapes, name)) return ShapeRecipe(*kind);
        return std::nullopt;
    }
};

}  // namespace

// ---------------------------------------------------------------- cache

ProceduralArt::ProceduralArt() {
    RegisterPainter("panel/", std::make_unique<PanelPainter>());
    RegisterPainter("shape/", std::make_unique<ShapePainter>());
}

ProceduralArt::~ProceduralArt() = default;

ProceduralArt& ProceduralArt::Instance() { return Engine::Instance().Art(); }

void ProceduralArt::RegisterPainter(std::string prefix, std::unique_ptr<ArtPainter> painter) {
    painters_[std::move(prefix)] = std::move(painter);
}

ArtPainter* ProceduralArt::Painter(std::string_view prefix) const {
    auto it = painters_.find(prefix);
    return it == painters_.end() ? nullptr : it->second.get();
}

void ProceduralArt::Clear() { cache_.clear(); }

void ProceduralArt::Revalidate() {
    // Cached sprites hold texture ids of the renderer that made them. A changed serial means
    // another renderer, where those ids mean nothing, so the cache is dropped before any lookup.
    std::uint64_t s = Renderer::Instance().Serial();
    if (s != serial_) {
        cache_.clear();
        serial_ = s;
    }
}

Sprite ProceduralArt::Get(const ArtRecipe& recipe) {
    Revalidate();
    if (auto it = cache_.find(recipe.key); it != cache_.end()) return it->second;
    Renderer& r = Renderer::Instance();
    Sprite s;
    s.pivot = recipe.pivot;
    s.pixelsPerUnit = recipe.pixelsPerUnit;
    s.borders = recipe.borders;
    s.padding = recipe.padding;
    s.name = recipe.key;
    if (r.DrawsPixels()) {
        PixelImage img = recipe.paint();
        s.texture = r.CreateTexture(img.width, img.height, img.rgba.data());
    } else {
        // The null renderer only needs the size; painting would be wasted work.
        s.texture = r.CreateTexture(recipe.size.width, recipe.size.height, nullptr);
    }
    cache_.emplace(recipe.key, s);
    return s;
}

Sprite ProceduralArt::Panel(const PanelArt& art) {
    // Capturing by reference is enough here: Get paints before it returns and stores the sprite,
    // not the recipe.
    return Get({art.Key(), {PanelSize(art), PanelSize(art)}, [&] { return RenderPanel(art); }, {0.5f, 0.5f}, 100.0f,
                PanelBorders(art), PanelPadding(art)});
}

Sprite ProceduralArt::Shape(ShapeKind kind) { return Get(ShapeRecipe(kind)); }

std::optional<ArtRecipe> ProceduralArt::RecipeFor(std::string_view id) const {
    // The first matching prefix in map order decides, even when its painter knows no such name. If
    // one prefix begins another, the shorter sorts first and hides the longer.
    for (const auto& [prefix, painter] : painters_)
        if (id.substr(0, prefix.size()) == prefix) return painter->Recipe(id.substr(prefix.size()));
    return std::nullopt;
}

std::optional<PixelImage> ProceduralArt::Render(std::string_view id) const {
    // Goes past the cache, so each call paints anew.
    if (auto recipe = RecipeFor(id)) return recipe->paint();
    return std::nullopt;
}

Sprite ProceduralArt::Find(std::string_view id) {
    if (auto recipe = RecipeFor(id)) {
        Sprite s = Get(*recipe);
        // Renames the returned copy; the cached sprite keeps its key as name, since several
        // callers may share it.
        s.name = std::string(id);
        return s;
    }
    // insert reports true just the first time an id is added, which limits the log to one warning
    // per id.
    if (warned_.insert(std::string(id)).second) Log::Warning("[Art] unknown art id '" + std::string(id) + "'");
    Sprite placeholder = Shape(ShapeKind::Rounded);
    placeholder.name = std::string(id);
    return placeholder;
}

}  // namespace engine

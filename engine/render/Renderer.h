#pragma once
// The drawing interface every backend implements: the SDL2 window, the
// offscreen software target (PNG screenshots, no display needed) and the null
// renderer (draws nothing, costs nothing).
//
// Coordinates are pixels of the current target, origin at the top-left, y down.
// Angles are degrees, counter-clockwise as seen on screen, like the world's.
// Colours are straight (not premultiplied) engine::Color; channels above 1
// (an over-bright tint) are honoured by the backends with an additive pass.
//
// A frame is BeginFrame, any number of draws, then Present. Filled shapes get a
// one-pixel feathered edge, so circles and rounded panels are anti-aliased.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;           // target pixels
    Color color{};           // multiplied with the texture (white: the texture as is)
    Vec2 uv{};               // normalised texture coordinates, (0,0) top-left
};

enum class BlendMode : std::uint8_t {
    Alpha,     // the usual "over"
    Additive,  // glows, sparkles, the over-bright part of a tint
    Multiply,  // darkening overlays
    None,      // copy, alpha included (render target set-up)
};

// One textured quad. `position` is where the pivot lands; the quad is `size`
// pixels before `scale`, rotated about the pivot.
struct TextureDraw {
    TextureId texture = kNoTexture;
    Rect source{};               // texture pixels; w == 0: the whole texture
    Vec2 position{};
    Vec2 size{};                 // 0,0: the source size in pixels
    Vec2 pivot{0.5f, 0.5f};      // normalised within the quad, (0,0) top-left
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    Color tint = Color::White();
    bool flipX = false;
    bool flipY = false;
};

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int textureSwitches = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // "window", "offscreen" or "null".
    virtual const char* BackendName() const = 0;
    // False only for the null renderer: callers may skip expensive preparation.
    virtual bool DrawsPixels() const = 0;
    // Unique per renderer instance in the process; texture ids from another
    // serial are stale (caches key on it).
    std::uint64_t Serial() const { return serial_; }

    // Size of the screen (the window's drawable area, or the offscreen image).
    virtual TextureSize OutputSize() const = 0;
    // Size of what is being drawn into now: the screen or a pushed render target.
    virtual TextureSize TargetSize() const = 0;

    // Frame
    virtual void BeginFrame(Color clear) = 0;
    virtual void Present() = 0;
    // Clears the current target (ignores the clip).
    virtual void Clear(Color color) = 0;
    const RenderStats& Stats() const { return stats_; }

    // Textures from straight RGBA8 pixels, rows top to bottom.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, TextureOptions options = {}) = 0;
    // Replaces all pixels (same size as created).
    virtual bool UpdateTexture(TextureId texture, const std::uint8_t* rgba) = 0;
    // Replaces a sub-rectangle; `rgba` is w*h pixels (a glyph atlas adding glyphs).
    virtual bool UpdateTextureRegion(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual bool HasTexture(TextureId texture) const = 0;
    // {0,0} for an unknown id.
    virtual TextureSize GetTextureSize(TextureId texture) const = 0;
    // A cached copy of a texture made from pixels: grey (luminance, same alpha)
    // for saturation blends, or white with the same alpha for silhouettes and
    // outlines. The texture itself when the backend has no pixels to copy.
    virtual TextureId VariantOf(TextureId texture, TextureVariant variant) = 0;
    TextureId GreyscaleOf(TextureId texture) { return VariantOf(texture, TextureVariant::Grey); }

    // Render targets are textures that can also be drawn into; draw them like
    // any texture once popped. Push/Pop nest; each target keeps its own clip.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    virtual void PushRenderTarget(TextureId target) = 0;
    virtual void PopRenderTarget() = 0;
    // Counts the times the device lost what its render targets held (a window
    // driver resetting them): whoever keeps a target remakes it when this moves.
    std::uint64_t TargetGeneration() const { return targetGeneration_; }
    void NoteTargetsLost() { ++targetGeneration_; }

    // Clip rectangles nest: a pushed clip is intersected with the current one.
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;
    // The effective clip, or the whole target when none is pushed.
    virtual Rect CurrentClip() const = 0;

    virtual void SetBlendMode(BlendMode mode) = 0;
    virtual BlendMode GetBlendMode() const = 0;

    // Shapes
    virtual void FillRect(Rect rect, Color color) = 0;
    virtual void FillRectGradient(Rect rect, Color top, Color bottom) = 0;
    virtual void DrawRect(Rect rect, Color color, float thickness = 1.0f) = 0;
    virtual void FillRoundedRect(Rect rect, float radius, Color color) = 0;
    virtual void DrawRoundedRect(Rect rect, float radius, Color color, float thickness = 1.0f) = 0;
    // A soft shadow (or glow) of a rounded rect: full `color` inside, fading to
    // nothing over `blur` pixels outside.
    virtual void DrawShadow(Rect rect, float radius, float blur, Color color) = 0;
    virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
    virtual void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1.0f) = 0;
    virtual void FillEllipse(Vec2 center, Vec2 radii, Color color) = 0;
    virtual void DrawLine(Vec2 a, Vec2 b, Color color, float thickness = 1.0f) = 0;
    virtual void DrawPolyline(std::span<const Vec2> points, Color color, float thickness = 1.0f,
                              bool closed = false) = 0;
    virtual void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) = 0;

    // Triangles with per-vertex colour and UV; `indices` may be empty (then
    // every three vertices make a triangle). kNoTexture draws untextured.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                              std::span<const int> indices = {}) = 0;

    // Textured quads
    virtual void DrawTexture(const TextureDraw& draw) = 0;
    // The texture (or its `source` region) stretched over `dest`.
    virtual void DrawTexture(TextureId texture, Rect dest, Color tint = Color::White(), Rect source = {}) = 0;
    // Corners kept at `borders` (texture pixels) scaled by `borderScale`, edges
    // and middle stretched: panels from one small texture.
    virtual void DrawNineSlice(TextureId texture, Rect source, NineSliceBorders borders, Rect dest,
                               Color tint = Color::White(), float borderScale = 1.0f) = 0;

    // Reads the current target as RGBA8 rows; false when the backend cannot
    // (null) or the read fails. Read before Present for the window backend.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) = 0;
    // ReadPixels written as a PNG; logs and returns false on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // The renderer frames are drawn with, installed by the app's backend for
    // the process (it opens before the engine and closes after it). With none
    // installed the current engine's null renderer stands in, so code that
    // creates textures or measures the screen also runs in plain tests.
    static Renderer& Instance();
    // nullptr: back to the engine's null renderer. The caller keeps ownership.
    static void Install(Renderer* renderer);
    static bool HasInstalled();

protected:
    Renderer();
    RenderStats stats_;

private:
    std::uint64_t serial_;
    std::uint64_t targetGeneration_ = 0;
};

}  // namespace engine

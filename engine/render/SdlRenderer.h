#pragma once
// The pixel backends' renderer over SDL_Renderer and SDL_RenderGeometry: the
// window (accelerated when available) and the offscreen software target.
// Draws are batched while the texture and blend mode stay the same.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeBuilder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // A software renderer drawing into an image of `size`; needs no display.
    // Null (with a logged error) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(TextureSize size);
    // Wraps a window's renderer; the window keeps ownership of `renderer`.
    SdlRenderer(SDL_Renderer* renderer, const char* backendName);
    ~SdlRenderer() override;

    const char* BackendName() const override { return backendName_; }
    bool DrawsPixels() const override { return true; }
    TextureSize OutputSize() const override;
    TextureSize TargetSize() const override;

    void BeginFrame(Color clear) override;
    void Present() override;
    void Clear(Color color) override;

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, TextureOptions options = {}) override;
    bool UpdateTexture(TextureId texture, const std::uint8_t* rgba) override;
    bool UpdateTextureRegion(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    bool HasTexture(TextureId texture) const override { return textures_.count(texture) != 0; }
    TextureSize GetTextureSize(TextureId texture) const override;
    TextureId VariantOf(TextureId texture, TextureVariant variant) override;

    TextureId CreateRenderTarget(int width, int height) override;
    void PushRenderTarget(TextureId target) override;
    void PopRenderTarget() override;

    void PushClip(Rect rect) override;
    void PopClip() override;
    Rect CurrentClip() const override;

    void SetBlendMode(BlendMode mode) override { blend_ = mode; }
    BlendMode GetBlendMode() const override { return blend_; }

    void FillRect(Rect rect, Color color) override;
    void FillRectGradient(Rect rect, Color top, Color bottom) override;
    void DrawRect(Rect rect, Color color, float thickness = 1.0f) override;
    void FillRoundedRect(Rect rect, float radius, Color color) override;
    void DrawRoundedRect(Rect rect, float radius, Color color, float thickness = 1.0f) override;
    void DrawShadow(Rect rect, float radius, float blur, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawCircle(Vec2 center, float radius, Color color, float thickness = 1.0f) override;
    void FillEllipse(Vec2 center, Vec2 radii, Color color) override;
    void DrawLine(Vec2 a, Vec2 b, Color color, float thickness = 1.0f) override;
    void DrawPolyline(std::span<const Vec2> points, Color color, float thickness = 1.0f, bool closed = false) override;
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) override;
    void DrawTexture(const TextureDraw& draw) override;
    void DrawTexture(TextureId texture, Rect dest, Color tint = Color::White(), Rect source = {}) override;
    void DrawNineSlice(TextureId texture, Rect source, NineSliceBorders borders, Rect dest,
                       Color tint = Color::White(), float borderScale = 1.0f) override;

    bool ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) override;
    bool SaveScreenshot(const std::string& path) override;

    SDL_Renderer* Native() const { return renderer_; }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        TextureSize size;
        bool target = false;
        std::vector<std::uint8_t> pixels;  // kept for the grey copy; empty for targets
        TextureId variants[2] = {kNoTexture, kNoTexture};  // by TextureVariant
    };
    struct TargetFrame {
        TextureId target;
        std::vector<Rect> clips;
    };

    // Appends to the batch; flushes first when the texture or blend changes.
    void Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);
    void SubmitBuilder(TextureId texture = kNoTexture);
    void Flush();
    void ApplyClip();
    SDL_Texture* Native(TextureId id) const;
    std::vector<Rect>& Clips() { return frames_.back().clips; }
    const std::vector<Rect>& Clips() const { return frames_.back().clips; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    const char* backendName_;
    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId nextId_ = 1;
    std::vector<TargetFrame> frames_;
    BlendMode blend_ = BlendMode::Alpha;

    TextureId batchTexture_ = kNoTexture;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    ShapeBuilder shapes_;
    std::vector<Vec2> contour_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine

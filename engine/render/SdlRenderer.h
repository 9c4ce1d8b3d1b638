#pragma once
// The pixel backends' renderer over SDL_Renderer and SDL_RenderGeometry: the
// window (accelerated when available) and the offscreen software target.
// Draws are batched while the texture and blend mode stay the same.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ShapeRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public ShapeRenderer {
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

    bool ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) override;

    SDL_Renderer* Native() const { return renderer_; }

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        TextureSize size;
        bool target = false;
        std::vector<std::uint8_t> pixels;  // kept for the grey copy; empty for targets
        TextureId variants[2] = {kNoTexture, kNoTexture};  // by TextureVariant
    };

    // Appends to the batch; flushes first when the texture or blend changes.
    void Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void Flush();
    void ApplyClip();
    SDL_Texture* Native(TextureId id) const;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    const char* backendName_;
    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId nextId_ = 1;

    TextureId batchTexture_ = kNoTexture;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<Vertex> scratch_;
};

}  // namespace engine

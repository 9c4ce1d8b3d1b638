/*
 * Answers the renderer interface from bookkeeping alone. A texture or render target exists as long
 * as its id has an entry in sizes_: creation adds one, DestroyTexture erases it, and the update
 * calls just report whether it is there. Targets and clips are stacks whose last entry is in
 * force, so a caller pairs each push with a pop to get the earlier state back.
 */
#pragma once
// Draws nothing. It still hands out texture ids and remembers their sizes, so
// code that creates textures or lays out against the screen behaves the same
// as on a real backend; every draw call is an empty inline-able virtual.
// Tests derive from it to record the few calls they look at.
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(TextureSize output = {1920, 1080}) : output_(output) {}

    void SetOutputSize(TextureSize size) { output_ = size; }

    const char* BackendName() const override { return "null"; }
    bool DrawsPixels() const override { return false; }
    TextureSize OutputSize() const override { return output_; }
    TextureSize TargetSize() const override;

    void BeginFrame(Color) override {}
    void Present() override {}
    void Clear(Color) override {}

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba, TextureOptions options = {}) override;
    // The pixels are ignored; the result tells whether the id is still known, so an update after
    // DestroyTexture gives false.
    bool UpdateTexture(TextureId texture, const std::uint8_t*) override { return HasTexture(texture); }
    bool UpdateTextureRegion(TextureId texture, int, int, int, int, const std::uint8_t*) override {
        return HasTexture(texture);
    }
    // Erasing an unknown id does nothing, so a second destroy has no effect.
    void DestroyTexture(TextureId texture) override { sizes_.erase(texture); }
    bool HasTexture(TextureId texture) const override { return sizes_.count(texture) != 0; }
    TextureSize GetTextureSize(TextureId texture) const override;
    // Handing back the same id adds no entry to sizes_, so a variant shares its source's size and
    // goes when the source is destroyed.
    TextureId VariantOf(TextureId texture, TextureVariant) override { return texture; }

    TextureId CreateRenderTarget(int width, int height) override;
    void PushRenderTarget(TextureId target) override { targets_.push_back(target); }
    void PopRenderTarget() override {
        // An extra pop is ignored, leaving TargetSize() on the output size.
        if (!targets_.empty()) targets_.pop_back();
    }

    void PushClip(Rect rect) override;
    void PopClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }
    Rect CurrentClip() const override;

    void SetBlendMode(BlendMode mode) override { blend_ = mode; }
    BlendMode GetBlendMode() const override { return blend_; }

    void FillRect(Rect, Color) override {}
    void FillRectGradient(Rect, Color, Color) override {}
    void DrawRect(Rect, Color, float) override {}
    void FillRoundedRect(Rect, float, Color) override {}
    void DrawRoundedRect(Rect, float, Color, float) override {}
    void DrawShadow(Rect, float, float, Color) override {}
    void FillCircle(Vec2, float, Color) override {}
    void DrawCircle(Vec2, float, Color, float) override {}
    void FillEllipse(Vec2, Vec2, Color) override {}
    void DrawLine(Vec2, Vec2, Color, float) override {}
    void DrawPolyline(std::span<const Vec2>, Color, float, bool) override {}
    void FillTriangle(Vec2, Vec2, Vec2, Color) override {}
    void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>) override {}
    void DrawTexture(const TextureDraw&) override {}
    void DrawTexture(TextureId, Rect, Color, Rect) override {}
    void DrawNineSlice(TextureId, Rect, NineSliceBorders, Rect, Color, float) override {}

    bool ReadPixels(std::vector<std::uint8_t>&, TextureSize&) override { return false; }
    bool SaveScreenshot(const std::string& path) override;

private:
    TextureSize output_;
    std::unordered_map<TextureId, TextureSize> sizes_;
    std::vector<TextureId> targets_;
    // Each entry was already intersected with the one below it, so a pop restores the outer clip
    // without recomputing.
    std::vector<Rect> clips_;
    // CreateTexture moves this on and nothing moves it back, so the id of a destroyed texture is
    // not handed out again.
    TextureId nextId_ = 1;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine

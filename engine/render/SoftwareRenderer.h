#pragma once
// The offscreen backend: our own software rasteriser into an image in memory.
// It needs no display and no SDL, and it is several times faster than SDL's
// software renderer on what the game draws most (rotated sprites, rounded
// panels, anti-aliased shapes). Textures keep a mip chain, so art painted
// large and drawn small stays smooth; magnified textures are sampled
// bilinearly. Triangles follow the top-left fill rule, so the translucent rims
// of shapes never double-blend along shared edges. Draws are queued and run on
// a few threads, which take strips of rows as they come free, so a thread
// the system holds back does not hold up the frame (BRINDLECOVE_RENDER_THREADS=1
// draws on the calling thread only).
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ShapeRenderer.h"

namespace engine {

class SoftwareRenderer final : public ShapeRenderer {
public:
    explicit SoftwareRenderer(TextureSize size);
    ~SoftwareRenderer() override;

    const char* BackendName() const override { return "offscreen"; }
    bool DrawsPixels() const override { return true; }
    TextureSize OutputSize() const override { return {screen_.w, screen_.h}; }
    TextureSize TargetSize() const override;

    void BeginFrame(Color clear) override;
    // Hands the finished image to the presenter, if there is one.
    void Present() override;
    void Clear(Color color) override;

    // Where Present sends the image: a window that shows what this draws.
    using Presenter = std::function<void(const std::uint32_t* rgba, TextureSize size)>;
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // A new output size; the image starts black.
    void Resize(TextureSize size);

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

    using ShapeRenderer::DrawTexture;
    // A copy (BlendMode::None), untinted, of a whole texture magnified over the
    // whole unclipped target (the world drawn at a lower resolution and
    // stretched back) is sampled bilinearly in two passes, each source row
    // widened once; anything else is drawn as triangles.
    void DrawTexture(TextureId texture, Rect dest, Color tint = Color::White(), Rect source = {}) override;

private:
    // Pixels are RGBA8 in memory order (r in the lowest byte on little-endian).
    struct Surface {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
    };
    struct ClipBox {
        int x0, y0, x1, y1;  // pixel bounds, x1/y1 exclusive
    };
    struct Texture {
        std::vector<Surface> mips;  // [0] is the texture itself
        bool target = false;
        bool mipsDirty = false;
        ClipBox dirty{0, 0, 0, 0};  // level-0 pixels changed since the chain was built
        TextureFilter filter = TextureFilter::Linear;
        TextureId variants[2] = {kNoTexture, kNoTexture};
    };
    // A triangle waiting to be drawn; pointers stay valid until the next Flush.
    struct Tri {
        Vertex v[3];
        Texture* tex;
        Surface* dst;
        ClipBox clip;
        BlendMode mode;
        bool glow;  // the additive pass of an over-bright colour
    };
    class WorkerPool;
    struct Prepared;
    // Rows per strip when the workers share out a target.
    static constexpr int kStripRows = 8;

    // Queues the triangles; they are drawn at the next Flush.
    void Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    // Draws every queued triangle, split across the workers by strips of rows.
    void Flush();
    static void Prepare(const Tri& tri, Prepared& out);
    // Draws the rows [ya, yb) of `p`.
    static void RasterRows(const Prepared& p, int ya, int yb);
    Surface& Target();
    ClipBox Clip() const;
    static void BuildMips(Texture& t);
    static void MarkDirty(Texture& t, int x0, int y0, int x1, int y1);
    static void MarkWhole(Texture& t) { MarkDirty(t, 0, 0, t.mips[0].w, t.mips[0].h); }
    // A bilinear copy of a whole surface over a whole larger one, kept until the
    // next Flush so that the triangles drawn over it are laid on each strip
    // while its stretched rows are still in the cache.
    struct Stretch;
    void RunPendingStretch();
    std::unique_ptr<Stretch> stretch_;
    void QueueClear(Surface& s, Color c);
    void ClearScreenIfPending();
    static bool NeedsSmallerLevel(std::span<const Vertex> v, std::span<const int> idx, const Surface& base);

    Surface screen_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    std::vector<Tri> tris_;
    std::vector<Prepared> prepared_;
    int workers_;
    // For each strip, the queued triangles that reach it, in the order queued.
    std::vector<std::vector<std::uint32_t>> strips_;
    std::unique_ptr<WorkerPool> pool_;
    Presenter presenter_;
    // BeginFrame's clear of the screen, until something is drawn there.
    bool clearPending_ = false;
    Color pendingClear_{};
};

}  // namespace engine

/*
 * Implements the renderer on SDL by gathering geometry into one batch and sending it late. Submit
 * converts vertices and appends them while texture and blend mode stay the same; Flush hands the
 * batch to SDL_RenderGeometry. SDL applies the target, clip and texture contents in force when the
 * batch is sent, so code that changes any of these must call Flush first. frames_ is a stack of
 * targets, each with its own clips, and its last entry decides where drawing lands. textures_ maps
 * ids to SDL textures and can hold a CPU copy of the pixels, from which VariantOf builds its
 * copies.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, while 1.5 becomes 255 and loses
// its excess, which Submit adds in a second pass.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_BlendMode ToSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// The margin keeps a channel such as 1.0005 from costing that second pass.
bool OverBright(Color c) { return c.r > 1.001f || c.g > 1.001f || c.b > 1.001f; }
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(TextureSize size) {
    if (size.width <= 0 || size.height <= 0) {
        Log::Error("[Render] offscreen size must be positive");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("[Render] cannot create the offscreen image: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("[Render] cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto out = std::make_unique<SdlRenderer>(r, "offscreen");
    // The software renderer draws straight into this surface, so the object takes over both and
    // must free the surface last.
    out->surface_ = surface;
    out->ownsRenderer_ = true;
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const char* backendName)
    : renderer_(renderer), backendName_(backendName) {
    batchVertices_.reserve(4096);
    batchIndices_.reserve(8192);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer, because SDL_DestroyRenderer frees the textures it still has
    // and would leave these pointers dangling. Without ownsRenderer_ the renderer is left alone,
    // and its owner must keep it alive longer than this object.
    for (auto& [id, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

TextureSize SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (surface_) return {surface_->w, surface_->h};
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

TextureSize SdlRenderer::TargetSize() const {
    // A target of kNoTexture stands for the screen.
    TextureId t = frames_.back().target;
    return t == kNoTexture ? OutputSize() : GetTextureSize(t);
}

void SdlRenderer::BeginFrame(Color clear) {
    stats_ = {};
    ResetTargets();
    // Clear wipes whichever target is current, so the screen (null to SDL) has to be selected
    // before it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    blend_ = BlendMode::Alpha;
    Clear(clear);
}

void SdlRenderer::Present() {
    // No later state change would send the last batch, so without this it would be missing from
    // the frame.
    Flush();
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::Clear(Color c) {
    // Earlier draws must reach the target before it is cleared; sent afterwards, they would show
    // on top of the clear colour.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    ApplyClip();
}

TextureId SdlRenderer::CreateTexture(int width, int height, const std::uint8_t* rgba, TextureOptions options) {
    if (width <= 0 || height <= 0) {
        Log::Error("[Render] texture size must be positive");
        return kNoTexture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error(std::string("[Render] cannot create a texture: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, options.filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    TextureEntry e;
    e.texture = t;
    e.size = {width, height};
    // Kept for VariantOf and updated by UpdateTextureRegion. With a null `rgba` the texture starts
    // as transparent zeros.
    e.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (rgba) std::copy(rgba, rgba + e.pixels.size(), e.pixels.begin());
    SDL_UpdateTexture(t, nullptr, e.pixels.data(), width * 4);
    TextureId id = nextId_++;
    textures_.emplace(id, std::move(e));
    return id;
}

bool SdlRenderer::UpdateTexture(TextureId texture, const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.target || !rgba) return false;
    TextureSize s = it->second.size;
    return UpdateTextureRegion(texture, 0, 0, s.width, s.height, rgba);
}

bool SdlRenderer::UpdateTextureRegion(TextureId texture, int x, int y, int w, int h, const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.target || !rgba) return false;
    TextureEntry& e = it->second;
    // A region that sticks out is refused whole, not trimmed: x = 60 with w = 8 on a texture 64
    // wide fails.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > e.size.width || y + h > e.size.height) return false;
    // The batch may still sample the old pixels.
    Flush();
    // The CPU copy has to follow the SDL texture, or later variants would show old pixels. In a
    // texture 64 wide, x = 3, y = 2 starts at byte (2 * 64 + 3) * 4 = 524.
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<std::size_t>(row) * w * 4, rgba + static_cast<std::size_t>(row + 1) * w * 4,
                  e.pixels.begin() + (static_cast<std::size_t>(y + row) * e.size.width + x) * 4);
    SDL_Rect r{x, y, w, h};
    SDL_UpdateTexture(e.texture, &r, rgba, w * 4);
    // Variants were made from the old pixels. They are dropped here and rebuilt under new ids by
    // the next VariantOf, so a caller should ask again instead of keeping a variant's id.
    for (TextureId& v : e.variants) {
        TextureId stale = std::exchange(v, kNoTexture);
        if (stale != kNoTexture) DestroyTexture(stale);  // erasing another key keeps `e` valid
    }
    return true;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Must come before the erase: Flush looks the texture up by id, and with the entry gone the
    // pending geometry would be drawn untextured.
    if (batchTexture_ == texture) Flush();
    // Copied out because the erase destroys the entry that holds them.
    TextureId v0 = it->second.variants[0], v1 = it->second.variants[1];
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    if (v0 != kNoTexture) DestroyTexture(v0);
    if (v1 != kNoTexture) DestroyTexture(v1);
}

TextureSize SdlRenderer::GetTextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? TextureSize{} : it->second.size;
}

TextureId SdlRenderer::VariantOf(TextureId texture, TextureVariant variant) {
    auto it = textures_.find(texture);
    // Render targets and variants have no CPU pixels, so they come back unchanged.
    if (it == textures_.end() || it->second.pixels.empty()) return texture;
    int slot = static_cast<int>(variant);
    if (it->second.variants[slot] != kNoTexture) return it->second.variants[slot];
    // A copy, since MakeVariant works in place and the source pixels must survive for the other
    // variant.
    std::vector<std::uint8_t> px = it->second.pixels;
    MakeVariant(px, variant);
    TextureSize s = it->second.size;
    TextureId v = CreateTexture(s.width, s.height, px.data());
    // CreateTexture may rehash the map; look both up again.
    textures_[texture].variants[slot] = v;
    // Besides saving memory, the empty pixels are what stops VariantOf from making a variant of a
    // variant.
    textures_[v].pixels.clear();
    textures_[v].pixels.shrink_to_fit();
    return v;
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("[Render] render target size must be positive");
        return kNoTexture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("[Render] cannot create a render target: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureEntry e;
    e.texture = t;
    e.size = {width, height};
    // This flag is what PushRenderTarget checks, so the entry must be flagged and stored before
    // the push below. It also makes the pixel update methods refuse the texture.
    e.target = true;
    TextureId id = nextId_++;
    textures_.emplace(id, std::move(e));
    // Start transparent rather than with whatever the driver left there.
    PushRenderTarget(id);
    Clear(Color::Clear());
    PopRenderTarget();
    return id;
}

void SdlRenderer::PushRenderTarget(TextureId target) {
    auto it = textures_.find(target);
    if (it == textures_.end() || !it->second.target) {
        Log::Error("[Render] PushRenderTarget: " + std::to_string(target) + " is not a render target");
        frames_.push_back(frames_.back());  // keep Push/Pop balanced on the current target
        return;
    }
    // The batch belongs to the target being left. The new frame starts with no clips, so the outer
    // target's clip does not limit drawing here and is applied again on pop.
    Flush();
    frames_.push_back({target, {}});
    SDL_SetRenderTarget(renderer_, it->second.texture);
    ApplyClip();
}

void SdlRenderer::PopRenderTarget() {
    // The bottom frame is never popped, because TargetSize and the clip code read frames_.back();
    // a surplus pop does nothing.
    if (frames_.size() <= 1) return;
    Flush();
    frames_.pop_back();
    SDL_SetRenderTarget(renderer_, Native(frames_.back().target));
    ApplyClip();
}

void SdlRenderer::PushClip(Rect rect) {
    // Geometry already batched was submitted under the old clip and has to be drawn with it.
    Flush();
    PushClipWithin(rect);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (Clips().empty()) return;
    Flush();
    Clips().pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (Clips().empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    Rect c = Clips().back();
    // Rounds outwards so that partly covered pixels stay visible: x = 10.4 with w = 5.2 spans 10
    // to 16, six pixels wide.
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderer::Native(TextureId id) const {
    if (id == kNoTexture) return nullptr;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void SdlRenderer::Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    // An empty clip can show nothing, so the draw is dropped before it touches the batch or the
    // stats.
    if (!Clips().empty() && (Clips().back().w <= 0 || Clips().back().h <= 0)) return;
    if (texture != kNoTexture && !Native(texture)) return;
    // Adds the vertices to the batch, sending the old batch first if texture or blend mode
    // differs. The glow pass keeps only what exceeds 1: a red of 1.5 is drawn as 255, then 0.5
    // (128) is added on top.
    auto append = [&](BlendMode mode, bool glowPass) {
        if (texture != batchTexture_ || mode != batchBlend_) {
            Flush();
            if (texture != batchTexture_) ++stats_.textureSwitches;
            batchTexture_ = texture;
            batchBlend_ = mode;
        }
        // Indices count from the start of the submitted span, so they are shifted past what is
        // already batched: after 4 vertices, 0, 1, 2 become 4, 5, 6.
        int base = static_cast<int>(batchVertices_.size());
        for (const Vertex& v : vertices) {
            Color c = v.color;
            if (glowPass) c = {std::max(c.r - 1.0f, 0.0f), std::max(c.g - 1.0f, 0.0f), std::max(c.b - 1.0f, 0.0f), c.a};
            batchVertices_.push_back(
                {{v.position.x, v.position.y}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {v.uv.x, v.uv.y}});
        }
        if (indices.empty()) {
            for (int i = 0, n = static_cast<int>(vertices.size()); i < n; ++i) batchIndices_.push_back(base + i);
        } else {
            for (int i : indices) batchIndices_.push_back(base + i);
        }
        stats_.vertices += static_cast<int>(vertices.size());
    };
    // This pass goes first, since the additive one brightens what it has drawn. Each change of
    // mode breaks the batch, so over-bright tints cost extra draw calls.
    append(blend_, false);
    // Tints above 1 brighten beyond the texture: the excess goes on additively.
    if (blend_ == BlendMode::Alpha &&
        std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return OverBright(v.color); }))
        append(BlendMode::Additive, true);
}

void SdlRenderer::Flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    SDL_Texture* tex = Native(batchTexture_);
    SDL_BlendMode mode = ToSdl(batchBlend_);
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // mode when there is none, so both are set.
    if (tex) SDL_SetTextureBlendMode(tex, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, tex, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    // Returns the texture to the mode it was created with.
    if (tex && batchBlend_ != BlendMode::Alpha) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++stats_.drawCalls;
    batchVertices_.clear();
    batchIndices_.clear();
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, TextureSize& size) {
    // Draws still in the batch would otherwise be absent from the image.
    Flush();
    size = TargetSize();
    if (size.width <= 0 || size.height <= 0) return false;
    // Resized before the read, so after a failure `rgba` may hold no valid image; go by the return
    // value.
    rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.width * 4);
    ApplyClip();
    if (rc != 0) {
        Log::Error(std::string("[Render] cannot read the pixels back: ") + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

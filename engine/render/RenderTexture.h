#pragma once
// A render target as an object: its description (size, colour format, depth,
// samples), filter and wrap modes and a name, created on the current renderer
// on demand and released with the object. A camera draws into one when it is
// its target.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

enum class TextureWrap : std::uint8_t { Clamp, Repeat, Mirror };
enum class RenderTextureFormat : std::uint8_t { RGBA32, ARGBHalf };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::RGBA32;  // 8 bits per channel
    int depthBufferBits = 24;
    int msaaSamples = 1;
    bool useMipMap = false;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {}
    static std::shared_ptr<RenderTexture> Make(const RenderTextureDescriptor& descriptor) {
        return std::make_shared<RenderTexture>(descriptor);
    }
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    std::string name;
    TextureFilter filterMode = TextureFilter::Linear;
    TextureWrap wrapMode = TextureWrap::Clamp;

    const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
    int Width() const { return descriptor_.width; }
    int Height() const { return descriptor_.height; }

    // Makes the target on Renderer::Instance() (once; again after Release or
    // when that renderer has lost it). False when the renderer cannot.
    bool Create();
    // Still held by the renderer that made it.
    bool IsCreated() const;
    // Gives the target back to its renderer; the object can be created again.
    void Release();
    // The renderer's id, kNoTexture while not created.
    TextureId Id() const { return IsCreated() ? id_ : kNoTexture; }

private:
    RenderTextureDescriptor descriptor_;
    TextureId id_ = kNoTexture;
    std::uint64_t serial_ = 0;      // the renderer that made it
    std::uint64_t generation_ = 0;  // that renderer's target generation then
};

}  // namespace engine

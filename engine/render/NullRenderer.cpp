/*
 * Does the arithmetic behind a renderer without pixels: texture ids map to sizes, and the target
 * size and clip are read from the tops of the stacks that the header's push and pop methods keep.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

TextureSize NullRenderer::TargetSize() const {
    return targets_.empty() ? output_ : GetTextureSize(targets_.back());
}

TextureId NullRenderer::CreateTexture(int width, int height, const std::uint8_t*, TextureOptions) {
    if (width <= 0 || height <= 0) return kNoTexture;
    TextureId id = nextId_++;
    sizes_[id] = {width, height};
    return id;
}

TextureSize NullRenderer::GetTextureSize(TextureId texture) const {
    auto it = sizes_.find(texture);
    return it == sizes_.end() ? TextureSize{} : it->second;
}

TextureId NullRenderer::CreateRenderTarget(int width, int height) { return CreateTexture(width, height, nullptr); }

void NullRenderer::PushClip(Rect rect) {
    Rect cur = CurrentClip();
    float x0 = std::max(cur.x, rect.x), y0 = std::max(cur.y, rect.y);
    // Intersects with the clip in force, so nesting can shrink a clip but not widen it: 0 to 100
    // against 80 to 150 leaves x 80, width 20. Rects that miss each other would give a negative
    // width, so it stops at zero.
    float x1 = std::min(cur.x + cur.w, rect.x + rect.w), y1 = std::min(cur.y + cur.h, rect.y + rect.h);
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

Rect NullRenderer::CurrentClip() const {
    if (!clips_.empty()) return clips_.back();
    TextureSize s = TargetSize();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("[Render] the null backend draws nothing; no screenshot written to " + path);
    return false;
}

}  // namespace engine

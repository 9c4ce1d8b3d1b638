/*
 * Ties a render target to the renderer that made it: Create records that renderer's serial and
 * target generation, and IsCreated compares both, so a changed renderer or a lost target makes the
 * next Create build a new one.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::IsCreated() const {
    if (id_ == kNoTexture) return false;
    const Renderer& r = Renderer::Instance();
    return r.Serial() == serial_ && r.TargetGeneration() == generation_ && r.HasTexture(id_);
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    // Clears out a stale id, destroying its texture if this renderer still has it.
    Release();
    Renderer& r = Renderer::Instance();
    id_ = r.CreateRenderTarget(descriptor_.width, descriptor_.height);
    serial_ = r.Serial();
    generation_ = r.TargetGeneration();
    return id_ != kNoTexture;
}

void RenderTexture::Release() {
    if (id_ == kNoTexture) return;
    Renderer& r = Renderer::Instance();
    // A target the renderer lost, or another renderer's, is not ours to destroy.
    if (r.Serial() == serial_ && r.HasTexture(id_)) r.DestroyTexture(id_);
    id_ = kNoTexture;
}

}  // namespace engine

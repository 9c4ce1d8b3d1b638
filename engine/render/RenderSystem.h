#pragma once
// Draws a frame: every active camera in depth order (cameras with a render
// target first), each drawing the active, enabled Drawables it can see,
// sorted back to front, at the world's rendering resolution (see
// Screen::SetRenderResolution; stretched to the screen when lower); then the
// screen overlays (vignette, chromatic aberration) when the quality level
// allows screen effects; then the registered overlay drawers (the UI canvases) in
// ascending order. On the null renderer it returns at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Drawable;
class Renderer;

class RenderSystem {
public:
    static RenderSystem& Instance();

    // A frame into Renderer::Instance(). Without `present` the frame is left
    // unpresented, so a screenshot can still read it.
    void RenderFrame(bool present = true);
    // The world as `camera` sees it into the current target, without clearing
    // anything but the camera's background.
    void DrawCamera(Renderer& renderer, const Camera& camera);

    // `draw` runs after the world and the screen overlays, lowest order first;
    // the drawer lives as long as the Subscription.
    [[nodiscard]] Subscription AddOverlayDrawer(int order, std::function<void(Renderer&)> draw);
    std::size_t OverlayDrawerCount() const;

    // Cleared to this when no camera draws the screen.
    Color clearColor = Color::FromHex(0x1b2a3a);

    // How many drawables the last frame drew (after culling).
    int DrawnLastFrame() const { return drawnLastFrame_; }
    // The size the last frame's world was drawn at (Screen::WorldRenderSize of
    // the output, or the output itself).
    TextureSize WorldSizeLastFrame() const { return worldSizeLastFrame_; }
    // Creation order of drawables: among equals in layer and order, the later one is on top.
    std::uint64_t NextDrawableSequence() { return nextDrawableSequence_++; }

    struct OverlayEntry {
        int order;
        std::uint64_t id;
        std::shared_ptr<std::function<void(Renderer&)>> draw;
    };
    struct OverlayState;

private:
    friend struct HostServices;
    RenderSystem();
    ~RenderSystem();
    // `cleared`: the target already holds the first camera's background.
    void DrawScreenCameras(Renderer& renderer, const std::vector<Camera*>& cameras, bool cleared);
    void DrawCamera(Renderer& renderer, const Camera& camera, bool clear);

    std::shared_ptr<OverlayState> overlays_;
    // Per-frame lists, kept to reuse their storage.
    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Drawable*> visible_;
    std::vector<std::shared_ptr<std::function<void(Renderer&)>>> drawers_;
    bool EnsureWorldTarget(Renderer& renderer, TextureSize size);
    TextureId worldTarget_ = kNoTexture;
    std::uint64_t worldSerial_ = 0;
    TextureSize worldTargetSize_{};
    TextureSize worldSizeLastFrame_{};
    int drawnLastFrame_ = 0;
    std::uint64_t nextDrawableSequence_ = 1;
};

}  // namespace engine

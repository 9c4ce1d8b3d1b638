/*
 * Draws a whole frame in a fixed order: cameras with a target texture, then screen cameras, the
 * vignette, and last the overlay drawers. RenderFrame gathers the cameras and drawables once, and
 * DrawCamera filters, sorts and draws that shared list for each camera. The world may pass through
 * an intermediate target, which is kept between frames and tied to the serial of the renderer that
 * made it. Overlay drawers live in a shared state, so a subscription can remove its entry by id.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/app/HostServices.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlays.h"

namespace engine {

struct RenderSystem::OverlayState : detail::EventStateBase {
    std::vector<OverlayEntry> entries;
    std::uint64_t nextId = 0;
    void RemoveById(std::uint64_t id) override {
        std::erase_if(entries, [id](const OverlayEntry& e) { return e.id == id; });
    }
};

RenderSystem::RenderSystem() : overlays_(std::make_shared<OverlayState>()) {}

RenderSystem::~RenderSystem() {
    // The renderer may outlive this engine (a window spans engines).
    Renderer& renderer = Renderer::Instance();
    // The texture id has meaning just for the renderer whose serial was recorded; on another one
    // it could name a different texture.
    if (worldTarget_ != kNoTexture && renderer.Serial() == worldSerial_) renderer.DestroyTexture(worldTarget_);
}

bool RenderSystem::EnsureWorldTarget(Renderer& renderer, TextureSize size) {
    // Made again for a new renderer, a new size, or a target the backend lost.
    if (worldSerial_ == renderer.Serial() && worldTargetSize_ == size && renderer.HasTexture(worldTarget_)) return true;
    if (worldSerial_ == renderer.Serial() && worldTarget_ != kNoTexture) renderer.DestroyTexture(worldTarget_);
    worldTarget_ = renderer.CreateRenderTarget(size.width, size.height);
    worldSerial_ = renderer.Serial();
    worldTargetSize_ = size;
    return worldTarget_ != kNoTexture;
}

RenderSystem& RenderSystem::Instance() { return HostServices::Instance().renderSystem; }

Subscription RenderSystem::AddOverlayDrawer(int order, std::function<void(Renderer&)> draw) {
    std::uint64_t id = ++overlays_->nextId;
    auto& v = overlays_->entries;
    // Finds the first entry with a larger order, so the list stays sorted and equal orders draw in
    // the order they were added: with 0, 10, 10 present, a new 10 goes last and a 5 goes second.
    auto at = std::upper_bound(v.begin(), v.end(), order, [](int o, const OverlayEntry& e) { return o < e.order; });
    // The function sits behind a shared pointer so that RenderFrame can copy the list cheaply and
    // a drawer that removes itself stays alive until its call ends.
    v.insert(at, {order, id, std::make_shared<std::function<void(Renderer&)>>(std::move(draw))});
    return Subscription(overlays_, id);
}

std::size_t RenderSystem::OverlayDrawerCount() const { return overlays_->entries.size(); }

namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void RenderSystem::DrawCamera(Renderer& renderer, const Camera& camera) { DrawCamera(renderer, camera, camera.clearBackground); }

void RenderSystem::DrawCamera(Renderer& renderer, const Camera& camera, bool clear) {
    CameraView view = camera.ViewOn(renderer.TargetSize());
    if (clear) renderer.Clear(camera.backgroundColor);
    Rect bounds = view.WorldBounds();
    visible_.clear();
    for (Drawable* d : drawables_) {
        // Masking with 31 keeps the shift within the 32 bits; layer 3 tests the bit of value 8.
        if (!(camera.cullingMask & (1u << (d->renderLayer & 31)))) continue;
        // A drawable without bounds is not culled.
        if (auto b = d->WorldBounds(); b && !Overlaps(*b, bounds)) continue;
        visible_.push_back(d);
    }
    const bool byDepth = camera.sortByDepth;
    std::sort(visible_.begin(), visible_.end(), [byDepth](const Drawable* a, const Drawable* b) {
        int la = a->SortingLayerRank(), lb = b->SortingLayerRank();
        if (la != lb) return la < lb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (byDepth && a->depth != b->depth) return a->depth > b->depth;
        // std::sort does not keep equal elements in order, so the sequence number settles ties and
        // overlapping objects don't swap from frame to frame. By depth, the larger value is drawn
        // first and ends up underneath.
        return a->Sequence() < b->Sequence();
    });
    for (Drawable* d : visible_) {
        // Set again for each drawable, since the one before may have left another mode behind.
        renderer.SetBlendMode(BlendMode::Alpha);
        d->Draw(renderer, view);
    }
    renderer.SetBlendMode(BlendMode::Alpha);
    // Adds up over the cameras of a frame, so an object seen by two of them counts twice.
    drawnLastFrame_ += static_cast<int>(visible_.size());
}

// With `cleared` the target was already filled by BeginFrame, so the first camera skips its own
// clear. The intermediate world target is passed as not cleared, because it can still hold the
// previous frame.
void RenderSystem::DrawScreenCameras(Renderer& renderer, const std::vector<Camera*>& cameras, bool cleared) {
    bool any = false;
    for (Camera* c : cameras)
        if (!c->targetTexture) {
            // The frame already starts in the first camera's background.
            bool clear = c->clearBackground && !(cleared && !any);
            if (!any && !c->clearBackground) renderer.Clear(clearColor);
            DrawCamera(renderer, *c, clear);
            any = true;
        }
    if (!any && !cleared) renderer.Clear(clearColor);
}

void RenderSystem::RenderFrame(bool present) {
    Renderer& renderer = Renderer::Instance();
    if (!renderer.DrawsPixels()) return;
    drawnLastFrame_ = 0;
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    drawables_.clear();
    // Without a current engine both lists stay empty, yet the frame is still cleared and the
    // overlays are drawn.
    if (Engine::HasCurrent()) {
        World& world = World::Instance();
        world.FindObjectsOfType<Camera>(cameras);
        std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
        std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        world.FindObjectsOfType<Drawable>(drawables_);
        bool effects = QualityLevels::CurrentLevel().screenEffects;
        std::erase_if(drawables_, [effects](Drawable* d) { return !d->Enabled() || (d->screenEffect && !effects); });
    }
    Color first = clearColor;
    // The lowest-depth screen camera alone decides the frame's first colour; the loop ends there
    // even if that camera doesn't clear.
    for (Camera* c : cameras)
        if (!c->targetTexture) {
            if (c->clearBackground) first = c->backgroundColor;
            break;
        }
    renderer.BeginFrame(first);
    // Texture cameras go first so that the screen cameras can show this frame's content of those
    // textures.
    for (Camera* c : cameras)
        if (TextureId target = c->TargetId(); target != kNoTexture) {
            renderer.PushRenderTarget(target);
            DrawCamera(renderer, *c);
            renderer.PopRenderTarget();
        }

    // The world goes through a target of its own when it renders below the
    // window's size (stretched back, smoothly) or when its colours are split.
    const ScreenOverlays& fx = ScreenOverlays::Instance();
    bool effects = QualityLevels::CurrentLevel().screenEffects;
    bool aberration = effects && fx.ChromaticAberrationOn();
    TextureSize out = renderer.OutputSize();
    TextureSize world = Screen::WorldRenderSize(out);
    worldSizeLastFrame_ = out;
    // If the target can't be created, the world is drawn straight to the screen at full size,
    // without the colour split.
    if ((aberration || !(world == out)) && EnsureWorldTarget(renderer, world)) {
        worldSizeLastFrame_ = world;
        renderer.PushRenderTarget(worldTarget_);
        DrawScreenCameras(renderer, cameras, false);
        renderer.PopRenderTarget();
        if (aberration) {
            // The three channels added back at slightly different scales about the
            // centre: colours part towards the edges, as in a cheap lens.
            renderer.Clear(Color::Black());
            renderer.SetBlendMode(BlendMode::Additive);
            // At full strength k is 0.012, so on an output 1920 wide red moves 960 * 0.012, about
            // 11.5 pixels, outwards at the side edges and blue as far inwards. Green stays put,
            // and at the centre the three add up to the original colour, which is why the sum must
            // start from black.
            float k = Clamp01(fx.chromaticAberration) * 0.012f;
            const Color tints[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
            const float scales[3] = {1.0f + k, 1.0f, 1.0f - k};
            for (int i = 0; i < 3; ++i) {
                TextureDraw d;
                d.texture = worldTarget_;
                d.position = {out.width * 0.5f, out.height * 0.5f};
                d.size = {float(out.width), float(out.height)};
                d.scale = {scales[i], scales[i]};
                d.tint = tints[i];
                renderer.DrawTexture(d);
            }
        } else {
            // A copy: the backends stretch a whole target over the screen fastest that way.
            renderer.SetBlendMode(BlendMode::None);
            renderer.DrawTexture(worldTarget_, Rect{0, 0, float(out.width), float(out.height)});
        }
        renderer.SetBlendMode(BlendMode::Alpha);
    } else {
        DrawScreenCameras(renderer, cameras, true);
    }
    // Comes after the stretch, so the vignette is drawn on the output itself and lies beneath the
    // overlays.
    if (effects) fx.DrawVignette(renderer);

    // Copy: a drawer may add or remove drawers while drawing.
    drawers_.clear();
    for (auto& e : overlays_->entries) drawers_.push_back(e.draw);
    for (auto& d : drawers_) {
        renderer.SetBlendMode(BlendMode::Alpha);
        (*d)(renderer);
    }
    // A removed drawer is released now, not kept alive until the next frame.
    drawers_.clear();
    renderer.SetBlendMode(BlendMode::Alpha);
    if (present) renderer.Present();
}

}  // namespace engine

/*
 * Runs one pass over the collected canvases, giving each visible widget a draw context that shares
 * a single UIBatcher. The walk's storage and the frame figures live in HostServices, so they last
 * between calls and LastFrame returns a reference to the live figures.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/app/HostServices.h"
#include "engine/input/Input.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDraw.h"

namespace engine {

const UIFrameStats& UIRenderer::LastFrame() { return HostServices::Instance().uiRenderer.lastFrame; }

void UIRenderer::DrawAll(Renderer& renderer) {
    UIRendererState& state = HostServices::Instance().uiRenderer;
    UIFrameStats& stats = state.lastFrame;
    // Cleared before the early return, so a renderer that draws no pixels reports zeros, not the
    // previous frame's figures.
    stats = {};
    if (!renderer.DrawsPixels()) return;
    std::vector<CanvasEntries>& canvases = state.canvases;
    CanvasWalk::Collect(canvases, true);
    UIBatcher batch(renderer);
    BlendMode previous = renderer.GetBlendMode();
    renderer.SetBlendMode(BlendMode::Alpha);
    double time = Time::UnscaledTime();
    bool effects = QualityLevels::CurrentLevel().screenEffects;
    for (auto& c : canvases) {
        // The lists were collected before drawing began, so handles are tested again in case a
        // widget's Draw destroyed something further on.
        if (!c.handle.IsAlive()) continue;
        ++stats.canvases;
        for (auto& w : c.widgets) {
            if (!w.handle.IsAlive() || w.alpha <= 0.0f) continue;
            if (!effects && w.graphic->screenEffect) continue;
            if (w.clip && (w.clip->w <= 0.0f || w.clip->h <= 0.0f)) continue;
            batch.SetClip(w.clip);
            UIDrawContext ctx{batch, w.toScreen, w.alpha, time};
            w.graphic->Draw(ctx);
            ++stats.widgets;
        }
        batch.SetClip(std::nullopt);
    }
    // Queued triangles must reach the renderer before the cursor, or they would cover it; the draw
    // call count is also complete only after this.
    batch.End();
    Cursor::Draw(renderer, Input::PointerPosition());
    renderer.SetBlendMode(previous);
    stats.drawCalls = batch.DrawCalls();
}

}  // namespace engine

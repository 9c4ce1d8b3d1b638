#include "engine/ui/UIRenderer.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDraw.h"

namespace engine {

namespace {
UIFrameStats gStats;
}

const UIFrameStats& UIRenderer::LastFrame() { return gStats; }

void UIRenderer::DrawAll(Renderer& renderer) {
    gStats = {};
    if (!renderer.DrawsPixels()) return;
    static std::vector<CanvasEntries> canvases;
    CanvasWalk::Collect(canvases, true);
    UIBatcher batch(renderer);
    BlendMode previous = renderer.GetBlendMode();
    renderer.SetBlendMode(BlendMode::Alpha);
    double time = Time::UnscaledTime();
    for (auto& c : canvases) {
        if (!c.handle.IsAlive()) continue;
        ++gStats.canvases;
        for (auto& w : c.widgets) {
            if (!w.handle.IsAlive() || w.alpha <= 0.0f) continue;
            if (w.clip && (w.clip->w <= 0.0f || w.clip->h <= 0.0f)) continue;
            batch.SetClip(w.clip);
            UIDrawContext ctx{batch, w.toScreen, w.alpha, time};
            w.graphic->Draw(ctx);
            ++gStats.widgets;
        }
        batch.SetClip(std::nullopt);
    }
    batch.End();
    Cursor::Draw(renderer, Input::PointerPosition());
    renderer.SetBlendMode(previous);
    gStats.drawCalls = batch.DrawCalls();
}

}  // namespace engine

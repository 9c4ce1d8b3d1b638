#pragma once
// The canvas pass: lays out and draws every active canvas in sorting order
// through the Renderer, then the custom cursor on top. The event system hooks
// it into the render system's overlay drawers, after the world and the screen
// overlays; tests and tools may call DrawAll directly.
#include <vector>

#include "engine/ui/CanvasWalk.h"

namespace engine {

class Renderer;

struct UIFrameStats {
    int canvases = 0;
    int widgets = 0;
    int drawCalls = 0;
};

class UIRenderer {
public:
    static void DrawAll(Renderer& renderer);
    static const UIFrameStats& LastFrame();
    // Order among the render system's overlay drawers (after the world and screen effects).
    static constexpr int kOverlayOrder = 1000;
};

// One engine's canvas pass: the last frame's figures and the walk's storage, kept to reuse.
struct UIRendererState {
    UIFrameStats lastFrame;
    std::vector<CanvasEntries> canvases;
};

}  // namespace engine

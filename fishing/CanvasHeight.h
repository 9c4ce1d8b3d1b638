#pragma once
// The height of the screen a HUD widget lives on, for panels that slide in
// from below it; a full-HD screen until the widget's canvas has been sized.
namespace engine {
class RectTransform;
}

float RootCanvasHeight(const engine::RectTransform* rect);

#pragma once
// The height of the screen a widget's root canvas fills, for panels that slide
// in from below it; a full-HD screen until that canvas has been sized.
namespace engine {

class RectTransform;

float RootCanvasHeight(const RectTransform* rect);

}  // namespace engine

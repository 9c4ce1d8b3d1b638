#pragma once
// Full-screen effects drawn over the world and under the UI: a vignette that
// darkens the edges and a chromatic aberration that splits colours towards
// them. Intensities are 0 (off) .. 1; the game tweens them.
#include "engine/math/Color.h"

namespace engine {

class Renderer;

struct ScreenOverlays {
    float vignetteIntensity = 0.0f;
    Color vignetteColor = Color::FromHex(0x0b1020);
    // 0 a hard edge .. 1 a fade from the very centre.
    float vignetteSmoothness = 0.45f;
    float chromaticAberration = 0.0f;

    bool VignetteOn() const { return vignetteIntensity > 0.001f; }
    bool ChromaticAberrationOn() const { return chromaticAberration > 0.001f; }

    // The overlays of the running game.
    static ScreenOverlays& Instance();
    // Every effect off (a new scene).
    static void Reset();

    // Draws the vignette over the whole current target.
    void DrawVignette(Renderer& renderer) const;
};

}  // namespace engine

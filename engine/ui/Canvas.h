#pragma once
// A screen of widgets. A root canvas covers the screen in reference pixels:
// with ScaleWithScreenSize, one reference pixel is screen/reference pixels,
// blending the width and height ratios by matchWidthOrHeight (0 width, 1
// height) in log space, so a 4K screen shows the same layout twice as large.
// World-space canvases live in the world under the main camera instead.
//
// Canvases draw in ascending sortingOrder. A canvas nested in another is part
// of its parent unless overrideSorting is set; then it draws (and is hit)
// separately at its own order, still inheriting group alpha, masks and the
// parent's position.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/Affine2.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    // Off: widgets on this canvas are never hit by the pointer.
    bool receivesPointer = true;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Reference pixels to screen pixels for this canvas (root canvases).
    float ScaleFactor() const;
    // Canvas world space to screen pixels (top-left origin).
    Affine2 WorldToScreen() const;
    static Affine2 OverlayWorldToScreen();
    RectTransform* Rect() const;

    // Sizes root canvases to the screen and lays out every canvas now.
    static void ForceUpdateCanvases();
    // Root canvases and overriding nested canvases, active and enabled, in draw order.
    static std::vector<Canvas*> SortedDrawCanvases();

    // Fits a root overlay canvas to the screen (size, position, scale).
    void FitToScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    unsigned serial_ = 0;
};

// One engine's enabled canvases, and the count that orders equal sorting orders.
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
    unsigned nextSerial = 0;
};

}  // namespace engine

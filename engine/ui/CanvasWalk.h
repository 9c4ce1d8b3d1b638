#pragma once
// One pass over the widget trees, shared by drawing and hit-testing: every
// graphic of every drawn canvas in draw order (bottom first), with its map to
// the screen, its group alpha and flags and its clip. Nested canvases that
// override sorting are walked as canvases of their own.
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

struct WidgetEntry {
    Graphic* graphic = nullptr;
    ObjectHandle handle;  // the graphic's: check before use after user code ran
    Affine2 toScreen;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

struct CanvasEntries {
    Canvas* canvas = nullptr;
    ObjectHandle handle;
    std::vector<WidgetEntry> widgets;
};

class CanvasWalk {
public:
    // Fits root canvases to the screen and runs layout first when `layout` is set.
    static void Collect(std::vector<CanvasEntries>& out, bool layout = true);
    // Screen clip that the masks above `go` (exclusive) impose, if any.
    static std::optional<Rect> ClipAbove(const GameObject* go);
};

}  // namespace engine

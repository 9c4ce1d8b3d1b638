#pragma once
// The rectangle of a widget inside its parent's rectangle. Canvas space is in
// reference pixels with y up (anchor (0,0) is the parent's bottom-left,
// (1,1) its top-right); the object's own scale and rotation (its Transform)
// apply about the pivot, so the usual tweens of scale and rotation work on
// widgets too.
//
//   size            = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot position  = the anchors' reference point + anchoredPosition
//
// The object's local position is kept equal to the pivot position relative to
// the parent's pivot. Code that moves the object itself (a world-position
// tween, SetPosition) is honoured: the move is taken into anchoredPosition.
//
// Screen points are window pixels with the origin at the top-left, as Input
// reports them.
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class LayoutElement;
class ILayoutElement;
class ILayoutController;

// The components of one widget object that the canvas pass and layout ask
// for every frame, found once and kept until the object's components change.
struct UINode {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutElement* layoutElement = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<std::pair<Behaviour*, ILayoutController*>> layoutControllers;
    std::vector<std::pair<Behaviour*, ILayoutElement*>> layoutSources;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    static RectTransform* Of(const GameObject* go);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors 0..1 with no margins: fills the parent.
    void Stretch(float inset = 0.0f);

    // Local rectangle around the pivot (x, y is the bottom-left corner).
    Rect GetRect() const;
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);
    // Anchors on `edge`, `inset` from it, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;  // the nearest canvas at or above this object

    // Local space (around the pivot) to canvas world space, then to the screen.
    Affine2 LocalToWorld() const;
    Affine2 LocalToScreen() const;
    // Bottom-left, top-left, top-right, bottom-right, in canvas world space.
    void GetWorldCorners(Vec2 out[4]) const;
    void GetScreenCorners(Vec2 out[4]) const;
    // Axis-aligned screen bounds of the rectangle.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen point in this rectangle's local space; false when the map cannot be inverted.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;

    // The pivot's position in the parent's local space, from the anchors.
    Vec2 ComputedLocalPosition() const;
    // Writes the pivot position to the object's transform (the canvas pass does it every frame).
    void ApplyPosition();
    // The same three given the parent's rectangle, for passes that walk down a
    // tree and would otherwise ask every ancestor again at every node.
    Rect GetRectWithin(const Rect& parentRect) const;
    Vec2 ComputedLocalPositionWithin(const Rect& parentRect) const;
    void ApplyPositionWithin(const Rect& parentRect);

    // Cached component lookups of this object (check Enabled() at use).
    const UINode& Node() const;

    void Awake() override;
    // Coming back into the hierarchy, the rectangle takes its place at once:
    // the per-frame layout leaves inactive objects where they were.
    void OnEnable() override;

private:
    void Sync() const;  // folds outside moves of the object into anchoredPosition_
    mutable UINode node_;
    mutable std::uint64_t nodeStamp_ = 0;
    mutable bool nodeValid_ = false;
    mutable const GameObject* parentGo_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable std::uint64_t parentStamp_ = 0;
    mutable Vec2 anchoredPosition_{};
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
    bool positionSet_ = false;  // placed before Awake (built inside an inactive parent)
};

}  // namespace engine

#pragma once
// How widgets take part in automatic layout. Layout groups ask each child for
// its minimum, preferred and flexible size on each axis; a LayoutElement on the
// child overrides what the child's own content (a label, a nested group)
// reports, and ignoreLayout takes it out of its parent's layout altogether.
// Widths are all computed before heights, so wrapped text knows its width
// before it reports its height.
#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Implemented by components that report a size (labels, images, layout groups).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // The higher priority wins when several components of one object report.
    virtual int LayoutPriority() const { return 0; }
};

// Implemented by components that set rectangles: layout groups set their
// children, size fitters their own object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // True for controllers that size their own object (run before those that place children).
    virtual bool ControlsSelf() const { return false; }
};

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    // Negative values are unset: the object's other components decide.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return 1; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);  // at least the minimum
float GetFlexibleSize(const RectTransform* rt, int axis);
// Children that take part in layout: active, with a rectangle, not ignoring layout.
bool TakesPartInLayout(const GameObject* child);
}  // namespace LayoutUtility

}  // namespace engine

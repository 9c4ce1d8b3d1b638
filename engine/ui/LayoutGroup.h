#pragma once
// Layout groups place their children: padding inside the group, spacing
// between children, an alignment for the block of children when they do not
// fill the group, and per axis whether the group sets the children's size
// (childControl*) and whether children share out spare space (childForceExpand*).
// A group also reports its own minimum and preferred size from its children,
// so a ContentSizeFitter or a parent group can size it.
#include <vector>

#include "engine/object/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;

    float MinWidth() const override { return total_[0].min; }
    float PreferredWidth() const override { return total_[0].preferred; }
    float FlexibleWidth() const override { return total_[0].flexible; }
    float MinHeight() const override { return total_[1].min; }
    float PreferredHeight() const override { return total_[1].preferred; }
    float FlexibleHeight() const override { return total_[1].flexible; }

protected:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    // The children taking part in layout, in sibling order. Layout runs every
    // frame, so the list is refilled into one buffer kept by the group.
    const std::vector<RectTransform*>& Children() const;
    RectTransform* Self() const;
    void SetTotals(int axis, float min, float preferred, float flexible) { total_[axis] = {min, preferred, flexible}; }
    const Totals& Total(int axis) const { return total_[axis]; }
    // 0, 0.5 or 1: where on `axis` the alignment puts spare space's start.
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Anchors the child on the top-left corner and places it `pos` in from
    // the left (axis 0) or top (axis 1); a negative size keeps its own.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f);

private:
    Totals total_[2];
    mutable std::vector<RectTransform*> children_;
};

// Shared by the horizontal and vertical groups.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    bool vertical_;
};

}  // namespace engine

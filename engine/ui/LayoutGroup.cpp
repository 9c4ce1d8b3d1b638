/*
 * Measures a row or column of children and places them, one axis at a time. CalcAlongAxis gathers
 * the children's sizes into the group's totals, and SetChildrenAlongAxis reads those totals back
 * along the stacking direction, so measuring an axis must come before placing it. Both take a
 * child's figures from ChildSizes, which keeps the two steps in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// StartOffset and SetChildrenAlongAxis dereference Self() directly, so the rectangle must exist
// before layout runs.
void LayoutGroup::Awake() { gameObject()->GetOrAddComponent<RectTransform>(); }

RectTransform* LayoutGroup::Self() const { return gameObject()->GetComponent<RectTransform>(); }

// Returns the group's own buffer: a second call refills the list under a loop still running over
// the first result.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
    children_.clear();
    for (auto& child : gameObject()->Children())
        if (LayoutUtility::TakesPartInLayout(child.get())) children_.push_back(child->GetComponent<RectTransform>());
    return children_;
}

// Reads the anchor as a three-by-three grid in row order: value 5 is column 2 and row 1, giving
// 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    Vec2 size = Self()->Size();
    float available = axis == 0 ? size.x : size.y;
    // Negative when the content is too big, so a centred block spills over both ends. With size
    // 200, padding 10 each side and 100 of content, 80 is left and centring starts at 50.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    if (size < 0.0f) size = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
    Vec2 ap = child->AnchoredPosition();
    if (axis == 0) {
        child->anchorMin.x = child->anchorMax.x = 0.0f;
        child->sizeDelta.x = size;
        ap.x = pos + size * child->pivot.x;
    } else {
        child->anchorMin.y = child->anchorMax.y = 1.0f;
        child->sizeDelta.y = size;
        // The anchor is the top edge and y counts upwards: pos 10, size 40 and pivot 0.5 give -30,
        // putting the child's top at -10.
        ap.y = -pos - size * (1.0f - child->pivot.y);
    }
    child->SetAnchoredPosition(ap);
}

void LinearLayout::ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                              float& preferred, float& flexible) const {
    if (!control) {
        min = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::CalcAlongAxis(int axis) {
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True for the axis across the stacking direction, such as width in a vertical group, where
    // the largest child counts instead of the sum.
    bool across = vertical_ != (axis == 1);
    const auto& children = Children();
    for (RectTransform* child : children) {
        float mn, pr, fl;
        ChildSizes(child, axis, control, expand, mn, pr, fl);
        if (across) {
            totalMin = std::max(mn + pad, totalMin);
            totalPreferred = std::max(pr + pad, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pr + spacing;
            totalFlexible += fl;
        }
    }
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void LinearLayout::SetChildrenAlongAxis(int axis) {
    Vec2 selfSize = Self()->Size();
    float size = axis == 0 ? selfSize.x : selfSize.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const auto& children = Children();
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float mn, pr, fl;
            ChildSizes(child, axis, control, expand, mn, pr, fl);
            // With inner 180, min 50 and preferred 100, a flexible child gets 180 and a fixed one
            // 100. The std::max calls keep the upper bound at or above mn, as std::clamp requires.
            float required = std::clamp(inner, mn, fl > 0.0f ? std::max(size, mn) : std::max(pr, mn));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.0f;
    const Totals& t = Total(axis);
    float surplus = size - t.preferred;
    if (surplus > 0.0f) {
        // The totals include padding and StartOffset adds it again, so it is taken out here.
        if (t.flexible == 0.0f) pos = StartOffset(axis, t.preferred - pad);
        else if (t.flexible > 0.0f) flexMultiplier = surplus / t.flexible;
    }
    float lerp = 0.0f;
    // Totals of 100 and 200 in a size of 150 give 0.5, so a child ranging from 50 to 100 gets 75.
    // Below the total minimum, children keep their minimum and overflow.
    if (t.min != t.preferred) lerp = Clamp01((size - t.min) / (t.preferred - t.min));
    for (RectTransform* child : children) {
        float mn, pr, fl;
        ChildSizes(child, axis, control, expand, mn, pr, fl);
        float childSize = Lerp(mn, pr, lerp) + fl * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine

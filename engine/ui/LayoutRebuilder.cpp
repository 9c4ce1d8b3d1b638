#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace LayoutUtility {

bool TakesPartInLayout(const GameObject* child) {
    if (!child || !child->IsAlive() || !child->ActiveSelf()) return false;
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) return false;
    LayoutElement* le = rt->Node().layoutElement;
    return !(le && le->IsAlive() && le->Enabled() && le->ignoreLayout);
}

namespace {
enum class Kind { Min, Preferred, Flexible };

float Query(const RectTransform* rt, int axis, Kind kind) {
    if (!rt) return 0.0f;
    float best = 0.0f;
    int bestPriority = -1000;
    bool any = false;
    for (auto [b, le] : rt->Node().layoutSources) {
        if (!b->IsAlive() || !b->Enabled()) continue;
        float v = 0.0f;
        switch (kind) {
            case Kind::Min: v = axis == 0 ? le->MinWidth() : le->MinHeight(); break;
            case Kind::Preferred: v = axis == 0 ? le->PreferredWidth() : le->PreferredHeight(); break;
            case Kind::Flexible: v = axis == 0 ? le->FlexibleWidth() : le->FlexibleHeight(); break;
        }
        if (v < 0.0f) continue;
        int p = le->LayoutPriority();
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform* rt, int axis) { return Query(rt, axis, Kind::Min); }
float GetPreferredSize(const RectTransform* rt, int axis) {
    return std::max(Query(rt, axis, Kind::Min), Query(rt, axis, Kind::Preferred));
}
float GetFlexibleSize(const RectTransform* rt, int axis) { return Query(rt, axis, Kind::Flexible); }

}  // namespace LayoutUtility

namespace {

// The nodes of one rebuild that carry layout parts, found in one walk: a
// hierarchy is mostly plain rectangles, and walking all of it for each of the
// four passes (two axes, inputs then placement) would cost most of a headless
// frame. Only objects with a rectangle take part; children of plain objects
// are left alone.
struct LayoutNodes {
    std::vector<RectTransform*> childrenFirst;  // every node after its children (input pass)
    std::vector<RectTransform*> parentsFirst;   // every node before its children (placement pass)
};

// A group faded out that takes no pointer can be neither seen nor picked:
// what it holds is laid out again when it shows.
bool Hidden(const UINode& node) {
    const CanvasGroup* g = node.group;
    return g && g->IsAlive() && g->Enabled() && g->HidesAll();
}

// A node's sizes are worked out only where a controller reads them: under a
// group, or with a fitter or group of its own. Anyone else asking a label
// gets it measured then.
void Collect(GameObject* go, LayoutNodes& out, bool parentControls) {
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    const UINode& node = rt->Node();
    if (Hidden(node)) return;
    bool controls = !node.layoutControllers.empty();
    if (controls) out.parentsFirst.push_back(rt);
    for (auto& child : go->Children())
        if (child->IsAlive() && child->ActiveSelf()) Collect(child.get(), out, controls);
    if (!node.layoutSources.empty() && (controls || parentControls)) out.childrenFirst.push_back(rt);
}

void Calculate(const LayoutNodes& nodes, int axis) {
    for (RectTransform* rt : nodes.childrenFirst)
        for (auto [b, le] : rt->Node().layoutSources) {
            if (!b->IsAlive() || !b->Enabled()) continue;
            if (axis == 0) le->CalculateLayoutInputHorizontal();
            else le->CalculateLayoutInputVertical();
        }
}

void Set(const LayoutNodes& nodes, int axis) {
    for (RectTransform* rt : nodes.parentsFirst)
        // Size fitters first: a group then places its children inside the fitted size.
        for (int pass = 0; pass < 2; ++pass)
            for (auto [b, lc] : rt->Node().layoutControllers) {
                if (!b->IsAlive() || !b->Enabled() || lc->ControlsSelf() != (pass == 0)) continue;
                if (axis == 0) lc->SetLayoutHorizontal();
                else lc->SetLayoutVertical();
            }
}

// `rect` is go's own rectangle, handed down so no node asks its ancestors for theirs.
void ApplyPositionsBelow(GameObject* go, const Rect& rect) {
    for (auto& child : go->Children()) {
        // An inactive object is placed as it comes back (RectTransform::OnEnable).
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->ApplyPositionWithin(rect);
        if (!Hidden(rt->Node())) ApplyPositionsBelow(child.get(), rt->GetRectWithin(rect));
    }
}

}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    if (!root || !root->gameObject() || !root->gameObject()->ActiveInHierarchy()) return;
    GameObject* go = root->gameObject();
    LayoutNodes nodes;
    GameObject* parent = go->Parent();
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Collect(go, nodes, parentRect && !parentRect->Node().layoutControllers.empty());
    Calculate(nodes, 0);
    Set(nodes, 0);
    Calculate(nodes, 1);
    Set(nodes, 1);
    root->ApplyPosition();
    ApplyPositionsBelow(go, root->GetRect());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) { RebuildTree(root); }

}  // namespace engine

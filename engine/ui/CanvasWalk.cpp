/*
 * Flattens each active drawn canvas into a list of graphics in tree order, parents before
 * children. Collect seeds a state with the canvas's screen transform, plus inherited alpha,
 * raycast flag and clip for a nested canvas, and Walk carries that state down by value. What a
 * node changes therefore reaches its subtree but not its siblings.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct State {
    Affine2 toScreen;
    float alpha = 1.0f;
    bool blocks = true;
    std::optional<Rect> clip;
};

// The upright box around a transformed rectangle. All four corners are needed because rotation can
// make any of them the extreme: a 100 by 20 rectangle turned a quarter gives a box 20 by 100.
Rect Bounds(const Affine2& m, Rect r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// No value means unclipped, so rectangles that miss each other must give an empty one instead: x
// spans 0..100 and 150..200 give x0 = 150, x1 = 100 and a width held at 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A mask's rectangle grown by its padding, in the masking object's local space.
Rect MaskRect(Rect r, const RectMask* mask) {
    return {r.x - mask->padding, r.y - mask->padding, r.w + 2 * mask->padding, r.h + 2 * mask->padding};
}

void ApplyGroup(CanvasGroup* group, State& s) {
    if (!group || !group->IsAlive() || !group->Enabled()) return;
    if (group->ignoreParentGroups) {
        s.alpha = group->alpha;
        s.blocks = group->blocksRaycasts;
    } else {
        s.alpha *= group->alpha;
        s.blocks = s.blocks && group->blocksRaycasts;
    }
}

// `parentRect` is the parent's rectangle, handed down so no node asks its
// ancestors for theirs; the root works its own out.
void Walk(GameObject* go, const Canvas* self, State s, std::vector<WidgetEntry>& out, bool isRoot,
          const Rect& parentRect) {
    if (!go->IsAlive() || !go->ActiveSelf()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    const UINode& node = rt->Node();
    // Such a canvas gets a walk of its own from Collect; going on here would list its graphics
    // twice.
    if (!isRoot && node.canvas && node.canvas != self && node.canvas->overrideSorting && node.canvas->Enabled()) return;
    // The root's own transform is already in the toScreen that Collect passes.
    if (!isRoot)
        s.toScreen = s.toScreen *
                     Affine2::TRS(rt->ComputedLocalPositionWithin(parentRect), go->LocalRotation(), go->LocalScale());
    ApplyGroup(node.group, s);
    // Faded out and taking no pointer: nothing below can be drawn or picked.
    if (s.alpha <= 0.0f && !s.blocks) return;
    Rect rect = isRoot ? rt->GetRect() : rt->GetRectWithin(parentRect);
    for (Graphic* g : node.graphics)
        if (g->IsAlive() && g->Enabled()) out.push_back({g, g->Handle(), s.toScreen, s.alpha, s.blocks, s.clip});
    // Set after this node's graphics are stored, so a mask clips its descendants and not the
    // graphics on its own object.
    if (RectMask* mask = node.mask; mask && mask->IsAlive() && mask->Enabled())
        s.clip = Intersect(s.clip, Bounds(s.toScreen, MaskRect(rect, mask)));
    for (auto& child : go->Children()) Walk(child.get(), self, s, out, false, rect);
}

}  // namespace

std::optional<Rect> CanvasWalk::ClipAbove(const GameObject* go) {
    std::optional<Rect> clip;
    for (const GameObject* p = go ? go->Parent() : nullptr; p; p = p->Parent()) {
        auto* mask = p->GetComponent<RectMask>();
        auto* rt = p->GetComponent<RectTransform>();
        if (!mask || !mask->Enabled() || !rt) continue;
        clip = Intersect(clip, Bounds(rt->LocalToScreen(), MaskRect(rt->GetRect(), mask)));
    }
    return clip;
}

void CanvasWalk::Collect(std::vector<CanvasEntries>& out, bool layout) {
    // Both the pointer and the drawing collect every frame: refill the entries
    // already in `out` so their widget lists keep their storage.
    std::size_t used = 0;
    if (layout) Canvas::ForceUpdateCanvases();
    for (Canvas* canvas : Canvas::SortedDrawCanvases()) {
        GameObject* go = canvas->gameObject();
        RectTransform* rt = canvas->Rect();
        if (!rt || !go->ActiveInHierarchy()) continue;
        State s;
        s.toScreen = rt->LocalToScreen();
        // A nested canvas starts its own walk, so what its ancestors impose is gathered here. Both
        // lookups start at the parent, because Walk applies the canvas's own group and mask
        // itself.
        if (!canvas->IsRootCanvas()) {
            CanvasGroup::State g = CanvasGroup::Resolve(go->Parent());
            s.alpha = g.alpha;
            s.blocks = g.blocksRaycasts;
            s.clip = ClipAbove(go);
        }
        if (used == out.size()) out.emplace_back();
        CanvasEntries& entries = out[used++];
        entries.canvas = canvas;
        entries.handle = canvas->Handle();
        entries.widgets.clear();
        Walk(go, canvas, s, entries.widgets, true, Rect{});
    }
    // Drops entries left from a frame that had more canvases.
    out.resize(used);
}

}  // namespace engine

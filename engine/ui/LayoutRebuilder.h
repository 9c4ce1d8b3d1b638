#pragma once
// Runs layout over a tree of widgets: widths bottom-up, widths top-down,
// heights bottom-up, heights top-down. The canvas pass does it for every
// canvas each frame before hit-testing and before drawing; call
// ForceRebuildLayoutImmediate when code must read laid-out positions in the
// same frame it changed the content.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The whole tree under `root` (what the canvas pass calls).
    static void RebuildTree(RectTransform* root);
};

}  // namespace engine

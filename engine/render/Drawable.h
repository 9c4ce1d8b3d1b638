#pragma once
// Base of every world-space component the RenderSystem draws: sprites,
// tilemaps, particle emitters and the game's own custom drawers. Drawn back to
// front by sorting layer, then sorting order, then (for a camera that sorts by
// depth) the farther first, then creation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class Drawable : public Behaviour {
public:
    Drawable();

    int sortingOrder = 0;
    // Distance into the screen: larger is farther. Only a camera with
    // sortByDepth reads it, to order drawables that share a sorting order.
    float depth = 0.0f;
    // 0..31; a camera draws it when bit `renderLayer` of its cullingMask is set.
    int renderLayer = 0;
    // A glow or other bloom-like layer: left out at quality levels without
    // screen effects.
    bool screenEffect = false;

    void SetSortingLayer(std::string_view name);
    const std::string& SortingLayerName() const { return sortingLayer_; }
    int SortingLayerRank() const;
    // Creation order, the last tie-break.
    std::uint64_t Sequence() const { return sequence_; }

    // Draws into the camera's target. Called only while active and enabled.
    virtual void Draw(Renderer& renderer, const CameraView& view) = 0;
    // The world-space box, so drawables outside the view are skipped; none
    // means always drawn.
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }

private:
    std::string sortingLayer_ = "Default";
    mutable int rank_ = 0;
    mutable int rankVersion_ = -1;
    std::uint64_t sequence_;
};

}  // namespace engine

#pragma once
// One water tile of the fishing scene: a clickable world object (it needs a
// collider) that raises its click and hover events for the grid to wire to
// the fishing manager. Clicks over the interface, during a cutscene that
// blocks fishing and behind the end-of-game panel are dropped here; hovering
// follows the pointer under the interface too, and also drives the tile's own
// hover decoration (TileHoverEffect) when it has one.
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/physics/WorldPointer.h"

class Tile;
using TileClickedEvent = engine::Event<Tile*>;

class Tile : public engine::Behaviour, public engine::WorldPointerHandler {
public:
    TileClickedEvent onTileClicked;
    TileClickedEvent onTileHoverEntered;
    TileClickedEvent onTileHoverExited;
    // The bubbles of a bubble spot (optional).
    engine::Ref<engine::GameObject> bubbleEffect;

    bool IsBubbleSpot() const { return isBubbleSpot_; }
    void SetBubbleSpot(bool isActive);

    engine::Vec2 Position() const { return gameObject()->Position(); }

    void Awake() override;

    // Pointer press, enter and leave; the developer bot calls the first directly.
    void PointerPressed();
    void PointerEntered();
    void PointerExited();

    void OnPointerDown(const engine::WorldPointerEvent& e) override;
    void OnPointerEnter(const engine::WorldPointerEvent& e) override;
    void OnPointerExit(const engine::WorldPointerEvent& e) override;
    bool HoversUnderWidgets() const override { return true; }

private:
    bool isBubbleSpot_ = false;
};

#pragma once
// The fishing scene's water: collects the pre-placed tiles under gridParent
// when the scene starts, wires their clicks and hovers to the fishing manager
// and marks a few bubble spots (decoration only; nothing reads them).
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class FishingManager;
class Tile;

class GameGrid : public engine::SingleInstance<GameGrid> {
public:
    engine::Ref<engine::GameObject> gridParent;
    int numberOfBubbleSpots = 3;

    const std::vector<engine::Ref<Tile>>& AllTiles() const { return allTiles_; }
    engine::Vec2 pondCenter() const { return pondCenter_; }
    engine::Vec2 pondSize() const { return pondSize_; }

    // Clears every bubble spot, then marks `numberOfSpots` distinct tiles (all
    // of them when asked for more than there are).
    void CreateBubbleSpots(int numberOfSpots);

    void Awake() override;
    void Start() override;

private:
    void CollectTiles();
    void WireTiles(FishingManager& fishingManager);

    std::vector<engine::Ref<Tile>> allTiles_;
    engine::Ref<FishingManager> fishingManager_;
    engine::Vec2 pondCenter_{};
    engine::Vec2 pondSize_{};
    engine::SubscriptionBag wiring_;
};

/*
 * Gathers the pond's tiles, ties them to the fishing manager and picks the bubble spots. Start
 * drives it in a fixed order: it finds the manager, then CollectTiles fills allTiles_ and measures
 * the pond, and WireTiles subscribes the manager to each collected tile. CreateBubbleSpots comes
 * last because it draws from allTiles_.
 */
#include "fishing/GameGrid.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "fishing/FishingManager.h"
#include "fishing/FishingRandom.h"
#include "fishing/Tile.h"

void GameGrid::Awake() { ClaimInstance(/*persistent=*/false); }

void GameGrid::Start() {
    // A second grid in the scene is not the registered instance and must not wire the tiles again.
    if (!IsRegisteredInstance()) return;
    FishingManager* manager = FishingManager::Instance();
    fishingManager_ = engine::Ref<FishingManager>(manager);
    if (!manager) {
        engine::Log::Error("Could not find FishingManager in the scene!");
        return;
    }
    CollectTiles();
    CreateBubbleSpots(numberOfBubbleSpots);
}

void GameGrid::CollectTiles() {
    allTiles_.clear();
    engine::GameObject* parent = gridParent.Get();
    if (!parent) {
        engine::Log::Error("Grid Parent is not assigned in the GameGrid script!");
        return;
    }
    std::vector<Tile*> found;
    parent->GetComponentsInChildren<Tile>(found, /*includeInactive=*/false);
    if (found.empty()) {
        engine::Log::Warning("No tiles found in the grid parent!");
        return;
    }
    // The bounds grow from the first tile, because starting at zero would stretch them to the
    // origin. They run between tile positions: tiles at x 2 and 6 give centre 4 and width 4, and a
    // lone tile gives size 0.
    engine::Vec2 lo = found.front()->Position(), hi = lo;
    for (Tile* tile : found) {
        allTiles_.emplace_back(tile);
        engine::Vec2 p = tile->Position();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    pondCenter_ = (lo + hi) * 0.5f;
    pondSize_ = hi - lo;
    // Start returns early without a manager, so the reference is set by the time this runs.
    WireTiles(*fishingManager_.Get());
    engine::Log::Info(engine::Format("Initialized {0} pre-placed tiles. Pond Center: ({1:F2}, {2:F2}), Pond Size: ({3:F2}, {4:F2})",
                                     allTiles_.size(), pondCenter_.x, pondCenter_.y, pondSize_.x, pondSize_.y));
}

// Clears the old handlers first, whoever added them, so that wiring again never makes one click
// arrive twice.
void GameGrid::WireTiles(FishingManager& manager) {
    wiring_.Clear();
    engine::Ref<FishingManager> target(&manager);
    for (const engine::Ref<Tile>& ref : allTiles_) {
        Tile* tile = ref.Get();
        tile->onTileClicked.RemoveAll();
        tile->onTileHoverEntered.RemoveAll();
        tile->onTileHoverExited.RemoveAll();
        // Owned by the manager, so a destroyed manager is never called.
        wiring_ += tile->onTileClicked.Add(manager.Handle(), [target](Tile* t) {
            if (FishingManager* m = target.Get()) m->OnTileClicked(t);
        });
        wiring_ += tile->onTileHoverEntered.Add(manager.Handle(), [target](Tile* t) {
            if (FishingManager* m = target.Get()) m->OnTileHoverEntered(t);
        });
        wiring_ += tile->onTileHoverExited.Add(manager.Handle(), [target](Tile* t) {
            if (FishingManager* m = target.Get()) m->OnTileHoverExited(t);
        });
    }
}

void GameGrid::CreateBubbleSpots(int numberOfSpots) {
    std::vector<Tile*> tiles;
    for (const engine::Ref<Tile>& ref : allTiles_)
        if (Tile* tile = ref.Get()) tiles.push_back(tile);
    for (Tile* tile : tiles) tile->SetBubbleSpot(false);
    if (tiles.empty()) return;
    int count = static_cast<int>(tiles.size());
    if (numberOfSpots >= count) {
        // Asking for more spots than tiles would never finish drawing distinct ones.
        for (Tile* tile : tiles) tile->SetBubbleSpot(true);
        return;
    }
    int marked = 0;
    // Draws again when it hits a marked tile. This ends because the marks were cleared above and
    // fewer spots than tiles are wanted; zero or a negative number marks none.
    while (marked < numberOfSpots) {
        Tile* tile = tiles[static_cast<std::size_t>(FishingRandom::Range(0, count))];
        if (tile->IsBubbleSpot()) continue;
        tile->SetBubbleSpot(true);
        ++marked;
    }
}

#pragma once
// The hub's grid of zone cards, one ZoneUIItem per zone. It re-reads the
// zones' unlock state when it opens, refreshes the cards once the player
// stats and skills are ready (the cards show costs that depend on them),
// after every purchase and on RefreshUI (a discount skill, a skill-tree reset).
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"

namespace engine {
class RectTransform;
}
class ZoneData;
class ZoneUIItem;

class ZoneSelectionPanel : public engine::Behaviour {
public:
    // The zones of the grid in order; empty: the game manager's zones.
    std::vector<ZoneData*> allZones;
    engine::Prefab zoneItemPrefab;
    engine::Ref<engine::RectTransform> gridParent;
    std::vector<engine::Ref<ZoneUIItem>> spawnedZoneItems;

    void AttemptUnlock(ZoneData* zoneToUnlock);
    void RefreshUI();

    int RefreshCount() const { return refreshCount_; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine InitializeUIAfterPlayerStats();
    int refreshCount_ = 0;
    engine::Subscription treeReset_;
};

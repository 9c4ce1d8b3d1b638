#pragma once
// The hub's grid of zone cards. It re-reads the zones' unlock state when it
// opens, refreshes the cards once the player stats and skills are ready (the
// cards show costs that depend on them), after every purchase and on
// RefreshUI. The card widget comes with the zone-card screen; until then the
// panel counts its refreshes and logs them.
#include <vector>

#include "engine/object/Object.h"

class ZoneData;

class ZoneSelectionPanel : public engine::Behaviour {
public:
    // The zones of the grid in order; empty: the game manager's zones.
    std::vector<ZoneData*> allZones;

    void AttemptUnlock(ZoneData* zone);
    void RefreshUI();

    int RefreshCount() const { return refreshCount_; }

    void Start() override;

private:
    engine::Routine InitializeUIAfterPlayerStats();
    int refreshCount_ = 0;
};

#pragma once
// One entry of a zone's catch list. The species record is shared: it is owned
// by the fish catalogue, which outlives every zone that names it.
class Fish;

struct FishEncounterData {
    Fish* fishSpecies = nullptr;
    float encounterWeight = 0.0f;
};

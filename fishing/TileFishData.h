#pragma once
// Per-tile catch multipliers by species, as two parallel lists. Authored
// alongside each tile for tools; the catch roll does not read it.
#include <utility>
#include <vector>

#include "engine/object/Object.h"

class Fish;

class TileFishData : public engine::Behaviour {
public:
    std::vector<Fish*> fishKeys;
    std::vector<float> multiplierValues;

    // The value of the species' first entry; 1 when it is not listed or has no value.
    float GetMultiplier(const Fish* fish) const;
    // Replaces the listed species' value, else appends the species and the value.
    void SetMultiplier(Fish* fish, float multiplier);
    // Each species once, in list order, with the value GetMultiplier gives it.
    std::vector<std::pair<Fish*, float>> GetAllBoosts() const;
};

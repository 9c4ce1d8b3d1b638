#pragma once
// The fish on the line of a hooked bite: a species of the current zone drawn
// with habitat-boosted weights, and a rarity from the species' level-shifted
// table with the player's disabled rarities removed and the zone synergy
// applied. The first fish of a save is an easy Common; after a reel-in lost
// well short of its clicks, a rarity out of the player's shown reach is
// lowered (rarity protection). Random numbers come from the host's source.
#include <optional>
#include <vector>

#include "core/CaughtFish.h"
#include "core/FishRarity.h"
#include "engine/math/Vec2.h"

class FishHabitat;
class ZoneData;

struct CatchRollContext {
    const ZoneData* zone = nullptr;
    std::optional<engine::Vec2> castPosition;  // none: no habitat reaches the cast
    std::vector<FishHabitat*> habitats;
    bool hasFailedThisTrip = false;
    float maxFailedClicks = 0.0f;
};

class CatchRoll {
public:
    static constexpr float SpeciesBaseWeight = 100.0f;
    static constexpr int FirstCatchClickLimit = 15;
    static constexpr float RarityProtectionThreshold = 0.9f;
    // Writes the per-species weight line of every roll to the host log (a developer switch).
    static inline bool logSpeciesWeights = false;

    static std::optional<CaughtFish> GetRandomFish(const CatchRollContext& context);
    static FishRarity ApplyRarityProtection(FishRarity rolledRarity, const Fish& fish, bool hasFailedThisTrip,
                                            float maxFailedClicks);

    // The steps on their own (tests and the fish tracker read them).
    struct SpeciesWeight {
        Fish* species;
        float weight;
    };
    // One entry per species in catch-list order (a species listed twice keeps its first place).
    static std::vector<SpeciesWeight> SpeciesWeights(const CatchRollContext& context);
    // The same table as each species' chance in percent of being the one
    // RollSpecies draws; empty when nothing can be drawn.
    static std::vector<SpeciesWeight> SpeciesOdds(const CatchRollContext& context);
    static Fish* RollSpecies(const CatchRollContext& context);
    // The rarity table the roll draws from; empty when every rarity is disabled.
    static RarityWeightTable RarityTable(const Fish& species, const ZoneData& zone);
};

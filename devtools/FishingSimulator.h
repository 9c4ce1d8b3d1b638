#pragma once
// A developer command of the fishing scene: plays out the rest of the day in
// one frame without minigames. Every cast left lands one catch roll, which
// goes into the day's catch and the fish log as a real catch would; then the
// day ends and the ordinary end-of-day panel sells the catch. The rolls are
// the model's encounter-weight roll for the zone, not the live roll of a cast
// (which also weighs the cast's habitats and the first-catch and rarity
// protections), and the output says so.
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class PlayerManager;

// One per fishing scene, so the developer menu finds it without a search.
class FishingSimulator : public engine::SingleInstance<FishingSimulator> {
public:
    engine::Ref<PlayerManager> playerManager;
    double lastSimulatedMoney = 0.0;  // the fish values of the last simulation, before any sale bonus
    int lastSimulatedXP = 0;
    std::string rarityDistribution;   // "Common: 2, Rare: 1", in the order of each rarity's first catch
    // Every message the last SimulateDay logged, in order.
    std::vector<std::string> lastReport;

    static constexpr const char* kRollNote =
        "Rolls: the simplified encounter-weight roll (species by encounter weight, rarity from the zone's table), "
        "not the live roll of a cast (no habitat boost, no first-catch or rarity protection).";

    void Awake() override;
    void SimulateDay();

    // Whole casts that `energy` pays for at `costPerCast` (a cost below 1 counts as 1).
    static int CastCount(int energy, int costPerCast);

private:
    void Report(const std::string& message, int level);
};

/*
 * Plays out the day's remaining casts in a single call. SimulateDay works out how many casts the
 * energy covers, rolls and stores each catch, then publishes the totals and ends the day. Its
 * messages pass through Report, which keeps them in lastReport as well as logging them.
 */
#include "devtools/FishingSimulator.h"

#include <algorithm>
#include <utility>

#include "core/CaughtFish.h"
#include "core/DropChanceManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

// Integer division drops the remainder, so 25 energy at 10 per cast gives 2 casts. Raising the
// cost to at least 1 also rules out a division by zero.
int FishingSimulator::CastCount(int energy, int costPerCast) { return energy / std::max(1, costPerCast); }

void FishingSimulator::Awake() { ClaimInstance(/*persistent=*/false); }

void FishingSimulator::Report(const std::string& message, int level) {
    lastReport.push_back(message);
    if (level > 1)
        engine::Log::Error(message);
    else if (level == 1)
        engine::Log::Warning(message);
    else
        engine::Log::Info(message);
}

void FishingSimulator::SimulateDay() {
    // Cleared before the early returns, so a refused run leaves just its own message, while the
    // money, XP and breakdown of the previous run stay.
    lastReport.clear();
    PlayerManager* player = playerManager.Get();
    GameManager* game = GameManager::Instance();
    if (!player || !game) {
        Report("Managers not found! Make sure you are in the Gameplay Scene.", 2);
        return;
    }
    PlayerStats* stats = PlayerStats::Instance();
    int casts = CastCount(player->currentEnergy, stats ? stats->EnergyCostPerCast() : 1);
    if (casts <= 0) {
        Report("Not enough energy to simulate a day!", 1);
        return;
    }
    const ZoneData* zone = game->currentZone;
    Report(engine::Format("<color=cyan>--- STARTING SIMULATION: {0} CASTS ---</color>", casts), 0);
    Report(kRollNote, 0);

    std::vector<std::pair<std::string, int>> counts;
    double money = 0.0;
    int xp = 0;
    DropChanceManager* drops = DropChanceManager::Instance();
    for (int i = 0; i < casts; ++i) {
        std::optional<CaughtFish> fish = drops ? drops->RollForFish(zone) : std::nullopt;
        if (fish) {
            if (Inventory* inventory = player->inventory.Get()) inventory->AddFish(*fish);
            if (FishLogManager* log = FishLogManager::Instance()) log->LogFish(*fish);
            // A linear search over a vector keeps the rarities in the order they were first
            // caught, which a sorted map would lose.
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == fish->rarityName; });
            if (it == counts.end())
                counts.emplace_back(fish->rarityName, 1);
            else
                ++it->second;
            xp += fish->xpValue;
            money += fish->value;
        }
        // A cast without a fish costs energy too; the number of casts was fixed before the loop,
        // so spending here does not shorten it.
        player->UseEnergy();
    }

    lastSimulatedMoney = money;
    lastSimulatedXP = xp;
    std::vector<std::string> parts;
    for (const auto& [rarity, count] : counts) parts.push_back(engine::Format("{0}: {1}", rarity, count));
    rarityDistribution = engine::Join(parts, ", ");
    Report("<b>SIMULATION COMPLETE</b>\n" + engine::Format("Total Money: <color=green>{0} G</color>\n", money) +
               engine::Format("Total XP: <color=yellow>{0}</color>\n", xp) + "Breakdown: " + rarityDistribution,
           0);
    // Ending the day comes last, once the inventory and the fish log hold all the simulated
    // catches.
    player->EndDay();
}

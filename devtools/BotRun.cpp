/*
 * Finds or creates the simulation bot, then starts a routine on that bot which polls the hub until
 * it is usable and begins the run. While the bot lives, a run that does not begin, through a
 * timeout or a start that leaves it idle, still raises OnSimulationEnded. The summary combines the
 * bot's own counters with the live managers, so money, zones and skills are those at the moment of
 * the call.
 */
#include "devtools/BotRun.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "devtools/SimulationBot.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "ui/SceneTransitionManager.h"
#include "ui/ZoneMapController.h"

namespace devtools {
namespace {

engine::Routine StartWhenHubReady(engine::Ref<SimulationBot> bot) {
    // Kept in the coroutine frame, so the callback's reference stays valid while the routine is
    // suspended.
    bool ready = false;
    co_await SimulationBot::WaitUntilOrTimeout(
        [] {
            ZoneMapController* map = ZoneMapController::Instance();
            // A player cannot press anything before the curtain has lifted.
            SceneTransitionManager* curtain = SceneTransitionManager::Instance();
            // With no transition manager at all, the curtain counts as lifted.
            return map && map->InitComplete() && GameManager::Instance() && !(curtain && curtain->IsTransitioning);
        },
        kHubReadyTimeout, [&ready](bool met) { ready = met; });
    // The bot can be destroyed during the wait, so the Ref is tested before any use.
    if (!bot) co_return;
    if (ready) bot->StartSimulation();
    if (!bot->isRunning) {
        engine::Log::Error("[Bot] The hub did not get ready for a run; nothing was played.");
        bot->OnSimulationEnded.Invoke();
    }
}

}  // namespace

SimulationBot* LaunchBotRun(double targetMoney) {
    SimulationBot* bot = SimulationBot::Instance();
    if (!bot) bot = engine::World::Instance().CreateObject("SimulationBot")->AddComponent<SimulationBot>();
    bot->targetMoney = targetMoney;
    bot->StartRoutine(StartWhenHubReady(engine::Ref<SimulationBot>(bot)));
    return bot;
}

std::string BotSummary(const SimulationBot& bot) {
    GameManager* gm = GameManager::Instance();
    int zones = 0;
    double money = 0.0;
    // Without a game manager the line reports 0 gold and 0 zones.
    if (gm) {
        money = gm->totalMoney;
        for (const ZoneData* zone : gm->allZones)
            if (zone && zone->isUnlocked) ++zones;
    }
    SkillManager* skills = SkillManager::Instance();
    return engine::Format(engine::Culture::Invariant(), "Bot {4}: days={0} money={1}G zones={2} skills={3}",
                          bot.expeditionCount, static_cast<long long>(std::floor(money)), zones,
                          skills ? skills->GetTotalSkillsPurchased() : 0,
                          bot.isRunning ? "stopped before the target" : "finished");
}

}  // namespace devtools

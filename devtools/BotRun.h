#pragma once
// A bot run of the whole game: a simulation bot put into the hub, started as
// soon as the hub's screens are ready, and the one-line summary of the run.
#include <string>

class SimulationBot;

namespace devtools {

// Longest real-time wait for the hub's screens before the run is given up.
constexpr float kHubReadyTimeout = 10.0f;

// Creates the bot (or takes the one that exists) with `targetMoney` and starts
// its run once the hub's zone map has finished setting up. When the hub never
// gets ready the bot's OnSimulationEnded is raised without a run.
SimulationBot* LaunchBotRun(double targetMoney);

// "Bot finished: days=12 money=1523G zones=3 skills=9": the expeditions, the
// money (whole gold), the open zones and the skill levels bought; "Bot stopped
// before the target: ..." for a run the game ended first.
std::string BotSummary(const SimulationBot& bot);

}  // namespace devtools

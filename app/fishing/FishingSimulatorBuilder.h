#pragma once
// The fishing scene's developer day simulator, and its headless run from the
// command line (`--simulate-day`): simulate the day, print what it yields,
// let the end-of-day panel sell the catch, quit.
class PlayerManager;
class FishingSimulator;
namespace engine {
class GameObject;
}

namespace brindlecove {

FishingSimulator* BuildFishingSimulator(engine::GameObject* managers, PlayerManager& day);

// With it on, the next fishing scene simulates its day as soon as the day has
// started, writes the simulator's messages to standard output and quits the game.
void SetSimulateDayOnStart(bool on);

}  // namespace brindlecove

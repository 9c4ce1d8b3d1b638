#pragma once
// The game's three scenes, built in code from the game's classes and the data pack.
#include <string>

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

namespace brindlecove {

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kHubScene = "MenuScene";
inline constexpr const char* kFishingScene = "FishingScene";

void BuildMainMenu(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);
void BuildFishingScene(engine::Scene& scene);

// Registers the three scenes under their names and wires the game (WireGameHooks).
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace brindlecove

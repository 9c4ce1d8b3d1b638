#include "app/Scenes.h"

#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace brindlecove {

void BuildMainMenu(engine::Scene&) {}
void BuildMenuScene(engine::Scene&) {}
void BuildFishingScene(engine::Scene&) {}

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(kMainMenuScene, BuildMainMenu);
    scenes.RegisterScene(kHubScene, BuildMenuScene);
    scenes.RegisterScene(kFishingScene, BuildFishingScene);
}

}  // namespace brindlecove

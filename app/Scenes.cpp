#include "app/Scenes.h"

#include "app/PersistentManagers.h"

#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace brindlecove {

void BuildMainMenu(engine::Scene&) {}
void BuildMenuScene(engine::Scene&) {}
void BuildFishingScene(engine::Scene&) {}

void RegisterScenes(engine::SceneManager& scenes) {
    auto withManagers = [](void (*build)(engine::Scene&)) {
        return [build](engine::Scene& scene) {
            EnsurePersistentManagers();
            build(scene);
        };
    };
    scenes.RegisterScene(kMainMenuScene, withManagers(BuildMainMenu));
    scenes.RegisterScene(kHubScene, withManagers(BuildMenuScene));
    scenes.RegisterScene(kFishingScene, withManagers(BuildFishingScene));
}

}  // namespace brindlecove

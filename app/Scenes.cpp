#include "app/Scenes.h"

#include "app/PersistentManagers.h"

#include "app/FishingSceneBuilder.h"
#include "app/MainMenuBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/PersistentInterface.h"
#include "engine/object/World.h"
#include "engine/render/ProceduralArt.h"
#include "engine/scene/SceneManager.h"
#include "presentation/GameArt.h"
#include "ui/WelcomeBackPanel.h"

namespace brindlecove {

void BuildMainMenu(engine::Scene& scene) { BuildMainMenuContents(scene); }
void BuildMenuScene(engine::Scene& scene) { BuildMenuSceneContents(scene); }
void BuildFishingScene(engine::Scene& scene) { BuildFishingSceneContents(scene); }

void RegisterScenes(engine::SceneManager& scenes) {
    // The content templates that scene objects instantiate at run time.
    WelcomeBackPanel::templateLook = BuildWelcomeBackPanel;
    auto withManagers = [](void (*build)(engine::Scene&)) {
        return [build](engine::Scene& scene) {
            EnsurePersistentManagers();
            // Sprites find their art by id (SetArt) as the scene is built.
            GameArt::Install(engine::ProceduralArt::Instance());
            build(scene);
        };
    };
    scenes.RegisterScene(kMainMenuScene, withManagers(BuildMainMenu));
    scenes.RegisterScene(kHubScene, withManagers(BuildMenuScene));
    scenes.RegisterScene(kFishingScene, withManagers(BuildFishingScene));
}

}  // namespace brindlecove

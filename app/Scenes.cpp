#include "app/Scenes.h"

#include "app/PersistentManagers.h"

#include "app/AdScreensBuilder.h"

#include "app/FishingSceneBuilder.h"
#include "app/GameWiring.h"
#include "app/MainMenuBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/MoneyGraphBuilder.h"
#include "app/PersistentInterface.h"
#include "devtools/MoneyGraphLaunch.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "presentation/GameArt.h"
#include "presentation/GoldenCritterCoordinator.h"
#include "presentation/RarityPalette.h"
#include "ui/WelcomeBackPanel.h"

namespace brindlecove {

void BuildMainMenu(engine::Scene& scene) { BuildMainMenuContents(scene); }
void BuildMenuScene(engine::Scene& scene) { BuildMenuSceneContents(scene); }
void BuildFishingScene(engine::Scene& scene) { BuildFishingSceneContents(scene); }

void RegisterScenes(engine::SceneManager& scenes) {
    // Every engine that can build the game's scenes gets the game's wiring.
    WireGameHooks();
    // Before any scene loads, so every load clears the golden critter roll.
    GoldenCritterCoordinator::Init();
    // The content templates that scene objects instantiate at run time.
    WelcomeBackPanel::templateLook = BuildWelcomeBackPanel;
    RegisterAdScreens();
    // Sprites find their art by id (SetArt) and texts name rarity colours as
    // scenes are built; the art cache and text palette are this engine's.
    GameArt::Install(engine::Engine::Instance().Art());
    RarityPalette::InstallTextColors(engine::Engine::Instance().TextColors());
    auto withManagers = [](void (*build)(engine::Scene&)) {
        return [build](engine::Scene& scene) {
            EnsurePersistentManagers();
            build(scene);
        };
    };
    scenes.RegisterScene(kMainMenuScene, withManagers(BuildMainMenu));
    scenes.RegisterScene(kHubScene, withManagers(BuildMenuScene));
    scenes.RegisterScene(kFishingScene, withManagers(BuildFishingScene));
    // A developer screen that only reads a log file: it needs none of the game's managers.
    scenes.RegisterScene(devtools::kMoneyGraphScene, BuildMoneyGraphScene);
}

}  // namespace brindlecove

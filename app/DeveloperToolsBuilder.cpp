/*
 * Sets up the developer tools, and does nothing outside a development build. EnsureDeveloperTools
 * wires the shared menu the first time and reuses it afterwards, while BuildFishingOddsDisplay
 * adds a new box under the given root on every call.
 */
#include "app/DeveloperToolsBuilder.h"

#include "app/FishingSceneBuilder.h"
#include "app/Scenes.h"
#include "core/GameManager.h"
#include "devtools/DebugOverlayUI.h"
#include "devtools/DeveloperMenu.h"
#include "devtools/FPSCounterTMP.h"
#include "devtools/FishingOddsDisplay.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"

namespace brindlecove {

void EnsureDeveloperTools(bool showOverlays) {
    if (!engine::Application::Instance().IsDevelopmentBuild()) return;
    // Must be read before GetOrCreate, after which an instance exists in any case.
    bool fresh = !DeveloperMenu::HasInstance();
    DeveloperMenu* menu = DeveloperMenu::GetOrCreate("DeveloperTools");
    if (fresh) {
        engine::GameObject* go = menu->gameObject();
        menu->debugOverlay = engine::Ref<DebugOverlayUI>(go->AddComponent<DebugOverlayUI>());
        // A frame counter that already exists is reused, so there are not two.
        if (FPSCounterTMP* counter = FPSCounterTMP::Instance())
            menu->fpsCounter = engine::Ref<FPSCounterTMP>(counter);
        else
            menu->fpsCounter = engine::Ref<FPSCounterTMP>(go->AddComponent<FPSCounterTMP>());
        // Looks the game manager up when travelling, so no pointer to it is kept.
        menu->travelToZone = [](ZoneData* zone) {
            GameManager* game = GameManager::Instance();
            if (!game || !zone) return;
            // A --zone start would otherwise pick the fishing scene's zone again.
            SetFishingStartZone("");
            game->currentZone = zone;
            game->GoToScene(kFishingScene);
        };
    }
    // Outside the first-time block, so a later call can still turn the overlays on; passing false
    // does not turn them off.
    if (showOverlays) menu->SetOverlaysShown(true);
}

void BuildFishingOddsDisplay(engine::GameObject* root) {
    if (!engine::Application::Instance().IsDevelopmentBuild()) return;
    auto* display = engine::World::Instance().CreateObject("FishingOddsDisplay", root)->AddComponent<FishingOddsDisplay>();
    // Below the HUD's casts counter and catch strip.
    display->boxTopScreenShare = 0.18f;
}

}  // namespace brindlecove

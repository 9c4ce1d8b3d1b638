#include "app/GameWiring.h"

#include <string>

#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "core/ZoneData.h"
#include "engine/event/Event.h"
#include "fishing/FishTrackerHUD.h"
#include "presentation/SoundManager.h"
#include "save/SteamCloudSaveService.h"
#include "services/PlatformServices.h"
#include "story/CutsceneManager.h"
#include "ui/EndOfDayPanel.h"
#include "ui/SceneTransitionManager.h"
#include "ui/WelcomeBackPanel.h"

namespace brindlecove {
namespace {

// The model's events are static, so their subscribers are per process too;
// every handler finds the instance it calls when it runs, never holding one.
engine::SubscriptionBag gWiring;

}  // namespace

void WireGameHooks() {
    GameManager::transitionToScene = [](const std::string& sceneName) {
        SceneTransitionManager* curtain = SceneTransitionManager::Instance();
        if (!curtain) return false;
        curtain->TransitionToScene(sceneName);
        return true;
    };
    GameManager::showWelcomeBackPanel = WelcomeBackPanel::ShowFor;
    FishTrackerHUD::isDayResultShown = [] { return EndOfDayPanel::IsVisible; };

    gWiring.Clear();
    // Platform services first, then the sound and the story.
    PlatformServices::Subscribe(gWiring);
    gWiring += GameManager::OnZoneEntered.Add([](const ZoneData& zone, double) { SoundManager::SetZoneAudio(&zone); });
    gWiring += PlayerManager::OnReturningToMenu.Add([] { SoundManager::Instance()->StopAmbiance(); });
    gWiring += PlayerManager::OnDayStarted.Add([](int day) {
        if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->TryPlayCutsceneForDay(day);
    });
    // The cloud mirror stamps every core save, offers it for upload, and gets the quit to finish uploads.
    using Brindlecove::Save::SteamCloudSaveService;
    gWiring += GameManager::OnSaveWritten.Add([] { SteamCloudSaveService::NotifyLocalSave(); });
    gWiring += GameManager::OnSaveFlushed.Add([] { SteamCloudSaveService::TryPushToCloud(); });
    gWiring += GameManager::OnQuitSaved.Add([] { SteamCloudSaveService::FlushPendingUploads(0); });
}

}  // namespace brindlecove

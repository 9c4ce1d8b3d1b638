/*
 * Connects cutscene timelines to the camera and to the cutscene manager. One behaviour binds named
 * timeline signals to its own camera and bar actions, looking up the camera or manager at each
 * call because either may be absent. The other silences the scenery's timeline player in Awake,
 * then in Start registers it as director before reporting the zone, which may start a sequence
 * that needs that director.
 */
#include "story/CutsceneCameraHelper.h"

#include "core/GameManager.h"
#include "engine/anim/Timeline.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "fishing/CameraController.h"
#include "story/CutsceneManager.h"

void CutsceneCameraHelper::Awake() {
    auto* player = gameObject()->GetComponent<engine::TimelinePlayer>();
    if (!player) return;
    struct Action {
        const char* name;
        void (CutsceneCameraHelper::*run)();
    };
    // These names are the keys a timeline's signals must match; renaming one here disconnects the
    // signals that use it.
    const Action actions[] = {
        {"ZoomToTarget", &CutsceneCameraHelper::ZoomToTarget},
        {"TrackAndZoomTarget", &CutsceneCameraHelper::TrackAndZoomTarget},
        {"PanToTarget", &CutsceneCameraHelper::PanToTarget},
        {"ZoomToSecondaryTarget", &CutsceneCameraHelper::ZoomToSecondaryTarget},
        {"TrackAndZoomSecondaryTarget", &CutsceneCameraHelper::TrackAndZoomSecondaryTarget},
        {"PanToSecondaryTarget", &CutsceneCameraHelper::PanToSecondaryTarget},
        {"ResetCamera", &CutsceneCameraHelper::ResetCamera},
        {"ShowCinematicBars", &CutsceneCameraHelper::ShowCinematicBars},
        {"HideCinematicBars", &CutsceneCameraHelper::HideCinematicBars},
    };
    // The handlers can outlast this object, so they hold a Ref that reads as null once the helper
    // is gone. The member pointer is copied because the table is local to Awake.
    engine::Ref<CutsceneCameraHelper> self(this);
    for (const Action& action : actions)
        player->BindSignal(action.name, [self, run = action.run] {
            if (CutsceneCameraHelper* helper = self.Get()) (helper->*run)();
        });
}

void CutsceneCameraHelper::ZoomToSpecificTarget(engine::GameObject* target) {
    CameraController* camera = CameraController::Instance();
    if (!camera || !target) return;
    // Zoom and pan hand over the target's position as it is at this call; tracking hands over the
    // object itself.
    camera->ZoomToTarget(target->Position());
    engine::Log::Info("[CutsceneCameraHelper] Zooming camera to " + target->Name());
}

void CutsceneCameraHelper::TrackAndZoomSpecificTarget(engine::GameObject* target) {
    CameraController* camera = CameraController::Instance();
    if (!camera || !target) return;
    camera->StartTrackingAndZoom(target, targetZoom);
    engine::Log::Info(engine::Format("[CutsceneCameraHelper] Tracking and zooming camera on {0} to size {1}", target->Name(),
                                     targetZoom));
}

void CutsceneCameraHelper::PanToSpecificTarget(engine::GameObject* target) {
    CameraController* camera = CameraController::Instance();
    if (!camera || !target) return;
    camera->PanTowards(target->Position());
    engine::Log::Info("[CutsceneCameraHelper] Panning camera to " + target->Name());
}

void CutsceneCameraHelper::ResetCamera() {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->ResetZoom();
    engine::Log::Info("[CutsceneCameraHelper] Resetting camera zoom/pan.");
}

void CutsceneCameraHelper::ShowCinematicBars() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->ShowCinematicBars();
}

void CutsceneCameraHelper::HideCinematicBars() {
    if (CutsceneManager* cutscenes = CutsceneManager::Instance()) cutscenes->HideCinematicBars();
}

// ---------------------------------------------------------------- ZoneCutsceneRegistrar

void ZoneCutsceneRegistrar::Awake() {
    if (auto* player = gameObject()->GetComponent<engine::TimelinePlayer>()) {
        // Keeps the scenery's timeline from running by itself; CutsceneManager starts it when a
        // sequence reaches it.
        player->playOnAwake = false;
        player->Stop();
    }
}

void ZoneCutsceneRegistrar::Start() {
    // CutsceneManager claims its instance in its own Awake, so the lookup waits until Start.
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    if (!cutscenes) {
        engine::Log::Warning("[ZoneCutsceneRegistrar] CutsceneManager not found in scene.");
        return;
    }
    cutscenes->SetDirector(gameObject()->GetComponent<engine::TimelinePlayer>());
    engine::Log::Info("[ZoneCutsceneRegistrar] Registered director on '" + gameObject()->Name() + "'.");
    GameManager* game = GameManager::Instance();
    // Without a game manager the zone is null, and NotifyZoneLoaded then counts nothing.
    cutscenes->NotifyZoneLoaded(game ? game->currentZone : nullptr);
}

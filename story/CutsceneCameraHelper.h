#pragma once
// Actions a cutscene timeline calls by name from its signals: turn the fishing
// camera toward a target (zoom, pan or follow), put it back, show or hide the
// black bars. Each does nothing when its collaborator is absent. On waking it
// offers its actions to the timeline player on its own object.
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

class CutsceneCameraHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::GameObject> secondaryTargetObject;
    float targetZoom = 3.0f;  // the camera's orthographic size while tracking

    void Awake() override;

    void ZoomToSpecificTarget(engine::GameObject* target);
    void TrackAndZoomSpecificTarget(engine::GameObject* target);
    void PanToSpecificTarget(engine::GameObject* target);
    void ZoomToTarget() { ZoomToSpecificTarget(targetObject.Get()); }
    void TrackAndZoomTarget() { TrackAndZoomSpecificTarget(targetObject.Get()); }
    void PanToTarget() { PanToSpecificTarget(targetObject.Get()); }
    void ZoomToSecondaryTarget() { ZoomToSpecificTarget(secondaryTargetObject.Get()); }
    void TrackAndZoomSecondaryTarget() { TrackAndZoomSpecificTarget(secondaryTargetObject.Get()); }
    void PanToSecondaryTarget() { PanToSpecificTarget(secondaryTargetObject.Get()); }
    void ResetCamera();
    void ShowCinematicBars();
    void HideCinematicBars();
};

// On a zone's scenery: hands the scenery's timeline player to the scene's
// cutscene manager and reports the expedition to the current zone.
class ZoneCutsceneRegistrar : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
};

/*
 * Copies the main camera's position, orthographic size and pixel snapping to its own in
 * LateUpdate, unless one is missing or both are the same.
 */
#include "presentation/FollowMainCamera.h"

#include "engine/object/World.h"
#include "engine/render/Camera.h"

void FollowMainCamera::LateUpdate() {
    engine::Camera* self = gameObject()->GetComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::Main();
    if (!self || !main || main == self) return;
    gameObject()->SetPosition(main->gameObject()->Position());
    self->orthographicSize = main->orthographicSize;
    self->pixelSnapping = main->pixelSnapping;
}

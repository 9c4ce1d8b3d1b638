#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/HostServices.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/render/Renderer.h"

namespace engine {

CameraView CameraView::Snapped() const {
    CameraView v = *this;
    float ppu = PixelsPerUnit();
    if (ppu <= 0) return v;
    // Choose the centre so that world (0,0) lands on a whole pixel; every
    // sprite placed on the pixel grid then stays on it.
    float hw = screen.width * 0.5f, hh = screen.height * 0.5f;
    v.position.x = (std::round(position.x * ppu - hw) + hw) / ppu;
    v.position.y = (std::round(position.y * ppu + hh) - hh) / ppu;
    return v;
}

namespace {
// Main() is asked several times a frame; a walk of the whole world each time
// would cost most of a headless frame, so the cameras keep a list of themselves.
std::vector<ObjectHandle>& LiveCameras() { return HostServices::Instance().cameras; }
}  // namespace

void Camera::Awake() {
    std::erase_if(LiveCameras(), [](ObjectHandle c) { return !c.IsAlive(); });
    LiveCameras().push_back(Handle());
}

void Camera::OnDestroy() {
    std::erase_if(LiveCameras(), [this](ObjectHandle c) { return !c.IsAlive() || c == Handle(); });
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    // No active camera, the one active camera tagged main, or a single active
    // camera is the answer whatever the world's order; several need that order.
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    int taggedCount = 0, activeCount = 0;
    for (ObjectHandle handle : LiveCameras()) {
        auto* c = static_cast<Camera*>(handle.Get());
        if (!c || !c->IsActiveAndEnabled()) continue;
        any = c;
        ++activeCount;
        if (c->gameObject()->Tag() != kMainCameraTag) continue;
        tagged = c;
        ++taggedCount;
    }
    if (taggedCount == 1) return tagged;
    if (activeCount <= 1) return any;
    std::vector<Camera*> cameras;
    World::Instance().FindObjectsOfType<Camera>(cameras);
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->gameObject()->Tag() == kMainCameraTag) return c;
        if (!first) first = c;
    }
    return first;
}

TextureSize Camera::ScreenSize() const {
    Renderer& r = Renderer::Instance();
    if (TextureId target = TargetId(); target != kNoTexture) {
        TextureSize s = r.GetTextureSize(target);
        if (s.width > 0) return s;
    }
    return r.OutputSize();
}

CameraView Camera::View() const { return ViewOn(ScreenSize()); }

CameraView Camera::ViewOn(TextureSize screen) const {
    CameraView v;
    v.position = gameObject() ? gameObject()->Position() : Vec2{};
    v.orthographicSize = orthographicSize;
    v.screen = screen;
    return pixelSnapping ? v.Snapped() : v;
}

}  // namespace engine

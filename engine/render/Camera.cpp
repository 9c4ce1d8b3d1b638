#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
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

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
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

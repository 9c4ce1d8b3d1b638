#pragma once
// The orthographic 2D camera. World space is in units with y up; screen space
// is target pixels with y down and the origin at the top-left. The camera's
// world position is its object's position; `orthographicSize` is half the
// visible height in world units, so the view widens with the aspect ratio.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// The pure mapping, usable without objects (tests, the pointer pick).
struct CameraView {
    Vec2 position{};                 // world point at the screen's centre
    float orthographicSize = 5.0f;   // half the visible height, world units
    TextureSize screen{1920, 1080};  // target pixels

    float PixelsPerUnit() const { return orthographicSize > 0 ? screen.height / (2.0f * orthographicSize) : 1.0f; }
    Vec2 WorldToScreen(Vec2 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - position.x) * ppu + screen.width * 0.5f, screen.height * 0.5f - (world.y - position.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 pixel) const {
        float ppu = PixelsPerUnit();
        return {(pixel.x - screen.width * 0.5f) / ppu + position.x, (screen.height * 0.5f - pixel.y) / ppu + position.y};
    }
    // The visible world rectangle (min corner bottom-left).
    Rect WorldBounds() const {
        float halfH = orthographicSize;
        float halfW = screen.height > 0 ? halfH * screen.width / static_cast<float>(screen.height) : halfH;
        return {position.x - halfW, position.y - halfH, halfW * 2.0f, halfH * 2.0f};
    }
    // The same view moved so the world origin falls on whole pixels: sprites
    // stop shimmering while the camera glides.
    CameraView Snapped() const;
};

class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x2b4a6f);
    bool clearBackground = true;
    bool pixelSnapping = false;
    // Cameras draw in ascending depth; the main camera is normally the lowest.
    int depth = 0;
    // Drawables of one sorting layer and order are drawn farther first (by
    // Drawable::depth) instead of in creation order alone.
    bool sortByDepth = false;
    // Bit n set: draws renderers whose renderLayer is n. All layers by default.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // None: the screen; otherwise the camera draws into this render texture
    // while it is created (the water is drawn into one).
    std::shared_ptr<RenderTexture> targetTexture;
    // The renderer's id of the target, kNoTexture for the screen.
    TextureId TargetId() const { return targetTexture ? targetTexture->Id() : kNoTexture; }

    // The camera tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* Main();
    static constexpr const char* kMainCameraTag = "MainCamera";

    void Awake() override;
    void OnDestroy() override;

    // Pixels of the camera's target: the render target's size, else the
    // current renderer's output size.
    TextureSize ScreenSize() const;
    // The mapping this frame (pixel snapping applied when on).
    CameraView View() const;
    // The same mapping onto a target of `screen` pixels (the world drawn at a
    // lower rendering resolution).
    CameraView ViewOn(TextureSize screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const { return View().WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 pixel) const { return View().ScreenToWorld(pixel); }
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }
    Rect WorldBounds() const { return View().WorldBounds(); }
};

}  // namespace engine

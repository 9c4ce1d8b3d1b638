/*
 * Gives the water camera a render texture sized from the world's rendering size and points the
 * water materials at it. Awake captures the authored target as a template, and Rebuild then makes
 * each runtime texture from it. Update compares the current world size with the one Rebuild last
 * recorded. OnDisable detaches and drops the runtime texture, and OnEnable builds a new one.
 */
#include "presentation/WaterCameraTextureScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"

using engine::RenderTexture;
using engine::TextureSize;

TextureSize WaterCameraTextureScaler::SizeFor(float scale, TextureSize screen) {
    // nearbyint rounds halves to even under the default rounding mode.
    auto side = [scale](int pixels) {
        // Scale 0.5 turns 5 pixels into 2.5 and then 2, while 7 becomes 3.5 and then 4. A result
        // of 0 is raised to 1, so no side is ever empty.
        return std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(scale) * pixels)));
    };
    return {side(screen.width), side(screen.height)};
}

void WaterCameraTextureScaler::Awake() {
    waterCamera_ = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
    texturePropertyId_ = texturePropertyName;
    // Must come before Rebuild, which overwrites targetTexture; afterwards the authored texture
    // could no longer be read from the camera.
    if (engine::Camera* camera = waterCamera_.Get()) templateTexture_ = camera->targetTexture;
    Rebuild();
}

void WaterCameraTextureScaler::OnEnable() {
    if (waterCamera_.Get()) Rebuild();
}

namespace {
// The world is drawn at its rendering resolution and stretched; an image
// sampled by the world's tiles finer than that would only cost time.
TextureSize WorldSize() { return engine::Screen::WorldRenderSize({engine::Screen::Width(), engine::Screen::Height()}); }
}  // namespace

void WaterCameraTextureScaler::Update() {
    TextureSize world = WorldSize();
    // Only the world size and a lost texture are checked, so changing resolutionScale alone takes
    // effect at the next rebuild.
    if (world.width != lastWidth_ || world.height != lastHeight_ || (runtimeTexture_ && !runtimeTexture_->IsCreated()))
        Rebuild();
}

void WaterCameraTextureScaler::Rebuild() {
    TextureSize world = WorldSize();
    lastWidth_ = world.width;
    lastHeight_ = world.height;
    TextureSize size = SizeFor(resolutionScale, world);
    std::shared_ptr<RenderTexture> texture = CreateTexture(size.width, size.height);
    // The camera and materials move to the new texture before the old one is released, so neither
    // is left on a released target.
    if (engine::Camera* camera = waterCamera_.Get()) camera->targetTexture = texture;
    ApplyToMaterials(texture->Id());
    if (runtimeTexture_) runtimeTexture_->Release();
    runtimeTexture_ = std::move(texture);
}

std::shared_ptr<RenderTexture> WaterCameraTextureScaler::CreateTexture(int width, int height) const {
    engine::RenderTextureDescriptor description;
    // The template supplies every other setting of the descriptor; only its size is replaced.
    if (templateTexture_) description = templateTexture_->Descriptor();
    description.width = width;
    description.height = height;
    auto texture = RenderTexture::Make(description);
    if (templateTexture_) {
        texture->filterMode = templateTexture_->filterMode;
        texture->wrapMode = templateTexture_->wrapMode;
    } else {
        texture->filterMode = engine::TextureFilter::Linear;
        texture->wrapMode = engine::TextureWrap::Clamp;
    }
    texture->name = kRuntimeName;
    texture->Create();
    return texture;
}

void WaterCameraTextureScaler::ApplyToMaterials(engine::TextureId texture) const {
    for (const auto& material : waterMaterials)
        if (material && material->HasTexture(texturePropertyId_)) material->SetTexture(texturePropertyId_, texture);
}

void WaterCameraTextureScaler::OnDisable() {
    engine::Camera* camera = waterCamera_.Get();
    // Cleared only while the camera still draws into the runtime texture, so a target assigned
    // elsewhere is kept.
    if (camera && runtimeTexture_ && camera->targetTexture == runtimeTexture_) camera->targetTexture = nullptr;
    ApplyToMaterials(templateTexture_ ? templateTexture_->Id() : engine::kNoTexture);
    if (runtimeTexture_) runtimeTexture_->Release();
    // Once reset, OnDestroy finds nothing left to release.
    runtimeTexture_.reset();
}

void WaterCameraTextureScaler::OnDestroy() {
    if (runtimeTexture_) runtimeTexture_->Release();
}

#pragma once
// Sits on the water camera and keeps its target matched to the screen: a
// texture of the world's rendering size on the screen (the screen size at full
// resolution) times `resolutionScale`, remade whenever that size changes (or
// the device lost its targets), handed to every water
// material under `texturePropertyName`. Disabled, the camera and the
// materials get the authored texture back and the runtime one is released.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class WaterCameraTextureScaler : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> waterMaterials;
    float resolutionScale = 1.0f;
    std::string texturePropertyName = "_CameraTex";

    static constexpr const char* kRuntimeName = "WaterTex (runtime)";

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // max(1, round-half-even(scale x side)) per side.
    static engine::TextureSize SizeFor(float scale, engine::TextureSize screen);

    const std::shared_ptr<engine::RenderTexture>& RuntimeTexture() const { return runtimeTexture_; }
    const std::shared_ptr<engine::RenderTexture>& TemplateTexture() const { return templateTexture_; }

private:
    void Rebuild();
    std::shared_ptr<engine::RenderTexture> CreateTexture(int width, int height) const;
    void ApplyToMaterials(engine::TextureId texture) const;

    engine::Ref<engine::Camera> waterCamera_;
    std::shared_ptr<engine::RenderTexture> runtimeTexture_;
    std::shared_ptr<engine::RenderTexture> templateTexture_;
    std::string texturePropertyId_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

#pragma once
// Flat water at the host's lowest water detail: the water camera stops
// drawing and the tiles stop laying its image over their art, so the lowest
// quality level skips both passes; any higher detail brings them back.
#include <memory>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class WaterDetailSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> waterCamera;
    std::shared_ptr<engine::Material> waterMaterial;
    float opacity = 0.6f;  // the image's share over the tile art when drawn

    void Update() override;
};

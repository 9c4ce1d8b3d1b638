/*
 * Checks the quality level every frame and writes to the camera or material only when its state
 * differs from the wanted one.
 */
#include "presentation/WaterDetailSwitch.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualityLevels.h"

void WaterDetailSwitch::Update() {
    bool flat = engine::QualityLevels::CurrentLevel().waterDetail <= 0;
    // Enabled() equal to flat means the camera is in the wrong state.
    if (engine::Camera* camera = waterCamera.Get(); camera && camera->Enabled() == flat) camera->SetEnabled(!flat);
    float want = flat ? 0.0f : opacity;
    if (waterMaterial && waterMaterial->GetFloat(engine::Material::kOpacity) != want)
        waterMaterial->SetFloat(engine::Material::kOpacity, want);
}

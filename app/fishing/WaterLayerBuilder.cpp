/*
 * Sets up the pond's water as a picture of its own: a second camera sees only the water layer,
 * where a WaterSurface paints sky, ripples and reflections, and the tile map shows that picture
 * through a water material. The one material is shared by the tile map, the texture scaler and the
 * detail switch, so it is created before them.
 */
#include "app/fishing/WaterLayerBuilder.h"

#include <algorithm>

#include "app/LoopUiKit.h"
#include "app/fishing/ZoneSceneries.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Tilemap.h"
#include "presentation/FollowMainCamera.h"
#include "presentation/WaterCameraTextureScaler.h"
#include "presentation/WaterDetailSwitch.h"
#include "presentation/WaterSurface.h"

namespace brindlecove {
namespace {

// How strongly the camera's image shows over the tile art.
constexpr float kImageOpacity = 0.6f;

// Dark, soft shapes in the water under what stands on the far bank.
std::vector<WaterSurface::Reflection> ReflectionsOf(const ZoneScenery& scenery, engine::Color tint) {
    std::vector<WaterSurface::Reflection> out;
    engine::Rect pond = PondRect();
    float top = pond.y + pond.h;
    for (const PropPlacement& prop : scenery.props) {
        engine::Rect f = SceneryArt::Footprint(prop);
        // Keeps props standing from the pond's top edge up to 2 units behind it whose footprint
        // overlaps or touches the pond sideways.
        if (prop.at.y < top || prop.at.y > top + 2.0f || f.x + f.w < pond.x || f.x > pond.x + pond.w) continue;
        // A footprint 2 high gives a reflection of 0.9; one 4 high would give 1.8 and is capped at
        // 1.6.
        float height = std::min(f.h * 0.45f, 1.6f);
        float below = prop.at.y - top;
        // Mirrors the prop's foot in the bank line. With top = 3, a foot at 3.5 and height 0.9,
        // the shape runs from 2.5 down to 1.6, centred at 2.05.
        out.push_back({{prop.at.x, top - below - height * 0.5f}, {f.w * 0.8f, height}, tint});
    }
    return out;
}

}  // namespace

void BuildWaterLayer(engine::GameObject* root, engine::Camera& mainCamera, engine::Tilemap& water, const ZoneScenery& scenery) {
    // The main camera must skip this layer, or it would draw the surface directly as well as
    // through the tiles.
    mainCamera.cullingMask &= ~(1u << kWaterLayer);

    auto material = engine::Material::Create(engine::MaterialShader::Water, "Water");
    material->SetFloat(engine::Material::kOpacity, kImageOpacity);
    water.material = material;

    engine::GameObject* cameraObject = kit::Create("Water Camera", root);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = mainCamera.orthographicSize;
    // A lower depth renders first, so the water picture is ready when the main camera draws the
    // tiles.
    camera->depth = mainCamera.depth - 1;
    camera->cullingMask = 1u << kWaterLayer;
    camera->backgroundColor = scenery.water.skyNear;
    cameraObject->AddComponent<FollowMainCamera>();
    auto* scaler = cameraObject->AddComponent<WaterCameraTextureScaler>();
    scaler->resolutionScale = kWaterTextureScale;
    scaler->waterMaterials.push_back(material);

    engine::GameObject* surfaceObject = kit::Create("Water Surface", root);
    auto* surface = surfaceObject->AddComponent<WaterSurface>();
    surface->renderLayer = kWaterLayer;
    engine::Rect pond = PondRect();
    // Reaches half a unit past the pond on every side, so the picture still covers the rim tiles.
    surface->area = {pond.x - 0.5f, pond.y - 0.5f, pond.w + 1.0f, pond.h + 1.0f};
    surface->skyFar = scenery.water.skyFar;
    surface->skyNear = scenery.water.skyNear;
    surface->ripple = scenery.water.ripple;
    surface->reflections = ReflectionsOf(scenery, engine::Darken(scenery.water.skyNear, 0.4f).WithAlpha(0.3f));
    surface->seed = static_cast<std::uint32_t>(scenery.key.size() * 2654435761u);
    auto* detail = surfaceObject->AddComponent<WaterDetailSwitch>();
    detail->waterCamera = engine::Ref<engine::Camera>(camera);
    detail->waterMaterial = material;
    // The same constant as in the material above, so the two agree from the start.
    detail->opacity = kImageOpacity;
}

}  // namespace brindlecove

#pragma once
// The water as the fishing scene draws it: a second camera renders the water
// layer (the sky's tint, reflections of the bank, ripples) into a texture kept
// at a share of the screen size, and the pond's tiles lay that image over
// their own art through their material.
namespace engine {
class Camera;
class GameObject;
class Tilemap;
}  // namespace engine

namespace brindlecove {

struct ZoneScenery;

// The render layer only the water camera draws.
inline constexpr int kWaterLayer = 4;
// The water image's size as a share of the screen's.
inline constexpr float kWaterTextureScale = 0.5f;

void BuildWaterLayer(engine::GameObject* root, engine::Camera& mainCamera, engine::Tilemap& water, const ZoneScenery& scenery);

}  // namespace brindlecove

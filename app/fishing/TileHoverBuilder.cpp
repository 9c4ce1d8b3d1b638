#include "app/fishing/TileHoverBuilder.h"

#include "app/LoopUiKit.h"
#include "engine/render/SpriteRenderer.h"
#include "fishing/TileFishData.h"
#include "fishing/TileHoverEffect.h"

namespace brindlecove {

void DecorateTile(engine::GameObject* cell) {
    // Above the water (-10) and under the bubbles (4), ripples (8) and bobber (20).
    engine::GameObject* glow = kit::Create("HoverLight", cell);
    engine::SpriteRenderer* light = kit::AddSprite(glow, "shape/rounded", {0.94f, 0.94f}, engine::Color(1, 1, 1, 0), -5);
    engine::GameObject* ring = kit::Create("HoverRing", cell);
    engine::SpriteRenderer* marker =
        kit::AddSprite(ring, "shape/ring", {0.78f, 0.78f}, engine::Color(1.0f, 0.96f, 0.82f, 0.8f), 6);
    auto* effect = cell->AddComponent<TileHoverEffect>();
    effect->tileSpriteRenderer = engine::Ref<engine::SpriteRenderer>(light);
    // A veil of light rather than the default brightening: the tile itself is
    // drawn by the water tilemap, so its own sprite starts out clear.
    effect->hoverColor = engine::Color(0.85f, 0.95f, 1.0f, 0.2f);
    effect->delayedVisualsSprite = engine::Ref<engine::SpriteRenderer>(marker);
    cell->AddComponent<TileFishData>();
}

}  // namespace brindlecove

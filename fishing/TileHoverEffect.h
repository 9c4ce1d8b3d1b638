#pragma once
// A tile's own hover decoration: while the tile is hovered its surface sprite
// takes the hover colour at once, and a pointer that stays `hoverDelay` seconds
// fades the delayed visuals in over `fadeDuration` (to their authored alpha),
// grown to `scaleValue`.
// Leaving fades both back twice as fast, so a sweep of the pointer leaves a
// short wake. The tile drives it, after its own hover rules (Tile.h).
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class SpriteRenderer;
}

class TileHoverEffect : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> tileSpriteRenderer;
    engine::Color hoverColor{1.2f, 1.2f, 1.2f, 1.0f};
    engine::Ref<engine::SpriteRenderer> delayedVisualsSprite;
    float hoverDelay = 0.25f;
    float fadeDuration = 0.5f;
    float scaleValue = 1.0f;
    engine::Color originalColor = engine::Color::White();

    bool IsHovered() const { return hovered_; }

    void Start() override;
    void HoverEntered();
    void HoverExited();

private:
    void KillTweens();
    float shownAlpha_ = 1.0f;  // the delayed visuals' authored alpha, faded to while hovered
    bool hovered_ = false;
    bool ready_ = false;
};

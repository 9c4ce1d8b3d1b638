/*
 * Lights the tile sprite at once on hover and, after a delay, fades and grows a second sprite into
 * place; leaving fades both back. Start records the resting colour and alpha these changes rely
 * on, so an earlier hover is only noted and then replayed. Each accepted enter or leave kills the
 * running tweens first, so old and new ones don't fight over a sprite.
 */
#include "fishing/TileHoverEffect.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {
// The delayed visuals start this much smaller and grow into place.
constexpr float kGrowFrom = 0.8f;

engine::Tween FadeSprite(engine::SpriteRenderer* sprite, engine::Color to, float seconds) {
    // The lambdas hold a Ref, not the raw pointer, so a destroyed sprite is skipped.
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    return engine::Tweens::To([ref] { return ref ? ref->color : engine::Color{}; },
                              [ref](engine::Color c) {
                                  if (ref) ref->color = c;
                              },
                              to, seconds)
        .SetTarget(sprite)
        .SetLink(sprite->Handle());
}
}  // namespace

void TileHoverEffect::Start() {
    ready_ = true;
    if (engine::SpriteRenderer* tile = tileSpriteRenderer.Get()) originalColor = tile->color;
    if (engine::SpriteRenderer* delayed = delayedVisualsSprite.Get()) {
        // Saved before the alpha is zeroed, as the fade-in's goal.
        shownAlpha_ = delayed->color.a;
        delayed->color.a = 0.0f;
        delayed->gameObject()->SetActive(true);
    }
    // A pointer that came in before the first frame.
    if (hovered_) {
        // HoverEntered returns early while the flag is set, so it is cleared first.
        hovered_ = false;
        HoverEntered();
    }
}

void TileHoverEffect::KillTweens() {
    if (engine::SpriteRenderer* tile = tileSpriteRenderer.Get()) engine::Tweens::Kill(tile);
    if (engine::SpriteRenderer* delayed = delayedVisualsSprite.Get()) {
        engine::Tweens::Kill(delayed);
        // The growth tween runs on the game object, so it takes its own Kill.
        engine::Tweens::Kill(delayed->gameObject());
    }
}

void TileHoverEffect::HoverEntered() {
    if (hovered_) return;
    hovered_ = true;
    if (!ready_) return;
    KillTweens();
    // Sprites draw colours clamped to 1, so a hover colour above white is plain white.
    engine::Color lit{std::min(hoverColor.r, 1.0f), std::min(hoverColor.g, 1.0f), std::min(hoverColor.b, 1.0f),
                      std::min(hoverColor.a, 1.0f)};
    if (engine::SpriteRenderer* tile = tileSpriteRenderer.Get()) tile->color = lit;
    if (engine::SpriteRenderer* delayed = delayedVisualsSprite.Get()) {
        engine::GameObject* go = delayed->gameObject();
        // With scaleValue 1.5 growth starts at 1.2, and OutBack overshoots 1.5 before settling.
        go->SetLocalScale({scaleValue * kGrowFrom, scaleValue * kGrowFrom});
        engine::Color shown = delayed->color;
        shown.a = shownAlpha_;
        FadeSprite(delayed, shown, fadeDuration).SetDelay(hoverDelay);
        engine::Tweens::Scale(go, scaleValue, fadeDuration).SetDelay(hoverDelay).SetEase(engine::Ease::OutBack);
    }
}

void TileHoverEffect::HoverExited() {
    if (!hovered_) return;
    hovered_ = false;
    if (!ready_) return;
    KillTweens();
    // Leaving takes half as long, with no delay: 0.3 seconds in, 0.15 out. The scale stays, as the
    // next enter resets it.
    float back = fadeDuration * 0.5f;
    if (engine::SpriteRenderer* tile = tileSpriteRenderer.Get()) FadeSprite(tile, originalColor, back);
    if (engine::SpriteRenderer* delayed = delayedVisualsSprite.Get()) {
        engine::Color gone = delayed->color;
        gone.a = 0.0f;
        FadeSprite(delayed, gone, back);
    }
}

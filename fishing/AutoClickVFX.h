#pragma once
// A small click mark spawned on the reel-in panel: fades in, pops with its
// click sprite, then drifts up, fades and removes itself.
#include "engine/object/Object.h"
#include "engine/render/Texture.h"

class AutoClickVFX : public engine::Behaviour {
public:
    engine::Sprite idleSprite;
    engine::Sprite clickSprite;
    float fadeInDuration = 0.15f;
    float clickScale = 0.8f;
    float clickDuration = 0.1f;
    float fadeOutDelay = 0.2f;
    float fadeOutDuration = 0.5f;
    float fadeOutMoveAmount = 10.0f;

    void Start() override;
};

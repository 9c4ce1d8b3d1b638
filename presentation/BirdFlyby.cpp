/*
 * Flies one bird by computing its position afresh each frame from the start point and the elapsed
 * time, with the pattern adding an offset. Start fixes the direction vectors, so direction must be
 * set before it runs. The shadow is detached there and lives as a separate object, which is why
 * every way of removing the bird has a counterpart for the shadow.
 */
#include "presentation/BirdFlyby.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Noise.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "services/MobileFishAchievementManager.h"
#include "services/SteamAchievementManager.h"

using engine::Vec2;

void BirdFlyby::Start() {
    mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    startPos = gameObject()->Position();
    flyTime = 0.0f;
    switch (direction) {
        case FlyDirection::Leftward: moveDir = {-1, 0}; perpDir = {0, 1}; break;
        // The art faces left, so only this crossing needs mirroring sideways.
        case FlyDirection::Rightward: moveDir = {1, 0}; perpDir = {0, 1}; FlipX(); break;
        case FlyDirection::Upward: moveDir = {0, 1}; perpDir = {1, 0}; FlipY(); break;
        case FlyDirection::Downward: moveDir = {0, -1}; perpDir = {1, 0}; break;
    }
    // About a third of the straight flyers become wavers, decided per bird, so members of one
    // flock may differ.
    if (pattern == FlyPattern::Straight && engine::Random::Value() < 0.35f) pattern = FlyPattern::Sine;
    if (pattern == FlyPattern::Erratic) erraticTargetOffset = engine::Random::Range(0.0f, 100.0f);
    SetupShadow();
    engine::Object::Destroy(gameObject(), kLifetime);
}

void BirdFlyby::FlipX() {
    Vec2 s = gameObject()->LocalScale();
    // Taking the absolute value first makes the flip repeatable: a second call leaves the bird
    // mirrored instead of turning it back.
    gameObject()->SetLocalScale({-std::abs(s.x), s.y});
}

void BirdFlyby::FlipY() {
    Vec2 s = gameObject()->LocalScale();
    gameObject()->SetLocalScale({s.x, -std::abs(s.y)});
}

void BirdFlyby::SetupShadow() {
    engine::SpriteRenderer* shadow = shadowSprite.Get();
    if (!shadow) return;
    engine::GameObject* go = shadow->gameObject();
    engine::SpriteRenderer* bird = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Read while the shadow still hangs under the bird, so the bird's scale is included; after the
    // detach that share would be lost.
    shadowBaseScale = go->LossyScale();
    go->SetParent(gameObject()->Parent());
    go->SetLocalScale(shadowBaseScale);
    go->SetLocalRotation(0.0f);
    shadowBaseY = startPos.y - shadowGroundOffset;
    go->SetPosition({startPos.x, shadowBaseY});
    shadow->color = engine::Color(0.0f, 0.0f, 0.0f, shadowAlpha);
    if (bird) {
        shadow->SetSortingLayer(bird->SortingLayerName());
        shadow->sortingOrder = bird->sortingOrder - 1;
    }
    shadowTransform = engine::Ref<engine::GameObject>(go);
    // No longer a child, the shadow would outlive the bird without its own timer.
    engine::Object::Destroy(go, kLifetime);
}

void BirdFlyby::UpdateShadow(Vec2 birdPos) {
    engine::GameObject* go = shadowTransform.Get();
    engine::SpriteRenderer* shadow = shadowSprite.Get();
    if (!go || !shadow) return;
    go->SetPosition({birdPos.x, shadowBaseY});
    // Height above the ground as a fraction of twice the offset. With offset 3, a bird at its
    // start height gives t = 3 / 6 = 0.5, so the shadow has 0.7 of its size and an alpha of 0.195
    // instead of 0.3.
    float t = std::clamp((birdPos.y - shadowBaseY) / (2.0f * shadowGroundOffset), 0.0f, 1.0f);
    go->SetLocalScale(shadowBaseScale * (1.0f - 0.6f * t));
    shadow->color.a = shadowAlpha + (0.3f * shadowAlpha - shadowAlpha) * t;
}

void BirdFlyby::Update() {
    flyTime += engine::Time::DeltaTime();
    Vec2 p = startPos + moveDir * (flySpeed * flyTime);
    bool horizontal = direction == FlyDirection::Leftward || direction == FlyDirection::Rightward;
    switch (pattern) {
        case FlyPattern::Straight: break;
        case FlyPattern::Sine: p += perpDir * (sineAmplitude * std::sin(flyTime * sineFrequency)); break;
        case FlyPattern::Dive: {
            float u = diveDuration > 0.0f ? flyTime / diveDuration : 1.0f;
            // A parabola that is 0 at u = 0 and u = 1 and deepest halfway: u = 0.5 with depth 3
            // gives -3. Beyond u = 1 the sign turns and the bird climbs away.
            float o = -4.0f * u * (1.0f - u) * diveDepth;
            (horizontal ? p.y : p.x) += o;
            break;
        }
        case FlyPattern::Erratic:
            // A steady sway of up to 0.6 plus smooth noise centred on zero; the random offset from
            // Start gives each bird its own noise track.
            p += perpDir * (0.6f * std::sin(flyTime * 3.5f) +
                            1.2f * (engine::PerlinNoise(flyTime * 2.5f, erraticTargetOffset) - 0.5f));
            break;
    }
    gameObject()->SetPosition(p);
    UpdateShadow(p);

    // The flag limits the report to once per bird.
    if (isKingfisher && flyTime > 1.0f && !achievementUnlocked) {
        engine::Log::Info("[BirdFlyby] Kingfisher spotted! Triggering achievement.");
        if (SteamAchievementManager* steam = SteamAchievementManager::Instance()) steam->NotifyBirdSpotted();
        MobileFishAchievementManager::Instance()->NotifyBirdSpotted();
        achievementUnlocked = true;
    }

    if (engine::Camera* cam = mainCam.Get()) {
        engine::Rect view = cam->WorldBounds();
        // Guards the divisions below against an empty view.
        if (view.w > 0.0f && view.h > 0.0f) {
            float vx = (p.x - view.x) / view.w, vy = (p.y - view.y) / view.h;
            // The margin is wider than the spawner's start points at -0.25 and 1.25, so a new bird
            // has time to fly in.
            if (vx < -0.4f || vx > 1.4f || vy < -0.4f || vy > 1.4f) RemoveWithShadow();
        }
    }
}

void BirdFlyby::RemoveWithShadow() {
    if (engine::GameObject* shadow = shadowTransform.Get()) engine::Object::Destroy(shadow);
    engine::Object::Destroy(gameObject());
}

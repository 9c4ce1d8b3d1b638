#pragma once
// One bird crossing the view: it flies along a straight line in one of four
// patterns, drags a flat shadow along an imaginary ground below its start
// height, and removes itself (and the shadow) once well outside the view or
// after 20 s. A kingfisher reports its sighting after one second of flight.
#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

enum class FlyDirection : std::uint8_t { Leftward = 0, Rightward = 1, Upward = 2, Downward = 3 };
enum class FlyPattern : std::uint8_t { Straight = 0, Sine = 1, Dive = 2, Erratic = 3 };

class BirdFlyby : public engine::Behaviour {
public:
    static constexpr float kLifetime = 20.0f;

    float flySpeed = 8.0f;
    FlyPattern pattern = FlyPattern::Straight;
    float sineAmplitude = 1.5f;
    float sineFrequency = 2.0f;  // radians per second
    float diveDepth = 3.0f;
    float diveDuration = 1.5f;
    bool isKingfisher = false;
    // A child of the bird's template; detached on the first frame.
    engine::Ref<engine::SpriteRenderer> shadowSprite;
    float shadowGroundOffset = 3.0f;
    float shadowAlpha = 0.3f;
    FlyDirection direction = FlyDirection::Leftward;

    // Set before the bird's first frame.
    void SetDirection(FlyDirection dir) { direction = dir; }

    engine::Vec2 moveDir{-1.0f, 0.0f};
    engine::Vec2 perpDir{0.0f, 1.0f};
    engine::Vec2 startPos{};
    float flyTime = 0.0f;
    bool achievementUnlocked = false;
    float erraticTargetOffset = 0.0f;
    float shadowBaseY = 0.0f;
    engine::Vec2 shadowBaseScale{1.0f, 1.0f};
    engine::Ref<engine::GameObject> shadowTransform;
    engine::Ref<engine::Camera> mainCam;

    void Start() override;
    void Update() override;

private:
    void SetupShadow();
    void UpdateShadow(engine::Vec2 birdPos);
    void FlipX();
    void FlipY();
    void RemoveWithShadow();
};

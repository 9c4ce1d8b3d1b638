#pragma once
// A decorative cart on a track of straight horizontal and vertical runs: it
// rolls at a steady speed, slows into each corner and speeds out of it, shows
// a corner picture while turning, bobs as it rolls, and loops the track or
// stops at its end. Waypoint positions are read every time they are used, so
// moving a waypoint moves the track.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class RailCartMover : public engine::Behaviour {
public:
    enum class Dir : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    std::vector<engine::Ref<engine::GameObject>> waypoints;
    float speed = 2.0f;
    float turnSpeedMultiplier = 0.65f;
    float turnEaseDistance = 0.8f;
    // Art ids; the horizontal picture faces right.
    std::string spriteHorizontal, spriteVertical;
    std::string turnUpRight, turnUpLeft, turnDownRight, turnDownLeft;
    bool loop = true;
    float turnRadius = 0.3f;
    float bobAmount = 0.04f;
    float bobDuration = 0.18f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    int currentWaypointIndex = 0;
    bool moving = true;
    bool inTurn = false;
    engine::Vec2 turnPosition{};
    Dir outgoingDirAfterTurn = Dir::Right;
    engine::Vec2 pathPosition{};
    float bobOffset = 0.0f;
    engine::Tween bobTween;

    static Dir GetCardinalDir(engine::Vec2 v);
    static bool IsCorner(Dir incoming, Dir outgoing, Dir a, Dir b);
    float CalculateSpeed() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartBobbing();
    void SetStraightSprite(engine::Vec2 v);
    void SetStraightSpriteFromDir(Dir d);
    void SetTurnSprite(Dir incoming, Dir outgoing);
    void Show(const std::string& art, bool mirrored);
    engine::Vec2 Waypoint(int index) const;
    int Count() const { return static_cast<int>(waypoints.size()); }
    void PlaceCart();
};

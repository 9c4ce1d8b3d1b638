/*
 * Moves a cart from waypoint to waypoint, one step per frame. The path position is kept apart from
 * the bob: Update advances pathPosition and measures distances from it, a looping tween changes
 * bobOffset, and PlaceCart adds the two. Reaching a waypoint compares the direction in with the
 * direction out and either keeps a straight picture or starts a turn, which ends once the cart is
 * turnRadius away from the corner. OnEnable starts the run again from the first waypoint.
 */
#include "presentation/RailCartMover.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Vec2;

// The longer axis decides and a tie counts as horizontal: (2, -1) is Right, (1, -3) is Down. A
// zero vector comes out as Left.
RailCartMover::Dir RailCartMover::GetCardinalDir(Vec2 v) {
    if (std::abs(v.x) >= std::abs(v.y)) return v.x > 0.0f ? Dir::Right : Dir::Left;
    return v.y > 0.0f ? Dir::Up : Dir::Down;
}

bool RailCartMover::IsCorner(Dir incoming, Dir outgoing, Dir a, Dir b) {
    return (incoming == a && outgoing == b) || (incoming == b && outgoing == a);
}

// A waypoint whose object is gone stands at the cart's own position, so its distance is zero and
// Update counts it as reached at once.
Vec2 RailCartMover::Waypoint(int index) const {
    engine::GameObject* go = waypoints[static_cast<std::size_t>(index)].Get();
    return go ? go->Position() : pathPosition;
}

void RailCartMover::Awake() {
    if (!spriteRenderer)
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponent<engine::SpriteRenderer>());
}

void RailCartMover::OnEnable() {
    if (Count() < 2) return;
    pathPosition = Waypoint(0);
    gameObject()->SetPosition(pathPosition);
    currentWaypointIndex = 1;
    moving = true;
    inTurn = false;
    SetStraightSprite(Waypoint(1) - Waypoint(0));
    StartBobbing();
}

void RailCartMover::OnDisable() {
    // The tween's callbacks hold a bare this, so it must not keep running while the cart is
    // disabled. Clearing the offset lets the next run start level.
    bobTween.Kill();
    bobTween = {};
    bobOffset = 0.0f;
}

void RailCartMover::StartBobbing() {
    bobTween.Kill();
    bobOffset = 0.0f;
    bobTween = engine::Tweens::To([this] { return bobOffset; }, [this](float v) { bobOffset = v; }, bobAmount, bobDuration)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetLink(gameObject()->Handle());
}

void RailCartMover::Show(const std::string& art, bool mirrored) {
    engine::SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr) return;
    sr->flipX = false;
    sr->flipY = false;
    // An empty art id keeps the current picture and changes only the flips; art already shown is
    // not set again.
    if (!art.empty() && sr->ArtId() != art) sr->SetArt(art);
    sr->flipX = mirrored;
}

void RailCartMover::SetStraightSprite(Vec2 v) {
    if (std::abs(v.x) >= std::abs(v.y))
        Show(spriteHorizontal, v.x < 0.0f);
    else
        Show(spriteVertical, false);
}

void RailCartMover::SetStraightSpriteFromDir(Dir d) {
    switch (d) {
        case Dir::Up:
        case Dir::Down: Show(spriteVertical, false); break;
        case Dir::Right: Show(spriteHorizontal, false); break;
        case Dir::Left: Show(spriteHorizontal, true); break;
    }
}

// Each corner picture serves both orders of its two directions. A reversal, such as Up then Down,
// matches no corner and keeps the current picture.
void RailCartMover::SetTurnSprite(Dir incoming, Dir outgoing) {
    if (IsCorner(incoming, outgoing, Dir::Up, Dir::Right)) Show(turnUpRight, false);
    else if (IsCorner(incoming, outgoing, Dir::Up, Dir::Left)) Show(turnUpLeft, false);
    else if (IsCorner(incoming, outgoing, Dir::Down, Dir::Right)) Show(turnDownRight, false);
    else if (IsCorner(incoming, outgoing, Dir::Down, Dir::Left)) Show(turnDownLeft, false);
}

// The factor falls linearly from 1 at turnEaseDistance to turnSpeedMultiplier at the corner. With
// the defaults, 0.4 away from a corner gives 0.65 + 0.5 * 0.35 = 0.825, so a speed of 1.65.
// Between two close corners the slower of the two factors wins.
float RailCartMover::CalculateSpeed() const {
    if (Count() < 2) return 0.0f;
    Vec2 here = pathPosition, target = Waypoint(currentWaypointIndex);
    int next = currentWaypointIndex + 1;
    if (next >= Count()) next = loop ? 0 : Count() - 1;
    auto eased = [this](float d) {
        float t = turnEaseDistance > 0.0f ? std::clamp(d / turnEaseDistance, 0.0f, 1.0f) : 1.0f;
        return turnSpeedMultiplier + t * (1.0f - turnSpeedMultiplier);
    };
    float m = 1.0f;
    float d = Vec2::Distance(target, here);
    if (GetCardinalDir(target - here) != GetCardinalDir(Waypoint(next) - target) && d < turnEaseDistance) m = eased(d);
    if (inTurn) {
        float d2 = Vec2::Distance(here, turnPosition);
        if (d2 < turnEaseDistance) m = std::min(m, eased(d2));
    }
    return m * speed;
}

void RailCartMover::PlaceCart() { gameObject()->SetPosition({pathPosition.x, pathPosition.y + bobOffset}); }

void RailCartMover::Update() {
    if (!moving || Count() < 2) return;
    // Checked before the step, so the straight picture returns on the frame after the cart has
    // left the radius.
    if (inTurn && Vec2::Distance(pathPosition, turnPosition) >= turnRadius) {
        inTurn = false;
        SetStraightSpriteFromDir(outgoingDirAfterTurn);
    }
    float step = CalculateSpeed() * engine::Time::DeltaTime();
    Vec2 target = Waypoint(currentWaypointIndex);
    float dist = Vec2::Distance(target, pathPosition);
    // This test also keeps the division below away from a zero distance. On arrival the cart lands
    // exactly on the waypoint and the rest of the step is dropped, so a frame passes one waypoint
    // at most.
    if (dist > step) {
        pathPosition += (target - pathPosition) * (step / dist);
    } else {
        pathPosition = target;
        int reached = currentWaypointIndex;
        int prev = reached - 1;
        // On a loop of four, reaching waypoint 0 takes 3 as the previous one and 1 as the next, so
        // the closing corner is handled like the others.
        if (prev < 0) prev = loop ? Count() - 1 : 0;
        currentWaypointIndex += 1;
        if (currentWaypointIndex >= Count()) {
            if (!loop) {
                // The end of an open track has no way out to compare, so the cart is placed and
                // keeps its straight picture.
                moving = false;
                PlaceCart();
                return;
            }
            currentWaypointIndex = 0;
        }
        Dir incoming = GetCardinalDir(target - Waypoint(prev));
        Dir outgoing = GetCardinalDir(Waypoint(currentWaypointIndex) - target);
        if (incoming == outgoing) {
            inTurn = false;
            SetStraightSprite(Waypoint(currentWaypointIndex) - target);
        } else {
            SetTurnSprite(incoming, outgoing);
            inTurn = true;
            turnPosition = target;
            outgoingDirAfterTurn = outgoing;
        }
    }
    PlaceCart();
}

#pragma once
// The float of a cast: flies in an arc onto its tile, lands with a ripple,
// bobs, waits a random time and bites (main bobber only). Visual-only bobbers
// of a multi-catch cast bite when the fishing manager says so. At the end of
// the cast every bobber flies back to the cast tile, shrinks, fades and goes;
// each also removes itself on a timer so none outlives its cast.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"

namespace engine {
class SpriteRenderer;
}

class Bobber : public engine::Behaviour {
public:
    Bobber();

    engine::Event<> onFishBite;
    engine::Ref<engine::GameObject> bobberVisuals;
    engine::Ref<engine::GameObject> shadowVisuals;
    std::vector<engine::Ref<engine::SpriteRenderer>> fadeRenderers;
    float castDuration = 1.0f;
    engine::Vec2 castStartOffset{0.0f, -5.0f};
    engine::AnimationCurve castCurve;
    float arcMaxHeight = 3.0f;
    engine::AnimationCurve arcHeightCurve;
    engine::AnimationCurve shadowScaleCurve;
    float rotationSpeed = 720.0f;
    float bobHeight = 0.1f;
    float bobSpeed = 1.5f;
    engine::Vec2 endPosition{};
    engine::Vec2 initialShadowScale{1.0f, 1.0f};
    // Extra float markers, a decoration the fishing loop does not use.
    engine::Prefab extraFloatTemplate;
    engine::Ref<engine::GameObject> extraFloatRoot;
    std::vector<engine::Ref<engine::GameObject>> extraFloats;

    bool IsBiteRegistered() const { return isBiteRegistered_; }
    bool IsVisualOnly() const { return isVisualOnly_; }
    bool IsReelingOut() const { return isReelingOut_; }
    bool HasLanded() const { return landed_; }

    // No bite of its own; removes itself 20 s later. Call before its first frame.
    void SetAsVisualOnly();
    void TriggerVisualBite();
    // Flies to `targetCenterPos` over `duration`, shrinking and fading, and is
    // removed `duration` + 0.1 s after the call; a second call is ignored.
    void AnimateReelOut(engine::Vec2 targetCenterPos, float duration);
    void SetExtraFloatCount(int count);
    void SetExtraFloatOffsets(const std::vector<engine::Vec2>& localOffsets);

    void Start() override;

private:
    engine::Routine Flight();
    engine::Routine Bob(float heightFactor, float speedFactor);
    engine::Routine BiteWait();
    void ClearExtraFloats();
    void AddExtraFloat(engine::Vec2 localOffset);

    bool isBiteRegistered_ = false;
    bool isVisualOnly_ = false;
    bool isReelingOut_ = false;
    bool landed_ = false;
    engine::RoutineHandle idleBobbing_;
    engine::RoutineHandle biteWait_;
};

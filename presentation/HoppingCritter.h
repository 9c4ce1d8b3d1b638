#pragma once
// A critter that rests, then makes a short series of hops inside its roaming
// rectangle: a crouch, a stretched leap and a landing squash per hop. The hop
// is a straight move; the jump is shown by scale alone.
#include <cstdint>

#include "presentation/RoamingCritter.h"

class HoppingCritter : public RoamingCritter {
public:
    enum class HopPreset : std::uint8_t { Frog = 0, Bunny = 1, Penguin = 2, Custom = 3 };

    HopPreset preset = HopPreset::Frog;
    float hopDistance = 1.0f;
    float hopDuration = 0.3f;
    int hopsPerMove = 2;
    float squashAmount = 0.2f;
    float stretchAmount = 0.15f;
    float minIdleTime = 2.0f;
    float maxIdleTime = 5.0f;
    float pauseBetweenHops = 0.15f;
    float startDelay = 0.0f;

    bool IsHopping() const { return _hopSequence.IsActive(); }
    // Hops in the running series (0 while resting).
    int HopsInSeries() const { return hopsInSeries_; }

protected:
    void ApplyPreset() override;
    void StartMovement() override;
    void StopMovement() override;

private:
    void StartHopping();
    void ScheduleHopping(float seconds);

    engine::Sequence _hopSequence;
    engine::Tween leapMove_;
    engine::Tween leapStretch_;
    engine::Tween scheduled_;
    int hopsInSeries_ = 0;
};

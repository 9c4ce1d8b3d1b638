#pragma once
// A marker in the water that raises the catch weight of listed species near
// it. The catch roll and the fish tracker ask every habitat for its boost at
// the cast position; a habitat is in the fishing manager's list while enabled.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"

class Fish;

class FishHabitat : public engine::Behaviour {
public:
    enum class BoostStrength : int { VeryStrong = 0, Strong = 1, Moderate = 2, Weak = 3, VeryWeak = 4 };
    enum class FalloffType : int { VeryStrong = 0, Strong = 1, Linear = 2, Weak = 3, VeryWeak = 4 };

    struct FishBoost {
        Fish* fishSpecies = nullptr;
        BoostStrength boostStrength = BoostStrength::Moderate;
    };

    float radius = 5.0f;
    FalloffType falloff = FalloffType::Linear;
    std::vector<FishBoost> fishBoosts;

    // The boost fraction of `species` at `castPosition`: 0 beyond the radius or
    // for an unlisted species, else strength × (1 − d/radius)^exponent.
    float GetBoostPercentage(const Fish* species, engine::Vec2 castPosition) const;
    // Boost fractions: 3, 1.75, 0.85, 0.4, 0.2; any other value 1.
    static float GetBoostFloat(BoostStrength strength);
    // Falloff exponents: 0.2, 0.5, 1, 2, 4; any other value 1.
    static float GetFalloffFloat(FalloffType type);
    // The distance at which a boost has fallen to half its strength.
    float HalfStrengthDistance() const;

    void OnEnable() override;
    void OnDisable() override;
};

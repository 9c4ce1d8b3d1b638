/*
 * Computes how strongly one habitat lifts a species' catch weight at a cast position, from a
 * strength table, a falloff exponent and the distance. Enabling and disabling the object adds it
 * to and takes it from the fishing manager's list.
 */
#include "fishing/FishHabitat.h"

#include <algorithm>
#include <cmath>

#include "fishing/FishingManager.h"

float FishHabitat::GetBoostFloat(BoostStrength strength) {
    switch (strength) {
        case BoostStrength::VeryStrong: return 3.0f;
        case BoostStrength::Strong: return 1.75f;
        case BoostStrength::Moderate: return 0.85f;
        case BoostStrength::Weak: return 0.4f;
        case BoostStrength::VeryWeak: return 0.2f;
    }
    return 1.0f;
}

float FishHabitat::GetFalloffFloat(FalloffType type) {
    switch (type) {
        case FalloffType::VeryStrong: return 0.2f;
        case FalloffType::Strong: return 0.5f;
        case FalloffType::Linear: return 1.0f;
        case FalloffType::Weak: return 2.0f;
        case FalloffType::VeryWeak: return 4.0f;
    }
    return 1.0f;
}

// With radius 5, a cast 2 away, Strong and Linear give 1.75 × (1 − 0.4)^1 = 1.05. If a species is
// listed twice, the first entry counts.
float FishHabitat::GetBoostPercentage(const Fish* species, engine::Vec2 castPosition) const {
    float d = engine::Vec2::Distance(gameObject()->Position(), castPosition);
    if (d > radius) return 0.0f;
    auto entry = std::find_if(fishBoosts.begin(), fishBoosts.end(),
                              [species](const FishBoost& b) { return b.fishSpecies == species; });
    if (entry == fishBoosts.end() || !species) return 0.0f;
    // A zero radius only reaches its own centre, at full strength.
    float ratio = radius > 0.0f ? std::clamp(d / radius, 0.0f, 1.0f) : 0.0f;
    return GetBoostFloat(entry->boostStrength) * std::pow(1.0f - ratio, GetFalloffFloat(falloff));
}

// Solves (1 − x)^exponent = 0.5 for x. At radius 5, Linear gives 2.5, and exponent 0.2 gives about
// 4.84, as it holds its strength almost to the edge.
float FishHabitat::HalfStrengthDistance() const {
    return radius * (1.0f - std::pow(0.5f, 1.0f / GetFalloffFloat(falloff)));
}

void FishHabitat::OnEnable() { FishingManager::RegisterHabitat(this); }
void FishHabitat::OnDisable() { FishingManager::UnregisterHabitat(this); }

#include "fishing/TileFishData.h"

#include <algorithm>

#include "core/Fish.h"
#include "engine/log/Log.h"

float TileFishData::GetMultiplier(const Fish* fish) const {
    auto it = std::find(fishKeys.begin(), fishKeys.end(), fish);
    auto index = static_cast<std::size_t>(it - fishKeys.begin());
    // Lists of unequal length are an authoring slip: a key without a value counts as no boost.
    if (it == fishKeys.end() || index >= multiplierValues.size()) return 1.0f;
    return multiplierValues[index];
}

void TileFishData::SetMultiplier(Fish* fish, float multiplier) {
    auto it = std::find(fishKeys.begin(), fishKeys.end(), fish);
    if (it == fishKeys.end()) {
        multiplierValues.resize(fishKeys.size(), 1.0f);
        fishKeys.push_back(fish);
        multiplierValues.push_back(multiplier);
        return;
    }
    auto index = static_cast<std::size_t>(it - fishKeys.begin());
    if (index >= multiplierValues.size()) multiplierValues.resize(index + 1, 1.0f);
    multiplierValues[index] = multiplier;
}

std::vector<std::pair<Fish*, float>> TileFishData::GetAllBoosts() const {
    std::vector<std::pair<Fish*, float>> boosts;
    for (Fish* fish : fishKeys) {
        // A species listed twice keeps its first entry, as GetMultiplier reads it.
        if (std::any_of(boosts.begin(), boosts.end(), [fish](const auto& b) { return b.first == fish; })) continue;
        engine::Log::Info(std::string("Adding boost To output ") + (fish ? fish->speciesName + " (Fish)" : "null"));
        boosts.emplace_back(fish, GetMultiplier(fish));
    }
    return boosts;
}

#include "core/ZoneData.h"

#include <climits>
#include <cmath>

int ZoneData::GetXpForNextLevel(int level) {
    // The power is taken in double from the float 1.2 and narrowed, then scaled
    // in float: the curve players have always seen (level 4 needs 172, not 173).
    float power = static_cast<float>(std::pow(static_cast<double>(1.2f), static_cast<double>(level) - 1.0));
    float requirement = std::floor(power * 100.0f);
    if (!(requirement < 2147483648.0f)) return INT_MAX;
    return static_cast<int>(requirement);
}

float ZoneData::GetLevelProgressCof() const {
    int requirement = GetXpForNextLevel();
    if (requirement <= 0) return 0.0f;
    return static_cast<float>(currentXp) / static_cast<float>(requirement);
}

#include "engine/render/QualityLevels.h"

#include <algorithm>
#include <array>

#include "engine/app/HostServices.h"

namespace engine {

namespace {
const std::array<QualityLevel, 6>& Table() {
    static const std::array<QualityLevel, 6> levels{{
        // Level 0 is the one a slow device is left on: no glows or overlays,
        // flat water, a quarter of the particles.
        {"Very Low", 0.25f, 0, false},
        {"Low", 0.5f, 1, false},
        {"Medium", 0.75f, 2, true},
        {"High", 1.0f, 2, true},
        {"Very High", 1.0f, 2, true},
        {"Ultra", 1.0f, 2, true},
    }};
    return levels;
}
}  // namespace

std::span<const QualityLevel> QualityLevels::All() { return Table(); }

const QualityLevel& QualityLevels::Get(int level) {
    return Table()[static_cast<std::size_t>(std::clamp(level, 0, Count() - 1))];
}

int QualityLevels::Current() { return HostServices::Instance().quality.current; }

void QualityLevels::SetCurrent(int level) { HostServices::Instance().quality.current = std::clamp(level, 0, Count() - 1); }

}  // namespace engine

#pragma once
// The anomaly meter on the fishing HUD: four segments that light from a deep
// ember to a bright orange as the Kraken draws near. The event manager decides
// how many are lit; the widget only draws and animates them.
#include <array>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class Image;
}

class AnomalyMeterUI : public engine::SingleInstance<AnomalyMeterUI> {
public:
    std::array<engine::Ref<engine::Image>, 4> segments;
    engine::Color filledColorStart{0.4f, 0.18f, 0.0f, 1.0f};
    engine::Color filledColorEnd{1.0f, 0.55f, 0.0f, 1.0f};
    float fillDuration = 0.45f;
    float bounceScale = 1.35f;
    float peakBrightness = 1.6f;

    // The lit colour of segment `segmentIndex` of `totalSegments`.
    engine::Color TargetColor(int segmentIndex, int totalSegments) const;
    void AnimateFill(int segmentIndex, int totalSegments);
    void SetFilled(int segmentIndex, int totalSegments);
    void SetEmpty(int segmentIndex, engine::Color emptyColor);

    void Awake() override;

private:
    engine::Image* Segment(int segmentIndex) const;
};

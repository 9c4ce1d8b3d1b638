#pragma once
// The host's graphics quality levels: six, from 0 (lowest) to 5, each with
// the concrete costs it allows. Systems that draw read the current level's
// switches each frame (particle counts, water detail, screen effects), so a
// lower level really does less work.
#include <span>
#include <string>

namespace engine {

struct QualityLevel {
    std::string name;
    float particleDensity = 1.0f;  // share of authored particle counts emitted
    int waterDetail = 2;           // 0 flat water, 1 simple ripples, 2 full detail
    bool screenEffects = true;     // glow and bloom-like overlays
};

struct QualityState {
    int current = 5;
};

class QualityLevels {
public:
    static std::span<const QualityLevel> All();
    static int Count() { return static_cast<int>(All().size()); }
    // The level's record; out-of-range levels are clamped.
    static const QualityLevel& Get(int level);
    static int Current();
    static const QualityLevel& CurrentLevel() { return Get(Current()); }
    // Clamped to [0, Count() - 1].
    static void SetCurrent(int level);
};

}  // namespace engine

#pragma once
// The fishing HUD's fish tracker: for the water tile under the pointer, which
// species of the zone bite there, most likely first, and from tier 2 how much
// the tile's habitats raise or lower each one against a plain tile. The odds
// follow the catch roll's species weights: 100 × (1 + the habitats' boosts).
//
// The list is shown as one plain text, a line per species.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "fishing/HudText.h"

class Fish;
class Tile;
namespace engine {
class CanvasGroup;
}

class FishTrackerHUD : public engine::Behaviour {
public:
    enum class TrackerTier : int { None = 0, Tier1_Presence = 1, Tier2_Advantage = 2, Tier3_Precision = 3 };

    TrackerTier currentTier = TrackerTier::None;
    float significanceThreshold = 2.0f;
    float pulseInterval = 4.0f;
    HudText statusText;
    HudText listText;
    engine::Ref<engine::CanvasGroup> panelGroup;
    // Whether the day's results cover the scene, wired by the interface: the
    // tracker still fades in but keeps its last reading.
    static inline std::function<bool()> isDayResultShown;

    // Species of the current zone with their odds in percent, in catch-list order.
    std::vector<std::pair<Fish*, float>> CalculateOdds(engine::Vec2 castPos, bool useHabitats) const;
    // The odds symbol of `current` against `baseVal` at `tier`.
    std::string GetAdvantageSymbol(float current, float baseVal, engine::Color& colour, bool& significant) const;
    static std::string GetAdvantageSymbol(float current, float baseVal, float threshold, TrackerTier tier,
                                          engine::Color& colour, bool& significant);
    // Fades the panel out (0.3 s) and stops it taking input.
    void ForceHide();

    void Start() override;
    void Update() override;

private:
    void Refresh(Tile* tile);

    engine::Ref<Tile> lastTile_;
    float pulseTimer_ = 0.0f;
    bool hovered_ = false;
};

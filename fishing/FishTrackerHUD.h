#pragma once
// The fishing HUD's fish tracker: for the water tile under the pointer, which
// species of the zone bite there, most likely first, and from tier 2 how much
// the tile's habitats raise or lower each one against a plain tile. Its odds
// are the catch roll's own species table (CatchRoll::SpeciesOdds over the
// fishing manager's live habitats), so the two can never disagree.
//
// The list re-reads the tile on a pulse, shown by a filling scan bar; moving
// to another tile restarts the scan, entering the water from elsewhere reads
// at once. The panel stays up once shown, until ForceHide; it keeps its last
// reading while the day's results are up and never shows behind the
// end-of-game screen. Every tween and the pulse run on game time.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "fishing/HudText.h"

class Fish;
class FishTrackerRow;
class Tile;
namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class FishTrackerHUD : public engine::Behaviour {
public:
    enum class TrackerTier : int { None = 0, Tier1_Presence = 1, Tier2_Advantage = 2, Tier3_Precision = 3 };

    TrackerTier currentTier = TrackerTier::None;
    float significanceThreshold = 2.0f;
    float pulseInterval = 4.0f;
    HudText statusText;
    engine::Ref<engine::GameObject> listContainer;
    // Builds one row (an object carrying a FishTrackerRow) under the given parent.
    engine::Prefab rowTemplate;
    engine::Ref<engine::Image> scanningBarImage;
    // Whether the day's results cover the scene, wired by the interface: the
    // tracker still fades in but keeps its last reading.
    static inline std::function<bool()> isDayResultShown;

    // Species of the current zone with their odds in percent, in catch-list
    // order; useHabitats false gives the plain tile the symbols compare against.
    std::vector<std::pair<Fish*, float>> CalculateOdds(engine::Vec2 castPos, bool useHabitats) const;
    // The odds symbol of `current` against `baseVal` at the current tier.
    std::string GetAdvantageSymbol(float current, float baseVal, engine::Color& colour, bool& significant) const;
    static std::string GetAdvantageSymbol(float current, float baseVal, float threshold, TrackerTier tier,
                                          engine::Color& colour, bool& significant);
    // Fades the panel out (0.3 s) and stops it taking input.
    void ForceHide();

    // The panel's own alpha group (added at the first frame when missing).
    engine::CanvasGroup* PanelGroup() const;
    // The listed species' rows, most likely first.
    std::vector<FishTrackerRow*> Rows() const;

    void Start() override;
    void Update() override;

private:
    void UpdateTracker(Tile* tile);
    // The tile under the pointer, whatever widgets cover it.
    static Tile* TileUnderPointer();

    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<Tile> lastTile_;
    std::string lastTileName_;
    std::vector<std::pair<Fish*, engine::Ref<FishTrackerRow>>> rows_;
    float pulseTimer_ = 0.0f;
    bool hovered_ = false;
};

#pragma once
// A developer box over the fishing scene with the live species odds for the
// water tile under the pointer, computed by the catch roll's own weighting;
// a right click writes the detailed breakdown to the log.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class FishHabitat;
class Tile;

class FishingOddsDisplay : public engine::SingleInstance<FishingOddsDisplay> {
public:
    static constexpr int HabitatRefreshFrames = 60;
    static constexpr float BoxWidth = 250.0f;
    static constexpr float BoxBaseHeight = 100.0f;
    static constexpr float BoxLineHeight = 20.0f;

    bool showOnGUI = true;
    // The box stands 10 pixels plus this share of the screen's height from the
    // top, so a scene can keep it clear of its own top row.
    float boxTopScreenShare = 0.0f;
    bool rightClickToLog = true;
    std::vector<engine::Ref<FishHabitat>> cachedHabitats;

    // What one pass of the box shows.
    struct Box {
        bool waiting = false;      // no game manager or no zone: only the waiting label
        std::string header;        // "Hovering: ..."
        bool tileHovered = false;  // the species lines and the log hint follow the header
        std::vector<std::pair<std::string, float>> odds;
        float height = BoxBaseHeight;
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    // The immediate-mode pass (an ImGui frame is current).
    void OnGUI() const;

    Box BuildBox() const;
    // Species name to percent, in catch-list order; empty without a zone or weight.
    std::vector<std::pair<std::string, float>> CalculateOddsAtPosition(engine::Vec2 castPos) const;
    std::vector<std::string> CalculateOddsDetailed(engine::Vec2 castPos) const;
    void LogOddsToConsole() const;
    // The tile under the pointer, or null; `hitPoint` is the world point hit ((0,0) without a hit).
    Tile* GetTileUnderMouse(engine::Vec2& hitPoint) const;
    void RefreshHabitats();

    // "Sunny Gudgeon: 33.3%".
    static std::string OddsLine(const std::string& speciesName, float percent);
};

/*
 * Draws an ImGui box with the catch odds for the tile under the pointer and, on a right click,
 * logs how the weights come about. OnGUI takes its contents from BuildBox, which finds the tile
 * through GetTileUnderMouse and hands its position to CalculateOddsAtPosition; LogOddsToConsole
 * takes the same tile to CalculateOddsDetailed. Both calculations share cachedHabitats, which
 * Start fills and Update renews at intervals, and both read the zone afresh from the game manager
 * on each call.
 */
#include "devtools/FishingOddsDisplay.h"

#include <imgui.h>

#include "core/Fish.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishHabitat.h"
#include "fishing/Tile.h"

namespace {

ZoneData* CurrentZone() {
    GameManager* game = GameManager::Instance();
    return game ? game->currentZone : nullptr;
}

}  // namespace

void FishingOddsDisplay::Awake() { ClaimInstance(/*persistent=*/false); }

void FishingOddsDisplay::Start() { RefreshHabitats(); }

void FishingOddsDisplay::Update() {
    // The scene search runs on frames that are multiples of 60, so a habitat added just after one
    // starts to count up to 60 frames later. In between the cache can hold references that no
    // longer resolve, which is why its readers test Get() for null.
    if (engine::Time::FrameCount() % HabitatRefreshFrames == 0) RefreshHabitats();
    if (rightClickToLog && engine::Input::WasPressedThisFrame(engine::MouseButton::Right)) LogOddsToConsole();
}

void FishingOddsDisplay::RefreshHabitats() {
    std::vector<FishHabitat*> found;
    engine::World::Instance().FindObjectsOfType<FishHabitat>(found);
    cachedHabitats.clear();
    for (FishHabitat* habitat : found) cachedHabitats.emplace_back(habitat);
}

// Picks the collider under the pointer, then looks for a Tile on its parents before its children,
// so the collider may sit on either side of the tile in the hierarchy. The hit point is zeroed
// first and set once something is hit, even if that is no tile; BuildBox relies on this to tell
// the two misses apart.
Tile* FishingOddsDisplay::GetTileUnderMouse(engine::Vec2& hitPoint) const {
    hitPoint = {0.0f, 0.0f};
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    engine::Vec2 pointer = engine::Input::PointerPosition();
    engine::Collider2D* hit = engine::Physics2D::Pick(*camera, pointer);
    if (!hit) return nullptr;
    hitPoint = camera->ScreenToWorldPoint(pointer);
    engine::GameObject* object = hit->gameObject();
    if (Tile* tile = object->GetComponentInParent<Tile>()) return tile;
    return object->GetComponentInChildren<Tile>();
}

std::vector<std::pair<std::string, float>> FishingOddsDisplay::CalculateOddsAtPosition(engine::Vec2 castPos) const {
    // The catch roll's own table, over the habitats this display last found.
    CatchRollContext context;
    // The zone may be null here and goes into the context as it is, whereas CalculateOddsDetailed
    // returns early without one.
    context.zone = CurrentZone();
    context.castPosition = castPos;
    for (const engine::Ref<FishHabitat>& habitat : cachedHabitats)
        if (FishHabitat* h = habitat.Get()) context.habitats.push_back(h);
    std::vector<std::pair<std::string, float>> odds;
    for (const CatchRoll::SpeciesWeight& entry : CatchRoll::SpeciesOdds(context))
        odds.emplace_back(entry.species->speciesName, entry.weight);
    return odds;
}

// Rebuilds each species' weight by hand so that every contributing habitat can be named. Boosts
// are fractions that add up before they multiply the base: habitats giving 0.25 and 0.5 print as
// +25.0% and +50.0%, total +75.0%, and the final weight is the base times 1.75. These are weights,
// not shares of the whole catch table.
std::vector<std::string> FishingOddsDisplay::CalculateOddsDetailed(engine::Vec2 castPos) const {
    std::vector<std::string> lines;
    ZoneData* zone = CurrentZone();
    if (!zone) return lines;
    for (const FishEncounterData& entry : zone->possibleCatches) {
        if (!entry.fishSpecies) continue;
        float boost = 0.0f;
        std::string parts;
        for (const engine::Ref<FishHabitat>& ref : cachedHabitats) {
            FishHabitat* habitat = ref.Get();
            if (!habitat) continue;
            float b = habitat->GetBoostPercentage(entry.fishSpecies, castPos);
            // Habitats that add nothing for this species or position are left out of both the sum
            // and the printed list.
            if (b <= 0.0f) continue;
            boost += b;
            parts += engine::Format("[{0}: +{1:F1}%] ", habitat->gameObject()->Name(), b * 100.0f);
        }
        lines.push_back(engine::Format("FISH: {0,-10} | Base: {1} | Boost: +{2:F1}% {3}| Final W: {4:F1}",
                                       entry.fishSpecies->speciesName, static_cast<int>(CatchRoll::SpeciesBaseWeight),
                                       boost * 100.0f, parts, CatchRoll::SpeciesBaseWeight * (1.0f + boost)));
    }
    return lines;
}

void FishingOddsDisplay::LogOddsToConsole() const {
    engine::Vec2 hitPoint;
    Tile* tile = GetTileUnderMouse(hitPoint);
    if (!tile) {
        engine::Log::Info("Not hovering over a Tile.");
        return;
    }
    engine::Vec2 at = tile->Position();
    engine::Log::Info(engine::Format("--- DETAILED ODDS FOR TILE AT ({0:F2}, {1:F2}, {2:F2}) ---", at.x, at.y, 0.0f));
    for (const std::string& line : CalculateOddsDetailed(at)) engine::Log::Info(line);
}

std::string FishingOddsDisplay::OddsLine(const std::string& speciesName, float percent) {
    return engine::Format("{0}: {1:F1}%", speciesName, percent);
}

FishingOddsDisplay::Box FishingOddsDisplay::BuildBox() const {
    Box box;
    // A waiting box returns before any pointer or odds work, with header and odds empty, so OnGUI
    // must test the flag before it uses them.
    if (!GameManager::Instance() || !CurrentZone()) {
        box.waiting = true;
        return box;
    }
    engine::Vec2 hitPoint;
    if (Tile* tile = GetTileUnderMouse(hitPoint)) {
        box.header = "Hovering: " + tile->gameObject()->Name();
        box.tileHovered = true;
        box.odds = CalculateOddsAtPosition(tile->Position());
    } else {
        // No tile was found, so the zeroed hit point means that nothing was hit. The test compares
        // the squared length, so points within about 0.00001 of the origin count as zero.
        box.header = hitPoint.x * hitPoint.x + hitPoint.y * hitPoint.y < 1e-10f ? "Hovering: Nothing"
                                                                              : "Hovering: Non-Tile Object";
    }
    // The window has a fixed size, so the height must grow with the list: three species give 100 +
    // 3 * 20 = 160 pixels.
    box.height = BoxBaseHeight + BoxLineHeight * static_cast<float>(box.odds.size());
    return box;
}

void FishingOddsDisplay::OnGUI() const {
    if (!showOnGUI) return;
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                        ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBringToFrontOnFocus;
    Box box = BuildBox();
    const float top = 10.0f + boxTopScreenShare * ImGui::GetIO().DisplaySize.y;
    if (box.waiting) {
        ImGui::SetNextWindowPos(ImVec2(10.0f, top));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 20.0f));
        // Without padding the label starts right at the window's corner. The push needs the
        // matching PopStyleVar after End, or the style would leak into windows drawn later.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
        ImGui::Begin("##FishingOddsWaiting", nullptr, kFlags | ImGuiWindowFlags_NoBackground);
        ImGui::TextUnformatted("Waiting for Game Manager...");
        ImGui::End();
        ImGui::PopStyleVar();
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(10.0f, top));
    ImGui::SetNextWindowSize(ImVec2(BoxWidth, box.height));
    ImGui::SetNextWindowBgAlpha(0.9f);
    ImGui::Begin("##FishingOddsDisplay", nullptr, kFlags);
    // The box's caption, centred along its top edge.
    const char* title = "Live Catch Odds";
    float titleWidth = ImGui::CalcTextSize(title).x;
    // The caption goes straight to the draw list in screen coordinates and so takes no layout
    // space. A title 90 pixels wide starts at 10 + (250 - 90) / 2 = 90.
    ImGui::GetWindowDrawList()->AddText(ImVec2(10.0f + (BoxWidth - titleWidth) * 0.5f, top + 4.0f),
                                        ImGui::GetColorU32(ImGuiCol_Text), title);
    // The layout area 10 pixels in and 25 down from the box's corner, 230 wide.
    ImGui::SetCursorScreenPos(ImVec2(20.0f, top + 25.0f));
    ImGui::PushTextWrapPos(20.0f + BoxWidth - 20.0f);
    ImGui::BeginGroup();
    ImGui::TextUnformatted(box.header.c_str());
    if (box.tileHovered) {
        // An empty item still advances the layout by the item spacing, which leaves a small gap.
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
        for (const auto& [name, percent] : box.odds) {
            ImVec4 colour = percent > 0.0f ? ImVec4(0.0f, 1.0f, 0.0f, 1.0f) : ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
            // The text is passed as an argument because it ends in a percent sign, which would be
            // read as a format specifier if it were the format string.
            ImGui::TextColored(colour, "%s", OddsLine(name, percent).c_str());
        }
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
        ImGui::TextUnformatted("(Right-Click to Log)");
    }
    ImGui::EndGroup();
    ImGui::PopTextWrapPos();
    ImGui::End();
}

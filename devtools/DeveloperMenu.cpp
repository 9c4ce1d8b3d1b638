/*
 * Hooks a drawer into the render system while enabled; each drawn frame goes from Draw through the
 * ImGui layer to OnGUI, which paints the chosen overlays and then the menu. Update handles the
 * keys and tells the event system when the menu holds the pointer. The show flags and menuOpen are
 * shared by the keys, the checkboxes and the drawing, so a change from either side shows in the
 * other. Settings, simulator and zones are looked up on use and may be absent.
 */
#include "devtools/DeveloperMenu.h"

#include <imgui.h>

#include <string>

#include "core/Fish.h"
#include "core/GameLevel.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "devtools/DebugOverlayUI.h"
#include "devtools/FPSCounterTMP.h"
#include "devtools/FishingOddsDisplay.h"
#include "devtools/FishingSimulator.h"
#include "devtools/ImGuiLayer.h"
#include "devtools/MoneyGraphLaunch.h"
#include "devtools/NewSkillEffectsTest.h"
#include "devtools/QuavSettings.h"
#include "devtools/RarityTester.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace {

// The species the rarity check reads: the current zone's first catch.
Fish* RarityCheckFish() {
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? game->currentZone : nullptr;
    if (!zone) return nullptr;
    // Entries without a species are skipped; null comes back when there is no game manager, no
    // current zone or no species in it, and the menu then disables the check.
    for (const FishEncounterData& entry : zone->possibleCatches)
        if (entry.fishSpecies) return entry.fishSpecies;
    return nullptr;
}

}  // namespace

// Defined here, where ImGuiLayer is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
DeveloperMenu::DeveloperMenu() = default;
DeveloperMenu::~DeveloperMenu() = default;

void DeveloperMenu::Awake() {
    // A duplicate that fails to claim the instance leaves gui_ null, which is why OnEnable must
    // not register a drawer for it.
    if (!ClaimInstance(/*persistent=*/true)) return;
    gui_ = std::make_unique<ImGuiLayer>();
    engine::Log::Info("[DeveloperMenu] Developer tools ready: F8 shows the overlays, F9 opens the developer menu.");
}

void DeveloperMenu::OnEnable() {
    if (!IsRegisteredInstance()) return;
    // The callback holds a raw this, so the subscription must not outlast the enabled state;
    // OnDisable resets it.
    drawer_ = engine::RenderSystem::Instance().AddOverlayDrawer(OverlayOrder, [this](engine::Renderer& r) { Draw(r); });
}

void DeveloperMenu::OnDisable() { drawer_.Reset(); }

// The capture is installed whenever the current event system has none, so a replacement event
// system gets it too. An existing capture is left alone.
void DeveloperMenu::Update() {
    // The menu's clicks are not casts: while it holds the pointer the game sees it as over the interface.
    if (engine::EventSystem* events = engine::EventSystem::Instance(); events && !events->pointerCapture) {
        // The event system keeps the callback and may outlive this menu, so it holds a Ref and
        // reports no capture once the menu is gone.
        engine::Ref<DeveloperMenu> self(this);
        events->pointerCapture = [self] {
            DeveloperMenu* menu = self.Get();
            return menu && menu->menuOpen && menu->gui_->WantsPointer();
        };
    }
    // One visible overlay is enough for the key to hide all three; only when none is visible does
    // it show them all.
    if (engine::Input::WasPressedThisFrame(OverlaysKey)) SetOverlaysShown(!OverlaysShown());
    if (engine::Input::WasPressedThisFrame(MenuKey)) menuOpen = !menuOpen;
}

void DeveloperMenu::SetOverlaysShown(bool shown) { showPlayTime = showFps = showFishingOdds = shown; }

bool DeveloperMenu::JumpToTarget() {
    QuavSettings* settings = QuavSettings::Instance();
    CheckpointIdentifier checkpoint = CheckpointIdentifier::None;
    GameLevel level = GameLevel::StarterPond;
    // Everything is checked before travelling: a settings record, a chosen target, a travel
    // callback, and below them a zone for that level. Any gap returns false and changes nothing.
    if (!settings || !settings->GetJumpTarget(checkpoint, level) || !travelToZone) return false;
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? game->GetZone(level) : nullptr;
    if (!zone) return false;
    engine::Log::Info("[DeveloperMenu] Jumping to " + std::string(CheckpointIdentifierName(checkpoint)) + " (" +
                      std::string(GameLevelName(level)) + ")");
    travelToZone(zone);
    return true;
}

void DeveloperMenu::Draw(engine::Renderer& renderer) {
    // With nothing to show, or a renderer that draws no pixels, no ImGui frame is begun.
    if (!renderer.DrawsPixels() || (!OverlaysShown() && !menuOpen)) return;
    // Unscaled time keeps the interface responsive when game time is slowed or paused.
    gui_->Frame(renderer, engine::Time::UnscaledDeltaTime(), [this] { OnGUI(); });
}

bool DeveloperMenu::SimulateDay() {
    FishingSimulator* simulator = FishingSimulator::Instance();
    if (!simulator) {
        engine::Log::Warning("[DeveloperMenu] The day simulator runs in a fishing scene");
        return false;
    }
    simulator->SimulateDay();
    return true;
}

bool DeveloperMenu::OpenMoneyGraph() {
    // The menu closes only after the graph has opened; with no log to show it stays up.
    if (!devtools::OpenMoneyGraphOnNewestLog()) return false;
    menuOpen = false;  // the graph takes the pointer's wheel and drags
    return true;
}

void DeveloperMenu::OnGUI() {
    if (showPlayTime)
        if (DebugOverlayUI* overlay = debugOverlay.Get()) overlay->OnGUI();
    if (showFps)
        if (FPSCounterTMP* counter = fpsCounter.Get()) counter->OnGUI();
    if (showFishingOdds)
        if (FishingOddsDisplay* odds = FishingOddsDisplay::Instance()) odds->OnGUI();
    if (menuOpen) DrawMenu();
}

void DeveloperMenu::DrawMenu() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The Appearing condition centres the window each time it opens but lets it be dragged
    // afterwards. The height of 0 below means fit to content.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(360.0f, 0.0f), ImGuiCond_Appearing);
    // Passing menuOpen gives the window a close button that clears the same flag F9 toggles. ImGui
    // requires End even when Begin returns false.
    if (!ImGui::Begin("Developer Menu (F9)", &menuOpen, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        ImGui::End();
        return;
    }
    ImGui::TextDisabled("Overlays (F8)");
    ImGui::Checkbox("Version and play time", &showPlayTime);
    ImGui::Checkbox("Frame rate", &showFps);
    ImGui::Checkbox("Fishing odds under the pointer", &showFishingOdds);

    ImGui::Separator();
    ImGui::TextDisabled("Developer settings");
    QuavSettings* settings = QuavSettings::Instance();
    if (!settings) {
        ImGui::TextUnformatted("No QuavSettings record in the content pack.");
    } else {
        ImGui::Checkbox("Debug logging", &settings->debugLogging);
        ImGui::Text("Verbose logs: %s", QuavSettings::IsDebug() ? "on" : "off");
        CheckpointIdentifier checkpoint = CheckpointIdentifier::None;
        GameLevel level = GameLevel::StarterPond;
        // Read once per frame before the combo, so a new pick reaches the button and the start
        // point text on the next frame. JumpToTarget reads the target again itself.
        bool hasTarget = settings->GetJumpTarget(checkpoint, level);
        std::string current = hasTarget ? std::string(GameLevelName(level)) : "None";
        if (ImGui::BeginCombo("Jump target", current.c_str())) {
            if (ImGui::Selectable("None", !hasTarget)) settings->ClearAllCheckpoints();
            for (int i = 0; i < kGameLevelCount; ++i) {
                std::string name(kGameLevelNames[static_cast<std::size_t>(i)]);
                if (ImGui::Selectable(name.c_str(), hasTarget && static_cast<int>(level) == i)) {
                    // Clearing first makes the pick replace the earlier target instead of adding a
                    // second flag. The index i serves as level value, name index and flag index,
                    // so the three must keep the same order.
                    settings->ClearAllCheckpoints();
                    settings->jumpFlags[static_cast<std::size_t>(i)] = true;
                }
            }
            ImGui::EndCombo();
        }
        // The same conditions JumpToTarget tests first; a level without a zone is found only on
        // the click.
        ImGui::BeginDisabled(!hasTarget || !travelToZone);
        if (ImGui::Button("Jump to the target's fishing scene")) JumpToTarget();
        ImGui::EndDisabled();
        if (hasTarget) ImGui::Text("Start point: %s", std::string(CheckpointIdentifierName(checkpoint)).c_str());
    }

    ImGui::Separator();
    ImGui::TextDisabled("Checks (results in the log)");
    if (ImGui::Button("Skill effect checks")) {
        NewSkillEffectsTest::TestNewSkillEffectTypes();
        NewSkillEffectsTest::TestPerfectCatchLogic();
    }
    Fish* fish = RarityCheckFish();
    // Disabled without a species, so the tester is never handed a null fish.
    ImGui::BeginDisabled(!fish);
    ImGui::SetNextItemWidth(90.0f);
    ImGui::InputInt("Fish level", &rarityCheckLevel);
    // The input field accepts any integer, so zero and negatives are raised to 1 before the check
    // can use them.
    if (rarityCheckLevel < 1) rarityCheckLevel = 1;
    ImGui::SameLine();
    if (ImGui::Button("Rarity check")) {
        RarityTester tester;
        tester.fishToTest = fish;
        tester.TestRarity(rarityCheckLevel);
    }
    ImGui::EndDisabled();
    if (fish) ImGui::TextDisabled("Species: %s", fish->speciesName.c_str());

    ImGui::Separator();
    ImGui::TextDisabled("Economy");
    FishingSimulator* simulator = FishingSimulator::Instance();
    ImGui::BeginDisabled(!simulator);
    if (ImGui::Button("Simulate the rest of the day")) SimulateDay();
    ImGui::EndDisabled();
    if (!simulator) ImGui::TextDisabled("(in a fishing scene)");
    if (ImGui::Button("Money graph of the newest economy log")) OpenMoneyGraph();

    ImGui::End();
}

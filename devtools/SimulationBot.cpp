/*
 * Plays the game unattended to measure how fast money builds up, repeating travel, a day of
 * fishing, the trip home and shopping until a target sum is reached, then writes a comma-separated
 * run log. GameLoop is the coroutine that awaits the steps in that order, acting mostly through
 * the buttons and tiles a player would press. The steps share the manager references, which
 * RefreshReferences renews after a scene load, and lastExpeditionFailed, which carries one day's
 * result into the next choice of zone. StartSimulation must set isRunning, the clock and the log
 * before the loop starts, and EndSimulation undoes the time scale.
 */
#include "devtools/SimulationBot.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/Bobber.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenEventManager.h"
#include "ui/EndOfDayPanel.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTreePanel.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"

namespace {

// Used for log text alone. The switch has no default label, so a compiler can warn when an
// enumerator is added without a name here; a value that matches no case falls through to
// "Unknown".
const char* StateName(FishingManager::FishingState state) {
    switch (state) {
        case FishingManager::FishingState::Idle: return "Idle";
        case FishingManager::FishingState::Casting: return "Casting";
        case FishingManager::FishingState::WaitingForBite: return "WaitingForBite";
        case FishingManager::FishingState::BiteIndicator: return "BiteIndicator";
        case FishingManager::FishingState::Reacting: return "Reacting";
        case FishingManager::FishingState::ReelingIn: return "ReelingIn";
        case FishingManager::FishingState::FishCaught: return "FishCaught";
        case FishingManager::FishingState::FishLost: return "FishLost";
    }
    return "Unknown";
}

// Reads the balance afresh on each call, so callers that need a before-and-after comparison must
// keep their own copy. Without a GameManager it gives 0, which would look like a player below
// target; StartSimulation therefore refuses to start a run without one.
double Money() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->totalMoney : 0.0;
}

// Timeouts add up unscaled time, so they last the same in real seconds at any timeScale. With
// scaled time, a 1 second limit at 20x would run out after 0.05 real seconds, before a scene had a
// chance to load.
float RealDelta() { return engine::Time::UnscaledDeltaTime(); }

// IsVisible belongs to the class and not to one panel, so it counts only while the given player
// manager still refers to a live panel.
bool PanelShown(const PlayerManager* pm) {
    const engine::Behaviour* panel = pm ? pm->endOfDayPanel.Get() : nullptr;
    return panel && EndOfDayPanel::IsVisible;
}

}  // namespace

// Turns a click rate into whole clicks per frame without losing the fractions. At 10 clicks per
// second and frames of 0.25 game seconds, starting from a carry of 0, the first call makes the
// carry 2.5, returns 2 and keeps 0.5; the second reaches 3.0, returns 3 and keeps 0. Rounding each
// frame on its own would make the real rate depend on the frame rate.
int ClickAccumulator::Take(double gameSeconds, int clicksPerSecond) {
    carry_ += gameSeconds * clicksPerSecond;
    double whole = std::floor(carry_);
    carry_ -= whole;
    return static_cast<int>(whole);
}

// ---------------------------------------------------------------- lifecycle

void SimulationBot::Awake() {
    // A bot that fails to claim the instance leaves before installing the hook below, so the hook
    // is set by the registered bot alone.
    if (!ClaimInstance(/*persistent=*/true)) return;
    // The dialogue box asks whether a run is on, and at what time scale.
    DialogueManager::runningBotTimeScale = []() -> std::optional<float> {
        // The bot is looked up when the dialogue asks, not captured when the hook is made, so the
        // hook holds no pointer that could go stale. An empty result means no run is on.
        SimulationBot* bot = SimulationBot::Instance();
        if (!bot || !bot->isRunning) return std::nullopt;
        return bot->timeScale;
    };
}

void SimulationBot::OnEnable() {
    // The subscription lasts from enable to disable, so a disabled bot gets no scene callbacks and
    // does not refresh its references.
    sceneLoaded_ = engine::Engine::Instance().Scenes().sceneLoaded.Add(
        Handle(), [this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void SimulationBot::OnDisable() { sceneLoaded_.Reset(); }

void SimulationBot::OnDestroy() {
    sceneLoaded_.Reset();
    // Only the registered bot clears the hook. A rejected duplicate being destroyed must not take
    // it away from the bot that is still running.
    if (IsRegisteredInstance()) DialogueManager::runningBotTimeScale = nullptr;
}

// This callback is what lets GoToHighestPond finish: that routine waits for fishingManager to
// become set, and the refresh here sets it once the pond scene has loaded. The time scale is
// applied again so that the run keeps its speed in the new scene. Outside a run neither is
// touched.
void SimulationBot::OnSceneLoaded(engine::Scene&) {
    if (!isRunning) return;
    engine::Time::SetTimeScale(timeScale);
    RefreshReferences();
}

// Takes whatever instances exist at this moment, so a reference may be empty when the current
// scene has no such object. Users of these members check them first, and must not assume that the
// hub and the fishing objects are present together.
void SimulationBot::RefreshReferences() {
    fishingManager = engine::Ref<FishingManager>(FishingManager::Instance());
    playerManager = engine::Ref<PlayerManager>(PlayerManager::Instance());
    zoneMapController = engine::Ref<ZoneMapController>(ZoneMapController::Instance());
    menuUIManager = engine::Ref<MenuUIManager>(MenuUIManager::Instance());
    skillTreePanel = engine::Ref<SkillTreePanel>(SkillTreePanel::Instance());
    engine::Log::Info("Bot arrived in " + engine::Engine::Instance().Scenes().ActiveSceneName() +
                      ". References refreshed.");
}

// ---------------------------------------------------------------- start and end

void SimulationBot::StartSimulation() {
    engine::Log::Info("[Bot] StartSimulation() called.");
    if (isRunning) {
        engine::Log::Warning("[Bot] Already running! Click Stop or wait for it to finish.");
        return;
    }
    // References are taken before the checks, which would otherwise test those of an earlier
    // scene. Only GameManager and the zone map are critical. The hub menu and the skill tree may
    // be absent, because ClickHubTab and GetPurchasableSkills cope with an empty reference. All
    // problems are logged before the start is aborted, so one attempt reports them together.
    RefreshReferences();
    bool critical = false;
    if (!GameManager::Instance()) {
        engine::Log::Error("[Bot] MISSING: GameManager.Instance is null. Are you in MenuScene?");
        critical = true;
    }
    if (!zoneMapController) {
        engine::Log::Error(
            "[Bot] MISSING: ZoneMapController not found. Assign it in the Inspector or ensure it's in the scene.");
        critical = true;
    }
    if (!menuUIManager) engine::Log::Warning("[Bot] WARNING: MenuUIManager not found. Shopping panel navigation may fail.");
    if (!skillTreePanel) engine::Log::Warning("[Bot] WARNING: SkillTreePanel not found. Skill purchasing will be skipped.");
    if (critical) {
        engine::Log::Error(
            "[Bot] Startup aborted due to missing critical references (see above). Fix these before running.");
        return;
    }
    // This warns but does not stop the start. The run then skips the while loop and goes straight
    // to EndSimulation, leaving a log with the header and the "Initial" row.
    if (Money() >= targetMoney)
        engine::Log::Warning(engine::Format(
            "[Bot] totalMoney ({0}) is already >= targetMoney ({1}). The main loop won't run. Increase targetMoney.",
            Money(), targetMoney));
    engine::Log::Info(engine::Format("[Bot] All checks passed. Starting simulation. Target: {0}G | TimeScale: {1}x",
                                     targetMoney, timeScale));
    // Everything GameLoop reads is prepared before the routine is started: isRunning guards its
    // while loop, startTime is the zero point of the log's first column, and the log must begin
    // with its header row.
    isRunning = true;
    engine::Time::SetTimeScale(timeScale);
    startTime = engine::Time::TimeSinceStart();
    expeditionCount = 0;
    logLines.clear();
    logLines.emplace_back(kRunLogHeader);
    loop_ = StartRoutine(GameLoop());
}

std::string SimulationBot::RunLogPath() {
    return (std::filesystem::path(engine::Engine::Instance().DataDir()) / kRunLogFile).string();
}

// GameLoop calls this once its while loop has ended, whether through the target or a cleared
// isRunning. The order matters to listeners: by the time OnSimulationEnded fires, the run is
// marked as over, normal speed is back and the log has been written out.
void SimulationBot::EndSimulation() {
    isRunning = false;
    engine::Time::SetTimeScale(1.0f);
    std::string path = RunLogPath();
    {
        // Truncating replaces the log of an earlier run, and binary mode keeps the line ends as a
        // bare '\n' on every platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : logLines) out << line << '\n';
        // Flushing first pushes buffered text out, so that the test below also catches errors that
        // appear only at the actual write. A file that could not be opened ends up in the same
        // branch, since the stream is then already in a failed state.
        out.flush();
        if (!out) engine::Log::Error("[Bot] Could not write the run log " + path);
    }
    engine::Log::Info("Simulation Finished. Log saved to " + path);
    OnSimulationEnded.Invoke();
}

void SimulationBot::Log(const std::string& eventType, int change, const std::string& fishName,
                        const std::string& rarity, const std::string& skillID) {
    // The invariant culture, so the log reads the same on every machine and a
    // decimal comma never splits a column.
    logLines.push_back(engine::Format(engine::Culture::Invariant(), "{0:F2},{1},{2},{3},{4},{5},{6},{7}",
                                      engine::Time::TimeSinceStart() - startTime, Money(), change, eventType,
                                      fishName, rarity, skillID, expeditionCount));
}

// ---------------------------------------------------------------- the loop

engine::Routine SimulationBot::GameLoop() {
    engine::Log::Info("<color=orange>[Bot State] GameLoop started. Waiting 0.1s...</color>");
    co_await engine::WaitSeconds(0.1);
    Log("Initial", 0, "", "", "");
    engine::Log::Info(engine::Format("[Bot] GameLoop running. CurrentMoney={0} | Target={1}", Money(), targetMoney));
    if (!(Money() < targetMoney && isRunning))
        engine::Log::Warning(
            "[Bot] GameLoop while-condition is FALSE immediately — money already at target or isRunning=false. "
            "Skipping to EndSimulation.");
    // Both conditions are tested between expeditions only. Reaching the target in mid-day, or
    // clearing isRunning, lets the current pass run to its end, shopping included, before the loop
    // stops.
    while (Money() < targetMoney && isRunning) {
        // C++ does not allow co_await inside a catch handler, so the handler records the failure
        // in this flag and the wait happens after it. The one second pause keeps a repeating
        // failure from spinning without yielding a frame.
        bool crashed = false;
        try {
            engine::Log::Info(engine::Format(
                "<color=white><b>[Bot State] === LOOP START | Expedition #{0} | Money: {1:F0}G ===</b></color>",
                expeditionCount + 1, Money()));
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Format("<color=red>[Bot CRASH] Exception at loop start: {0}</color>", e.what()));
            crashed = true;
        }
        if (crashed) {
            co_await engine::WaitSeconds(1.0);
            continue;
        }
        engine::Log::Info("<color=orange>[Bot State] Step 1: Traveling to highest pond...</color>");
        co_await GoToHighestPond();
        engine::Log::Info(engine::Format("<color=orange>[Bot State] Step 1 Done. FishingManager found: {0}</color>",
                                         static_cast<bool>(fishingManager)));
        // Counted after the travel and before the fishing, so rows logged during the day carry
        // this expedition's number.
        ++expeditionCount;
        engine::Log::Info(engine::Format(
            "<color=orange>[Bot State] Step 2: Starting fishing day (expedition #{0})...</color>", expeditionCount));
        // Keeps the balance so the day's earnings can be logged as a difference, for example 500
        // before and 820 after gives 320.
        double before = Money();
        co_await SimulateFishingDaySafe();
        engine::Log::Info(engine::Format(
            "<color=orange>[Bot State] Step 2 Done. Fishing day complete. Earned: {0:F0}G</color>", Money() - before));
        engine::Log::Info("<color=orange>[Bot State] Step 3: Returning to lobby...</color>");
        co_await ReturnToLobby();
        engine::Log::Info("<color=orange>[Bot State] Step 3 Done. Back in lobby.</color>");
        engine::Log::Info("<color=orange>[Bot State] Step 4: Shopping phase...</color>");
        double cost = GetNextZoneCost();
        // Saving starts at a quarter of the next zone's cost. With a cost of 1000, a balance of
        // 250 skips upgrades while 249 still spends on them. A cost of -1, meaning nothing is left
        // to unlock, fails the first test, so upgrades are then bought freely.
        bool saving = cost > 0.0 && Money() >= cost * 0.25;
        if (saving)
            engine::Log::Info(engine::Format(
                "<color=cyan>[Bot] Saving up! Have {0:F0}G (>= 25% of next zone cost {1:F0}G). Skipping upgrades.</color>",
                Money(), cost));
        // The zone gets first claim on the money. The saving flag was fixed before this purchase,
        // so with 1200 in hand and a cost of 1000 the zone is bought and upgrades are still
        // skipped in this phase.
        co_await TryBuyNextArea();
        if (!saving) co_await TryBuyRandomUpgrades();
        engine::Log::Info(engine::Format("[Bot] Step 4 Done. Money after shopping: {0:F0}G", Money()));
    }
    engine::Log::Info("[Bot] GameLoop exited. Ending simulation.");
    EndSimulation();
}

// Travel raises this flag before leaving and lowers it on arrival, so loading time is kept apart
// from play. Nothing happens when there is no GameManager.
void SimulationBot::SetPassiveIncomePaused(bool paused) {
    if (GameManager* gm = GameManager::Instance()) gm->isPassiveIncomePaused = paused;
}

// Hands the button a complete left click through its own pointer handler, so the button reacts as
// it would to a real press. A null button is ignored, which lets callers pass an unchecked
// reference.
void SimulationBot::Click(engine::Button* button) {
    if (!button) return;
    engine::PointerEventData click;
    click.button = engine::MouseButton::Left;
    click.clickCount = 1;
    click.eligibleForClick = true;
    button->OnPointerClick(click);
}

// Presses the tab's real button when there is one and otherwise calls the handler directly, so the
// tab can still be switched in a hub without that button.
void SimulationBot::ClickHubTab(bool upgrades) {
    MenuUIManager* hub = menuUIManager.Get();
    if (!hub) return;
    MenuUIManager::TabParts& tab = hub->Parts(upgrades ? MenuUIManager::Tab::Upgrades : MenuUIManager::Tab::Zones);
    if (engine::Button* button = tab.button.Get())
        Click(button);
    else if (upgrades)
        hub->OnUpgradesButtonClicked();
    else
        hub->OnZonesButtonClicked();
}

// Selects the zone and then presses the action button, which works on the current selection, so
// the order cannot be swapped. True means only that the button was pressed; whether a journey or a
// purchase followed has to be read from the game state.
bool SimulationBot::ClickZoneOnMap(ZoneData* zone) {
    ZoneMapController* map = zoneMapController.Get();
    if (!map || !zone) return false;
    // The map lives on the zones tab: a player opens it before pressing a zone.
    if (menuUIManager && menuUIManager->OpenTab() != MenuUIManager::Tab::Zones) ClickHubTab(/*upgrades=*/false);
    int index = -1;
    // The search does not stop at the first match, so a zone listed twice resolves to its last
    // position.
    for (std::size_t i = 0; i < map->allZones.size(); ++i)
        if (map->allZones[i] == zone) index = static_cast<int>(i);
    if (index < 0) return false;
    const auto& nodes = map->SpawnedNodes();
    // Map nodes are matched to zones by index. The node list can be shorter than the zone list, or
    // hold an empty entry, and the click on the node is then skipped.
    ZoneMapNode* node = static_cast<std::size_t>(index) < nodes.size() ? nodes[static_cast<std::size_t>(index)].Get() : nullptr;
    if (node && node->nodeButton) Click(node->nodeButton.Get());
    // Covers a missing node and a node click that did not change the selection. Without it the
    // action button could act on another zone.
    if (map->CurrentIndex() != index) map->SelectZone(index);
    if (!map->actionButton) return false;
    Click(map->actionButton.Get());
    return true;
}

engine::Routine SimulationBot::GoToHighestPond() {
    engine::Log::Info("<color=cyan>[Bot Action] GoToHighestPond Start</color>");
    ZoneMapController* map = zoneMapController.Get();
    if (!map) {
        engine::Log::Error("Bot: ZoneMapController reference is missing! Cannot go to pond.");
        co_return;
    }
    SetPassiveIncomePaused(true);
    int highest = -1;
    // Walks down from the end, so the first unlocked entry met is the highest one. Earlier zones
    // need not all be unlocked for this to work.
    for (int i = static_cast<int>(map->allZones.size()) - 1; i >= 0; --i)
        if (ZoneData* z = map->allZones[static_cast<std::size_t>(i)]; z && z->isUnlocked) {
            highest = i;
            break;
        }
    if (highest < 0) {
        engine::Log::Error("Bot: No unlocked zones found! Stopping.");
        co_return;
    }
    ZoneData* zone = map->allZones[static_cast<std::size_t>(highest)];
    // After a day without fish the bot drops back one zone. If index 2 is the highest unlocked, it
    // goes to index 1; at index 0 there is nothing lower, so it tries the same zone again.
    if (highest > 0 && lastExpeditionFailed) {
        zone = map->allZones[static_cast<std::size_t>(highest - 1)];
        engine::Log::Info("<color=yellow>Bot: Last expedition failed (0 fish). Retreating to: " + zone->zoneName +
                          "</color>");
    } else {
        engine::Log::Info("Bot: Heading to highest zone: " + zone->zoneName);
    }
    // A locked zone's action button buys instead of travelling; the travel to
    // it is ignored, as the model ignores a locked zone.
    if (zone->isUnlocked) ClickZoneOnMap(zone);

    engine::Log::Info("<color=yellow>[Bot Wait] Waiting for fishingManager to be assigned (Scene Load)...</color>");
    float waited = 0.0f;
    // The loop yields a frame at a time until OnSceneLoaded fills the reference. A reference that
    // is still set from before would end the wait at once.
    while (!fishingManager) {
        waited += RealDelta();
        if (waited > kSceneLoadTimeout) {
            engine::Log::Error("<color=red>[Bot Wait] Timed out waiting for Pond Scene to load.</color>");
            co_return;
        }
        co_await engine::NextFrame();
    }
    engine::Log::Info("<color=yellow>[Bot Wait] fishingManager assigned.</color>");
    waited = 0.0f;
    // Gives the new day up to one real second to fill the energy. Running out of time is not an
    // error here, as SimulateFishingDay has a similar wait of its own.
    while (PlayerManager::Instance() && PlayerManager::Instance()->currentEnergy <= 0 && waited < 1.0f) {
        waited += RealDelta();
        co_await engine::NextFrame();
    }
    PlayerManager* pm = PlayerManager::Instance();
    engine::Log::Info(engine::Format("<color=yellow>[Bot Wait] PlayerManager ready. Energy: {0}</color>",
                                     pm ? std::to_string(pm->currentEnergy) : std::string()));
    SetPassiveIncomePaused(false);
    engine::Log::Info("<color=cyan>[Bot Action] GoToHighestPond End</color>");
}

engine::Routine SimulationBot::ReturnToLobby() {
    engine::Log::Info("<color=cyan>[Bot Wait] Returning to Lobby...</color>");
    SetPassiveIncomePaused(true);
    PlayerManager* pm = PlayerManager::Instance();
    if (!pm) {
        engine::Log::Error("Bot: PlayerManager not found! Cannot return to menu.");
        co_return;
    }
    // The end-of-day panel's own button when it shows, as a player leaves.
    EndOfDayPanel* panel = dynamic_cast<EndOfDayPanel*>(pm->endOfDayPanel.Get());
    // The cast yields null when the stored behaviour is not an EndOfDayPanel, and the button is
    // pressed only if it is enabled, interactable and visible in the hierarchy. In any other case
    // ReturnToMenu is called directly, so a missing panel does not strand the bot at the pond.
    engine::Button* back = panel ? panel->returnToMenuButton.Get() : nullptr;
    if (back && back->IsActiveAndEnabled() && back->IsInteractable() && back->gameObject()->ActiveInHierarchy())
        Click(back);
    else
        pm->ReturnToMenu();
    engine::Log::Info("<color=yellow>[Bot Wait] Waiting for Scene Load (MenuScene)...</color>");
    engine::SceneManager& scenes = engine::Engine::Instance().Scenes();
    bool arrived = false;
    // Both lambdas refer to locals of this routine. Those live in the coroutine frame, which stays
    // in place while the wait is being awaited.
    co_await WaitUntilOrTimeout([&scenes] { return scenes.ActiveSceneName() == "MenuScene"; }, kReturnToHubTimeout,
                                [&arrived](bool met) { arrived = met; });
    if (!arrived) {
        engine::Log::Error("<color=red>[Bot Wait] Timed out waiting for MenuScene to load. Stopping the run.</color>");
        // Clearing the flag ends the run through the condition of GameLoop's while loop, so
        // EndSimulation still runs and the log collected so far is kept.
        isRunning = false;
        co_return;
    }
    engine::Log::Info("<color=yellow>[Bot Wait] Scene Loaded: MenuScene.</color>");
    SetPassiveIncomePaused(false);
    engine::Log::Info("<color=cyan>[Bot Action] Arrived in Lobby.</color>");
}

// ---------------------------------------------------------------- shopping

double SimulationBot::GetNextZoneCost() const {
    const ZoneMapController* map = zoneMapController.Get();
    GameManager* gm = GameManager::Instance();
    if (!map || !gm) return -1.0;
    // The next zone is the first locked one in list order, the same choice TryBuyNextArea makes;
    // the two must agree, or the bot would save for one zone and buy another. The result of -1
    // stands for "nothing to buy" and also for a missing map or GameManager.
    for (ZoneData* zone : map->allZones)
        if (zone && !zone->isUnlocked) return gm->GetEffectiveZoneUnlockCost(zone);
    return -1.0;
}

engine::Routine SimulationBot::TryBuyNextArea() {
    engine::Log::Info("<color=cyan>[Bot Action] TryBuyNextArea Start</color>");
    ZoneMapController* map = zoneMapController.Get();
    GameManager* gm = GameManager::Instance();
    if (!map || !gm) {
        engine::Log::Warning("<color=cyan>[Bot Action] TryBuyNextArea: zoneMapController == null, Early Exit</color>");
        co_return;
    }
    ZoneData* zone = nullptr;
    for (ZoneData* z : map->allZones)
        if (z && !z->isUnlocked) {
            zone = z;
            break;
        }
    if (!zone) {
        engine::Log::Info("<color=cyan>[Bot Action] TryBuyNextArea End (No more locked zones)</color>");
        co_return;
    }
    double price = gm->GetEffectiveZoneUnlockCost(zone);
    // A balance exactly equal to the price is enough. When money falls short the routine simply
    // ends, and the saved sum carries over to the next shopping phase.
    if (price > Money()) {
        engine::Log::Info("<color=cyan>[Bot Action] TryBuyNextArea End (Cannot Afford)</color>");
        co_return;
    }
    engine::Log::Info(engine::Format("<color=green>Bot: Buying Area {0} for {1} G</color>", zone->zoneName, price));
    // Other code can run during this pause, so the line after it tests the lock and the map
    // reference again. Pressing the action button for a zone unlocked in the meantime would travel
    // there instead of buying.
    co_await engine::WaitSeconds(0.5);
    // The zone's purchase button on the map, which pays through the model.
    if (ZoneData* still = zone; still && !still->isUnlocked && zoneMapController) ClickZoneOnMap(still);
    co_await engine::WaitSeconds(0.5);
    engine::Log::Info("<color=cyan>[Bot Action] TryBuyNextArea End (Bought Area)</color>");
}

// Lists the nodes whose skill is below its maximum level, has its prerequisites met and costs no
// more than the present balance. The pointers are plain, so use the result before the next
// co_await, as a scene change could destroy the nodes.
std::vector<SkillNodeUI*> SimulationBot::GetPurchasableSkills() const {
    std::vector<SkillNodeUI*> out;
    const SkillTreePanel* tree = skillTreePanel.Get();
    if (!tree || tree->allSkillNodes.empty()) {
        engine::Log::Warning("Bot: SkillTreePanel reference is missing or empty.");
        return out;
    }
    SkillManager* skills = SkillManager::Instance();
    if (!skills) return out;
    // One reading serves the whole pass, so each skill is judged as if it alone were bought. With
    // 100 in hand, two skills at 80 are both listed although only one can be paid for.
    double money = Money();
    for (const engine::Ref<SkillNodeUI>& ref : tree->allSkillNodes) {
        SkillNodeUI* node = ref.Get();
        if (!node || !node->skillData) continue;
        const Skill& skill = *node->skillData;
        if (skills->GetSkillLevel(skill.ID) >= skill.MaxLevel) continue;
        if (!skills->ArePrerequisitesMet(skill)) continue;
        if (skills->CalculateUpgradeCost(skill) > money) continue;
        out.push_back(node);
    }
    return out;
}

engine::Routine SimulationBot::TryBuyRandomUpgrades() {
    engine::Log::Info("<color=cyan>[Bot Action] TryBuyRandomUpgrades Start</color>");
    co_await engine::NextFrame();
    engine::Log::Info("<color=cyan>[Bot Action] Entering Skill Tree Panel...</color>");
    ClickHubTab(/*upgrades=*/true);
    int bought = 0;
    // Bounded: a node whose purchase never goes through would otherwise be
    // picked again for ever.
    for (int attempt = 0; attempt < kMaxPurchasesPerPhase; ++attempt) {
        // Rebuilt for every purchase, because buying one skill changes the balance and the levels
        // and may open up others that required it.
        std::vector<SkillNodeUI*> list = GetPurchasableSkills();
        if (list.empty()) break;
        // Each listed node can be drawn, cheap or dear. The upper bound passed is the list size,
        // so the index relies on Range leaving that bound out; the empty list was ruled out just
        // above.
        SkillNodeUI* node = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        std::string name = node->skillData->ID;
        // The node's buy path, as the tooltip's buy button takes it.
        node->OnSkillBought();
        ++bought;
        engine::Log::Info("Bot: Purchased upgrade '" + name + "'");
    }
    engine::Log::Info(bought == 0 ? "Bot: Cannot afford any skills (or all maxed)."
                                  : "Bot: No more affordable skills remaining.");
    // Leaves the hub on the zones tab, where the next journey begins.
    ClickHubTab(/*upgrades=*/false);
    engine::Log::Info("<color=cyan>[Bot Action] TryBuyRandomUpgrades End</color>");
}

// ---------------------------------------------------------------- the fishing day

engine::Routine SimulationBot::WaitUntilOrTimeout(std::function<bool()> condition, float timeoutSeconds,
                                                  std::function<void(bool)> result) {
    // The condition is tested before the clock, so one that already holds finishes without giving
    // up a frame. The callback receives whether time was left, not the condition itself: with a
    // limit of 1.0 and frames of 0.25, a condition first seen true after the fourth frame is
    // reported as false. Callers that ignore the outcome may pass a null callback.
    float elapsed = 0.0f;
    while (!condition()) {
        if (!(elapsed < timeoutSeconds)) break;
        elapsed += RealDelta();
        co_await engine::NextFrame();
    }
    if (result) result(elapsed < timeoutSeconds);
}

bool SimulationBot::DayOver() const {
    const PlayerManager* pm = playerManager.Get();
    // A missing player manager counts as the end of the day, so that waits which include DayOver
    // stop instead of running to their timeout after the scene has gone.
    if (!pm) return true;
    if (!pm->endOfDayPanel) return pm->dayEnded;
    return pm->dayEnded || PanelShown(pm);
}

engine::Routine SimulationBot::SimulateFishingDaySafe() {
    // The error text lives in this routine's frame and is filled in by the awaited one. An empty
    // string means no exception was caught, and the reset then stays out of the way. After a
    // failure the fishing state is cleaned up and GameLoop goes on to the trip home.
    std::string error;
    co_await SimulateFishingDay(&error);
    if (!error.empty()) {
        engine::Log::Error("<color=red>[Bot CRASH] Exception in SimulateFishingDay: " + error + "</color>");
        ForceResetFishingState();
    }
}

engine::Routine SimulationBot::SimulateFishingDay(std::string* error) {
    // The day's own steps run inside the guard; the nested waits and drivers
    // are routines of their own.
    try {
        engine::Log::Info("<color=orange>[Bot State] SimulateFishingDay Start</color>");
        PlayerStats* stats = PlayerStats::Instance();
        FishingManager* fm = FishingManager::Instance();
        if (!stats) {
            engine::Log::Error("<color=red>[Bot CRASH] PlayerStats.Instance is null! Scene may not be ready.</color>");
            co_return;
        }
        if (!fm) {
            engine::Log::Error("<color=red>[Bot CRASH] FishingManager.Instance is null!</color>");
            co_return;
        }
        if (!playerManager) {
            engine::Log::Error("<color=red>[Bot CRASH] playerManager is null!</color>");
            co_return;
        }
        // The day spans many frames, and these objects can be destroyed while the routine is
        // suspended. References are therefore kept in place of raw pointers, and alive() is asked
        // again after the waits before fmRef is used.
        engine::Ref<FishingManager> fmRef(fm);
        engine::Ref<PlayerStats> statsRef(stats);
        // With the player manager gone the energy reads as 0, and with the stats gone a cast costs
        // 1. Together these fail the energy test at the top of the loop, so the day ends there.
        auto energy = [this] { return playerManager ? playerManager->currentEnergy : 0; };
        auto cost = [statsRef] { return statsRef ? statsRef->EnergyCostPerCast() : 1; };
        auto alive = [fmRef] { return static_cast<bool>(fmRef); };
        bool dayEndedEarly = false;
        int consecutiveFailedCasts = 0;
        engine::Log::Info(engine::Format("<color=orange>[Bot State] Energy: {0} | CostPerCast: {1} | dayOver: {2}</color>",
                                         energy(), cost(), DayOver()));
        if (energy() <= 0) {
            engine::Log::Warning(
                "<color=yellow>[Bot Wait] Energy is 0: waiting for the PlayerManager to set up the day...</color>");
            float waitedForEnergy = 0.0f;
            while (energy() < 1 && waitedForEnergy < 1.0f) {
                waitedForEnergy += RealDelta();
                co_await engine::NextFrame();
            }
            engine::Log::Info(engine::Format("<color=yellow>[Bot Wait] After wait: Energy={0} (waited {1:F2}s)</color>",
                                             energy(), waitedForEnergy));
        }
        int castNumber = 0;
        double lastHeartbeat = engine::Time::UnscaledTime();
        while (alive()) {
            if (energy() < cost() || DayOver()) break;
            ++castNumber;
            double now = engine::Time::UnscaledTime();
            // Measures real time since the previous pass of this loop. A pass longer than two
            // seconds gives a warning with a dump of what might be holding back the cast; it
            // changes nothing in the flow.
            if (now - lastHeartbeat > 2.0) {
                engine::Log::Warning(engine::Format(
                    "<color=red>[Bot HEARTBEAT] {0:F1}s since last cast — stalling! State={1}</color>",
                    now - lastHeartbeat, StateName(fmRef->currentState)));
                LogCastBlockers(fmRef.Get());
            }
            lastHeartbeat = now;

            if (!fmRef->IsIdle()) {
                engine::Log::Warning(engine::Format(
                    "<color=yellow>[Bot Recovery] Pre-cast: Not Idle (state={0}). Waiting briefly...</color>",
                    StateName(fmRef->currentState)));
                bool idle = false;
                // The wait also ends when the manager disappears or the day is over, so a true
                // result does not prove that the state is Idle. That is why the three cases are
                // told apart afterwards.
                co_await WaitUntilOrTimeout([fmRef, this] { return !fmRef || fmRef->IsIdle() || DayOver(); },
                                            stuckCastTimeout, [&idle](bool met) { idle = met; });
                if (!alive()) break;
                if (DayOver()) {
                    dayEndedEarly = true;
                    break;
                }
                if (!idle || !fmRef->IsIdle()) {
                    engine::Log::Warning("<color=red>[Bot Recovery] Still not Idle after timeout. Dumping state:</color>");
                    LogCastBlockers(fmRef.Get());
                    // The counter is shared with rejected casts further down. The first and second
                    // failures go round the loop and wait again; the third forces a reset. A cast
                    // that is accepted sets it back to 0.
                    if (++consecutiveFailedCasts < 3) continue;
                    engine::Log::Warning(
                        "<color=red>[Bot Recovery] Too many consecutive failures — force-resetting FishingManager.</color>");
                    ForceResetFishingState();
                    consecutiveFailedCasts = 0;
                    co_await engine::NextFrame();
                    if (!alive()) break;
                }
            }

            Tile* tile = nullptr;
            GameGrid* grid = GameGrid::Instance();
            if (grid && !grid->AllTiles().empty()) {
                const auto& tiles = grid->AllTiles();
                tile = tiles[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tiles.size())))].Get();
            }
            // Falls back to any tile in the world when there is no grid, the grid is empty or the
            // drawn entry no longer refers to a tile.
            if (!tile) tile = engine::World::Instance().FindObjectOfType<Tile>();
            if (!tile) {
                engine::Log::Warning("<color=red>[Bot Error] Could not find any tiles to fish on! Stopping day.</color>");
                break;
            }

            // Pressing a tile returns no result, so acceptance is read from the energy: unchanged
            // right after the press means the cast was refused. This depends on the cost being
            // taken during the press itself.
            int before = energy();
            tile->PointerPressed();
            if (energy() == before) {
                engine::Log::Warning(
                    engine::Format("<color=red>[Bot Recovery] Cast #{0} was REJECTED!</color>", castNumber));
                LogCastBlockers(fmRef.Get());
                if (++consecutiveFailedCasts >= 3) {
                    engine::Log::Warning("<color=red>[Bot Recovery] Too many rejected casts — force-resetting.</color>");
                    ForceResetFishingState();
                    consecutiveFailedCasts = 0;
                    co_await engine::NextFrame();
                } else {
                    // The pause is a little longer than the 0.5 s cooldown shown by
                    // LogCastBlockers, so a press refused for coming too early is not refused
                    // again for the same reason. After a reset a single frame is given instead.
                    co_await engine::WaitSeconds(0.6);
                }
                continue;
            }
            consecutiveFailedCasts = 0;
            bool moved = false;
            co_await WaitUntilOrTimeout(
                [fmRef, this] {
                    return !fmRef || fmRef->IsInBiteGame() || fmRef->IsReeling() || fmRef->IsIdle() || DayOver();
                },
                stuckCastTimeout, [&moved](bool met) { moved = met; });
            if (!alive()) break;
            // On a timeout the loop starts over, and the check for Idle at its top takes care of
            // the stuck cast.
            if (!moved) continue;
            if (DayOver()) {
                dayEndedEarly = true;
                break;
            }
            // A cast may go through a bite and then a reel, or return to Idle at either point.
            // Each phase is therefore tested anew after the wait before it, and a phase that was
            // not reached is skipped.
            if (fmRef->IsInBiteGame()) {
                co_await OnReactionMiniGame();
                co_await WaitUntilOrTimeout(
                    [fmRef, this] { return !fmRef || fmRef->IsReeling() || fmRef->IsIdle() || DayOver(); },
                    stuckCastTimeout, nullptr);
                if (!alive()) break;
                if (DayOver()) {
                    dayEndedEarly = true;
                    break;
                }
            }
            if (fmRef->IsReeling()) co_await OnClickingMiniGame();
            if (!alive()) break;
            bool idle = false;
            co_await WaitUntilOrTimeout([fmRef, this] { return !fmRef || fmRef->IsIdle() || DayOver(); },
                                        stuckCastTimeout, [&idle](bool met) { idle = met; });
            if (!idle) engine::Log::Warning("<color=red>[Bot Wait] Timed out waiting for idle after reel.</color>");
            if (DayOver()) {
                dayEndedEarly = true;
                break;
            }
            co_await engine::NextFrame();
        }

        engine::Log::Info(engine::Format(
            "<color=orange>[Bot State] End of Day. Out of energy? {0} | DayEnded early? {1}</color>",
            energy() < cost(), dayEndedEarly));
        PlayerManager* pm = playerManager.Get();
        // A day that ran out of energy has to be closed here, while one the game has already ended
        // must not be ended twice.
        if (pm && !pm->dayEnded) pm->EndDay();
        engine::Log::Info("<color=yellow>[Bot Wait] Waiting for EndOfDayPanel...</color>");
        co_await WaitUntilOrTimeout([this] { return PanelShown(playerManager.Get()); }, 3.0f, nullptr);
        engine::Log::Info("<color=yellow>[Bot Wait] EndOfDayPanel is active.</color>");
        pm = playerManager.Get();
        // The catch is counted before the return to the lobby, while the pond's player manager is
        // still at hand. A missing inventory counts as 0 fish, which marks the day as failed and
        // sends the next trip one zone lower where possible.
        std::size_t fish = 0;
        if (pm && pm->inventory) fish = pm->inventory->caughtFish.size();
        if (fish > 0) {
            lastExpeditionFailed = false;
            engine::Log::Info(engine::Format("Bot: Caught {0} fish. Expedition Success.", fish));
        } else {
            lastExpeditionFailed = true;
            engine::Log::Info("<color=red>Bot: Caught 0 fish. Marking expedition as Failed.</color>");
        }
        engine::Log::Info("<color=yellow>[Bot Wait] Waiting for EndOfDayPanel buttons (data commit)...</color>");
        float panelWait = 0.0f;
        // Waits until the panel's return button is in the active hierarchy, for at most two real
        // seconds, since ReturnToLobby wants to press it. The panel is fetched again on every pass
        // because it may vanish between frames.
        while (true) {
            panelWait += RealDelta();
            PlayerManager* now = playerManager.Get();
            EndOfDayPanel* panel = now ? dynamic_cast<EndOfDayPanel*>(now->endOfDayPanel.Get()) : nullptr;
            engine::Button* back = panel ? panel->returnToMenuButton.Get() : nullptr;
            if ((back && back->gameObject()->ActiveInHierarchy()) || panelWait >= 2.0f) break;
            co_await engine::NextFrame();
        }
        engine::Log::Info(engine::Format("<color=yellow>[Bot Wait] EndOfDayPanel ready (waited {0:F2}s unscaled).</color>",
                                         panelWait));
        engine::Log::Info("<color=orange>[Bot State] SimulateFishingDay End</color>");
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

engine::Routine SimulationBot::OnReactionMiniGame() {
    FishingManager* fm = FishingManager::Instance();
    engine::Ref<BiteIndicatorMinigame> bite(fm ? fm->biteIndicatorMinigame.Get() : nullptr);
    if (!fm || !bite) co_return;
    engine::Ref<FishingManager> fmRef(fm);
    float waited = 0.0f;
    // The bite phase can begin a little before its minigame accepts input, so the routine polls
    // for up to half a real second and then clicks once. It gives up early if the bite phase ends
    // or the manager goes away. The active test comes first, so a minigame that is ready at the
    // limit still gets its click.
    while (bite) {
        if (bite->IsMinigameActive()) {
            bite->SimulateClick();
            co_return;
        }
        if (!(waited < 0.5f && fmRef && fmRef->IsInBiteGame())) co_return;
        waited += RealDelta();
        co_await engine::NextFrame();
    }
}

engine::Routine SimulationBot::OnClickingMiniGame() {
    FishingManager* fm = FishingManager::Instance();
    engine::Ref<ReelInMinigame> reel(fm ? fm->reelInMinigame.Get() : nullptr);
    if (!fm || !reel) co_return;
    engine::Ref<FishingManager> fmRef(fm);
    float waited = 0.0f;
    while (reel && !reel->IsActive()) {
        if (waited >= 0.5f) co_return;
        waited += RealDelta();
        co_await engine::NextFrame();
    }
    // A new accumulator for each fish, so a leftover fraction of a click does not pass from one
    // reel to the next.
    ClickAccumulator clicks;
    auto reeling = [&] { return fmRef && fmRef->IsReeling() && reel && reel->IsActive(); };
    while (reeling()) {
        // Clicks follow game time here, unlike the timeouts, so the bot's rate stays the same
        // relative to the fish at any time scale. At 20x and 60 real frames per second, one frame
        // covers about 0.33 game seconds, which at 10 clicks per second gives three or four
        // clicks.
        int n = clicks.Take(engine::Time::DeltaTime(), clicksPerSecond);
        // The state is tested before every click, because one click in the batch may finish the
        // reel and the rest must then be dropped.
        for (int i = 0; i < n && reeling(); ++i) reel->OnClick();
        co_await engine::NextFrame();
    }
}

// Puts the fishing scene back to where a new cast can begin: minigame displays hidden, bobbers
// destroyed, references emptied, manager enabled. Energy, the catch and the time of the last cast
// are left as they are, so the day goes on with its present budget.
void SimulationBot::ForceResetFishingState() {
    FishingManager* fm = FishingManager::Instance();
    if (!fm) return;
    engine::Log::Warning(engine::Format("<color=red>[Bot Recovery] Force-resetting FishingManager from state: {0}</color>",
                                        StateName(fm->currentState)));
    // The indicator's panel, not the minigame's own object: the next round
    // shows the panel again, while a minigame switched off could never run
    // its feedback again and every later bite would go unanswered.
    if (BiteIndicatorMinigame* bite = fm->biteIndicatorMinigame.Get())
        if (engine::RectTransform* panel = bite->indicatorPanel.Get()) panel->gameObject()->SetActive(false);
    if (ReelInMinigame* reel = fm->reelInMinigame.Get()) reel->ToggleVisibility(false);
    if (engine::GameObject* bobber = fm->currentBobberObject.Get()) engine::Object::Destroy(bobber);
    // Emptied by hand along with the list and the current bobber below, so that the manager keeps
    // no reference to objects that have just been handed over for destruction.
    fm->currentBobberObject = {};
    for (const engine::Ref<engine::GameObject>& extra : fm->activeBobbers)
        if (engine::GameObject* go = extra.Get()) engine::Object::Destroy(go);
    fm->activeBobbers.clear();
    fm->currentBobber = {};
    fm->SetEnabled(true);
    // Set last, after the cleanup, because Idle is the state the fishing loop waits for before it
    // presses another tile.
    fm->currentState = FishingManager::FishingState::Idle;
}

// The result of -1 for a missing manager lies before any real time, so the cooldown line in
// LogCastBlockers then shows at least one second elapsed and reports no block.
double SimulationBot::GetLastCastTime(const FishingManager* fManager) {
    return fManager ? fManager->lastCastTime : -1.0;
}

// Prints the conditions that can hold back a cast, without changing any of them, so it can be
// called at any point. Missing objects are tolerated: the manager's own block is left out, energy
// reads 0 and the cast cost reads -1.
void SimulationBot::LogCastBlockers(FishingManager* fManager) const {
    auto warn = [](const std::string& line) { engine::Log::Warning(line); };
    const PlayerManager* pm = playerManager.Get();
    PlayerStats* stats = PlayerStats::Instance();
    warn("<color=red>========== [Bot Diagnostic] CAST BLOCKER DUMP ==========</color>");
    if (fManager) {
        warn(engine::Format("  FishingState:           {0} (need Idle)", StateName(fManager->currentState)));
        warn(engine::Format("  IsIdle:                 {0}", fManager->IsIdle()));
        const engine::GameObject* bobber = fManager->currentBobberObject.Get();
        warn(std::string("  currentBobberObject:    ") + (bobber ? bobber->Name() : "null"));
        warn(engine::Format("  activeBobbers.Count:    {0}", fManager->activeBobbers.size()));
    }
    warn(engine::Format("  dayEnded:               {0}", pm && pm->dayEnded));
    warn(engine::Format("  currentEnergy:          {0}", pm ? pm->currentEnergy : 0));
    warn(engine::Format("  EnergyCostPerCast:      {0}", stats ? stats->EnergyCostPerCast() : -1));
    // A cast at 12.0 examined at 12.3 gives 0.3 and is shown as blocked; at 12.5 the comparison is
    // no longer true. The 0.5 is written out in this message and its test, so both need changing
    // if the game's cooldown changes.
    double since = engine::Time::TimeSinceStart() - GetLastCastTime(fManager);
    warn(engine::Format("  Cast cooldown:          timeSinceLastCast={0:F3}s, CAST_COOLDOWN=0.5s, blocked={1}", since,
                        since < 0.5));
    DialogueManager* dialogue = DialogueManager::Instance();
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    KrakenEventManager* kraken = KrakenEventManager::Instance();
    warn(engine::Format("  DialogueManager block:  {0}", dialogue && dialogue->isCutsceneActive));
    warn(engine::Format("  CutsceneManager block:  {0}", cutscenes && cutscenes->IsBlockingFishing));
    warn(engine::Format("  KrakenEvent block:      {0}", kraken && kraken->IsBossSequenceActive));
    warn(engine::Format("  EndOfGamePanel.IsVisible: {0}", EndOfGamePanel::IsVisible));
    warn(engine::Format("  EndOfDayPanel active:   {0}", PanelShown(pm)));
    std::vector<Bobber*> bobbers;
    // Searches the world instead of relying on the manager's list, so a count above
    // activeBobbers.Count points to bobbers the manager has lost track of. Those would also
    // survive ForceResetFishingState, which destroys only the ones it can reach through the
    // manager.
    engine::World::Instance().FindObjectsOfType<Bobber>(bobbers);
    warn(engine::Format("  Scene Bobber count:     {0}", bobbers.size()));
    for (const Bobber* b : bobbers)
        warn(engine::Format("    - Bobber: {0} (instanceID={1})", b->gameObject()->Name(),
                            b->gameObject()->Handle().slot));
    NewFishDiscoveryPanel* discovery = fManager ? fManager->discoveryPanel.Get() : nullptr;
    warn(engine::Format("  FishCaughtAlert.IsVisible: {0}", FishCaughtAlert::IsVisible));
    warn(engine::Format("  DiscoveryPanel.IsShowing: {0}", discovery && discovery->IsShowing()));
    warn(engine::Format("  FishingManager.enabled: {0}", fManager && fManager->Enabled()));
    warn(engine::Format("  Time.timeScale:         {0}", engine::Time::TimeScale()));
    warn(engine::Format("  Time.time:              {0:F2}", engine::Time::TimeSinceStart()));
    warn("<color=red>========== [Bot Diagnostic] END DUMP ==========</color>");
}

#pragma once
// A balancing aid that plays the whole game loop on its own at a raised time
// scale until the money reaches a target: travel to the highest open zone,
// fish a whole day, return to the hub, then shop (the next zone when it is
// affordable, otherwise random affordable skills unless it saves for the
// zone). It plays through the same clicks as a player: the hub's tab buttons,
// the zone map's node and action buttons, the skill nodes' buy path, the water
// tiles and both minigames' clicks.
//
// Every wait has a bound in real (unscaled) seconds, so a stuck screen ends the
// step with a logged error instead of holding the run for ever.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class FishingManager;
class MenuUIManager;
class PlayerManager;
class SkillNodeUI;
class SkillTreePanel;
class ZoneData;
class ZoneMapController;

// Reel clicks owed for elapsed game time at a steady rate; the fraction of a
// click left over carries to the next frame.
class ClickAccumulator {
public:
    // Whole clicks due after `gameSeconds` more at `clicksPerSecond`.
    int Take(double gameSeconds, int clicksPerSecond);

private:
    double carry_ = 0.0;
};

class SimulationBot : public engine::SingleInstance<SimulationBot> {
public:
    static constexpr const char* kRunLogFile = "DayLoopLog.csv";
    static constexpr const char* kRunLogHeader =
        "Timestamp,TotalMoney,ChangeAmount,EventType,FishName,FishRarity,SkillID,Expedition";
    // Bounds of the waits the game's own transitions end (real seconds).
    static constexpr float kSceneLoadTimeout = 5.0f;
    static constexpr float kReturnToHubTimeout = 30.0f;
    // Purchases of one shopping phase; far more than the tree holds.
    static constexpr int kMaxPurchasesPerPhase = 1000;

    float timeScale = 20.0f;
    double targetMoney = 1500.0;
    engine::Ref<FishingManager> fishingManager;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<ZoneMapController> zoneMapController;
    engine::Ref<MenuUIManager> menuUIManager;
    engine::Ref<SkillTreePanel> skillTreePanel;
    bool isRunning = false;
    double startTime = 0.0;
    int expeditionCount = 0;
    std::vector<std::string> logLines;
    bool lastExpeditionFailed = false;
    int clicksPerSecond = 8;
    float stuckCastTimeout = 0.5f;

    // Raised by EndSimulation once the log is written.
    engine::Event<> OnSimulationEnded;

    void StartSimulation();
    void RefreshReferences();
    double GetNextZoneCost() const;
    std::vector<SkillNodeUI*> GetPurchasableSkills() const;
    void EndSimulation();

    engine::Routine GameLoop();
    engine::Routine GoToHighestPond();
    engine::Routine ReturnToLobby();
    engine::Routine TryBuyNextArea();
    engine::Routine TryBuyRandomUpgrades();

    engine::Routine SimulateFishingDaySafe();
    engine::Routine OnReactionMiniGame();
    engine::Routine OnClickingMiniGame();
    // Polls `condition` once a frame; gives up once `timeoutSeconds` of real
    // time have passed and tells `result` whether the condition was met in time.
    static engine::Routine WaitUntilOrTimeout(std::function<bool()> condition, float timeoutSeconds,
                                              std::function<void(bool)> result);
    void ForceResetFishingState();
    void LogCastBlockers(FishingManager* fManager) const;
    static double GetLastCastTime(const FishingManager* fManager);
    void Log(const std::string& eventType, int change, const std::string& fishName, const std::string& rarity,
             const std::string& skillID);
    // The run log's path: the data folder's "DayLoopLog.csv".
    static std::string RunLogPath();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    bool DayOver() const;
    // A press and release of the left button over the widget, as the pointer makes.
    static void Click(engine::Button* button);
    void ClickHubTab(bool upgrades);
    // Selects the zone on the map, then presses the map's action button
    // (travel for an open zone, purchase for a locked one).
    bool ClickZoneOnMap(ZoneData* zone);
    engine::Routine SimulateFishingDay(std::string* error);
    void SetPassiveIncomePaused(bool paused);

    engine::Subscription sceneLoaded_;
    engine::RoutineHandle loop_;
};

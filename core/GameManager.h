#pragma once
// The persistent holder of a save's core numbers: gold, the zones with their
// unlock state, level and XP, the current zone, the day counter and the play
// time. It owns the core save, resets everything for a new game, offers the
// money and zone operations every other subsystem uses, and does the small
// per-frame work: play time, passive income and the throttled money event.
// On its first frame and whenever the application resumes it works out the
// offline earnings and hands them to the welcome-back panel.
//
// The model reaches the interface through the hooks and events below, which
// the application wires; unwired, a scene change loads at once and offline
// earnings are paid without a panel.
//
// Core save keys: "TotalMoneyDouble" (round-trip text), "TotalMoney" (old int
// form, read only), zoneName + "_unlocked", "Zone_" + zoneName + "_Level",
// "Zone_" + zoneName + "_XP", "HasSavedGame", "SaveVersion", "TotalPlayTime"
// (float), "CurrentDay", "LastActiveUtcTicks" (decimal ticks).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZoneData.h"
#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class FishCatalogue;

class GameManager : public engine::SingleInstance<GameManager> {
public:
    enum class MenuToOpen { None = 0, Zones = 1, Upgrades = 2 };

    static constexpr int CurrentSaveVersion = 1;
    static constexpr double MinimumOfflineSeconds = 60.0;
    static constexpr double OfflinePaymentThresholdSeconds = 600.0;
    static constexpr double OfflineCapSeconds = 14400.0;
    static constexpr double ReviewPromptPlayTime = 300.0;
    static constexpr double DeveloperPreviewAbsenceSeconds = 3600.0;
    // The day counter stops here; a save holding more is read as this.
    static constexpr int MaxDay = 10'000'000;

    GameManager();
    ~GameManager() override;

    // Raised with the new total by every money operation (also a refused one)
    // and by the per-frame check at most every moneyDisplayUpdateFrequency.
    static inline engine::Event<double> OnMoneyChanged;
    // Hooks of the core save for the cloud mirror, wired by the app: raised
    // once the core keys are written, before the flush; after the flush; and
    // at quit, after the final save.
    static inline engine::Event<> OnSaveWritten;
    static inline engine::Event<> OnSaveFlushed;
    static inline engine::Event<> OnQuitSaved;
    // (zone, gold held) when a zone is chosen, after its save and the request
    // for the fishing scene.
    static inline engine::Event<const ZoneData&, double> OnZoneEntered;
    // (zone, price paid, gold left), raised before the zone counts as unlocked.
    static inline engine::Event<const ZoneData&, double, double> OnZoneUnlocked;
    // (gold paid, gold held after) when the welcome-back reward is collected.
    static inline engine::Event<double, double> OnOfflineRewardPaid;
    // Once per run, when the play time passes ReviewPromptPlayTime.
    static inline engine::Event<> OnPlayTimeMilestone;

    // Starts a covered change to the named scene; false when the interface has
    // no curtain, and the scene then loads at once (see GoToScene).
    static inline std::function<bool(const std::string& sceneName)> transitionToScene;
    // Shows the pending offline reward on the open welcome-back panel or a new
    // one and records it in activeWelcomeBackPanel; false when none can be made.
    static inline std::function<bool(GameManager&)> showWelcomeBackPanel;

    // Through the curtain when there is one (a second request while it moves is
    // dropped there); a bare scene, as in tools, loads directly.
    static void GoToScene(const std::string& sceneName);

    double totalMoney = 0.0;
    ZoneData* currentZone = nullptr;
    // Every zone in map order; the records belong to the fish catalogue.
    std::vector<ZoneData*> allZones;
    double uncollectedPassiveIncome = 0.0;
    float moneyDisplayUpdateFrequency = 0.1f;
    float moneyDisplayUpdateTimer = 0.0f;
    double lastMoneyValueDisplayed = -1.0;
    // Seconds of unscaled time played in this save. Summed in double so it keeps
    // growing after hundreds of hours; stored as the float "TotalPlayTime".
    double totalPlayTime = 0.0;
    bool gameplayReviewPromptFired = false;
    double pendingOfflineReward = 0.0;
    double lastOfflineSecondsCounted = 0.0;
    double lastOfflineCapSeconds = 0.0;
    bool offlineChecked = false;
    // The welcome-back panel that offers pendingOfflineReward, while it is open.
    engine::Ref<engine::Behaviour> activeWelcomeBackPanel;
    bool isPassiveIncomePaused = false;
    MenuToOpen menuToOpenOnSceneLoad = MenuToOpen::None;
    bool isNewGamePending = false;

    int CurrentDay() const { return currentDay_; }

    // Core save.
    void LoadGameData();
    void SaveGameData();
    void LoadZoneUnlockData();

    // New game.
    void ResetData();
    void FinalizeNewGame();
    static bool IsSaveOutdated();

    // Money. Non-finite amounts are refused with a warning so NaN never reaches the save.
    void AddEarnings(double amount, std::string_view reason = {});
    void AddMoney(double amount);
    bool SpendMoney(double amount, std::string_view reason = {});

    // Zones.
    void SelectZone(ZoneData* zone);
    // False, charging nothing, when the zone is already unlocked or unaffordable.
    bool UnlockZone(ZoneData* zone);
    double GetEffectiveZoneUnlockCost(const ZoneData* zone) const;
    // The price rule on its own: the factor clamped to 0.01..1 in single
    // precision (NaN counts as 1), the product rounded half to even.
    static double DiscountedUnlockCost(double unlockCost, float multiplier);
    int AddXpToCurrentZone(int xpAmount);
    // The zone of that map entry, or null when the content has none.
    ZoneData* GetZone(GameLevel level) const;

    void IncrementDayAndSave();

    // Passive and offline income.
    double GetPassiveIncomePerSecond() const;
    void CheckOfflineEarnings();
    void ShowWelcomeBackPanel();
    void CollectOfflineEarnings();
    void CollectOfflineEarningsDoubled();
    void Cheat_ShowWelcomeBackPanel();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int currentDay_ = 0;
    std::shared_ptr<FishCatalogue> catalogue_;

    void AccruePassiveIncome(float deltaTime);
    void PayOfflineReward(double amount);
    void StampLastActive();
};

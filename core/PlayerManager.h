#pragma once
// The fishing scene's day: the budget of casts (counted as energy), the end
// of the day, and the three ways on from it. Neither casts nor catch are saved.
//
// Key: "ChosenMaxEnergy" (int; absent or <= 0: the default allowance).
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class Inventory;

class PlayerManager : public engine::SingleInstance<PlayerManager> {
public:
    int currentEnergy = 0;
    engine::Ref<Inventory> inventory;
    // The scene's fishing state machine and end-of-day panel, switched on and
    // off as behaviours.
    engine::Ref<engine::Behaviour> fishingManager;
    engine::Ref<engine::Behaviour> endOfDayPanel;
    // The scene parts the day drives, wired by the scene builder: the
    // end-of-day panel's show and hide, and the grid's new bubble spots.
    std::function<void(PlayerManager&, Inventory&)> showEndOfDayPanel;
    std::function<void()> hideEndOfDayPanel;
    std::function<void(int)> createBubbleSpots;

    // The texts of the scene's energy and money labels.
    std::string energyText;
    std::string moneyText;
    std::string moneyTextShadow;

    engine::Event<int, int> OnCastsChanged;  // (current, max)
    engine::Event<> onDayEnd;
    // A fishing day begins, with the day counter's value: on the scene's first
    // frame and on every "new day".
    static inline engine::Event<int> OnDayStarted;
    // The casts are spent, with the number of fish the day brought in.
    static inline engine::Event<int> OnTripEnded;
    // The day is saved and the hub is about to load.
    static inline engine::Event<> OnReturningToMenu;
    bool dayEnded = false;

    // The money text of the fishing scene: the precise amount and the gold unit.
    static std::string MoneyText(double total);

    static int GetChosenMaxEnergy();
    static void SetChosenMaxEnergy(int amount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UseEnergy();
    void EndDay();
    void StartNewDay();
    void ReplayDay();
    void ReturnToMenu();
    void UpdateUI();

private:
    // The day's catch: the wired inventory, else one on this object.
    Inventory* DayCatch();
    void UpdateMoneyText(double total);
    engine::Subscription moneySubscription_;
    bool redirected_ = false;
};

/*
 * Runs a fishing day from its cast budget to the way out of the scene. Start fills the energy,
 * advances the day counter and follows the gold total; UseEnergy spends casts, and EndDay stops
 * fishing and hands the catch to the panel. StartNewDay then resets the day in place, while
 * ReplayDay and ReturnToMenu change scenes. The dayEnded flag guards the ending, and redirected_
 * stops Start when Awake found no GameManager.
 */
#include "core/PlayerManager.h"

#include <exception>

#include "core/AchievementManager.h"
#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerStats.h"
#include "engine/app/Engine.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kChosenMaxEnergyKey = "ChosenMaxEnergy";
constexpr const char* kHubScene = "MenuScene";

int CastCost() {
    PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->EnergyCostPerCast() : 1;
}

int MaxEnergyNow() {
    PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->MaxEnergy() : 0;
}

}  // namespace

int PlayerManager::GetChosenMaxEnergy() {
    int chosen = engine::Prefs::GetInt(kChosenMaxEnergyKey, -1);
    PlayerStats* stats = PlayerStats::Instance();
    // No usable choice means the full allowance, or 4 without PlayerStats. A stored 50 under a cap
    // of 30 is read as 30, and the stored number stays as it is.
    if (chosen <= 0) return stats ? stats->MaxEnergy() : 4;
    return stats ? std::min(chosen, stats->absoluteMaxDailyCasts) : chosen;
}

void PlayerManager::SetChosenMaxEnergy(int amount) {
    PlayerStats* stats = PlayerStats::Instance();
    int cap = stats ? stats->absoluteMaxDailyCasts : 100;
    amount = amount <= 0 ? 1 : std::min(amount, cap);
    engine::Prefs::SetInt(kChosenMaxEnergyKey, amount);
    engine::Prefs::Save();
    PlayerManager* manager = Instance();
    // A running day is only ever cut, never topped up: with 8 casts left, choosing 5 leaves 5,
    // while choosing 12 keeps 8 until the energy is next refilled.
    if (manager && amount < manager->currentEnergy) {
        manager->currentEnergy = amount;
        manager->OnCastsChanged.Invoke(amount, cap);
        manager->UpdateUI();
    }
}

void PlayerManager::Awake() {
    // Tested before ClaimInstance, so a scene opened without its GameManager leaves for the hub
    // and this object does not claim the instance.
    if (!GameManager::Instance()) {
        engine::Log::Warning("GameManager not found! Redirecting to MenuScene...");
        redirected_ = true;
        GameManager::GoToScene(kHubScene);
        return;
    }
    ClaimInstance(/*persistent=*/false);
}

Inventory* PlayerManager::DayCatch() {
    if (Inventory* found = inventory.Get()) return found;
    Inventory* found = gameObject()->GetComponent<Inventory>();
    if (!found) found = gameObject()->AddComponent<Inventory>();
    // Stored back so that later calls return the same inventory without another search.
    inventory = engine::Ref<Inventory>(found);
    return found;
}

void PlayerManager::Start() {
    if (redirected_ || !IsRegisteredInstance()) return;
    GameManager* game = GameManager::Instance();
    if (!game || !PlayerStats::Instance()) return;
    currentEnergy = GetChosenMaxEnergy();
    OnCastsChanged.Invoke(currentEnergy, MaxEnergyNow());
    game->IncrementDayAndSave();
    OnDayStarted.Invoke(game->CurrentDay());
    // The event is static and can outlive this scene object, which the handler captures as this;
    // OnDestroy therefore drops the subscription.
    moneySubscription_ = GameManager::OnMoneyChanged.Add(Handle(), [this](double total) { UpdateMoneyText(total); });
    UpdateUI();
    // Fills the label by hand, since the handler runs only when the event is next raised.
    UpdateMoneyText(game->totalMoney);
}

void PlayerManager::OnDestroy() { moneySubscription_.Reset(); }

std::string PlayerManager::MoneyText(double total) {
    return CurrencyFormatter::FormatMoneyPrecise(total) + " " + engine::Locale::GetString("Skills", "#ui.unit.gold");
}

void PlayerManager::UpdateMoneyText(double total) {
    moneyText = MoneyText(total);
    moneyTextShadow = moneyText;
}

void PlayerManager::UpdateUI() { energyText = engine::Format("Energy: {0} / {1}", currentEnergy, MaxEnergyNow()); }

void PlayerManager::UseEnergy() {
    int cost = CastCost();
    // Only the budget changes here; reaching zero does not end the day, which takes a separate
    // EndDay call.
    currentEnergy -= cost;
    OnCastsChanged.Invoke(currentEnergy, MaxEnergyNow());
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyEnergyExpended(cost);
    UpdateUI();
}

void PlayerManager::EndDay() {
    if (dayEnded) return;
    // Set before any listener runs, so an EndDay call from inside one returns at once and the day
    // is reported a single time.
    dayEnded = true;
    if (engine::Behaviour* fishing = fishingManager.Get()) fishing->SetEnabled(false);

    Inventory* dayCatch = DayCatch();
    int catchCount = static_cast<int>(dayCatch->caughtFish.size());
    OnTripEnded.Invoke(catchCount);
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyDayCompleted();

    if (showEndOfDayPanel)
        showEndOfDayPanel(*this, *dayCatch);
    else
        engine::Log::Info("[PlayerManager] The day is over; no end-of-day panel in this scene.");

    // Runs after the panel is up, so a listener that throws is logged and cannot keep the player
    // from the way on.
    try {
        onDayEnd.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[PlayerManager] An end-of-day listener failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("[PlayerManager] An end-of-day listener failed.");
    }
}

// Reads the day counter without advancing it; in this class only Start calls IncrementDayAndSave.
void PlayerManager::StartNewDay() {
    dayEnded = false;
    currentEnergy = GetChosenMaxEnergy();
    OnCastsChanged.Invoke(currentEnergy, MaxEnergyNow());
    DayCatch()->ClearInventory();
    if (engine::Behaviour* fishing = fishingManager.Get()) fishing->SetEnabled(true);
    if (hideEndOfDayPanel) hideEndOfDayPanel();
    if (GameManager* game = GameManager::Instance()) OnDayStarted.Invoke(game->CurrentDay());
    if (createBubbleSpots) createBubbleSpots(3);
    UpdateUI();
}

void PlayerManager::ReplayDay() {
    dayEnded = false;
    GameManager::GoToScene(engine::Engine::Instance().Scenes().ActiveSceneName());
}

void PlayerManager::ReturnToMenu() {
    GameManager* game = GameManager::Instance();
    if (game) game->SaveGameData();
    OnReturningToMenu.Invoke();
    // Must be set before GoToScene, because without a curtain the scene loads at once.
    if (game) game->menuToOpenOnSceneLoad = GameManager::MenuToOpen::Upgrades;
    GameManager::GoToScene(kHubScene);
}

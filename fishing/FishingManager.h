#pragma once
// One fishing day in the fishing scene, one cast at a time: checks each tile
// click against its gates, spends the cast, throws the bobber (and visual-only
// bobbers for multi-catch players), rolls the catch amount and the automatic
// hook at the bite, runs the bite-timing and reel-in minigames, has the catch
// rolled, and lands the fish through the day's catch, the fish log, the
// achievement and analytics hooks, the new-species reveal and the catch alert.
// When the casts are spent it hands the day to the end-of-day panel.
//
// Every wait of a cast has an end: a bobber that never bites, a minigame or a
// reveal that never reports back and a story sequence that never ends are cut
// short with a logged warning, so a day can always reach its end.
//
// The story events drive it from outside; the fields they touch stay public.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/CaughtFish.h"
#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "fishing/CatchRoll.h"
#include "fishing/HudText.h"

class Bobber;
class BiteIndicatorMinigame;
class FishHabitat;
class Inventory;
class NewFishDiscoveryPanel;
class PlayerManager;
class ReelInMinigame;
class Tile;

class FishingManager : public engine::SingleInstance<FishingManager> {
public:
    enum class FishingState : std::int32_t {
        Idle = 0,
        Casting = 1,
        WaitingForBite = 2,
        BiteIndicator = 3,
        Reacting = 4,
        ReelingIn = 5,
        FishCaught = 6,
        FishLost = 7,
    };

    static constexpr float CAST_COOLDOWN = 0.5f;
    static constexpr float IDLE_HINT_DELAY = 5.0f;
    static constexpr float RARITY_PROTECTION_THRESHOLD = 0.9f;
    // How long the end of the day waits for the catch alert.
    static constexpr float CatchAlertTimeout = 10.0f;
    // Bounds on waits that otherwise have no end (seconds of game time).
    static constexpr float BiteTimeout = 15.0f;
    static constexpr float MinigameReportMargin = 10.0f;
    static constexpr float DiscoveryTimeout = 15.0f;
    static constexpr float BossSequenceTimeout = 180.0f;
    // No stage of a cast is watched longer than this, whatever the stats say.
    static constexpr float MaxStageSeconds = 120.0f;

    FishingState currentState = FishingState::Idle;
    engine::Ref<Inventory> inventory;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<ReelInMinigame> reelInMinigame;
    engine::Ref<BiteIndicatorMinigame> biteIndicatorMinigame;
    engine::Prefab bobberTemplate;
    engine::Ref<Tile> currentTile;
    engine::Vec2 lastBobberPosition{};
    std::optional<CaughtFish> potentialFish;
    engine::Ref<NewFishDiscoveryPanel> discoveryPanel;
    // Optional; its alpha follows the hint's fade level.
    HudText idleHintText;
    double idleStartTime = 0.0;
    bool isPerfectCatch = false;
    bool isEndOfDaySequenceRunning = false;
    double lastCastTime = -1.0;
    double reelInStartTime = 0.0;
    float currentCatchDuration = 0.0f;
    std::vector<engine::Ref<FishHabitat>> activeHabitats;
    engine::Ref<engine::GameObject> currentBobberObject;
    engine::Ref<Bobber> currentBobber;
    std::vector<engine::Ref<engine::GameObject>> activeBobbers;
    std::int32_t expectedCatchAmount = 1;
    float maxFailedClicks = 0.0f;
    bool hasFailedThisTrip = false;

    bool IsIdle() const { return currentState == FishingState::Idle; }
    bool IsCasting() const { return currentState == FishingState::Casting; }
    bool IsCastingOrWaiting() const {
        return currentState == FishingState::Casting || currentState == FishingState::WaitingForBite;
    }
    bool IsInBiteGame() const { return currentState == FishingState::BiteIndicator; }
    bool IsReeling() const { return currentState == FishingState::ReelingIn; }
    bool IsFishing() const { return currentState != FishingState::Idle || currentBobberObject.IsAlive(); }

    void OnTileClicked(Tile* clickedTile);
    void OnTileHoverEntered(Tile* tile);
    void OnTileHoverExited(Tile* tile);
    void OnBite();
    void OnBiteIndicatorResult(bool playerClicked, bool perfectTiming);
    void OnReelInResult(bool success);

    static void RegisterHabitat(FishHabitat* habitat);
    static void UnregisterHabitat(FishHabitat* habitat);

    // Tiles within 1.6 units of `centerTile`, shuffled, at most `count`.
    std::vector<Tile*> GetAdjacentWaterTiles(Tile* centerTile, int count) const;
    std::optional<CaughtFish> GetRandomFish() const;
    // What the catch roll reads for a cast at `castPosition`: the current zone,
    // the live habitats and this visit's rarity-protection memory. The fish
    // tracker asks the same, so its odds are the roll's.
    CatchRollContext CatchContext(engine::Vec2 castPosition) const;

    // Raised when a cast lands its fish, after the fish log has it (the HUD and the bot listen).
    engine::Event<const CaughtFish&> OnFishLanded;
    // Raised each time a cast ends, landed or not.
    engine::Event<> OnCastEnded;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartReelInMinigame();
    void FishCaught();
    void ResetState();
    void ShowNotification(const char* key, engine::Vec2 position, engine::Color color) const;
    engine::Vec2 CurrentTilePosition() const;
    PlayerManager* Day() const;
    void HandleIdleHint();
    void LeaveStuckCast(const char* warning);

    engine::Routine HandleCatchUISequence(bool isNewDiscovery, bool isLastCast, CaughtFish caughtFish, int fishLevel,
                                          int currentXp, int xpToNext);
    engine::Routine IdleDelay();
    engine::Routine EndOfDaySequence();
    engine::Routine WatchCast(std::uint64_t cast);
    // Ends the cast with `warning` when it stays in `stage` past `limit` (a boss fight gets its own bound).
    engine::Routine WatchStage(std::uint64_t cast, FishingState stage, double limit, const char* warning);

    float idleHintLevel_ = 0.0f;
    std::uint64_t castSerial_ = 0;
    // From an accepted click until ResetState: late or repeated reports are ignored outside it.
    bool castOpen_ = false;
    bool ownsRandom_ = false;
};

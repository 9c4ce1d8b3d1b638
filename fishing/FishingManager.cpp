/*
 * Runs a cast as a chain of callbacks and coroutines. A tile click opens the cast, the bobber's
 * bite starts the timing minigame, its result starts the reel-in minigame, and that result either
 * lands the fish or lets it go. Both outcomes end in ResetState, which cleans up and picks between
 * another cast and the end of the day. currentState says which report is acceptable now, and
 * castOpen_ turns away reports for a cast already over. Beside the chain, WatchCast follows the
 * same state and closes a cast that stops moving, using castSerial_ to recognise its own.
 */
#include "fishing/FishingManager.h"

#include <algorithm>
#include <utility>

#include "core/AchievementManager.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/Bobber.h"
#include "fishing/CameraController.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishHabitat.h"
#include "fishing/FishingRandom.h"
#include "fishing/GameGrid.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/NotificationManager.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "presentation/VFXPooler.h"
#include "services/PlatformServices.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenEventManager.h"

namespace {
using engine::Color;
constexpr Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr float kNeighbourDistance = 1.6f;
constexpr float kReelOutDuration = 0.4f;

double Now() { return engine::Time::TimeSinceStart(); }

// For this check and the two after it, a missing singleton counts as "not blocking", so a scene
// without dialogue, cutscenes or the boss event can still be fished.
bool DialogueShows() {
    DialogueManager* dialogue = DialogueManager::Instance();
    return dialogue && dialogue->isCutsceneActive;
}
bool CutsceneBlocks() {
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    return cutscenes && cutscenes->IsBlockingFishing;
}
bool BossSequenceRuns() {
    KrakenEventManager* kraken = KrakenEventManager::Instance();
    return kraken && kraken->HoldsTheCast();
}
// Without PlayerStats a cast is priced at 1, so the energy gate in OnTileClicked still works.
int CastCost() {
    PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->EnergyCostPerCast() : 1;
}
// Written so that a NaN limit takes the ceiling too.
double CappedStage(double limit) {
    return limit < FishingManager::MaxStageSeconds ? limit : FishingManager::MaxStageSeconds;
}
}  // namespace

// Only the instance that wins the claim seeds the fishing stream and records that it owns it. A
// duplicate returns early with ownsRandom_ false, so its OnDestroy leaves the live manager's
// stream alone.
void FishingManager::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    FishingRandom::Reseed(engine::Random::Source().NextUInt32());
    ownsRandom_ = true;
}

void FishingManager::OnDestroy() {
    if (ownsRandom_) FishingRandom::UseHost();
}

void FishingManager::Start() {
    if (!IsRegisteredInstance()) return;
    currentState = FishingState::Idle;
    idleStartTime = Now();
    idleHintLevel_ = 0.0f;
    // Run once with the fade level at 0, this writes alpha 0 to the hint, so the text doesn't show
    // before the first Update.
    HandleIdleHint();
    if (ReelInMinigame* reel = reelInMinigame.Get()) reel->ToggleVisibility(false);
    if (BiteIndicatorMinigame* bite = biteIndicatorMinigame.Get())
        if (bite->indicatorPanel) bite->indicatorPanel->gameObject()->SetActive(false);
    isEndOfDaySequenceRunning = false;
    maxFailedClicks = 0.0f;
    hasFailedThisTrip = false;
}

void FishingManager::Update() { HandleIdleHint(); }

// Prefers the wired reference and falls back to the singleton. The result can be null, and callers
// differ on what that means: clicks are refused, while ResetState treats it as a day with no casts
// left.
PlayerManager* FishingManager::Day() const {
    if (PlayerManager* pm = playerManager.Get()) return pm;
    return PlayerManager::Instance();
}

// The tile may be destroyed while the cast is running; the position saved at the click then stands
// in for it.
engine::Vec2 FishingManager::CurrentTilePosition() const {
    if (Tile* tile = currentTile.Get()) return tile->Position();
    return lastBobberPosition;
}

void FishingManager::ShowNotification(const char* key, engine::Vec2 position, Color color) const {
    if (NotificationManager* notes = NotificationManager::Instance())
        notes->ShowNotification(engine::Locale::GetString("Skills", key), position, color);
}

// ----------------------------------------------------------------- habitats

void FishingManager::RegisterHabitat(FishHabitat* habitat) {
    FishingManager* manager = Instance();
    if (!manager || !habitat) return;
    auto& list = manager->activeHabitats;
    // A habitat that registers twice is kept once; otherwise CatchContext would hand the same
    // habitat to the roll twice.
    if (std::none_of(list.begin(), list.end(), [habitat](const engine::Ref<FishHabitat>& h) { return h == habitat; }))
        list.emplace_back(habitat);
}

void FishingManager::UnregisterHabitat(FishHabitat* habitat) {
    FishingManager* manager = Instance();
    if (!manager) return;
    // Also sweeps out references whose habitat is already gone, so the list doesn't gather dead
    // entries.
    std::erase_if(manager->activeHabitats,
                  [habitat](const engine::Ref<FishHabitat>& h) { return !h || h.Get() == habitat; });
}

// ----------------------------------------------------------------- pointer

void FishingManager::OnTileHoverEntered(Tile* tile) {
    // Hovering pans the camera only while idle. During a cast the camera is zoomed on the bobber,
    // and a pan would pull it away.
    PlayerManager* day = Day();
    if (!tile || (day && day->dayEnded) || currentState != FishingState::Idle || DialogueShows() || CutsceneBlocks() ||
        EndOfGamePanel::IsVisible)
        return;
    if (CameraController* camera = CameraController::Instance()) camera->PanTowards(tile->Position());
}

void FishingManager::OnTileHoverExited(Tile*) {}

void FishingManager::OnTileClicked(Tile* clickedTile) {
    // A switched-off manager (the day is over, the end-of-game screen is up) takes no clicks.
    if (!clickedTile || !Enabled()) return;
    PlayerManager* day = Day();
    if (!day || day->dayEnded) return;
    double now = Now();
    // lastCastTime starts at -1, so a first click at time 0 gives 1 second, which is past the 0.5
    // second cooldown, and is accepted.
    if (now - lastCastTime < CAST_COOLDOWN) return;
    if (currentBobberObject) return;
    if (currentState != FishingState::Idle) return;
    if (day->currentEnergy < CastCost()) return;
    if (DialogueShows() || CutsceneBlocks() || BossSequenceRuns() || EndOfGamePanel::IsVisible) return;

    engine::Log::Info("TILE CLICKED: " + gameObject()->Name());
    day->UseEnergy();
    currentTile = engine::Ref<Tile>(clickedTile);
    currentState = FishingState::Casting;
    lastBobberPosition = clickedTile->Position();
    lastCastTime = now;
    // The cast must be open before anything below can fail: LeaveStuckCast relies on ResetState,
    // which does nothing while castOpen_ is false.
    castOpen_ = true;
    // Each accepted click gets a new serial. A watcher still waiting on cast 4 sees the serial
    // become 5 and quits instead of ending the newer cast.
    std::uint64_t cast = ++castSerial_;
    if (CameraController* camera = CameraController::Instance()) camera->ZoomToTarget(lastBobberPosition);

    engine::GameObject* bobberObject = engine::Instantiate(bobberTemplate, lastBobberPosition);
    if (!bobberObject) {
        LeaveStuckCast("[FishingManager] No bobber template in the scene — ending the cast.");
        return;
    }
    bobberObject->SetLocalRotation(0.0f);
    currentBobberObject = engine::Ref<engine::GameObject>(bobberObject);
    Bobber* bobber = bobberObject->GetComponent<Bobber>();
    currentBobber = engine::Ref<Bobber>(bobber);
    // The real bobber goes in first, ahead of the visual-only ones. OnBite counts from the front
    // of this list, so the real one is always part of the catch amount.
    activeBobbers.emplace_back(bobberObject);
    StartRoutine(WatchCast(cast));
    if (!bobber) {
        // The cast could never bite; end it rather than leave the day stuck in Casting.
        LeaveStuckCast("[FishingManager] The bobber template has no Bobber behaviour — ending the cast.");
        return;
    }
    bobber->onFishBite.Add(Handle(), [this] { OnBite(); }).Release();

    PlayerStats* stats = PlayerStats::Instance();
    int extra = 0;
    // The number of extra bobbers follows from what the player could catch, not from a roll: any
    // triple chance gives two, otherwise any double chance gives one. The actual amount is rolled
    // later, in OnBite.
    if (stats && stats->TripleCatchChance() > 0.0f) extra = 2;
    else if (stats && stats->DoubleCatchChance() > 0.0f) extra = 1;
    for (Tile* neighbour : GetAdjacentWaterTiles(clickedTile, extra)) {
        engine::GameObject* visual = engine::Instantiate(bobberTemplate, neighbour->Position());
        if (!visual) continue;
        visual->SetLocalRotation(0.0f);
        if (Bobber* b = visual->GetComponent<Bobber>()) b->SetAsVisualOnly();
        activeBobbers.emplace_back(visual);
    }
}

// Collects the tiles nearer than kNeighbourDistance, shuffles them, then cuts the list to the
// count. Shuffling before the cut gives each neighbour a chance to be picked; cutting first would
// favour the grid's own order. With fewer neighbours than asked for, all of them are returned.
std::vector<Tile*> FishingManager::GetAdjacentWaterTiles(Tile* centerTile, int count) const {
    std::vector<Tile*> result;
    GameGrid* grid = GameGrid::Instance();
    if (!grid || !centerTile) return result;
    engine::Vec2 centre = centerTile->Position();
    for (const engine::Ref<Tile>& ref : grid->AllTiles()) {
        Tile* tile = ref.Get();
        if (!tile || tile == centerTile) continue;
        if (engine::Vec2::Distance(tile->Position(), centre) < kNeighbourDistance) result.push_back(tile);
    }
    int n = static_cast<int>(result.size());
    // Swaps each slot with a random one from itself to the end. This needs Range to exclude its
    // upper bound, since index n would lie outside the vector.
    for (int i = 0; i < n; ++i) std::swap(result[static_cast<std::size_t>(i)],
                                          result[static_cast<std::size_t>(FishingRandom::Range(i, n))]);
    // A negative count is treated as 0, so the cast to an unsigned size can't turn it into a huge
    // number.
    if (count < n) result.resize(static_cast<std::size_t>(std::max(count, 0)));
    return result;
}

// ----------------------------------------------------------------- bite

void FishingManager::OnBite() {
    // A bite arriving after its cast ended (the bobber still flying home) is not a new cast.
    if (!castOpen_ || currentState != FishingState::Casting) return;
    currentState = FishingState::BiteIndicator;
    isPerfectCatch = false;
    expectedCatchAmount = 1;
    PlayerStats* stats = PlayerStats::Instance();
    float triple = stats ? stats->TripleCatchChance() : 0.0f;
    float dbl = stats ? stats->DoubleCatchChance() : 0.0f;
    // Chances are percentages, and the double is rolled only when the triple failed. With triple
    // 20 and double 30, a uniform roll gives three fish 20% of the time, two fish 24% (30% of the
    // remaining 80%) and one fish 56%. The check against 0 keeps a roll of exactly 0 from passing
    // without any chance, and also skips drawing a number.
    if (triple > 0.0f && FishingRandom::Value() <= triple * 0.01f)
        expectedCatchAmount = 3;
    else if (dbl > 0.0f && FishingRandom::Value() <= dbl * 0.01f)
        expectedCatchAmount = 2;

    // Makes as many bobbers bite as fish were rolled. The real bobber uses up the first count
    // without being triggered, because its own bite led here; an amount of 2 therefore triggers
    // one visual bobber. Bobbers already gone aren't counted.
    int counted = 0;
    for (const engine::Ref<engine::GameObject>& ref : activeBobbers) {
        if (counted >= expectedCatchAmount) break;
        engine::GameObject* go = ref.Get();
        Bobber* b = go ? go->GetComponent<Bobber>() : nullptr;
        if (!b) continue;
        ++counted;
        if (b != currentBobber.Get()) b->TriggerVisualBite();
    }
    if (VFXPooler* vfx = VFXPooler::Instance()) vfx->PlayEffect("FishBite", lastBobberPosition);

    float autoHook = stats ? stats->AutoHookChance() : 0.0f;
    bool autoHooked = false;
    if (autoHook > 0.0f && FishingRandom::Value() <= autoHook * 0.01f) {
        autoHooked = true;
        isPerfectCatch = true;
        ShowNotification("#ui.text.auto.hooked", lastBobberPosition, kYellow);
    }
    BiteIndicatorMinigame* bite = biteIndicatorMinigame.Get();
    if (!bite) bite = BiteIndicatorMinigame::Instance();
    if (!bite) {
        LeaveStuckCast("[FishingManager] No bite-timing minigame in the scene — ending the cast.");
        return;
    }
    // The minigame reports back through OnBiteIndicatorResult. An automatic hook is only passed
    // along as a flag here, so that cast still takes the normal route into reeling.
    StartRoutine(bite->StartMinigame(this, stats ? stats->ReactionTime() : 0.7f, autoHooked));
}

void FishingManager::OnBiteIndicatorResult(bool playerClicked, bool perfectTiming) {
    if (!castOpen_ || currentState != FishingState::BiteIndicator) return;
    if (playerClicked) {
        // Replaces the value OnBite set, so from here on the minigame's report decides whether the
        // catch is perfect.
        isPerfectCatch = perfectTiming;
        if (perfectTiming) ShowNotification("#ui.notif.perfect.catch", lastBobberPosition, kYellow);
        StartReelInMinigame();
        return;
    }
    // No fish has been chosen yet at this stage, so one is rolled just for the miss report. It
    // isn't stored in potentialFish.
    if (std::optional<CaughtFish> missed = GetRandomFish())
        PlatformServices::FishMissed(
            {.fish = *missed, .totalMoney = GameManager::Instance() ? GameManager::Instance()->totalMoney : 0.0});
    ShowNotification("#ui.notif.miss.bite", lastBobberPosition, kRed);
    ResetState();
}

CatchRollContext FishingManager::CatchContext(engine::Vec2 castPosition) const {
    CatchRollContext context;
    GameManager* game = GameManager::Instance();
    context.zone = game ? game->currentZone : nullptr;
    context.castPosition = castPosition;
    // Habitats are passed as raw pointers taken from the live references, so a context is meant to
    // be used at once and not kept across frames.
    for (const engine::Ref<FishHabitat>& ref : activeHabitats)
        if (FishHabitat* h = ref.Get()) context.habitats.push_back(h);
    context.hasFailedThisTrip = hasFailedThisTrip;
    context.maxFailedClicks = maxFailedClicks;
    return context;
}

std::optional<CaughtFish> FishingManager::GetRandomFish() const {
    return CatchRoll::GetRandomFish(CatchContext(CurrentTilePosition()));
}

// The fish is rolled before the minigame starts, because the minigame is given the fish to play
// for. An empty roll ends the cast as an escape, without any reeling.
void FishingManager::StartReelInMinigame() {
    currentState = FishingState::ReelingIn;
    reelInStartTime = Now();
    potentialFish = GetRandomFish();
    if (!potentialFish) {
        ShowNotification("#ui.notif.got.away", lastBobberPosition, kRed);
        ResetState();
        return;
    }
    potentialFish->isPerfectCatch = isPerfectCatch;
    ReelInMinigame* reel = reelInMinigame.Get();
    if (!reel) reel = ReelInMinigame::Instance();
    if (!reel) {
        LeaveStuckCast("[FishingManager] No reel-in minigame in the scene — ending the cast.");
        return;
    }
    StartRoutine(reel->StartMinigame(*potentialFish, this, lastBobberPosition, isPerfectCatch));
}

void FishingManager::OnReelInResult(bool success) {
    if (!castOpen_ || currentState != FishingState::ReelingIn) return;
    // Measured before the outcome is examined, because both the miss report here and the catch
    // report in FishCaught send it.
    currentCatchDuration = static_cast<float>(Now() - reelInStartTime);
    if (success && potentialFish) {
        ShowNotification("#ui.notif.fish.caught", lastBobberPosition, kGreen);
        FishCaught();
        return;
    }
    GameManager* game = GameManager::Instance();
    if (potentialFish)
        PlatformServices::FishMissed({.fish = *potentialFish,
                                      .totalMoney = game ? game->totalMoney : 0.0,
                                      .catchDuration = currentCatchDuration});
    ReelInMinigame* reel = reelInMinigame.Get() ? reelInMinigame.Get() : ReelInMinigame::Instance();
    // Records a failure only when the player fell short of 90% of the clicks: 8 of 10 counts, 9 of
    // 10 doesn't. The check on clicksNeeded avoids dividing by zero. The highest click count is
    // kept, so failures at 4, 7 and 5 leave 7, and CatchContext passes it to later rolls until
    // Start clears it.
    if (reel && reel->clicksNeeded > 0 &&
        reel->currentClicks / static_cast<float>(reel->clicksNeeded) < RARITY_PROTECTION_THRESHOLD) {
        hasFailedThisTrip = true;
        maxFailedClicks = std::max(maxFailedClicks, reel->currentClicks);
        engine::Log::Info(engine::Format("[RarityProtection] Recorded fail: {0:F0}/{1} clicks ({2:F0}%) — max clicks this trip: {3:F0}",
                                         reel->currentClicks, reel->clicksNeeded,
                                         reel->currentClicks / static_cast<float>(reel->clicksNeeded) * 100.0f,
                                         maxFailedClicks));
    }
    ShowNotification("#ui.notif.got.away", lastBobberPosition, kRed);
    ResetState();
}

// ----------------------------------------------------------------- landing

void FishingManager::FishCaught() {
    // A catch touches the fish log, the achievements and the money: one write of the save for all.
    engine::PreferencesStore::SaveBatch saves(engine::Engine::Instance().Prefs());
    currentState = FishingState::FishCaught;
    // A reference into potentialFish, so the flags and XP set below change the stored fish itself.
    // Callers must make sure potentialFish holds a value.
    CaughtFish& fish = *potentialFish;
    fish.isPerfectCatch = isPerfectCatch;
    engine::Vec2 tilePosition = CurrentTilePosition();
    if (expectedCatchAmount == 2) {
        fish.isDoubleCatch = true;
        ShowNotification("#ui.notif.double.catch", tilePosition, kCyan);
    } else if (expectedCatchAmount == 3) {
        fish.isTripleCatch = true;
        ShowNotification("#ui.notif.triple.catch", tilePosition, kMagenta);
    }
    Inventory* dayCatch = inventory.Get();
    if (!dayCatch)
        if (PlayerManager* day = Day()) dayCatch = day->inventory.Get();
    if (dayCatch) dayCatch->AddFish(fish);
    else engine::Log::Warning("[FishingManager] No inventory for the day's catch; the fish is logged only.");
    if (VFXPooler* vfx = VFXPooler::Instance()) vfx->PlayEffect("FishCatch", tilePosition);

    PlayerManager* day = Day();
    // The cast's energy was spent at the click, so 0 here means this was the last cast.
    int castsLeft = day ? day->currentEnergy : 0;
    FishLogManager* log = FishLogManager::Instance();
    // The new-species check, the level and the old XP must all be read before LogFish records this
    // catch. Read afterwards, the species would already count as caught and the alert would start
    // from XP that includes this fish.
    bool isNew = log ? !log->HasCaughtSpecies(fish.fishName) : false;
    int xp = log ? log->GetFinalXPGain(fish) : fish.xpValue;
    AchievementManager* achievements = AchievementManager::Instance();
    if (achievements) achievements->NotifyXpEarned(xp);
    int level = log ? log->GetFishLevel(fish.fishName) : 1;
    int oldXp = log ? log->GetFishXP(fish.fishName) : 0;
    int xpToNext = fish.fish ? fish.fish->GetXpForNextLevel(level) : 0;
    // From here the fish carries its final XP, so the log, the platform report, the OnFishLanded
    // listeners and the alert all receive the same number.
    fish.xpValue = xp;
    if (log) log->LogFish(fish);

    if (achievements) {
        if (isPerfectCatch) achievements->NotifyPerfectCatch();
        else achievements->NotifyNonPerfectCatch();
    }
    if (expectedCatchAmount > 1) {
        if (achievements) achievements->NotifyMultiCatch();
        if (expectedCatchAmount > 2 && achievements) achievements->NotifyTripleCatch();
    } else if (achievements) {
        achievements->NotifyNonMultiCatch();
    }
    GameManager* game = GameManager::Instance();
    PlatformServices::FishCaught({.fish = fish,
                                  .catchAmount = expectedCatchAmount,
                                  .totalMoney = game ? game->totalMoney : 0.0,
                                  .catchDuration = currentCatchDuration,
                                  .zone = game ? game->currentZone : nullptr});

    OnFishLanded.Invoke(fish);
    StartRoutine(HandleCatchUISequence(isNew, castsLeft <= 0, fish, level, oldXp, xpToNext));
}

// The fish is taken by value, so the coroutine keeps its own copy across the waits whatever
// happens to potentialFish. The cast stays open in the FishCaught state until the last line, which
// keeps new clicks out while the reveal is showing.
engine::Routine FishingManager::HandleCatchUISequence(bool isNewDiscovery, bool isLastCast, CaughtFish caughtFish,
                                                      int fishLevel, int currentXp, int xpToNext) {
    if (isNewDiscovery) {
        if (NewFishDiscoveryPanel* panel = discoveryPanel.Get()) {
            panel->ShowDiscovery(caughtFish);
            engine::Ref<NewFishDiscoveryPanel> reveal = discoveryPanel;
            bool finished = co_await engine::WaitUntil([reveal] { return !reveal || !reveal->IsShowing(); },
                                                        DiscoveryTimeout);
            if (!finished)
                engine::Log::Warning("[FishingManager] The new-species reveal did not finish — showing the catch anyway.");
            co_await engine::WaitSeconds(0.2);
        }
    }
    // The alert has to be triggered before ResetState: on the last cast, EndOfDaySequence waits
    // for the alert to close and would otherwise find nothing to wait for.
    if (FishCaughtAlert::Instance())
        FishCaughtAlert::TriggerAlert(caughtFish, fishLevel, static_cast<float>(currentXp), xpToNext, isLastCast);
    ResetState();
}

// Runs once per cast, since a second call finds castOpen_ false and returns. The flag drops before
// OnCastEnded is raised, so a listener that leads back here does no harm. currentState is left as
// it is, and clicks stay refused until IdleDelay or EndOfDaySequence sets Idle.
void FishingManager::ResetState() {
    if (!castOpen_) return;
    castOpen_ = false;
    engine::Vec2 home = CurrentTilePosition();
    for (const engine::Ref<engine::GameObject>& ref : activeBobbers) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        if (Bobber* b = go->GetComponent<Bobber>()) b->AnimateReelOut(home, kReelOutDuration);
        else engine::Object::Destroy(go);
    }
    activeBobbers.clear();
    currentBobberObject.Reset();
    currentBobber.Reset();
    if (CameraController* camera = CameraController::Instance()) camera->ResetZoom();
    OnCastEnded.Invoke();
    PlayerManager* day = Day();
    if (!day || day->currentEnergy <= 0) StartRoutine(EndOfDaySequence());
    else StartRoutine(IdleDelay());
}

// Unlike ResetState, this destroys the bobbers without the reel-out flight, goes Idle at once,
// raises no OnCastEnded and starts neither the idle delay nor the end of the day. A running
// watcher sees castOpen_ false and stops.
void FishingManager::ClearCastQuietly() {
    castOpen_ = false;
    currentState = FishingState::Idle;
    for (const engine::Ref<engine::GameObject>& ref : activeBobbers)
        if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
    activeBobbers.clear();
    currentBobber.Reset();
    currentBobberObject.Reset();
    if (CameraController* camera = CameraController::Instance()) camera->ResetZoom();
}

void FishingManager::LeaveStuckCast(const char* warning) {
    engine::Log::Warning(warning);
    if (BiteIndicatorMinigame* bite = BiteIndicatorMinigame::Instance()) bite->StopMinigame();
    ResetState();
}

// Holds off the next cast for a second, then restarts the hint's clock, so the hint waits its full
// 5 seconds from here.
engine::Routine FishingManager::IdleDelay() {
    co_await engine::WaitSeconds(1.0);
    currentState = FishingState::Idle;
    idleStartTime = Now();
}

engine::Routine FishingManager::EndOfDaySequence() {
    // A second start while the first is still waiting returns here, so the day isn't ended twice.
    if (isEndOfDaySequenceRunning) co_return;
    isEndOfDaySequenceRunning = true;
    bool closed = co_await engine::WaitUntil([] { return !FishCaughtAlert::IsVisible; }, CatchAlertTimeout);
    if (!closed && FishCaughtAlert::IsVisible) {
        engine::Log::Warning("[FishingManager] FishCaughtAlert timed out — force-hiding to prevent soft lock.");
        if (FishCaughtAlert* alert = FishCaughtAlert::Instance()) alert->ForceHide();
    }
    if (KrakenEventManager::Instance()) {
        bool ended = co_await engine::WaitUntil([] { return !BossSequenceRuns(); }, BossSequenceTimeout);
        if (!ended)
            engine::Log::Warning("[FishingManager] The Kraken sequence is still running after 180 s — ending the day anyway.");
    }
    if (PlayerManager* day = Day()) day->EndDay();
    currentState = FishingState::Idle;
    isEndOfDaySequenceRunning = false;
}

// Follows one cast through its stages. WatchStage returns when the stage is left or after it has
// ended the cast itself, so over() is checked before moving on. A bite the player misses skips the
// reeling part, because the cast is closed by then.
engine::Routine FishingManager::WatchCast(std::uint64_t cast) {
    auto over = [this, cast] { return castSerial_ != cast || !castOpen_; };
    // From the click to the bite. A bobber gone while a boss fight holds the cast is the fight's business.
    co_await WatchStage(cast, FishingState::Casting, BiteTimeout, "[FishingManager] No bite within 15 s — ending the cast.");
    if (over()) co_return;
    if (currentState == FishingState::Casting) {
        LeaveStuckCast("[FishingManager] The bobber vanished before the bite — ending the cast.");
        co_return;
    }
    PlayerStats* stats = PlayerStats::Instance();
    if (currentState == FishingState::BiteIndicator) {
        // Slide-in, the longest sweep, the feedback, and room to spare.
        double limit = CappedStage(0.6 + (stats ? stats->ReactionTime() : 0.7f) + 1.0 + MinigameReportMargin);
        co_await WatchStage(cast, FishingState::BiteIndicator, limit,
                            "[FishingManager] The bite-timing minigame never reported back — ending the cast.");
        if (over()) co_return;
    }
    if (currentState == FishingState::ReelingIn) {
        float base = stats ? stats->baseReelInTimeLimit : 3.0f;
        // With the fallback values, longest is 10 + 3 + 3 = 16 and the limit 0.5 + 16 + 1.4 + 10 =
        // 27.9 seconds.
        float longest = (stats ? stats->MaxReelInDuration() : 10.0f) + base + 3.0f;
        double limit = CappedStage(0.5 + longest + 1.4 + MinigameReportMargin);
        co_await WatchStage(cast, FishingState::ReelingIn, limit,
                            "[FishingManager] The reel-in minigame never reported back — ending the cast.");
    }
}

engine::Routine FishingManager::WatchStage(std::uint64_t cast, FishingState stage, double limit, const char* warning) {
    // True while this cast is still in the watched stage. While casting, the bobber must also be
    // alive unless a boss fight holds the cast; a vanished bobber thus ends the wait early with
    // the state still Casting, which WatchCast then handles.
    auto held = [this, cast, stage] {
        if (castSerial_ != cast || !castOpen_ || currentState != stage) return false;
        return stage != FishingState::Casting || currentBobberObject.IsAlive() || BossSequenceRuns();
    };
    for (;;) {
        co_await engine::WaitUntil([held] { return !held(); }, limit);
        if (!held()) co_return;
        if (!BossSequenceRuns()) break;
        // A boss fight drives this cast with the same minigames; it gets a bound of its own,
        // and once it is over the stage gets its usual time again.
        bool bossEnded = co_await engine::WaitUntil([held] { return !held() || !BossSequenceRuns(); }, BossSequenceTimeout);
        if (!held()) co_return;
        if (!bossEnded) {
            warning = "[FishingManager] The Kraken sequence held the cast for 180 s — ending the cast.";
            break;
        }
    }
    // LeaveStuckCast stops only the bite minigame, so the reel-in display has to be hidden here.
    if (stage == FishingState::ReelingIn)
        if (ReelInMinigame* reel = ReelInMinigame::Instance()) reel->ToggleVisibility(false);
    LeaveStuckCast(warning);
}

// ----------------------------------------------------------------- idle hint

void FishingManager::HandleIdleHint() {
    if (!idleHintText.target) return;
    PlayerManager* day = Day();
    bool blocked = currentState != FishingState::Idle || (day && day->dayEnded) || DialogueShows();
    // The target is 1 after 5 idle seconds and 0 otherwise, and the level moves towards it at 2
    // per second, so a full fade takes half a second.
    float target = !blocked && Now() - idleStartTime >= IDLE_HINT_DELAY ? 1.0f : 0.0f;
    float gap = target - idleHintLevel_;
    if (std::abs(gap) > 0.001f) {
        float step = 2.0f * engine::Time::DeltaTime();
        // Lands on the target when the remaining gap is smaller than the step. At 0.98 with a step
        // of 0.04, adding it would overshoot to 1.02.
        idleHintLevel_ = std::abs(gap) < step ? target : idleHintLevel_ + (gap > 0 ? step : -step);
    } else {
        idleHintLevel_ = target;
    }
    idleHintText.SetColor(idleHintText.Color().WithAlpha(idleHintLevel_));
}

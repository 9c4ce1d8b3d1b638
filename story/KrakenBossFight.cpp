/*
 * Runs the boss fight as coroutines. StartBossFight launches Fight, which builds the catch, plays
 * the bite and reel-in minigames one after the other and ends in Win or Lose. The minigames report
 * through events whose handlers store a result and raise a flag that Fight waits on. fighting_ is
 * taken at the start and given back by Win, Lose or GiveUp, so a second start is ignored
 * meanwhile. FishingManager is fetched again after waits, since it may be gone by then.
 */
#include "story/KrakenBossFight.h"

#include "core/AchievementManager.h"
#include "core/CatchPricing.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/anim/Timeline.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/text/Format.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishingManager.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "presentation/SoundManager.h"
#include "services/PlatformServices.h"
#include "story/CutsceneManager.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenEventManager.h"
#include "story/StoryWaits.h"

namespace {
void HideTracker() {
    if (FishTrackerHUD* tracker = engine::World::Instance().FindObjectOfType<FishTrackerHUD>()) tracker->ForceHide();
}
}  // namespace

void KrakenBossFight::PlayKrakenScream() { SoundManager::PlaySound("KrakenScream"); }

void KrakenBossFight::OnBiteIndicatorComplete(bool success, bool) {
    _biteSuccess = success;
    _biteResultReceived = true;
}

void KrakenBossFight::OnReelInComplete(bool success) {
    _reelInSuccess = success;
    _reelInResultReceived = true;
}

// Frees fighting_ as well as the cast, so a failed start does not block a later one.
void KrakenBossFight::GiveUp(const char* error) {
    engine::Log::Error(error);
    fighting_ = false;
    // The hijacked cast sits in its bite state with nothing left to finish it.
    if (FishingManager* fishing = FishingManager::Instance())
        fishing->AbandonCast("[KrakenBossFight] The boss fight could not start — the cast ends as a lost fish.");
}

// Each empty return has gone through GiveUp, so callers just stop. With forFight false the manager
// and minigame checks are skipped, as Win copes without them.
std::optional<CaughtFish> KrakenBossFight::MakeKrakenCatch(bool forFight) {
    if (!krakenFishSO) {
        GiveUp(forFight ? "[KrakenBossFight] krakenFishSO is not assigned! Skipping boss fight."
                        : "[KrakenBossFight] krakenFishSO is not assigned!");
        return std::nullopt;
    }
    FishingManager* fishing = FishingManager::Instance();
    if (forFight && !fishing) {
        GiveUp("[KrakenBossFight] FishingManager.Instance is null.");
        return std::nullopt;
    }
    // Checked here so that a missing reel-in shows before the bite is played; Fight asks again
    // afterwards.
    if (forFight && !fishing->reelInMinigame) {
        GiveUp("[KrakenBossFight] FishingManager.reelInMinigame is null.");
        return std::nullopt;
    }
    const RarityData* legendary = krakenFishSO->GetRarityData(FishRarity::Legendary);
    if (!legendary) {
        GiveUp("[KrakenBossFight] Kraken Fish SO has no Legendary RarityData!");
        return std::nullopt;
    }
    return CaughtFish(*krakenFishSO, *legendary);
}

void KrakenBossFight::StartBossFight() {
    if (fighting_) return;
    fighting_ = true;
    StartRoutine(Fight());
}

// Goes straight to Win with no minigame, but holds fighting_ like a real fight.
void KrakenBossFight::Debug_InstantCatchKraken() {
    if (fighting_) return;
    fighting_ = true;
    if (std::optional<CaughtFish> kraken = MakeKrakenCatch(false)) StartRoutine(Win(*kraken));
}

engine::Routine KrakenBossFight::Fight() {
    std::optional<CaughtFish> made = MakeKrakenCatch(true);
    if (!made) co_return;
    CaughtFish kraken = *made;
    HideTracker();
    // Not null: MakeKrakenCatch(true) has checked it and no wait lies between.
    FishingManager* fishing = FishingManager::Instance();
    BiteIndicatorMinigame* bite = fishing->biteIndicatorMinigame.Get();
    if (!bite) {
        GiveUp("[KrakenBossFight] FishingManager.biteIndicator is null!");
        co_return;
    }

    // Cleared before listening, so that the result of an earlier fight cannot end the wait at
    // once.
    _biteResultReceived = false;
    _biteSuccess = false;
    {
        // The event belongs to the class, not to one bite, so the subscription is kept to this
        // block and ends with it.
        engine::Subscription listener = BiteIndicatorMinigame::OnBiteIndicatorComplete.Add(
            Handle(), [this](bool success, bool perfect) { OnBiteIndicatorComplete(success, perfect); });
        PlayerStats* stats = PlayerStats::Instance();
        // Half as much again as the player's own time: a ReactionTime of 0.8 gives 1.2, and
        // without PlayerStats it is 1.5.
        float reaction = stats ? stats->ReactionTime() * 1.5f : 1.5f;
        co_await bite->StartMinigame(nullptr, reaction, false);
        co_await engine::WaitUntil([this] { return _biteResultReceived; });
    }
    if (!_biteSuccess) {
        co_await Lose(kraken);
        co_return;
    }

    fishing = FishingManager::Instance();
    ReelInMinigame* reel = fishing ? fishing->reelInMinigame.Get() : nullptr;
    if (!reel) {
        GiveUp("[KrakenBossFight] FishingManager.reelInMinigame is null.");
        co_return;
    }
    Tile* tile = fishing->currentTile.Get();
    engine::Vec2 spawn = tile ? tile->Position() : gameObject()->Position();
    _reelInResultReceived = false;
    _reelInSuccess = false;
    {
        engine::Subscription listener =
            ReelInMinigame::OnReelInComplete.Add(Handle(), [this](bool success) { OnReelInComplete(success); });
        co_await reel->StartMinigame(kraken, fishing, spawn, false);
        co_await engine::WaitUntil([this] { return _reelInResultReceived; });
    }
    if (_reelInSuccess) co_await Win(kraken);
    else co_await Lose(kraken);
}

// The catch is taken by value, so the coroutine keeps its own copy across the waits.
engine::Routine KrakenBossFight::Win(CaughtFish kraken) {
    engine::Log::Info("[KrakenBossFight] ✅ Player won the boss fight! Triggering End Game Sequence...");
    FishLogManager* log = FishLogManager::Instance();
    // The final XP is set first, because the log, the achievements, the platform report and the
    // day's catch below all take it from this copy.
    kraken.xpValue = log ? log->GetFinalXPGain(kraken) : kraken.xpValue;
    if (log) log->LogFish(kraken);
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyXpEarned(kraken.xpValue);
    GameManager* game = GameManager::Instance();
    PlatformServices::FishCaught({.fish = kraken,
                                  .totalMoney = game ? game->totalMoney : 0.0,
                                  .zone = game ? game->currentZone : nullptr});
    FishingManager* fishing = FishingManager::Instance();
    // Put in before the day is priced further down; otherwise the payout would leave the Kraken
    // out.
    if (Inventory* dayCatch = fishing ? fishing->inventory.Get() : nullptr) dayCatch->AddFish(kraken);

    // Without a cutscene or its manager the model is left as it is; it is hidden only after the
    // cutscene has played.
    if (defeatCutscene && CutsceneManager::Instance()) {
        co_await PlayTimelineAndWait(defeatCutscene);
        if (engine::GameObject* model = krakenModel.Get()) model->SetActive(false);
    }

    fishing = FishingManager::Instance();
    if (NewFishDiscoveryPanel* reveal = fishing ? fishing->discoveryPanel.Get() : nullptr) {
        reveal->ShowDiscovery(kraken);
        engine::Ref<NewFishDiscoveryPanel> ref(reveal);
        // Ends when the panel is gone, stops showing or DiscoveryTimeout runs out, so a reveal
        // left open cannot hold up the ending.
        co_await engine::WaitUntil([ref] { return !ref || !ref->IsShowing(); }, FishingManager::DiscoveryTimeout);
        co_await engine::WaitSeconds(0.2);
    }
    co_await ShowDialogueAndWait(*this, postDefeatDialogue);

    if (KrakenEventManager* event = KrakenEventManager::Instance()) event->MarkKrakenCaught();
    PlatformServices::KrakenDefeated();
    fishing = FishingManager::Instance();
    if (fishing) fishing->ClearCastQuietly();
    // Set directly instead of through EndDay, which Lose uses; the end panel's ContinueJourney
    // reads this flag to start a new day.
    if (PlayerManager* day = PlayerManager::Instance()) day->dayEnded = true;

    fishing = FishingManager::Instance();
    if (Inventory* dayCatch = fishing ? fishing->inventory.Get() : nullptr) {
        PlayerStats* stats = PlayerStats::Instance();
        DaySale sale = PriceDaysCatch(dayCatch->caughtFish, stats && stats->SponsorShipBonus() > 0.0f);
        lastPayout_ = sale.Total();
        game = GameManager::Instance();
        if (game) {
            game->AddEarnings(lastPayout_, "KrakenDefeated");
            // The credits may run a long while: the gold is on disk before they start.
            game->SaveGameData();
        }
        engine::Log::Info(engine::Format("[KrakenBossFight] Paid player {0} for day's catch before credits.", lastPayout_));
    }

    co_await engine::WaitSeconds(0.3);
    // The panel may be inactive here, hence the true argument; ShowEndOfGamePanel switches on the
    // panel and its parents itself.
    if (EndOfGamePanel* panel = engine::World::Instance().FindObjectOfType<EndOfGamePanel>(true))
        panel->ShowEndOfGamePanel();
    else
        engine::Log::Warning("[KrakenBossFight] EndOfGamePanel not found in the scene! Cannot show end stats.");
    engine::Log::Info("[KrakenBossFight] 🦑 Kraken End of Game Sequence complete.");
    fighting_ = false;
}

engine::Routine KrakenBossFight::Lose(CaughtFish kraken) {
    engine::Log::Info("[KrakenBossFight] ❌ Player lost the boss fight. Ending day.");
    if (FishingManager* fishing = FishingManager::Instance()) {
        // The got-away path reports the fish it was after: the Kraken, not a fish of an earlier cast.
        fishing->potentialFish = kraken;
        // Also set after a missed bite, where no reeling took place, so both kinds of defeat take
        // the same path through OnReelInResult.
        fishing->currentState = FishingManager::FishingState::ReelingIn;
        fishing->OnReelInResult(false);
    }
    co_await ShowDialogueAndWait(*this, retryDialogue);
    // Held through the dialogue, then freed before EndDay, which comes last.
    fighting_ = false;
    if (PlayerManager* day = PlayerManager::Instance()) day->EndDay();
}

#pragma once
// The Kraken boss fight, started by the event manager on the same object when
// the hijacked bobber bites: a bite-timing round at one and a half times the
// player's reaction time, then a reel-in round against the Kraken as a
// Legendary fish. A win logs the Kraken, pays the whole day's catch, saves,
// marks the Kraken beaten and opens the end-of-game panel; a loss lets it go,
// plays the retry dialogue and ends the day.
#include <memory>
#include <optional>

#include "core/CaughtFish.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class Fish;
struct DialogueSequenceSO;
namespace engine {
struct TimelineAsset;
}

class KrakenBossFight : public engine::Behaviour {
public:
    Fish* krakenFishSO = nullptr;
    engine::Ref<engine::GameObject> krakenModel;
    std::shared_ptr<const engine::TimelineAsset> defeatCutscene;
    const DialogueSequenceSO* postDefeatDialogue = nullptr;
    const DialogueSequenceSO* retryDialogue = nullptr;

    void StartBossFight();
    // For timeline signals and animation events.
    void PlayKrakenScream();
    void Debug_InstantCatchKraken();

    // From the start of the fight to the end of its win or loss.
    bool IsFighting() const { return fighting_; }
    // What the last win paid for the day's catch.
    double LastPayout() const { return lastPayout_; }

    void OnBiteIndicatorComplete(bool success, bool perfect);
    void OnReelInComplete(bool success);

private:
    std::optional<CaughtFish> MakeKrakenCatch(bool forFight);
    engine::Routine Fight();
    engine::Routine Win(CaughtFish kraken);
    engine::Routine Lose(CaughtFish kraken);
    void GiveUp(const char* error);

    bool _biteResultReceived = false;
    bool _biteSuccess = false;
    bool _reelInResultReceived = false;
    bool _reelInSuccess = false;
    bool fighting_ = false;
    double lastPayout_ = 0.0;
};

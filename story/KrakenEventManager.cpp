/*
 * Counts Legendary catches in one zone into a meter and, when it is full, plays the Kraken
 * sequence and hands the next cast to the boss fight. Start restores the saved flags and listens
 * for logged fish; OnFishLogged raises the count and starts MeterFullRoutine, which clears the
 * meter away and starts KrakenSequence. That ends by setting _waitingForBossCast, which Update
 * polls until a cast is out, then it replaces the bobber's bite listeners with OnBossBite.
 * IsBossSequenceActive blocks counting and Update while the routines run. Only the seen and caught
 * flags are saved, so the count starts from 0 with each scene.
 */
#include "story/KrakenEventManager.h"

#include <algorithm>

#include "core/CaughtFish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "core/ZoneData.h"
#include "engine/anim/Timeline.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/Bobber.h"
#include "fishing/CameraController.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishingManager.h"
#include "presentation/SoundManager.h"
#include "story/AnomalyMeterUI.h"
#include "story/CutsceneManager.h"
#include "story/KrakenBossFight.h"
#include "story/StoryWaits.h"

namespace {
// The full meter leaves by a fixed distance, whatever its slide-in offset.
constexpr float kMeterExitDistance = 1400.0f;

// Adds the group when the object has none, so a fade or an alpha reset has something to act on.
engine::CanvasGroup* GroupOf(engine::GameObject* go) { return go ? go->GetOrAddComponent<engine::CanvasGroup>() : nullptr; }
}  // namespace

void KrakenEventManager::Awake() { ClaimInstance(/*persistent=*/false); }

// False between the end of the sequence and the boss bite, since the player must be free to make
// that cast; it turns true again once the fight on this object reports itself running.
bool KrakenEventManager::HoldsTheCast() const {
    if (IsBossSequenceActive) return true;
    const KrakenBossFight* fight = gameObject()->GetComponent<KrakenBossFight>();
    return fight && fight->IsFighting();
}

engine::RectTransform* KrakenEventManager::MeterRect() const {
    engine::GameObject* root = meterRoot.Get();
    return root ? engine::RectTransform::Of(root) : nullptr;
}

void KrakenEventManager::Start() {
    // An object that did not get the instance in Awake stops here, without touching the meter or
    // counting fish a second time.
    if (!IsRegisteredInstance()) return;
    _krakenCaught = engine::Prefs::GetInt(CaughtKey, 0) == 1;
    _sequenceSeen = engine::Prefs::GetInt(SequenceSeenKey, 0) == 1;
    if (AnomalyMeterUI* widget = AnomalyMeterUI::Instance()) {
        meterRoot = engine::Ref<engine::GameObject>(widget->gameObject());
        meterSegments = widget->segments;
    }
    // Returning before SubscribeToFishLog is what keeps a beaten Kraken from ever filling the
    // meter again.
    if (_krakenCaught) {
        if (engine::GameObject* root = meterRoot.Get()) root->SetActive(false);
        engine::Log::Info("[KrakenEventManager] Kraken already caught – meter hidden permanently.");
        return;
    }
    _legendaryCount = 0;
    if (engine::GameObject* root = meterRoot.Get()) {
        root->SetActive(true);
        if (auto* group = root->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
        if (engine::RectTransform* rect = MeterRect()) {
            // The resting place must be read before the shift to the right: the slide-in ends on
            // it, and the exit distance is measured from it.
            _meterOriginalPos = rect->AnchoredPosition();
            rect->SetAnchoredPosition({_meterOriginalPos.x + meterSlideInOffset, _meterOriginalPos.y});
        }
        CutsceneManager* cutscenes = CutsceneManager::Instance();
        if (cutscenes && cutscenes->IsCutsceneActive()) {
            // A cutscene is playing, so the slide waits for its end and then runs without delay.
            // The subscription drops itself first, so later cutscenes do not slide the meter
            // again.
            cutsceneEnded_ = CutsceneManager::OnCutsceneEnd.Add(Handle(), [this] {
                cutsceneEnded_.Reset();
                engine::GameObject* meter = meterRoot.Get();
                if (meter && meter->ActiveSelf()) SlideMeterIn(0.0f);
            });
        } else {
            SlideMeterIn(meterSlideInDelay);
        }
    }
    RefreshMeterUI(false);
    SubscribeToFishLog();
    engine::Log::Info(engine::Format("[KrakenEventManager] Ready – meter reset to 0. SequenceSeen={0}",
                                     _sequenceSeen ? "True" : "False"));
}

void KrakenEventManager::SlideMeterIn(float delay) {
    engine::RectTransform* rect = MeterRect();
    if (!rect) return;
    engine::Tweens::AnchorMove(rect, _meterOriginalPos, meterSlideInDuration)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack);
}

void KrakenEventManager::SubscribeToFishLog() {
    fishLogged_ = FishLogManager::OnFishLoggedWithData.Add(Handle(), [this](const CaughtFish& fish) { OnFishLogged(fish); });
}

// Segment i is lit when i is below the count: a count of 2 lights segments 0 and 1. With animate,
// all lit segments play their fill, not just the newest. Without the widget the images are
// coloured directly; empty image references are skipped.
void KrakenEventManager::RefreshMeterUI(bool animate) {
    AnomalyMeterUI* widget = AnomalyMeterUI::Instance();
    int total = static_cast<int>(meterSegments.size());
    for (int i = 0; i < total; ++i) {
        engine::Image* image = meterSegments[static_cast<std::size_t>(i)].Get();
        if (!image) continue;
        bool filled = i < _legendaryCount;
        if (!widget) image->color = filled ? segmentFilledColor : segmentEmptyColor;
        else if (filled && animate) widget->AnimateFill(i, total);
        else if (filled) widget->SetFilled(i, total);
        else widget->SetEmpty(i, segmentEmptyColor);
    }
}

void KrakenEventManager::OnFishLogged(const CaughtFish& fish) {
    GameManager* game = GameManager::Instance();
    // Zones are compared by pointer, so zoneData must be the very object GameManager holds.
    // Catches made while the sequence runs do not count.
    if (!game || game->currentZone != zoneData || _krakenCaught || IsBossSequenceActive) return;
    if (fish.rarityData.rarity != FishRarity::Legendary) return;
    // A triple is tested before a double and wins if both are set. The clamp drops any surplus: a
    // triple at 3 of 4 would give 6 and stays at 4.
    int added = fish.isTripleCatch ? 3 : fish.isDoubleCatch ? 2 : 1;
    _legendaryCount = std::clamp(_legendaryCount + added, 0, legendariesRequired);
    engine::Log::Info(engine::Format("[KrakenEventManager] Legendary caught! +{0} segment(s). Count: {1}/{2}", added,
                                     _legendaryCount, legendariesRequired));
    RefreshMeterUI(true);
    if (_legendaryCount < legendariesRequired) return;
    engine::Log::Info("[KrakenEventManager] 🚨 Meter FULL! Playing fill animation then triggering cinematic.");
    if (PlayerManager* day = PlayerManager::Instance(); day && day->currentEnergy <= 0) {
        // The boss needs a cast: the day must not end on the catch that woke it.
        day->currentEnergy = 1;
        day->UpdateUI();
    }
    StartRoutine(MeterFullRoutine());
}

// Punches the segments, shakes the meter, then slides it out, about 1.45 seconds in all. Each wait
// outlasts its tween a little (0.65 against 0.55, 0.55 against 0.5), so the steps do not fight
// over the position. The rect is looked up again after each wait because the meter may be gone by
// then; without it the shake and the slide are skipped and the sequence still starts.
engine::Routine KrakenEventManager::MeterFullRoutine() {
    IsBossSequenceActive = true;
    for (const engine::Ref<engine::Image>& segment : meterSegments)
        if (engine::Image* image = segment.Get())
            engine::Tweens::PunchScale(image->gameObject(), engine::Vec2{0.35f, 0.35f}, 0.4f, 8, 0.5f);
    co_await engine::WaitSeconds(0.25);
    if (engine::RectTransform* rect = MeterRect()) {
        engine::Tweens::Shake([rect] { return rect->AnchoredPosition(); },
                              [rect](engine::Vec2 p) { rect->SetAnchoredPosition(p); }, 0.55f, engine::Vec2{18.0f, 8.0f},
                              14, 60.0f)
            .SetLink(rect->Handle());
        co_await engine::WaitSeconds(0.65);
    }
    if (engine::RectTransform* rect = MeterRect()) {
        // Aims at the resting x plus the exit distance but keeps the current y, which the shake
        // has let go of by now.
        engine::Tweens::AnchorMove(rect, {_meterOriginalPos.x + kMeterExitDistance, rect->AnchoredPosition().y}, 0.5f)
            .SetEase(engine::Ease::InBack);
        co_await engine::WaitSeconds(0.55);
    }
    if (engine::GameObject* root = meterRoot.Get()) root->SetActive(false);
    StartRoutine(KrakenSequence());
}

// Scream, camera shake and darkening water start together; after half a second the story part
// follows while the longer tweens run on beneath it. The missing pieces, such as the camera or the
// tilemap, are passed over, so the routine still gets to the boss cast.
engine::Routine KrakenEventManager::KrakenSequence() {
    IsBossSequenceActive = true;
    engine::Log::Info("[KrakenEventManager] ▶ Triggering Kraken event sequence!");
    if (FishCaughtAlert* alert = FishCaughtAlert::Instance()) alert->ForceHide();
    SoundManager::PlaySound(krakenScreamSoundID);
    if (CameraController* controller = CameraController::Instance()) {
        engine::Camera* camera = controller->cam.Get();
        if (engine::GameObject* go = camera ? camera->gameObject() : nullptr)
            engine::Tweens::ShakePosition(go, krakenShakeDuration, krakenShakeStrength, 12, 90.0f).SetId("CameraShake");
    }
    if (engine::Tilemap* water = waterTilemap.Get()) {
        // Setting the normal colour first gives the tween a known start. Its callbacks hold a Ref
        // rather than the raw pointer, so a tilemap destroyed during the tween is not written to.
        water->color = WaterColorNormal;
        engine::Ref<engine::Tilemap> ref(water);
        engine::Tweens::To([ref] { return ref ? ref->color : WaterColorKraken; },
                           [ref](engine::Color c) { if (ref) ref->color = c; }, WaterColorKraken, waterColorLerpDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(water->Handle());
    }
    co_await engine::WaitSeconds(0.5);

    // Players who have seen the sequence get the timeline alone. The flag is stored only after the
    // last dialogue, so quitting halfway brings the dialogues back the next time.
    if (_sequenceSeen) {
        co_await PlayTimelineAndWait(krakenTimeline);
    } else {
        co_await ShowDialogueAndWait(*this, preDialogue);
        co_await PlayTimelineAndWait(krakenTimeline);
        co_await ShowDialogueAndWait(*this, postDialogue);
        _sequenceSeen = true;
        engine::Prefs::SetInt(SequenceSeenKey, 1);
        engine::Prefs::Save();
    }

    // Update needs the first flag set and the second clear before it takes a cast. Clearing the
    // second also makes HoldsTheCast release the fishing loop.
    _waitingForBossCast = true;
    IsBossSequenceActive = false;
    // The timeline leaves the Kraken up; without one it still has to be there to fight.
    if (KrakenBossFight* fight = gameObject()->GetComponent<KrakenBossFight>())
        if (engine::GameObject* model = fight->krakenModel.Get()) model->SetActive(true);
    HideMeterForSession();
    // From here on no catch is counted in this scene, so the meter cannot fill again while the
    // boss cast is awaited.
    fishLogged_.Reset();
    engine::Log::Info("[KrakenEventManager] ✅ Sequence complete – waiting for player cast.");
}

void KrakenEventManager::Update() {
    if (!_waitingForBossCast || IsBossSequenceActive) return;
    FishingManager* fishing = FishingManager::Instance();
    if (!fishing || !fishing->IsCasting()) return;
    // Cleared at once so that one cast is taken over, not every later one.
    _waitingForBossCast = false;
    Bobber* bobber = fishing->currentBobber.Get();
    if (!bobber) return;
    // The ordinary bite listeners go first; left in place, they would run beside the boss fight on
    // the same bite. The new listener is tied to this object's handle and its subscription is not
    // kept in a member.
    bobber->onFishBite.RemoveAll();
    bobber->onFishBite.Add(Handle(), [this] { OnBossBite(); }).Release();
}

// Stands in for the removed bite listeners, so it moves the fishing state to the bite indicator
// itself before the fight begins.
void KrakenEventManager::OnBossBite() {
    FishingManager* fishing = FishingManager::Instance();
    if (fishing) fishing->currentState = FishingManager::FishingState::BiteIndicator;
    KrakenBossFight* fight = gameObject()->GetComponent<KrakenBossFight>();
    if (!fight) {
        // Nothing would ever finish this cast: hand it back so the day goes on.
        if (fishing) fishing->AbandonCast("[KrakenEventManager] No KrakenBossFight component found — skipping reel-in.");
        else engine::Log::Warning("[KrakenEventManager] No KrakenBossFight component found — skipping reel-in.");
        return;
    }
    fight->StartBossFight();
}

// Does nothing when MeterFullRoutine has already switched the meter off. Otherwise it fades for
// 0.6 seconds and deactivates at the end, through a Ref because the object may be destroyed
// meanwhile.
void KrakenEventManager::HideMeterForSession() {
    engine::GameObject* root = meterRoot.Get();
    if (!root || !root->ActiveSelf()) return;
    engine::Ref<engine::GameObject> ref(root);
    engine::Tweens::Fade(GroupOf(root), 0.0f, 0.6f).OnComplete([ref] {
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    });
}

// Saves at once, so the win survives a quit. The flag also stops OnFishLogged for the rest of the
// scene, and the next Start hides the meter.
void KrakenEventManager::MarkKrakenCaught() {
    _krakenCaught = true;
    _waitingForBossCast = false;
    engine::Prefs::SetInt(CaughtKey, 1);
    engine::Prefs::Save();
    engine::Log::Info("[KrakenEventManager] ✅ Kraken caught – meter permanently disabled.");
}

void KrakenEventManager::OnDestroy() {
    // Both listeners capture this object, so they are dropped before it goes.
    fishLogged_.Reset();
    cutsceneEnded_.Reset();
}

void KrakenEventManager::Debug_ResetKrakenEvent() {
    engine::Prefs::DeleteKey(SequenceSeenKey);
    engine::Prefs::DeleteKey(CaughtKey);
    engine::Prefs::Save();
    _krakenCaught = false;
    _sequenceSeen = false;
    _legendaryCount = 0;
    if (engine::GameObject* root = meterRoot.Get()) {
        root->SetActive(true);
        // HideMeterForSession may have left the alpha at 0, so activating the object would not be
        // enough to show it.
        GroupOf(root)->SetAlpha(1.0f);
    }
    // The sequence drops this subscription and a start with the Kraken caught never makes it, so
    // it is made afresh; the reset first avoids counting each fish twice.
    fishLogged_.Reset();
    SubscribeToFishLog();
    RefreshMeterUI(false);
    engine::Log::Info("[KrakenEventManager] DEBUG: Full reset (count=0, sequenceSeen=false, caught=false).");
}

void KrakenEventManager::Debug_MarkSequenceSeen() {
    _sequenceSeen = true;
    engine::Prefs::SetInt(SequenceSeenKey, 1);
    engine::Prefs::Save();
    engine::Log::Info("[KrakenEventManager] DEBUG: SequenceSeen=true – next trigger will be cutscene-only.");
}

// Adds one segment without the zone and rarity checks of a real catch and raises the count
// directly, not through the fish log. The alert is for show, using the zone's first species with
// its Legendary data, or its Common data when it has none.
void KrakenEventManager::Debug_SimulateLegendaryCatch() {
    if (_krakenCaught || IsBossSequenceActive) return;
    _legendaryCount = std::clamp(_legendaryCount + 1, 0, legendariesRequired);
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? game->currentZone : nullptr;
    if (FishCaughtAlert::Instance() && zone && !zone->possibleCatches.empty())
        if (Fish* species = zone->possibleCatches.front().fishSpecies) {
            const RarityData* data = species->GetRarityData(FishRarity::Legendary);
            if (!data) data = species->GetRarityData(FishRarity::Common);
            if (data) FishCaughtAlert::TriggerAlert(CaughtFish(*species, *data), 1, 0.0f, 100, false);
        }
    engine::Log::Info(engine::Format("[KrakenEventManager] DEBUG Simulate: count now {0}/{1}", _legendaryCount,
                                     legendariesRequired));
    RefreshMeterUI(true);
    if (_legendaryCount >= legendariesRequired) {
        engine::Log::Info("[KrakenEventManager] 🚨 Meter FULL! (Simulated) Playing fill animation then triggering cinematic.");
        StartRoutine(MeterFullRoutine());
    }
}

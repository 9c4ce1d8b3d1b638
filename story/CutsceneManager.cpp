/*
 * Picks story sequences by day or by zone visit and plays them one at a time. The triggers check
 * and set seen-flags in the preferences, then call PlayCutscene, which starts the PlaySequence
 * routine or queues the entries behind the running one. For each entry the routine hides the
 * interface, runs the dialogue before, the timeline and the dialogue after, then restores the
 * interface. At the end it releases the fishing block, raises OnCutsceneEnd and starts the next
 * queued sequence. Waits re-check their objects through Refs, since a scene change can destroy
 * them while the routine is suspended.
 */
#include "story/CutsceneManager.h"

#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/anim/Timeline.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/DialogueManager.h"
#include "ui/SceneTransitionManager.h"

namespace {

constexpr int kBarsSortingOrder = 32700;
constexpr float kBarHeight = 150.0f;
constexpr float kBarSlide = 0.5f;
// Must stay longer than kBarSlide: the canvas is destroyed after this delay, and a shorter one
// would cut the slide-out off.
constexpr float kBarsLinger = 0.6f;

// Saves at once, so the flag is kept even if the game closes while the sequence is still running.
void SetFlag(const std::string& key) {
    engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
}

const char* StateName(engine::TimelineState state) {
    switch (state) {
        case engine::TimelineState::Stopped: return "Stopped";
        case engine::TimelineState::Paused: return "Paused";
        case engine::TimelineState::Playing: return "Playing";
    }
    return "Stopped";
}

}  // namespace

void CutsceneManager::Awake() {
    if (!ClaimInstance(/*persistent=*/false)) return;
    engine::Log::Info("[CutsceneManager] ✅ Instance created. Ready.");
}

// An object that is not the registered instance leaves the flag alone, so removing a duplicate
// does not lift the block of a running sequence.
void CutsceneManager::OnDestroy() {
    // A scene change ends a running sequence: the hidden interface goes with
    // the scene, and nothing may stay blocked.
    if (IsRegisteredInstance()) IsBlockingFishing = false;
}

std::string CutsceneManager::DaySeenKey(int dayNumber) {
    return std::string(PrefsKeyPrefix) + "Day_" + std::to_string(dayNumber);
}

// For a zone named Reef on visit 2 this gives "CutsceneSeen_Zone_Reef_Visit2". Saved progress
// depends on this text, so changing the format or a zone's name makes seen cutscenes play again.
std::string CutsceneManager::ZoneSeenKey(const std::string& zoneName, int visit) {
    return "CutsceneSeen_Zone_" + zoneName + "_Visit" + std::to_string(visit);
}

std::string CutsceneManager::ExpeditionsKey(const std::string& zoneName) { return "ZoneExpeditions_" + zoneName; }

void CutsceneManager::Update() {
    // Only records the press; PlayTimeline acts on it for skippable entries. It also clears the
    // request when it starts, so a press made during a preceding dialogue does not skip the
    // timeline.
    if (isCutsceneActive_ && engine::Input::WasPressedThisFrame(skipKey)) _skipRequested = true;
}

void CutsceneManager::SetDirector(engine::TimelinePlayer* player) { director = engine::Ref<engine::TimelinePlayer>(player); }

void CutsceneManager::TryPlayCutsceneForDay(int dayNumber) {
    if (dayCutscenes.empty()) {
        engine::Log::Info(engine::Format("[CutsceneManager] No day-based cutscenes configured. (Day {0})", dayNumber));
        return;
    }
    const DayCutsceneEntry* entry = nullptr;
    // The first entry for the day wins; later ones with the same number are not reached.
    for (const DayCutsceneEntry& candidate : dayCutscenes)
        if (candidate.dayNumber == dayNumber) {
            entry = &candidate;
            break;
        }
    if (!entry) {
        engine::Log::Info(engine::Format("[CutsceneManager] No cutscene registered for day {0}. (Total entries: {1})",
                                         dayNumber, dayCutscenes.size()));
        return;
    }
    // The first entry's playOnce decides for the whole sequence; the setting on later entries is
    // not read here.
    if (!entry->sequence.empty() && entry->sequence.front().playOnce) {
        std::string key = DaySeenKey(dayNumber);
        if (engine::Prefs::GetInt(key, 0) == 1) {
            engine::Log::Info(engine::Format("[CutsceneManager] Day {0} cutscene already seen.", dayNumber));
            return;
        }
        // Marked before playing, so a sequence that is queued or broken off by a scene change
        // already counts as seen.
        SetFlag(key);
    }
    engine::Log::Info(engine::Format("[CutsceneManager] ▶ Day {0} cutscene sequence. Entries: {1}", dayNumber,
                                     entry->sequence.size()));
    PlayCutscene(entry->sequence);
}

void CutsceneManager::NotifyZoneLoaded(ZoneData* zone) {
    if (!zone) return;
    std::string countKey = ExpeditionsKey(zone->zoneName);
    // A missing key reads as 0, so the first load counts as visit 1. Each call adds a visit, so
    // calling this twice for one expedition would move past the cutscene meant for that visit.
    int count = engine::Prefs::GetInt(countKey, 0) + 1;
    zone->expeditionCount = count;
    engine::Prefs::SetInt(countKey, count);
    engine::Prefs::Save();
    engine::Log::Info(engine::Format("[CutsceneManager] Zone '{0}' — visit #{1}.", zone->zoneName, count));
    for (const ZoneVisitCutsceneEntry& entry : zoneVisitCutscenes) {
        // The visit number must match exactly: an entry for visit 3 plays on the third load, not
        // on later ones. Empty sequences are passed over, so another entry for the same visit can
        // still be found.
        if (entry.zone != zone || entry.visitNumber != count || entry.sequence.empty()) continue;
        if (entry.sequence.front().playOnce) {
            std::string key = ZoneSeenKey(zone->zoneName, count);
            if (engine::Prefs::GetInt(key, 0) == 1) {
                engine::Log::Info(engine::Format(
                    "[CutsceneManager] Zone '{0}' visit #{1} cutscene already seen. Skipping.", zone->zoneName, count));
                // Ends the whole search, so a seen entry also keeps later entries for the same
                // zone and visit from playing.
                return;
            }
            SetFlag(key);
        }
        engine::Log::Info(engine::Format("[CutsceneManager] ▶ Zone visit cutscene for '{0}' visit #{1}. Entries: {2}",
                                         zone->zoneName, count, entry.sequence.size()));
        PlayCutscene(entry.sequence);
        return;
    }
}

void CutsceneManager::PlayCutscene(std::vector<CutsceneEntry> sequence) {
    if (sequence.empty()) return;
    if (isCutsceneActive_) {
        engine::Log::Info(engine::Format("[CutsceneManager] A sequence is playing; {0} entries wait their turn.",
                                         sequence.size()));
        // Kept in arrival order. The triggers have already set the seen-flag by now, so a waiting
        // sequence is not offered again.
        queue_.push_back(std::move(sequence));
        return;
    }
    // Set before the routine starts, so another request made from here on is queued instead of
    // running alongside.
    isCutsceneActive_ = true;
    StartRoutine(PlaySequence(std::move(sequence)));
}

// Stores a bare pointer into the sequence owned by the PlaySequence routine, which therefore has
// to pass null before it finishes. Null also lifts the fishing block.
void CutsceneManager::SetCurrent(const CutsceneEntry* entry) {
    _currentEntry = entry;
    IsBlockingFishing = entry && entry->blockFishing;
}

engine::Routine CutsceneManager::PlaySequence(std::vector<CutsceneEntry> sequence) {
    // A story beat under the scene curtain would go unseen, and a pausing
    // dialogue would hold the curtain's own game-time wait for good.
    SetCurrent(&sequence.front());
    // The result is ignored: the sequence starts even if the curtain is still moving at the limit.
    // The limit runs on unscaled time, so paused game time cannot stretch it. The first entry's
    // fishing block already applies during this wait.
    co_await engine::WaitUntil(
        [] {
            SceneTransitionManager* curtain = SceneTransitionManager::Instance();
            return !curtain || !curtain->IsTransitioning;
        },
        kCurtainWaitLimit, /*unscaledTimeout=*/true);
    engine::Log::Info(engine::Format("[CutsceneManager] Starting sequence of {0} entries.", sequence.size()));
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // This reference stays valid across the waits because the routine owns the vector and does
        // not change it.
        const CutsceneEntry& entry = sequence[i];
        int phase = static_cast<int>(i);
        SetCurrent(&entry);
        engine::Log::Info(engine::Format(
            "[CutsceneManager] --- Sequence Phase {0} START --- (Timeline: {1}, Dialogue: {2}, BlockFishing: {3})", phase,
            entry.timelineAsset ? entry.timelineAsset->name : std::string("None"),
            entry.preDialogue || entry.postDialogue ? "Yes" : "No", entry.blockFishing ? "True" : "False"));
        // Clears bars that a timeline signal or an earlier phase may have left up.
        HideCinematicBars();
        if (entry.hideUI) {
            // The hidden object has to be remembered: FindMainInterface searches active canvases
            // first, so a second search could return a different object.
            _mainUICanvas = engine::Ref<engine::GameObject>(FindMainInterface());
            if (engine::GameObject* ui = _mainUICanvas.Get()) ui->SetActive(false);
        }
        if (entry.preDialogue) co_await WaitForDialogue(entry.preDialogue, phase);
        if (entry.timelineAsset) {
            // A missing player skips only the timeline; the entry's dialogues and the interface's
            // return still happen.
            if (!director.Get()) {
                engine::Log::Warning(
                    "[CutsceneManager] No timeline player registered; the zone's scenery needs a ZoneCutsceneRegistrar. "
                    "Timeline skipped.");
            } else {
                co_await PlayTimeline(entry, phase);
            }
        }
        if (entry.postDialogue) co_await WaitForDialogue(entry.postDialogue, phase);
        if (entry.hideUI) {
            if (engine::GameObject* ui = _mainUICanvas.Get()) ui->SetActive(true);
            _mainUICanvas = {};
        }
        engine::Log::Info(engine::Format("[CutsceneManager] --- Sequence Phase {0} END ---", phase));
    }
    // Only the last entry decides whether the player is stopped here; otherwise it is left as the
    // final timeline left it.
    if (engine::TimelinePlayer* player = director.Get(); player && (sequence.empty() || sequence.back().stopDirectorOnComplete))
        player->Stop();
    // The state is cleared before the event, so listeners see no active cutscene and one that
    // calls PlayCutscene starts at once. The queued sequence taken below then finds that one
    // active and goes back into the queue.
    SetCurrent(nullptr);
    isCutsceneActive_ = false;
    OnCutsceneEnd.Invoke();
    engine::Log::Info("[CutsceneManager] Cutscene sequence complete.");
    // Takes a single sequence; its own end takes the next. It is removed before PlayCutscene,
    // which may add to the same queue.
    if (!queue_.empty()) {
        std::vector<CutsceneEntry> next = std::move(queue_.front());
        queue_.pop_front();
        PlayCutscene(std::move(next));
    }
}

engine::Routine CutsceneManager::WaitForDialogue(const DialogueSequenceSO* dialogue, int phase) {
    DialogueManager* box = DialogueManager::Instance();
    if (!box) co_return;
    // Raised before ShowDialogue, so that an end reported during that call is not overwritten and
    // then waited for.
    _waitingForDialogue = true;
    engine::Subscription waiter = DialogueManager::OnDialogueEnd.Add(Handle(), [this] { _waitingForDialogue = false; });
    if (!box->ShowDialogue(dialogue)) {
        engine::Log::Warning(engine::Format("[CutsceneManager] Phase {0} dialogue refused by the box; going on.", phase));
        _waitingForDialogue = false;
        co_return;
    }
    // The box may go with its scene or be cut short without raising the end:
    // the wait also ends when nothing is left showing.
    engine::Ref<DialogueManager> ref(box);
    // False means the limit ran out. The sequence then goes on with a warning, so a dialogue that
    // does not close cannot hold the story. Unscaled time keeps the limit running while a dialogue
    // pauses the game.
    bool ended = co_await engine::WaitUntil(
        [this, ref] {
            DialogueManager* b = ref.Get();
            return !_waitingForDialogue || !b || (!b->isCutsceneActive && b->PendingCount() == 0);
        },
        kDialogueWaitLimit, /*unscaledTimeout=*/true);
    if (!ended)
        engine::Log::Warning(engine::Format("[CutsceneManager] Phase {0} dialogue still open after {1} s; going on.",
                                            phase, kDialogueWaitLimit));
    _waitingForDialogue = false;
    // Drops the listener so that later dialogues no longer touch the waiting flag.
    waiter.Reset();
}

// The caller must have checked the director, since the player is used here without a null test.
// The entry belongs to PlaySequence, which stays suspended until this routine ends.
engine::Routine CutsceneManager::PlayTimeline(const CutsceneEntry& entry, int phase) {
    if (entry.showCinematicBars) ShowCinematicBars();
    _skipRequested = false;
    engine::TimelinePlayer* player = director.Get();
    player->Stop();
    player->SetAsset(entry.timelineAsset);
    player->SetTime(0.0);
    player->SetInitialTime(0.0);
    // With Hold, reaching the end need not change the playing state, so the loop below also
    // compares the time with the duration.
    player->extrapolationMode = engine::TimelineWrap::Hold;
    player->Play();

    engine::Ref<engine::TimelinePlayer> ref(player);
    // Playback may not be reported right after Play(), so it gets up to kTimelineStartFrames
    // frames. The Ref is tested again each time because the player can vanish between frames.
    for (int frame = 0; frame < kTimelineStartFrames && !(ref.Get() && ref->IsPlaying()); ++frame)
        co_await engine::NextFrame();

    if (ref.Get() && ref->IsPlaying()) {
        engine::Log::Info(engine::Format("[CutsceneManager] Phase {0} Timeline PLAYING: {1} | Duration: {2:F2}s", phase,
                                         ref->AssetName(), ref->Duration()));
        while (ref.Get() && ref->IsPlaying() && ref->Time() < ref->Duration()) {
            if (entry.skippable && _skipRequested) {
                engine::Log::Info(engine::Format("[CutsceneManager] Phase {0} SKIP requested.", phase));
                // Jumps to the end and evaluates there before stopping, so the timeline's final
                // state is applied even when most of it was skipped.
                ref->SetTime(ref->Duration());
                ref->Evaluate();
                ref->Stop();
                break;
            }
            co_await engine::NextFrame();
        }
    } else {
        engine::Log::Warning(engine::Format(
            "[CutsceneManager] Phase {0} Timeline failed to start Playing within timeout. State: {1}", phase,
            ref.Get() ? StateName(ref->State()) : "NULL"));
    }
    // The order of the tests matters, as a destroyed player must not be read. A skip is logged as
    // "State changed", because it has stopped the player.
    std::string why = !ref.Get()                        ? "Director destroyed"
                      : !ref->IsPlaying()               ? "State changed"
                      : ref->Time() >= ref->Duration()  ? "Reached duration"
                                                        : "Loop broken";
    std::string finalTime = ref.Get() ? engine::Format("{0:F2}", ref->Time()) : std::string("N/A");
    engine::Log::Info(engine::Format("[CutsceneManager] Phase {0} Timeline EXIT: {1} | FinalTime: {2}", phase, why, finalTime));
    _skipRequested = false;
    if (entry.showCinematicBars) {
        HideCinematicBars();
        // Waits the same span as the bars' delayed removal before the next phase or dialogue
        // begins.
        co_await engine::WaitSeconds(kBarsLinger);
    }
}

void CutsceneManager::ShowCinematicBars() {
    // A second call while bars are up does nothing. HideCinematicBars clears this reference at
    // once, so new bars can be built while the old ones still slide out.
    if (_cinematicBarsCanvas.Get()) return;
    engine::GameObject* root = engine::World::Instance().CreateObject("CinematicBars_Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kBarsSortingOrder;
    _cinematicBarsCanvas = engine::Ref<engine::GameObject>(root);
    struct Bar {
        const char* name;
        float y;  // anchor and pivot row: 1 the top edge, 0 the bottom
    };
    for (Bar bar : {Bar{"TopBar", 1.0f}, Bar{"BottomBar", 0.0f}}) {
        engine::GameObject* go = engine::World::Instance().CreateObject(bar.name);
        go->SetParent(root);
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 across with a zero width delta stretch the bar over the full width.
        // The pivot sits on the same edge, so growing from 0 to kBarHeight moves the top bar's
        // lower side down and the bottom bar's upper side up.
        rect->anchorMin = {0.0f, bar.y};
        rect->anchorMax = {1.0f, bar.y};
        rect->pivot = {0.5f, bar.y};
        rect->SetAnchoredPosition({0, 0});
        rect->sizeDelta = {0, 0};
        auto* image = go->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 1);
        // Lets pointer input pass through to whatever lies under the bars.
        image->raycastTarget = false;
        engine::Tweens::SizeDelta(rect, {0, kBarHeight}, kBarSlide).SetEase(engine::Ease::OutCubic).SetLink(go->Handle());
    }
}

void CutsceneManager::HideCinematicBars() {
    engine::GameObject* root = _cinematicBarsCanvas.Get();
    if (!root) return;
    for (const char* name : {"TopBar", "BottomBar"})
        if (engine::GameObject* go = root->FindChild(name))
            if (auto* rect = go->GetComponent<engine::RectTransform>()) {
                // A slide-in still running would compete with the slide-out for the same size.
                engine::Tweens::Kill(rect);
                engine::Tweens::Kill(go);
                engine::Tweens::SizeDelta(rect, {0, 0}, kBarSlide).SetEase(engine::Ease::InCubic).SetLink(go->Handle());
            }
    // The canvas may go with its scene before the delay is over, so the callback holds a Ref and
    // not a bare pointer.
    engine::Ref<engine::GameObject> doomed(root);
    engine::Tweens::DelayedCall(kBarsLinger, [doomed] {
        if (engine::GameObject* go = doomed.Get()) engine::Object::Destroy(go);
    });
    _cinematicBarsCanvas = {};
}

// Tries a canvas tagged "MainUI" first, then the fixed names in order, then the first active
// canvas without a parent that is not the cinematic bars. May return null, in which case nothing
// is hidden.
engine::GameObject* CutsceneManager::FindMainInterface() {
    engine::World& world = engine::World::Instance();
    std::vector<engine::Canvas*> canvases;
    world.FindObjectsOfType(canvases, /*includeInactive=*/false);
    for (engine::Canvas* canvas : canvases)
        if (canvas->gameObject()->Tag() == "MainUI") return canvas->gameObject();
    // The first name that exists settles the search: if that object has no canvas the result is
    // null, and neither the other names nor the fallback are tried.
    for (const char* name : {"HUD", "Canvas", "MainCanvas"})
        if (engine::GameObject* go = world.Find(name))
            return go->GetComponent<engine::Canvas>() ? go : nullptr;
    for (engine::Canvas* canvas : canvases)
        if (canvas->gameObject()->Name() != "CinematicBars_Canvas" && !canvas->gameObject()->Parent())
            return canvas->gameObject();
    return nullptr;
}

// ---------------------------------------------------------------- resets

void CutsceneManager::ResetCutscene(int dayNumber) {
    engine::Prefs::DeleteKey(DaySeenKey(dayNumber));
    engine::Log::Info(engine::Format("[CutsceneManager] Reset seen-flag for day {0}.", dayNumber));
    engine::Prefs::Save();
}

// Clears the zone's live count together with the stored one, so the next load is visit 1 again.
void CutsceneManager::ResetZoneVisitCount(ZoneData* zone) {
    if (!zone) return;
    zone->expeditionCount = 0;
    engine::Prefs::DeleteKey(ExpeditionsKey(zone->zoneName));
    // Seen-flags are stored per visit number, so only the visits that still have an entry in the
    // list are cleared.
    for (const ZoneVisitCutsceneEntry& entry : zoneVisitCutscenes)
        if (entry.zone == zone) engine::Prefs::DeleteKey(ZoneSeenKey(zone->zoneName, entry.visitNumber));
    engine::Log::Info("[CutsceneManager] Reset visit count + seen-flags for zone '" + zone->zoneName + "'.");
    engine::Prefs::Save();
}

void CutsceneManager::Debug_ResetAllDayCutscenes() {
    if (dayCutscenes.empty()) {
        engine::Log::Warning("[CutsceneManager] No day cutscenes configured.");
        return;
    }
    for (const DayCutsceneEntry& entry : dayCutscenes) {
        engine::Prefs::DeleteKey(DaySeenKey(entry.dayNumber));
        engine::Log::Info(engine::Format("[CutsceneManager] ✅ Reset day cutscene flag: Day {0}", entry.dayNumber));
    }
    engine::Log::Info("[CutsceneManager] All day cutscene flags cleared.");
    engine::Prefs::Save();
}

void CutsceneManager::Debug_ResetAllZoneCutscenes() {
    if (zoneVisitCutscenes.empty()) {
        engine::Log::Warning("[CutsceneManager] No zone visit cutscenes configured.");
        return;
    }
    for (const ZoneVisitCutsceneEntry& entry : zoneVisitCutscenes) {
        if (!entry.zone) continue;
        engine::Prefs::DeleteKey(ZoneSeenKey(entry.zone->zoneName, entry.visitNumber));
        // A zone with several entries passes here more than once; repeating the count reset
        // changes nothing, while each entry has its own seen-flag to delete.
        engine::Prefs::DeleteKey(ExpeditionsKey(entry.zone->zoneName));
        entry.zone->expeditionCount = 0;
        engine::Log::Info(engine::Format("[CutsceneManager] ✅ Reset zone cutscene: '{0}' visit #{1}",
                                         entry.zone->zoneName, entry.visitNumber));
    }
    engine::Log::Info("[CutsceneManager] All zone cutscene flags + visit counts cleared.");
    engine::Prefs::Save();
}

void CutsceneManager::Debug_ResetEverything() {
    // Each half returns early on an empty list, and the other still runs.
    Debug_ResetAllDayCutscenes();
    Debug_ResetAllZoneCutscenes();
    engine::Log::Info("[CutsceneManager] ✅ Full reset complete. All cutscenes will play again.");
}

void CutsceneManager::Debug_ReplayLastZoneCutscene() {
    if (isCutsceneActive_) {
        engine::Log::Warning("[CutsceneManager] A cutscene is already playing.");
        return;
    }
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? game->currentZone : nullptr;
    if (!zone) {
        engine::Log::Warning("[CutsceneManager] No current zone found.");
        return;
    }
    // Happens before the search, so the zone's count and flags are cleared even when no cutscene
    // is found.
    ResetZoneVisitCount(zone);
    // Plays the zone's first non-empty entry whatever its visit number, and sets no seen-flag, so
    // the entry can still play on its proper visit.
    for (const ZoneVisitCutsceneEntry& entry : zoneVisitCutscenes)
        if (entry.zone == zone && !entry.sequence.empty()) {
            engine::Log::Info("[CutsceneManager] ▶ Replaying cutscene for '" + zone->zoneName + "'");
            PlayCutscene(entry.sequence);
            return;
        }
    engine::Log::Warning("[CutsceneManager] No cutscene found for zone '" + zone->zoneName + "'.");
}

/*
 * Runs the end screen from showing to leaving. ShowEndOfGamePanel switches the object on, stops
 * fishing, fills the statistics, finds the HUD to fade and plays the entrance sequence. When that
 * completes, the panel's canvas group starts taking input, which both button handlers test first.
 * ReturnToMenu hands over to PlayerManager, while ContinueJourney plays an exit sequence whose
 * completion brings back the HUD and fishing, starts a new day if the last one ended, and
 * deactivates the panel.
 */
#include "story/EndOfGamePanel.h"

#include <cmath>
#include <vector>

#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishingManager.h"

namespace {
// The table's text, or the built-in one when the table has none.
std::string Text(std::string_view key, std::string_view builtIn) {
    std::string text = engine::Locale::GetString("Skills", key);
    // A result starting with '#' counts as a missing entry, so a table text cannot itself begin
    // with that character.
    if (text.empty() || text.front() == '#') return std::string(builtIn);
    return text;
}

void SetEnabledFishing(bool enabled) {
    if (FishingManager* fishing = FishingManager::Instance()) fishing->SetEnabled(enabled);
}
}  // namespace

// NaN, infinite and negative times count as 0. The finite test comes before the cast because
// converting NaN or infinity to an integer is undefined.
std::string EndOfGamePanel::FormatPlayTime(double seconds) {
    // A long game is counted in hours, never folded into days.
    long long total = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    // 90184.9 seconds become 90184: 90184 / 3600 is 25 hours, 1503 minutes % 60 leaves 3, and
    // 90184 % 60 leaves 4.
    long long hours = total / 3600;
    int minutes = static_cast<int>(total / 60 % 60);
    int secs = static_cast<int>(total % 60);
    if (hours >= 1)
        return engine::Format(Text("#ui.endofdemo.timeformat.hours", "{0:D1}h {1:D2}m {2:D2}s"), hours, minutes, secs);
    return engine::Format(Text("#ui.endofdemo.timeformat.short", "{0:D2}m {1:D2}s"), minutes, secs);
}

// Fills just the references that are still empty, so it can run from Awake and again from
// ShowEndOfGamePanel without replacing anything.
void EndOfGamePanel::TakeOwnParts() {
    if (!panelCanvasGroup) panelCanvasGroup = engine::Ref<engine::CanvasGroup>(gameObject()->GetOrAddComponent<engine::CanvasGroup>());
    if (!panelRect) panelRect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
}

void EndOfGamePanel::Awake() { TakeOwnParts(); }

void EndOfGamePanel::Start() {
    engine::ObjectHandle self = Handle();
    if (engine::Button* back = returnToMenuButton.Get())
        back->onClick.Add(self, [this] { ReturnToMenu(); }).Release();
    if (engine::Button* on = continueJourneyButton.Get())
        on->onClick.Add(self, [this] { ContinueJourney(); }).Release();
}

// False without a canvas group. The entrance raises both flags at its end and ContinueJourney
// drops them, so clicks during either animation are ignored.
bool EndOfGamePanel::IsInteractable() const {
    const engine::CanvasGroup* group = panelCanvasGroup.Get();
    return group && group->interactable && group->blocksRaycasts;
}

// Adds a CanvasGroup on first use, so a text can be faded without preparing it in the scene. Null
// when the reference is empty, which callers have to allow for.
engine::CanvasGroup* EndOfGamePanel::GroupOf(const engine::Ref<engine::TypewriterText>& text) const {
    engine::TypewriterText* t = text.Get();
    return t ? t->gameObject()->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

void EndOfGamePanel::UpdateStats() {
    GameManager* game = GameManager::Instance();
    FishLogManager* log = FishLogManager::Instance();
    if (engine::TypewriterText* t = timeStat.Get())
        t->SetText("<c=white>" + Text("#ui.endofdemo.time.text", "Time To Complete: ") + "<c=yellow>" +
                   FormatPlayTime(game ? game->totalPlayTime : 0.0));
    if (engine::TypewriterText* t = fishStat.Get())
        t->SetText(engine::Format("<c=white>{0}<c=yellow>{1:N0}", Text("#ui.endofdemo.fishcaught.text", "Fish Caught: "),
                                  log ? log->TotalGlobalFishCaught() : 0));
    // The space sits in the format here because this built-in label has none at its end, unlike
    // the two above. The count comes from the stored prefs, 0 if nothing was written.
    if (engine::TypewriterText* t = skillsStat.Get())
        t->SetText(engine::Format("<c=white>{0} <c=yellow>{1}", Text("#ui.endofdemo.skills.text", "Skills Bought:"),
                                  engine::Prefs::GetInt(TotalSkillsKey, 0)));
}

// Tries canvases tagged MainUI, then a fixed list of names in order, then a screen-space overlay
// canvas. The panel's own canvas is passed over in each step, because fading it would hide the
// panel too.
engine::Canvas* EndOfGamePanel::FindMainCanvas() const {
    const engine::Canvas* own = gameObject()->GetComponentInParent<engine::Canvas>();
    auto usable = [own](engine::GameObject* go) -> engine::Canvas* {
        engine::Canvas* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
        return canvas && canvas != own ? canvas : nullptr;
    };
    engine::World& world = engine::World::Instance();
    std::vector<engine::GameObject*> tagged;
    for (engine::Canvas* canvas : [&] {
             std::vector<engine::Canvas*> all;
             world.FindObjectsOfType(all);
             return all;
         }())
        if (canvas->gameObject()->Tag() == "MainUI")
            if (engine::Canvas* found = usable(canvas->gameObject())) return found;
    for (const char* name : {"HUD", "Canvas", "MainCanvas", "FishingCanvas", "FishingUI"})
        if (engine::Canvas* found = usable(world.Find(name))) return found;
    std::vector<engine::Canvas*> all;
    world.FindObjectsOfType(all);
    for (engine::Canvas* canvas : all)
        if (canvas != own && canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay) return canvas;
    return nullptr;
}

void EndOfGamePanel::ShowEndOfGamePanel() {
    std::vector<engine::GameObject*> chain;
    // Parents are gathered from the nearest upward and switched on in reverse, root first, so
    // everything above is active before the panel itself.
    for (engine::GameObject* up = gameObject()->Parent(); up; up = up->Parent()) chain.push_back(up);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!(*it)->ActiveSelf()) (*it)->SetActive(true);
    gameObject()->SetActive(true);
    IsVisible = true;
    TakeOwnParts();

    SetEnabledFishing(false);
    UpdateStats();
    if (FishTrackerHUD* tracker = engine::World::Instance().FindObjectOfType<FishTrackerHUD>()) tracker->ForceHide();
    // An assigned group is used as it is. ContinueJourney resets it, so the next showing searches
    // again.
    if (!mainUICanvasGroup) {
        if (engine::Canvas* canvas = FindMainCanvas()) {
            _hiddenMainUICanvas = engine::Ref<engine::Canvas>(canvas);
            mainUICanvasGroup = engine::Ref<engine::CanvasGroup>(canvas->gameObject()->GetOrAddComponent<engine::CanvasGroup>());
        } else {
            engine::Log::Warning("[EndOfGamePanel] Could not find main UI canvas to fade. Tag your main canvas 'MainUI'.");
        }
    }

    // An exit still under way would deactivate the panel when it completes, so old sequences are
    // stopped before a new entrance is built.
    entrance_.Kill();
    exit_.Kill();
    engine::CanvasGroup* panel = panelCanvasGroup.Get();
    engine::RectTransform* rect = panelRect.Get();
    if (panel) {
        panel->SetAlpha(0.0f);
        panel->interactable = false;
        panel->blocksRaycasts = false;
    }
    for (const auto* text : {&titleText, &subtitleText, &closingText, &timeStat, &fishStat, &skillsStat})
        if (engine::CanvasGroup* group = GroupOf(*text)) group->SetAlpha(0.0f);
    for (const auto* text : {&timeStat, &fishStat, &skillsStat})
        if (engine::TypewriterText* t = text->Get()) t->gameObject()->SetLocalScale({0.75f, 0.75f});
    if (rect) {
        // Remembered just once. The exit leaves the panel 40 units lower, so with a resting y of 0
        // a second reading would take -40 as the place to return to, and the panel would sink with
        // each showing.
        if (!hasRestingPosition_) {
            restingPosition_ = rect->AnchoredPosition();
            hasRestingPosition_ = true;
        }
        rect->SetAnchoredPosition({restingPosition_.x, restingPosition_.y - 50.0f});
    }

    using engine::Ease;
    using engine::Tweens;
    engine::Sequence s = Tweens::Sequence();
    auto fade = [&s](float at, engine::CanvasGroup* group, float duration) {
        if (group) s.Insert(at, Tweens::Fade(group, 1.0f, duration).SetEase(Ease::OutCubic));
    };
    if (engine::CanvasGroup* hud = mainUICanvasGroup.Get()) {
        // A HUD faded out must not take clicks: its buttons would answer unseen.
        hud->blocksRaycasts = false;
        s.Insert(0.0f, Tweens::Fade(hud, 0.0f, 0.3f).SetEase(Ease::OutCubic));
    }
    fade(0.15f, panel, 0.35f);
    if (rect) s.Insert(0.15f, Tweens::AnchorMove(rect, restingPosition_, 0.4f).SetEase(Ease::OutCubic));
    fade(0.45f, GroupOf(titleText), 0.25f);
    fade(0.65f, GroupOf(subtitleText), 0.2f);
    float at = 0.9f;
    for (const auto* text : {&timeStat, &fishStat, &skillsStat}) {
        if (engine::TypewriterText* t = text->Get()) {
            s.Insert(at, Tweens::Fade(GroupOf(*text), 1.0f, 0.15f));
            s.Insert(at, Tweens::Scale(t->gameObject(), 1.0f, 0.3f).SetEase(Ease::OutBack));
        }
        // Advances even when a text is missing, so the statistics keep their slots at 0.9, 1.1 and
        // 1.3 seconds.
        at += 0.2f;
    }
    // Ends at 1.6 + 0.35 = 1.95 seconds, matching EntranceDuration; a longer fade here would delay
    // the buttons past that constant.
    fade(1.6f, GroupOf(closingText), 0.35f);
    // Always the full length, so the buttons wake at the same moment whatever is missing.
    s.InsertCallback(EntranceDuration, [] {});
    engine::Ref<engine::CanvasGroup> group = panelCanvasGroup;
    // Holds a copy of the reference, not the raw pointer, and asks it again at the end, since the
    // group may be gone by then.
    s.OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) {
            g->interactable = true;
            g->blocksRaycasts = true;
        }
    });
    s.SetUpdate(true).SetLink(Handle());
    entrance_ = s;
}

void EndOfGamePanel::ReturnToMenu() {
    if (!IsInteractable()) return;
    IsVisible = false;
    if (PlayerManager* day = PlayerManager::Instance()) day->ReturnToMenu();
}

void EndOfGamePanel::ContinueJourney() {
    if (!IsInteractable()) return;
    IsVisible = false;
    entrance_.Kill();
    engine::CanvasGroup* panel = panelCanvasGroup.Get();
    engine::RectTransform* rect = panelRect.Get();
    if (panel) {
        panel->interactable = false;
        panel->blocksRaycasts = false;
    }
    engine::Sequence s = engine::Tweens::Sequence();
    if (panel) s.Insert(0.0f, engine::Tweens::Fade(panel, 0.0f, 0.4f).SetEase(engine::Ease::InCubic));
    if (rect)
        s.Insert(0.0f, engine::Tweens::AnchorMoveY(rect, rect->AnchoredPosition().y - 40.0f, 0.4f).SetEase(engine::Ease::InCubic));
    s.InsertCallback(0.4f, [] {});
    s.OnComplete([this] {
        if (engine::CanvasGroup* hud = mainUICanvasGroup.Get()) {
            hud->blocksRaycasts = true;
            // A tween of its own outside exit_, so it can go on after the panel has been
            // deactivated below.
            engine::Tweens::Fade(hud, 1.0f, 0.4f).SetUpdate(true);
        }
        mainUICanvasGroup.Reset();
        _hiddenMainUICanvas.Reset();
        // Comes before StartNewDay, so the new day begins with fishing already enabled. dayEnded
        // is set by KrakenBossFight::Win; if no day has ended, the current one simply goes on.
        SetEnabledFishing(true);
        // The Kraken's day is over and paid: the journey goes on with a fresh day in these waters.
        if (PlayerManager* day = PlayerManager::Instance(); day && day->dayEnded) day->StartNewDay();
        gameObject()->SetActive(false);
    });
    s.SetUpdate(true).SetLink(Handle());
    exit_ = s;
}

// The closing animation is left alone: its own end is what switches the panel off.
void EndOfGamePanel::OnDisable() { entrance_.Kill(); }

// The flag is static; a panel that goes with its scene must not leave fishing frozen.
void EndOfGamePanel::OnDestroy() { IsVisible = false; }

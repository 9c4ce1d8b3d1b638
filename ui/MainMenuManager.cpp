/*
 * Runs the title screen on top of the preference store, which tells whether a save exists and what
 * it holds, and the cloud-save service, whose state changes refresh the Continue button. Start
 * caches the texts, hides the popups and clears an outdated save before the button first takes its
 * state. A new game goes through the confirmation popup only when there is a save to lose. Both
 * that path and the outdated-save wipe take a DeviceSettings snapshot, delete all preferences and
 * write the snapshot back, so the snapshot has to be read before the deletion.
 */
#include "ui/MainMenuManager.h"

#include <cmath>

#include "core/AchievementManager.h"
#include "core/CurrencyFormatter.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/SkillManager.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/InputState.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "services/AdsManager.h"
#include "save/SteamCloudSaveService.h"
#include "services/FirebaseAnalyticsManager.h"
#include "services/PlatformServices.h"
#include "ui/SceneTransitionManager.h"
#include "ui/SettingsMenu.h"

namespace {

using Brindlecove::Save::SteamCloudSaveService;

// The keys used here are looked up in the "Skills" table, even those that begin with "#ui.hud" or
// "#ui.receipt".
std::string Text(std::string_view key) { return engine::Locale::GetString("Skills", key); }

// Skips a label whose reference yields null, so the popup can be filled with some of its labels
// absent.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------- first frame

void MainMenuManager::Start() {
    // Read once and kept: OnClickNewGame and FormatPlayTime build their lines from these copies,
    // not from fresh lookups.
    _timePlayedLoc = Text("#ui.hud.timeplayed.text");
    _fishCaughtLoc = Text("#ui.receipt.fish.caught.title");
    _skillsBoughtLoc = Text("#ui.endofdemo.skills.text");
    _moneyLoc = Text("#ui.hud.money.text");
    _goldUnitLoc = Text("#ui.unit.gold");
    _hoursFormatLoc = Text("#ui.endofdemo.timeformat.hours");

    // The authored scale is captured before the first opening, because OnClickNewGame may shrink
    // the popup to zero and then needs this value as the tween's target.
    if (engine::GameObject* popup = confirmationPopup.Get()) {
        _popupOriginalScale = popup->LocalScale();
        popup->SetActive(false);
    }
    // The label's authored colour is taken as the enabled look. This has to come before
    // RefreshContinueButtonState, which may overwrite it with the inactive colour.
    if (engine::Label* label = continueButtonText.Get()) _activeTextColour = label->color;
    // Without a prompt panel there is nothing to open, so the polling routine isn't started.
    if (engine::GameObject* prompt = conflictPromptPanel.Get()) {
        prompt->SetActive(false);
        StartRoutine(ConflictPoll());
    }
    // Wiping before the refresh below means the Continue button already finds SaveKey gone and
    // comes up disabled.
    if (GameManager::IsSaveOutdated()) {
        engine::Log::Info("[MainMenu] A save from an older save version was found; wiping it.");
        WipeOutdatedSave();
    }
    RefreshContinueButtonState();
    // The handlers capture a Ref and test it, so a call that arrives after this object is gone
    // does nothing.
    engine::Ref<MainMenuManager> self(this);
    // The event belongs to the service class and not to this object, so the subscription is kept
    // in a member for OnDestroy to end.
    cloudState_ = SteamCloudSaveService::OnCloudStateChanged.Add(Handle(), [self] {
        if (self) self->RefreshContinueButtonState();
    });
    if (engine::Button* exit = exitButton.Get())
        exit->onClick.Add(Handle(), [self] { if (self) self->OnExitButtonClicked(); }).Release();
}

void MainMenuManager::OnDestroy() { cloudState_.Reset(); }

// Escape closes one panel per press: open credits come before open settings, and with neither open
// the key does nothing here.
void MainMenuManager::Update() {
    if (!engine::Engine::Instance().Input().WasPressedThisFrame(engine::Key::Escape)) return;
    engine::GameObject* credits = creditsPanel.Get();
    SettingsMenu* settings = settingsPanel.Get();
    if (credits && credits->ActiveSelf())
        CloseCreditsPanel();
    else if (settings && settings->IsVisible())
        settings->CloseSettings();
}

// The presence of SaveKey alone decides; its value isn't read. Running again on cloud state
// changes lets the button follow a key that appears or vanishes while the menu is open.
void MainMenuManager::RefreshContinueButtonState() {
    engine::Button* button = continueButton.Get();
    if (!button) return;
    bool hasSave = engine::Prefs::HasKey(SaveKey);
    button->SetInteractable(hasSave);
    if (engine::Label* label = continueButtonText.Get()) label->color = hasSave ? _activeTextColour : inactiveTextColour;
}

// ---------------------------------------------------------------- continue and new game

void MainMenuManager::GoToGameScene() {
    // With no transition manager present the scene is loaded directly, so the menu doesn't depend
    // on the curtain.
    if (SceneTransitionManager* curtain = SceneTransitionManager::Instance())
        curtain->TransitionToScene(gameSceneName);
    else
        engine::Engine::Instance().Scenes().LoadScene(gameSceneName);
}

void MainMenuManager::OnContinueClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    GoToGameScene();
}

// Cuts the time to whole seconds, counting negatives as 0, and splits it. The hours wrap at 24:
// 93784 seconds are 26 h 3 min 4 s, so the format receives 2, 3 and 4.
std::string MainMenuManager::FormatPlayTime(double seconds) const {
    auto total = static_cast<long long>(std::max(0.0, seconds));
    return engine::Format(_hoursFormatLoc, (total / 3600) % 24, (total / 60) % 60, total % 60);
}

// With no save there is nothing to lose and the game starts at once. Otherwise nothing is deleted
// here: the popup is filled and shown, and the wipe waits for StartNewGameConfirmed.
void MainMenuManager::OnClickNewGame() {
    if (!engine::Prefs::HasKey(SaveKey)) {
        StartNewGameConfirmed();
        return;
    }
    float playTime = engine::Prefs::GetFloat(PlayTimeKey, 0.0f);
    int fish = engine::Prefs::GetInt(TotalFishKey, 0);
    int skills = engine::Prefs::GetInt(TotalSkillsKey, 0);
    double money = 0.0;
    // Money has two stored forms. The text under "TotalMoneyDouble" wins when its key exists, and
    // the integer under TotalMoneyKey serves only when it doesn't. Text that fails to parse, or
    // parses to infinity or NaN, counts as 0 and doesn't fall back to the integer.
    if (engine::Prefs::HasKey("TotalMoneyDouble")) {
        auto parsed = engine::ParseDoubleInvariant(engine::Prefs::GetString("TotalMoneyDouble", "0"));
        money = parsed && std::isfinite(*parsed) ? *parsed : 0.0;
    } else {
        money = engine::Prefs::GetInt(TotalMoneyKey, 0);
    }
    SetText(timePlayedText, _timePlayedLoc + " <color=yellow>" + FormatPlayTime(playTime) + "</color>");
    SetText(fishCaughtText, engine::Format("{0} <color=yellow>{1:N0}</color>", _fishCaughtLoc, fish));
    SetText(skillsText, engine::Format("{0} <color=yellow>{1}</color>", _skillsBoughtLoc, skills));
    SetText(goldText, _moneyLoc + " <color=yellow>" + CurrencyFormatter::FormatMoneyPrecise(money) + " " + _goldUnitLoc +
                          "</color>");

    engine::GameObject* popup = confirmationPopup.Get();
    if (!popup) return;
    popup->SetActive(true);
    engine::CanvasGroup* overlay = popupOverlay.Get();
    engine::RectTransform* content = popupContent.Get();
    // The two-part animation needs both optional pieces: the overlay fades in over half the
    // duration, 0.15 s of the default 0.3, while the content grows. If either is missing, the
    // popup object itself grows instead.
    if (overlay && content) {
        // A closing tween from CancelNewGame may still be running. Left alive, it would pull
        // against the new one, and its completion would hide the popup that was just opened.
        engine::Tweens::Kill(overlay);
        overlay->alpha = 0.0f;
        engine::Tweens::Fade(overlay, 1.0f, popupAnimDuration * 0.5f).SetEase(engine::Ease::Linear).SetUpdate(true);
        engine::Tweens::Kill(content->gameObject());
        content->gameObject()->SetLocalScale({0.0f, 0.0f});
        engine::Tweens::Scale(content, 1.0f, popupAnimDuration).SetEase(popupEaseType).SetUpdate(true);
    } else {
        engine::Tweens::Kill(popup);
        popup->SetLocalScale({0.0f, 0.0f});
        // Grows back to the scale captured in Start, since the popup object may have been authored
        // at a scale other than 1.
        engine::Tweens::Scale(popup, _popupOriginalScale, popupAnimDuration).SetEase(popupEaseType).SetUpdate(true);
    }
}

// Reverses the opening and deactivates the popup only when the shrinking ends. The hide hangs on
// the scale tween because that one runs longer than the fade: 0.3 s against 0.15 s by default.
void MainMenuManager::CancelNewGame() {
    engine::GameObject* popup = confirmationPopup.Get();
    if (!popup) return;
    engine::Ref<engine::GameObject> ref(popup);
    // Holds a Ref and not the raw pointer, because the popup may be destroyed before the tween
    // completes.
    auto hide = [ref] {
        if (ref) ref->SetActive(false);
    };
    engine::CanvasGroup* overlay = popupOverlay.Get();
    engine::RectTransform* content = popupContent.Get();
    if (overlay && content) {
        engine::Tweens::Kill(overlay);
        engine::Tweens::Kill(content->gameObject());
        engine::Tweens::Fade(overlay, 0.0f, popupAnimDuration * 0.5f).SetEase(engine::Ease::Linear).SetUpdate(true);
        engine::Tweens::Scale(content, 0.0f, popupAnimDuration).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(hide);
    } else {
        engine::Tweens::Kill(popup);
        engine::Tweens::Scale(popup, 0.0f, popupAnimDuration).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(hide);
    }
}

// A default read here for an unset key becomes a stored value after the wipe: if PREF_ZOOM was
// never set, it comes back as a stored 1. The resolution and the analytics choice are the
// exceptions and can stay unset.
MainMenuManager::DeviceSettings MainMenuManager::ReadDeviceSettings() {
    DeviceSettings keep;
    keep.fpsIndex = engine::Prefs::GetInt(SettingsMenu::PREF_FPS_INDEX, 2);
    keep.shake = engine::Prefs::GetInt(SettingsMenu::PREF_SHAKE, 1);
    keep.vfx = engine::Prefs::GetInt(SettingsMenu::PREF_VFX, 1);
    keep.zoom = engine::Prefs::GetInt(SettingsMenu::PREF_ZOOM, 1);
    keep.autoReel = engine::Prefs::GetInt(SettingsMenu::PREF_AUTO_REEL, 0);
    keep.ads = engine::Prefs::GetInt(AdsManager::PREF_ADS_ENABLED, 1);
    // -1 marks a resolution that was never stored. The write-back tests for it, so the key stays
    // absent instead of holding -1.
    keep.resIndex = engine::Prefs::GetInt(SettingsMenu::PREF_RES_INDEX, -1);
    keep.display = engine::Prefs::GetInt(SettingsMenu::PREF_DISPLAY, 0);
    // StartNewGameConfirmed replaces these three with the live volumes, while WipeOutdatedSave
    // uses them as read.
    keep.music = engine::Prefs::GetFloat(SoundManager::MusicVolumeKey, 1.0f);
    keep.ambience = engine::Prefs::GetFloat(SoundManager::AmbienceVolumeKey, 1.0f);
    keep.sfx = engine::Prefs::GetFloat(SoundManager::SfxVolumeKey, 1.0f);
    keep.locale = engine::Locale::SelectedLocale();
    // Stays empty when the key is absent, so the write-back can tell an unset choice from a stored
    // 1.
    if (engine::Prefs::HasKey(FirebaseAnalyticsManager::ANALYTICS_ENABLED_KEY))
        keep.useAnalytics = engine::Prefs::GetInt(FirebaseAnalyticsManager::ANALYTICS_ENABLED_KEY, 1);
    return keep;
}

// Deletes everything, then writes the device settings back. Selecting the
// language again has the localisation system remember it anew.
void MainMenuManager::WipeKeepingDeviceSettings(const DeviceSettings& keep) {
    // This also removes the save, its counters and the volumes. The volumes in the snapshot aren't
    // written back below: each caller restores them in its own way afterwards.
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt(SettingsMenu::PREF_FPS_INDEX, keep.fpsIndex);
    engine::Prefs::SetInt(SettingsMenu::PREF_SHAKE, keep.shake);
    engine::Prefs::SetInt(SettingsMenu::PREF_VFX, keep.vfx);
    engine::Prefs::SetInt(SettingsMenu::PREF_ZOOM, keep.zoom);
    engine::Prefs::SetInt(SettingsMenu::PREF_AUTO_REEL, keep.autoReel);
    engine::Prefs::SetInt(AdsManager::PREF_ADS_ENABLED, keep.ads);
    if (keep.resIndex >= 0) engine::Prefs::SetInt(SettingsMenu::PREF_RES_INDEX, keep.resIndex);
    engine::Prefs::SetInt(SettingsMenu::PREF_DISPLAY, keep.display);
    if (!keep.locale.empty()) engine::Locale::SetSelectedLocale(keep.locale);
    if (keep.useAnalytics) engine::Prefs::SetInt(FirebaseAnalyticsManager::ANALYTICS_ENABLED_KEY, *keep.useAnalytics);
}

// The order matters: snapshot, wipe, restore, reset the managers, then save. Saving any earlier
// would let the wipe erase the fresh state or store progress that hasn't been reset yet.
void MainMenuManager::StartNewGameConfirmed() {
    DeviceSettings keep = ReadDeviceSettings();
    SoundManager* sound = SoundManager::Instance();
    // The live volumes replace the stored ones, so a level not yet written to the preferences
    // survives. SaveSettings stores them again after the wipe.
    keep.music = sound->globalMusicVolume;
    keep.ambience = sound->globalAmbianceVolume;
    keep.sfx = sound->globalSfxVolume;
    GameManager* game = GameManager::Instance();
    if (game) game->totalPlayTime = 0.0;

    WipeKeepingDeviceSettings(keep);
    sound->globalMusicVolume = keep.music;
    sound->globalAmbianceVolume = keep.ambience;
    sound->globalSfxVolume = keep.sfx;
    sound->SaveSettings();

    // Deleting preferences doesn't reach what the managers hold in memory, so each one that exists
    // is told to reset itself.
    if (FishLogManager* log = FishLogManager::Instance()) log->ResetLog();
    if (SkillManager* skills = SkillManager::Instance()) skills->ResetSkillTree();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->ResetAchievementData();
    // The flag differs on purpose between the two callers: false for a new game, true for the
    // outdated-save wipe.
    PlatformServices::ProgressReset(/*storeSideToo=*/false);
    if (game) {
        game->ResetData();
        game->SaveGameData();
    }
    GoToGameScene();
}

// Unlike a new game, this leaves the player on the title screen without a save: the volumes go
// straight to the preferences, the reset data isn't saved and no scene is loaded.
void MainMenuManager::WipeOutdatedSave() {
    DeviceSettings keep = ReadDeviceSettings();
    WipeKeepingDeviceSettings(keep);
    engine::Prefs::SetFloat(SoundManager::MusicVolumeKey, keep.music);
    engine::Prefs::SetFloat(SoundManager::AmbienceVolumeKey, keep.ambience);
    engine::Prefs::SetFloat(SoundManager::SfxVolumeKey, keep.sfx);

    if (FishLogManager* log = FishLogManager::Instance()) log->ResetLog();
    if (SkillManager* skills = SkillManager::Instance()) skills->ResetSkillTree();
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->ResetAchievementData();
    PlatformServices::ProgressReset(/*storeSideToo=*/true);
    if (GameManager* game = GameManager::Instance()) {
        game->totalPlayTime = 0.0;
        game->ResetData();
    }
    // Deleted after the resets, so that the key is gone even if one of them stored it again, and
    // the refresh in Start finds no save.
    engine::Prefs::DeleteKey(SaveKey);
    engine::Prefs::Save();
}

// ---------------------------------------------------------------- cloud conflict

engine::Routine MainMenuManager::ConflictPoll() {
    // Checks once a frame and ends at the first of three outcomes: a pending conflict, which opens
    // the prompt, a finished initial sync, or the time limit.
    double elapsed = 0.0;
    while (true) {
        // Looked up anew each frame, so a service that appears after the menu has started is still
        // noticed.
        SteamCloudSaveService* service = SteamCloudSaveService::Instance();
        // Tested before the sync flag, so a conflict still opens the prompt when the initial sync
        // is already marked as completed.
        if (service && service->HasPendingConflict) {
            if (engine::GameObject* prompt = conflictPromptPanel.Get()) prompt->SetActive(true);
            co_return;
        }
        if (SteamCloudSaveService::InitialSyncCompletedThisSession) co_return;
        co_await engine::NextFrame();
        // Unscaled time keeps the limit in real seconds even when the game's time scale is slowed
        // or zero.
        elapsed += engine::Time::UnscaledDeltaTime();
        if (elapsed >= ConflictPollSeconds) co_return;
    }
}

// ---------------------------------------------------------------- credits, settings, exit

void MainMenuManager::OnCreditsButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    engine::GameObject* panel = creditsPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    // Overlay and content are each optional and fade on their own: by default the overlay takes
    // 0.2 s and the content the full 0.4 s.
    if (engine::CanvasGroup* overlay = creditsOverlay.Get()) {
        // Stops a fade left over from CloseCreditsPanel, whose completion would otherwise
        // deactivate the panel that was just opened.
        engine::Tweens::Kill(overlay);
        overlay->alpha = 0.0f;
        engine::Tweens::Fade(overlay, 1.0f, creditsAnimDuration * 0.5f).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    if (engine::CanvasGroup* content = creditsContent.Get()) {
        engine::Tweens::Kill(content);
        content->alpha = 0.0f;
        engine::Tweens::Fade(content, 1.0f, creditsAnimDuration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
}

void MainMenuManager::CloseCreditsPanel() {
    SoundManager::PlaySound("WoodUI_Change");
    // A copy of the Ref lets the completion handler work without capturing this, and lets it skip
    // a panel that is gone by then.
    engine::Ref<engine::GameObject> panel = creditsPanel;
    engine::CanvasGroup* overlay = creditsOverlay.Get();
    engine::CanvasGroup* content = creditsContent.Get();
    if (overlay) engine::Tweens::Kill(overlay);
    if (content) {
        engine::Tweens::Kill(content);
        engine::Tweens::Fade(content, 0.0f, creditsAnimDuration * 0.6f).SetEase(engine::Ease::InQuad).SetUpdate(true);
    }
    // The overlay's fade carries the deactivation. Without an overlay there is no completion to
    // wait for, so the panel goes at once.
    if (overlay)
        engine::Tweens::Fade(overlay, 0.0f, creditsAnimDuration * 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([panel] {
                if (panel) panel->SetActive(false);
            });
    else if (engine::GameObject* p = panel.Get())
        p->SetActive(false);
}

void MainMenuManager::OnSettingsButtonClicked() {
    if (SettingsMenu* settings = settingsPanel.Get()) settings->ShowPanel();
}

void MainMenuManager::OnExitButtonClicked() {
    SoundManager::PlaySound("WoodUI_Change");
    engine::Log::Info("Exiting Game...");
    engine::Application::Instance().Quit();
}

#pragma once
// The title screen: Continue (only with a save), New Game (with a popup that
// shows what the old save holds), Credits, Settings and Exit. A new game keeps
// the device settings (frame rate, switches, resolution, window mode, volumes,
// language), deletes every other preference, has the other managers reset,
// saves the fresh state and moves on through the scene curtain. Opening the
// title wipes a save of an older save version, and watches for a cloud-save
// conflict for 17 s to open the conflict prompt.
#include <optional>
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine
class SettingsMenu;

class MainMenuManager : public engine::Behaviour {
public:
    static constexpr const char* SaveKey = "HasSavedGame";
    static constexpr const char* PlayTimeKey = "TotalPlayTime";
    static constexpr const char* TotalFishKey = "TotalGlobalFishCaught";
    static constexpr const char* TotalSkillsKey = "TotalSkillsPurchased";
    static constexpr const char* TotalMoneyKey = "TotalMoney";
    static constexpr double ConflictPollSeconds = 17.0;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Label> continueButtonText;
    engine::Color inactiveTextColour{0.55f, 0.55f, 0.55f, 1.0f};
    engine::Ref<engine::Button> newGameButton;
    engine::Ref<engine::Button> exitButton;
    std::string gameSceneName = "GameScene";

    engine::Ref<engine::GameObject> confirmationPopup;
    engine::Ref<engine::CanvasGroup> popupOverlay;     // optional
    engine::Ref<engine::RectTransform> popupContent;   // optional
    float popupAnimDuration = 0.3f;
    engine::Ease popupEaseType = engine::Ease::OutBack;
    engine::Ref<engine::Label> timePlayedText;
    engine::Ref<engine::Label> fishCaughtText;
    engine::Ref<engine::Label> skillsText;
    engine::Ref<engine::Label> goldText;

    engine::Ref<SettingsMenu> settingsPanel;
    engine::Ref<engine::GameObject> creditsPanel;
    engine::Ref<engine::CanvasGroup> creditsOverlay;
    engine::Ref<engine::CanvasGroup> creditsContent;
    float creditsAnimDuration = 0.4f;
    engine::Ref<engine::GameObject> conflictPromptPanel;  // optional

    void OnContinueClicked();
    void OnClickNewGame();
    void StartNewGameConfirmed();
    void CancelNewGame();
    void OnCreditsButtonClicked();
    void CloseCreditsPanel();
    void OnSettingsButtonClicked();
    void OnExitButtonClicked();
    void RefreshContinueButtonState();

    // The popup's play-time text: hours, minutes and seconds of the day the time falls in.
    std::string FormatPlayTime(double seconds) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The keep-list of a new game and of the outdated-save wipe.
    struct DeviceSettings {
        int fpsIndex = 2, shake = 1, vfx = 1, zoom = 1, autoReel = 0, ads = 1, resIndex = -1, display = 0;
        float music = 1.0f, ambience = 1.0f, sfx = 1.0f;
        std::string locale;
        // The analytics opt-out, when the player set one: a new game must not opt them back in.
        std::optional<int> useAnalytics;
    };
    static DeviceSettings ReadDeviceSettings();
    static void WipeKeepingDeviceSettings(const DeviceSettings& keep);
    void WipeOutdatedSave();
    void GoToGameScene();
    engine::Routine ConflictPoll();

    std::string _timePlayedLoc, _fishCaughtLoc, _skillsBoughtLoc, _moneyLoc, _goldUnitLoc, _hoursFormatLoc;
    engine::Color _activeTextColour = engine::Color::White();
    engine::Vec2 _popupOriginalScale{1.0f, 1.0f};
    engine::Subscription cloudState_;
};

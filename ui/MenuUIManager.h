#pragma once
// The hub "MenuScene": its four tabs (zones, upgrades, fish log,
// achievements), exactly one panel shown at a time, the tab highlights, the
// money display, and three badges (an unseen species, a claimable
// achievement, an affordable locked zone) that follow the model's events. On
// the hub's first frame it finishes a pending new game and picks the first
// tab from the day counter and the menu-to-open request.
//
// Tutorial flags (ints, 1 once shown): "IntroDialogueSeen", "SkillTreeTutorSeen",
// "FishLogTutorSeen", "AchievementsTutorSeen".
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
}  // namespace engine
class Achievement;
class SkillTreePanel;

class MenuUIManager : public engine::SingleInstance<MenuUIManager> {
public:
    enum class Tab { None, Zones, Upgrades, FishLog, Achievements };

    struct TutorialRequest {
        std::string key;
        std::string sequence;
    };

    engine::Ref<engine::CanvasGroup> zonesPanel, upgradesPanel, fishLogPanel, achievementsPanel;
    engine::Ref<SkillTreePanel> skillTreePanel;
    engine::Ref<engine::Label> moneyText, moneyTextShadow;
    std::vector<engine::Ref<engine::CanvasGroup>> allPanels;
    engine::Ref<engine::GameObject> newIndicator;
    engine::Ref<engine::GameObject> achievementNotificationIndicator;
    engine::Ref<engine::GameObject> zoneNotificationIndicator;
    engine::Ref<engine::Button> zonesButton, upgradesButton, fishLogButton, achievementsButton;
    engine::Ref<engine::Label> zonesButtonText, upgradesButtonText, fishLogButtonText, achievementsButtonText;
    engine::Ref<engine::GameObject> zonesButtonHighlight, upgradesButtonHighlight, fishLogButtonHighlight,
        achievementsButtonHighlight;
    // Content ids of the four tutorial dialogues; empty: none.
    std::string introTutorial, skillTreeTutorial, fishLogTutorial, achievementsTutorial;

    // True when some locked zone's effective price is within the money.
    static bool CanAffordAnyLockedZone();
    // After a zone purchase or a price change: the grid, the map and the zones
    // badge look again. The money event of a purchase comes before the zone
    // counts as open, so the money alone cannot tell them.
    static void RefreshZoneScreens();

    void OnZonesButtonClicked();
    void OnUpgradesButtonClicked() { OpenUpgradesPanel(); }
    void OpenUpgradesPanel();
    void OnFishLogButtonClicked();
    void OnAchievementsButtonClicked();
    void UpdateZoneNotification();

    Tab OpenTab() const { return openTab_; }
    // Tutorials asked of the dialogue box, in order (the box shows each once).
    const std::vector<TutorialRequest>& TutorialRequests() const { return tutorialRequests_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateMoneyText(double money);
    void ShowPanel(engine::CanvasGroup* panel);
    void UpdateTabHighlights(engine::Button* button, engine::GameObject* highlight);
    void ResetTab(engine::Button* button, engine::Label* label, engine::GameObject* highlight);
    void SelectTab(engine::Button* button, engine::Label* label, engine::GameObject* highlight);
    void UpdateNotifications();
    void UpdateAchievementNotification();
    void OnAchievementStateChanged(const Achievement& achievement);
    void RequestTutorial(const std::string& key, const std::string& sequence, int dayAbove);
    engine::Routine ShowIntroAfterDelay();

    Tab openTab_ = Tab::None;
    engine::Ref<engine::Button> _currentSelectedTab;
    std::vector<TutorialRequest> tutorialRequests_;
    engine::SubscriptionBag subscriptions_;
};

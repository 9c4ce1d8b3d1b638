#pragma once
// The hub "MenuScene": its tabs (zones, upgrades, fish log, achievements),
// exactly one panel shown at a time, the tab highlights, the money display,
// and the tabs' badges (an affordable locked zone, an unseen species, a
// claimable achievement) that follow the model's events. On the hub's first
// frame it finishes a pending new game and picks the first tab from the day
// counter and the menu-to-open request.
//
// Tutorial flags (ints, 1 once shown): "IntroDialogueSeen", "SkillTreeTutorSeen",
// "FishLogTutorSeen", "AchievementsTutorSeen".
#include <array>
#include <cstddef>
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
class AchievementsPanel;
class Achievement;
class FishLogPanel;
class SkillTreePanel;

class MenuUIManager : public engine::SingleInstance<MenuUIManager> {
public:
    // The tabs in the order of the bar; None counts them.
    enum class Tab { Zones, Upgrades, FishLog, Achievements, None };
    static constexpr std::size_t kTabCount = static_cast<std::size_t>(Tab::None);

    // What the hub holds of one tab; the scene builder fills a row per tab.
    struct TabParts {
        engine::Ref<engine::CanvasGroup> panel;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Label> label;
        engine::Ref<engine::GameObject> highlight;
        engine::Ref<engine::GameObject> badge;  // none on a tab without news
        std::string tutorial;                   // content id of its first-visit dialogue; empty: none
        std::string tutorialFlag;               // the flag the dialogue box writes once it showed it
        int tutorialDayAbove = 0;               // the dialogue waits until the day counter is past this
    };

    struct TutorialRequest {
        std::string key;
        std::string sequence;
    };

    std::array<TabParts, kTabCount> tabs;
    engine::Ref<SkillTreePanel> skillTreePanel;
    engine::Ref<FishLogPanel> fishLogPanelScript;  // optional
    engine::Ref<engine::Label> moneyText, moneyTextShadow;
    std::vector<engine::Ref<engine::CanvasGroup>> allPanels;
    // Refreshed each time its tab opens; none: the tab shows as built.
    engine::Ref<AchievementsPanel> achievementsPanelScript;
    // Content id of the welcome dialogue; empty: none.
    std::string introTutorial;

    TabParts& Parts(Tab tab) { return tabs[static_cast<std::size_t>(tab)]; }

    // True when some locked zone's effective price is within the money.
    static bool CanAffordAnyLockedZone();
    // After a zone purchase or a price change: the grid, the map and the zones
    // badge look again. The money event of a purchase comes before the zone
    // counts as open, so the money alone cannot tell them.
    static void RefreshZoneScreens();

    // A click on the tab's button: its panel, its highlight, its first-visit tutorial.
    void OnTabClicked(Tab tab);
    void OnZonesButtonClicked() { OnTabClicked(Tab::Zones); }
    void OnUpgradesButtonClicked() { OnTabClicked(Tab::Upgrades); }
    void OpenUpgradesPanel() { OnTabClicked(Tab::Upgrades); }
    void OnFishLogButtonClicked() { OnTabClicked(Tab::FishLog); }
    void OnAchievementsButtonClicked() { OnTabClicked(Tab::Achievements); }
    void UpdateZoneNotification();

    Tab OpenTab() const { return openTab_; }
    // Tutorials asked of the dialogue box, in order (the box shows each once).
    const std::vector<TutorialRequest>& TutorialRequests() const { return tutorialRequests_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateMoneyText(double money);
    void ShowPanel(Tab tab);
    void UpdateTabHighlights(Tab tab);
    static void ResetTab(const TabParts& parts);
    static void SelectTab(const TabParts& parts);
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

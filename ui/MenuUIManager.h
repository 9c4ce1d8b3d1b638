#pragma once
// The hub's tab manager: one of four panels open at a time, the pending new
// game finished on the hub's first frame, the first tab chosen by the day and
// the menu-to-open request, and the achievements badge kept in step with the
// model. The panels and buttons are not widgets yet; the open tab is a value
// and the badge an object that is shown or hidden.
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class GameObject;
}
class Achievement;

class MenuUIManager : public engine::SingleInstance<MenuUIManager> {
public:
    enum class Tab { None, Zones, Upgrades, FishLog, Achievements };

    // True when some locked zone's effective price is within the money.
    static bool CanAffordAnyLockedZone();

    void OnZonesButtonClicked();
    void OnUpgradesButtonClicked() { OpenUpgradesPanel(); }
    void OpenUpgradesPanel();
    void OnFishLogButtonClicked();
    void OnAchievementsButtonClicked();

    Tab OpenTab() const { return openTab_; }
    engine::GameObject* achievementNotificationIndicator = nullptr;
    engine::GameObject* newIndicator = nullptr;
    engine::GameObject* zoneNotificationIndicator = nullptr;

    void Awake() override;
    void Start() override;

private:
    void ShowPanel(Tab tab);
    void UpdateNotifications();
    void UpdateAchievementNotification();
    void UpdateZoneNotification();
    static void SetBadge(engine::GameObject* badge, bool shown);

    Tab openTab_ = Tab::None;
    engine::SubscriptionBag subscriptions_;
};

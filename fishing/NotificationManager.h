#pragma once
// The fishing HUD's floating texts: requests queue and show one every
// staggerDelay seconds of game time, so texts raised together do not pile up.
// Each shown text is a PopupNotification that rises, fades and removes itself.
#include <deque>
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/SingleInstance.h"

class NotificationManager : public engine::SingleInstance<NotificationManager> {
public:
    struct NotificationRequest {
        std::string text;
        engine::Vec2 position;  // x is the popup's random side offset, y the caller's y
        engine::Color color;
    };

    // Authored: the popup template (a widget with a PopupNotification) and the canvas it is created under.
    engine::Prefab notificationPrefab;
    engine::Ref<engine::GameObject> parentCanvas;
    float staggerDelay = 0.25f;

    // Raised as each popup is created (the HUD's tests and the bot read it).
    engine::Event<const NotificationRequest&> OnNotificationShown;

    // Queues a text; never refuses.
    void ShowNotification(const std::string& text, engine::Vec2 worldPosition, engine::Color color);
    // Drops every request not yet shown; popups already up run on.
    void ClearQueue() { queue_.clear(); }

    // The queue routine is running.
    bool IsProcessing() const;
    std::size_t QueuedCount() const { return queue_.size(); }

    void Awake() override { ClaimInstance(/*persistent=*/false); }

private:
    engine::Routine ProcessQueue();
    void CreatePopup(const NotificationRequest& request);

    std::deque<NotificationRequest> queue_;
    engine::RoutineHandle processing_;
};

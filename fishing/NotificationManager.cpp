/*
 * Spaces out floating texts through a queue emptied by a single routine. ShowNotification adds a
 * request and starts ProcessQueue if it is not running; each round takes one request, has
 * CreatePopup build it and then waits staggerDelay.
 */
#include "fishing/NotificationManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "fishing/FishingRandom.h"
#include "fishing/PopupNotification.h"

void NotificationManager::ShowNotification(const std::string& text, engine::Vec2 worldPosition, engine::Color color) {
    // The caller's x is not used. Each call draws twice, a side and a distance: 0.7 and 80 place
    // the text at x = 80, 0.2 and 80 at x = -80.
    float side = FishingRandom::Value();
    float offset = FishingRandom::Range(50.0f, 150.0f);
    queue_.push_back({text, {side > 0.5f ? offset : -offset, worldPosition.y}, color});
    if (!IsProcessing()) processing_ = StartRoutine(ProcessQueue());
}

// Asked of the scheduler, so a queue routine stopped from outside (the object
// switched off, its routines stopped) does not count as running.
bool NotificationManager::IsProcessing() const { return engine::Engine::Instance().Routines().IsRunning(processing_); }

engine::Routine NotificationManager::ProcessQueue() {
    while (!queue_.empty()) {
        // Taken out of the queue before the wait, so ClearQueue may empty it meanwhile.
        NotificationRequest request = std::move(queue_.front());
        queue_.pop_front();
        CreatePopup(request);
        // Also waits after the last popup, so a text queued just behind it still keeps the
        // distance.
        co_await engine::WaitSeconds(staggerDelay);
    }
}

void NotificationManager::CreatePopup(const NotificationRequest& request) {
    engine::GameObject* canvas = parentCanvas.Get();
    if (!notificationPrefab || !canvas) {
        engine::Log::Error("Notification Prefab or Parent Canvas not set in NotificationManager!");
        // The request is already off the queue, so it is dropped and OnNotificationShown is not
        // raised.
        return;
    }
    engine::GameObject* popup = engine::Instantiate(notificationPrefab, canvas);
    if (!popup) return;
    popup->SetLocalRotation(0.0f);
    if (engine::RectTransform* rect = engine::RectTransform::Of(popup))
        rect->SetAnchoredPosition(request.position);
    else
        popup->SetLocalPosition(request.position);
    if (PopupNotification* notification = popup->GetComponent<PopupNotification>()) {
        notification->Setup(request.text, request.color);
    } else {
        // Nothing would ever take a plain copy away: it goes after a popup's life.
        engine::Log::Warning("[Notifications] The popup template has no PopupNotification; its copy is removed after "
                             "a popup's life.");
        engine::Object::Destroy(popup, PopupNotification::kDefaultFadeDuration);
    }
    OnNotificationShown.Invoke(request);
}

#pragma once
// The modal offer to watch a rewarded ad for a reward. Offer() makes a new
// popup from the template "UI/AdRewardPopup"; watching runs the placement's
// rewarded ad, and when the ad pays out the caller's callback runs once and the
// popup switches to its reward view. The popup pays nothing itself.
//
// It draws nothing: the texts its views show are kept as plain strings, and
// its buttons are the On...Clicked operations.
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"

class AdRewardPopup : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "UI/AdRewardPopup";

    // The new popup, already shown, or null when nothing can be offered (the
    // reason goes to the log) or the template is missing.
    static AdRewardPopup* Offer(const std::string& title, const std::string& body, const std::string& placement,
                                float rewardAmount, std::function<void()> onRewardGranted,
                                std::function<void()> onDismissed = {});
    static bool CanOffer(bool logReason);

    void Show(const std::string& title, const std::string& body, const std::string& placement, float rewardAmount,
              std::function<void()> onRewardGranted, std::function<void()> onDismissed);
    // After the reward, the shown amount counts up to twice the reward.
    void SetDoubleReward() { doubleRewardEffect = true; }

    // The popup's buttons.
    void OnWatchAdClicked();
    void OnDismissClicked();
    void OnRewardCollect();

    // Held by handle: the views are children that scene code may destroy
    // between frames.
    engine::Ref<engine::GameObject> bodyParent;      // the offer view
    engine::Ref<engine::GameObject> onRewardParent;  // the reward view
    std::string titleText;
    std::string bodyText;
    std::string rewardValueText;
    bool watchAdInteractable = true;
    bool doubleRewardEffect = false;
    float reward = 0.0f;

private:
    void OnAdCompleted(const std::string& placement);
    void AnimateGold(float from, float to, float duration);
    engine::Routine CountUp(float from, float to, float duration);

    std::string m_placement;
    std::function<void()> m_onRewardGranted;
    std::function<void()> m_onDismissed;
    engine::Subscription adCompleted_;
    engine::RoutineHandle m_counterTween;
};

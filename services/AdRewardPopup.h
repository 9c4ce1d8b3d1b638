#pragma once
// The modal offer to watch a rewarded ad for a reward. Offer() makes a new
// popup from the template "UI/AdRewardPopup"; watching runs the placement's
// rewarded ad, and when that ad pays out the caller's callback runs once and
// the popup switches to its reward view, where the amount may count up to
// twice its value before Collect closes it. The popup pays nothing itself.
//
// Only the payout of this popup's own ad counts: the placement must be this
// offer's and the ad the last one this popup started, so one ad can never pay
// two offers.
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class AdRewardPopup : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "UI/AdRewardPopup";

    // Builds the popup's widgets under a new root named after the template and
    // returns the popup on it (inactive); without one the popup is bare objects.
    static inline std::function<AdRewardPopup*(const std::string& objectName)> templateLook;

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

    // The offer view and the reward view must exist; the rest is optional.
    engine::Ref<engine::GameObject> bodyParent;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> bodyText;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> dismissButton;
    engine::Ref<engine::GameObject> onRewardParent;
    engine::Ref<engine::Label> onRewardBodyText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Label> rewardValueText;

    bool doubleRewardEffect = false;
    float reward = 0.0f;

    const std::string& Placement() const { return m_placement; }
    // Subscribed to the ads manager's payouts: its ad is running or has run unrewarded.
    bool WaitingForAd() const { return adCompleted_.Active(); }
    bool CountingUp() const { return m_counterTween.IsActive(); }

    void OnDestroy() override;

private:
    void OnAdCompleted(const std::string& placement);
    void AnimateGold(float from, float to, float duration);
    void SetWatchInteractable(bool interactable);

    std::string m_placement;
    std::function<void()> m_onRewardGranted;
    std::function<void()> m_onDismissed;
    engine::Tween m_counterTween;
    engine::Subscription adCompleted_;
    engine::Subscription watchClick_, dismissClick_, collectClick_;
    bool watchInteractable_ = true;
    // The popup whose rewarded ad was started last.
    static inline engine::Ref<AdRewardPopup> s_adOwner;
};

/*
 * Offers the player a rewarded ad and pays out when it completes. Offer checks the gate and the
 * ad, builds a popup and hands it to Show, which fills the texts, binds the buttons and opens the
 * body view. Watching starts the ad; its completion runs the reward callback and swaps to the
 * reward view, where collecting merely closes the popup. Since the completion event reaches every
 * subscribed popup, a static owner reference records whose ad is running, and only that popup
 * pays.
 */
#include "services/AdRewardPopup.h"

#include "core/CurrencyFormatter.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"

namespace {
std::string MoneyText(double amount) { return CurrencyFormatter::FormatMoneyPrecise(amount) + " G"; }

// The template record names the popup object; its widgets come from the look
// the application registers (templateLook), else the two views are bare objects.
AdRewardPopup* Instantiate() {
    auto& content = engine::Engine::Instance().Content();
    if (!content.Exists(AdRewardPopup::TemplatePath)) return nullptr;
    auto record = content.Load(AdRewardPopup::TemplatePath);
    if (!record || !record->is_object()) return nullptr;
    engine::RecordReader r(*record, "UI/AdRewardPopup.json", "popup template");
    std::string name = r.String("objectName", "AdRewardPopup");
    if (AdRewardPopup::templateLook) {
        AdRewardPopup* popup = AdRewardPopup::templateLook(name);
        // Both views are required because completion switches from one to the other; a look that
        // lacks either is destroyed and the offer fails.
        if (popup && popup->bodyParent && popup->onRewardParent) return popup;
        if (popup) engine::Object::Destroy(popup->gameObject());
        return nullptr;
    }
    auto& world = engine::World::Instance();
    engine::GameObject* root = world.CreateObject(name);
    // Kept inactive while it is put together; Show activates it once texts, buttons and views are
    // set.
    root->SetActive(false);
    auto* popup = root->AddComponent<AdRewardPopup>();
    popup->bodyParent = world.CreateObject(r.String("bodyName", "Body"), root);
    popup->onRewardParent = world.CreateObject(r.String("rewardName", "OnReward"), root);
    return popup;
}
}  // namespace

// Tells whether an offer can be made right now. The grace period refuses silently even with
// logReason, as it is the expected state early in a game, while a missing manager or an unloaded
// ad is logged.
bool AdRewardPopup::CanOffer(bool logReason) {
    AdGateController* gate = AdGateController::Instance();
    if (!gate) {
        if (logReason)
            engine::Log::Warning("[AdRewardPopup] Can't offer: AdGateController.Instance is null (not in scene?).");
        return false;
    }
    if (!gate->CanOfferRewarded()) return false;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        if (logReason) engine::Log::Warning("[AdRewardPopup] Can't offer: AdsManager.Instance is null (not in scene?).");
        return false;
    }
    if (!ads->IsRewardedReady()) {
        if (logReason)
            engine::Log::Info("[AdRewardPopup] Can't offer: AdsManager.IsRewardedReady is false (ad not loaded/ready yet).");
        return false;
    }
    return true;
}

// On nullptr neither callback has run or will run, so the caller has to carry on by itself.
AdRewardPopup* AdRewardPopup::Offer(const std::string& title, const std::string& body, const std::string& placement,
                                    float rewardAmount, std::function<void()> onRewardGranted,
                                    std::function<void()> onDismissed) {
    if (!CanOffer(true)) return nullptr;
    AdRewardPopup* popup = Instantiate();
    if (!popup) {
        engine::Log::Warning(std::string("[AdRewardPopup] Popup template '") + TemplatePath + "' not found.");
        return nullptr;
    }
    popup->Show(title, body, placement, rewardAmount, std::move(onRewardGranted), std::move(onDismissed));
    return popup;
}

void AdRewardPopup::Show(const std::string& title, const std::string& body, const std::string& placement,
                         float rewardAmount, std::function<void()> onRewardGranted,
                         std::function<void()> onDismissed) {
    m_placement = placement;
    m_onRewardGranted = std::move(onRewardGranted);
    m_onDismissed = std::move(onDismissed);
    if (engine::Label* text = titleText.Get()) text->SetText(title);
    if (engine::Label* text = bodyText.Get()) text->SetText(body);
    // Bound afresh, so a second Show never leaves a button with two handlers.
    watchClick_.Reset();
    dismissClick_.Reset();
    collectClick_.Reset();
    if (engine::Button* b = watchAdButton.Get()) watchClick_ = b->onClick.Add(Handle(), [this] { OnWatchAdClicked(); });
    if (engine::Button* b = dismissButton.Get())
        dismissClick_ = b->onClick.Add(Handle(), [this] { OnDismissClicked(); });
    if (engine::Button* b = collectButton.Get())
        collectClick_ = b->onClick.Add(Handle(), [this] { OnRewardCollect(); });
    if (engine::Label* value = rewardValueText.Get()) {
        value->SetText(MoneyText(rewardAmount));
        // Kept as the starting amount for the count-up in OnAdCompleted, which writes to this same
        // label.
        reward = rewardAmount;
    }
    if (engine::GameObject* view = bodyParent.Get()) view->SetActive(true);
    if (engine::GameObject* view = onRewardParent.Get()) view->SetActive(false);
    gameObject()->SetActive(true);
}

void AdRewardPopup::SetWatchInteractable(bool interactable) {
    // Remembered apart from the button, so the guard in OnWatchAdClicked holds even when the popup
    // has no watch button.
    watchInteractable_ = interactable;
    if (engine::Button* b = watchAdButton.Get()) b->SetInteractable(interactable);
}

void AdRewardPopup::OnWatchAdClicked() {
    AdsManager* ads = AdsManager::Instance();
    // A disabled watch button takes no clicks: this popup's ad has been started.
    if (!ads || !watchInteractable_) return;
    // The button is disabled before the ad is requested, so a second click cannot start another
    // one. If the ad does not start, the subscription is dropped and the button enabled again for
    // a new try.
    SetWatchInteractable(false);
    adCompleted_ = ads->RewardedAdCompleted.Add(Handle(), [this](const std::string& p) { OnAdCompleted(p); });
    if (!ads->ShowRewarded(m_placement)) {
        adCompleted_.Reset();
        SetWatchInteractable(true);
        return;
    }
    // Claimed only once an ad has started, so a failed attempt here leaves another popup's claim
    // in place.
    s_adOwner = engine::Ref<AdRewardPopup>(this);
}

void AdRewardPopup::OnAdCompleted(const std::string& placement) {
    // Another offer's ad (another placement, or a later popup's ad after this
    // one's closed unrewarded) pays that offer, never this one.
    if (placement != m_placement || s_adOwner.Get() != this) return;
    // Subscription and ownership end before the callback runs, so a repeated completion event
    // cannot pay the reward twice.
    adCompleted_.Reset();
    s_adOwner.Reset();
    if (m_onRewardGranted) m_onRewardGranted();
    if (engine::GameObject* view = bodyParent.Get()) view->SetActive(false);
    if (engine::GameObject* view = onRewardParent.Get()) view->SetActive(true);
    // Display only: a reward of 500 counts up to 1000 in 1.5 s. Any actual payment is the work of
    // the callback above.
    if (doubleRewardEffect) AnimateGold(reward, reward + reward, 1.5f);
}

void AdRewardPopup::OnDismissClicked() {
    // Ends the subscription first, so an ad that completes later no longer pays this popup. The
    // dismissal callback then runs while the popup still exists.
    adCompleted_.Reset();
    if (m_onDismissed) m_onDismissed();
    engine::Object::Destroy(gameObject());
}

// Grants nothing, because the reward was paid when the ad completed; the dismissal callback is not
// run either.
void AdRewardPopup::OnRewardCollect() {
    adCompleted_.Reset();
    engine::Object::Destroy(gameObject());
}

void AdRewardPopup::AnimateGold(float from, float to, float duration) {
    // A count-up still running is stopped first, or two tweens would write to the same label in
    // turn.
    m_counterTween.Kill();
    // The tween's callbacks hold a reference to the label instead of the popup and check it at
    // each step, so a label destroyed midway is simply skipped.
    engine::Ref<engine::Label> value = rewardValueText;
    m_counterTween = engine::Tweens::Float(from, to, duration,
                                           [value](float amount) {
                                               if (engine::Label* text = value.Get()) text->SetText(MoneyText(amount));
                                           })
                         .SetEase(engine::Ease::OutCubic)
                         .SetLink(gameObject()->Handle())
                         .OnComplete([value, to] {
                             // Writes the exact final amount, whatever the last eased step left on
                             // the label.
                             if (engine::Label* text = value.Get()) text->SetText(MoneyText(to));
                         });
}

// The count-up dies with the popup, so nothing writes to its views once it is gone.
void AdRewardPopup::OnDestroy() {
    m_counterTween.Kill();
    adCompleted_.Reset();
    // Cleared only if it is still this popup's, since a later popup may have claimed the running
    // ad.
    if (s_adOwner.Get() == this) s_adOwner.Reset();
}

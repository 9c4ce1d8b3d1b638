#include "services/AdRewardPopup.h"

#include <algorithm>

#include "core/CurrencyFormatter.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"

namespace {
std::string MoneyText(double amount) { return CurrencyFormatter::FormatMoneyPrecise(amount) + " G"; }

// The template is a content record naming the popup object and its two views.
AdRewardPopup* Instantiate() {
    auto& content = engine::Engine::Instance().Content();
    if (!content.Exists(AdRewardPopup::TemplatePath)) return nullptr;
    auto record = content.Load(AdRewardPopup::TemplatePath);
    if (!record || !record->is_object()) return nullptr;
    engine::RecordReader r(*record, "UI/AdRewardPopup.json", "popup template");
    auto& world = engine::World::Instance();
    engine::GameObject* root = world.CreateObject(r.String("objectName", "AdRewardPopup"));
    root->SetActive(false);
    auto* popup = root->AddComponent<AdRewardPopup>();
    popup->bodyParent = world.CreateObject(r.String("bodyName", "Body"), root);
    popup->onRewardParent = world.CreateObject(r.String("rewardName", "OnReward"), root);
    return popup;
}
}  // namespace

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
    titleText = title;
    bodyText = body;
    rewardValueText = MoneyText(rewardAmount);
    reward = rewardAmount;
    if (bodyParent) bodyParent->SetActive(true);
    if (onRewardParent) onRewardParent->SetActive(false);
    gameObject()->SetActive(true);
    engine::Log::Info("[AdRewardPopup] Offer '" + title + "' for " + rewardValueText + " (placement: " + placement +
                      ")");
}

void AdRewardPopup::OnWatchAdClicked() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !watchAdInteractable) return;
    watchAdInteractable = false;
    adCompleted_ = ads->RewardedAdCompleted.Add(Handle(), [this](const std::string& p) { OnAdCompleted(p); });
    if (!ads->ShowRewarded(m_placement)) {
        adCompleted_.Reset();
        watchAdInteractable = true;
    }
}

void AdRewardPopup::OnAdCompleted(const std::string& /*placement*/) {
    adCompleted_.Reset();
    if (m_onRewardGranted) m_onRewardGranted();
    if (bodyParent) bodyParent->SetActive(false);
    if (onRewardParent) onRewardParent->SetActive(true);
    if (doubleRewardEffect) AnimateGold(reward, reward + reward, 1.5f);
}

void AdRewardPopup::OnDismissClicked() {
    adCompleted_.Reset();
    if (m_onDismissed) m_onDismissed();
    engine::Object::Destroy(gameObject());
}

void AdRewardPopup::OnRewardCollect() {
    adCompleted_.Reset();
    engine::Object::Destroy(gameObject());
}

void AdRewardPopup::AnimateGold(float from, float to, float duration) {
    StopRoutine(m_counterTween);
    m_counterTween = StartRoutine(CountUp(from, to, duration));
}

// The count-up is owned by the popup, so it can never write after the popup is gone.
engine::Routine AdRewardPopup::CountUp(float from, float to, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        float inv = 1.0f - t;
        float eased = 1.0f - inv * inv * inv;  // OutCubic
        rewardValueText = MoneyText(from + (to - from) * eased);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    rewardValueText = MoneyText(to);
}

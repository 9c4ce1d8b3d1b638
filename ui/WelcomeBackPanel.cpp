/*
 * Takes an offline reward from the game manager to a single payout: ShowFor finds or creates the
 * panel, Show fills and binds it, and a click leads to one collect call on the manager.
 * m_collected is set before that call, so one panel pays at most once. The double path pays only
 * from the ad's completion event, and falls back to the single amount when no ad can start. The
 * amount on the panel is display text only; the collect calls pass no figure back.
 */
#include "ui/WelcomeBackPanel.h"

#include <algorithm>
#include <cmath>

#include "core/CurrencyFormatter.h"
#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "services/AdsManager.h"

WelcomeBackPanel* WelcomeBackPanel::Instantiate() {
    auto& content = engine::Engine::Instance().Content();
    if (!content.Exists(TemplatePath)) return nullptr;
    auto record = content.Load(TemplatePath);
    // Of the record only the object name is used, yet a record that is not an object still means
    // no panel.
    if (!record || !record->is_object()) return nullptr;
    engine::RecordReader r(*record, "UI/WelcomeBackPanel.json", "panel template");
    std::string name = r.String("objectName", "WelcomeBackPanel");
    WelcomeBackPanel* panel = nullptr;
    if (templateLook) {
        panel = templateLook(name);
    } else {
        engine::GameObject* go = engine::World::Instance().CreateObject(name);
        // Switched off before the component is added, so nothing appears until Show turns it on.
        go->SetActive(false);
        panel = go->AddComponent<WelcomeBackPanel>();
    }
    // A registered look may hand back an active panel, or null, so both cases are handled here.
    if (panel) panel->gameObject()->SetActive(false);
    return panel;
}

bool WelcomeBackPanel::ShowFor(GameManager& gameManager) {
    // Reusing the open panel keeps one reward from being offered on two panels.
    WelcomeBackPanel* panel = Of(gameManager);
    if (!panel) {
        panel = Instantiate();
        if (!panel) return false;
        gameManager.activeWelcomeBackPanel = engine::Ref<engine::Behaviour>(panel);
    }
    panel->Show(&gameManager, gameManager.pendingOfflineReward, gameManager.lastOfflineSecondsCounted,
                gameManager.lastOfflineCapSeconds);
    return true;
}

WelcomeBackPanel* WelcomeBackPanel::Of(const GameManager& gameManager) {
    // The manager holds the panel as a plain Behaviour, so the cast gives null for an empty
    // reference and for another type alike.
    return dynamic_cast<WelcomeBackPanel*>(gameManager.activeWelcomeBackPanel.Get());
}

void WelcomeBackPanel::Show(GameManager* gameManager, double amount, double offlineSeconds, double capSeconds) {
    m_gameManager = engine::Ref<GameManager>(gameManager);
    if (engine::Label* text = amountText.Get())
        text->SetText("<color=#FFCB36>" + CurrencyFormatter::FormatMoneyPrecise(amount) + " G</color>");
    if (engine::Label* text = durationText.Get())
        text->SetText(engine::Format("{0} / {1}h cap", FormatDuration(offlineSeconds), CapHours(capSeconds)));
    // Bound afresh on every Show, so a second Show never binds twice.
    collectClick_.Reset();
    doubleClick_.Reset();
    if (engine::Button* button = collectButton.Get())
        collectClick_ = button->onClick.Add(Handle(), [this] { OnCollectClicked(); });
    if (engine::Button* button = doubleCollectButton.Get())
        doubleClick_ = button->onClick.Add(Handle(), [this] { OnDoubleCollectClicked(); });
    // Activated last, so the texts and clicks are in place when the panel appears.
    gameObject()->SetActive(true);
}

std::string WelcomeBackPanel::FormatDuration(double seconds) {
    // Whole seconds of the span; a garbled count shows as 0s rather than as nonsense.
    double clamped = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // The limit keeps the value inside long long; converting a larger double would be undefined.
    auto total = static_cast<long long>(std::floor(std::min(clamped, 9.0e15)));
    long long hours = total / 3600;
    // Only the two largest units matter: 3900 seconds is 1 hour and 65 % 60 = 5 minutes, shown as
    // "1h 5m", while 600 seconds shows as "10m" with no seconds.
    long long minutes = (total / 60) % 60;
    long long secs = total % 60;
    if (hours > 0) return engine::Format("{0}h {1}m", hours, minutes);
    if (minutes > 0) return engine::Format("{0}m", minutes);
    return engine::Format("{0}s", secs);
}

int WelcomeBackPanel::CapHours(double capSeconds) {
    // Ties go to the even hour: 9000 seconds is 2.5 and gives 2, 12600 seconds is 3.5 and gives 4.
    float hours = engine::RoundHalfToEven(static_cast<float>(capSeconds) / 3600.0f);
    // Written as a negation so that NaN, which fails every comparison, also gives 1.
    if (!(hours >= 1.0f)) return 1;
    return hours > 1.0e9f ? 1000000000 : static_cast<int>(hours);
}

void WelcomeBackPanel::OnCollectClicked() {
    // A pending ad does not block this button. Collecting then pays the single amount, and
    // CollectOnce drops the ad subscription so the ad cannot pay as well.
    if (m_collected) return;
    CollectOnce();
}

void WelcomeBackPanel::OnDoubleCollectClicked() {
    // A disabled button takes no clicks: its ad is already running.
    if (m_collected || m_waitingForAd) return;
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsRewardedReady()) {
        SetDoubleInteractable(false);
        // Subscribed before the ad is asked to start, so a completion raised during ShowRewarded
        // is not missed.
        adCompleted_ = ads->RewardedAdCompleted.Add(Handle(), [this](const std::string& p) { OnRewardedAdCompleted(p); });
        if (ads->ShowRewarded(DoubleOfflineEarningsPlacement)) return;
        // The ad did not start, so the subscription and the disabled state are undone before the
        // single payout below.
        adCompleted_.Reset();
        SetDoubleInteractable(true);
    }
    // Without an ad the player still gets the single amount: never a dead end.
    CollectOnce();
}

void WelcomeBackPanel::SetDoubleInteractable(bool interactable) {
    m_waitingForAd = !interactable;
    if (engine::Button* button = doubleCollectButton.Get()) button->SetInteractable(interactable);
}

void WelcomeBackPanel::OnRewardedAdCompleted(const std::string& placement) {
    // The panel stays subscribed after an ad that closed unrewarded; another
    // offer's ad played meanwhile pays that offer, not this one.
    if (placement != DoubleOfflineEarningsPlacement) return;
    adCompleted_.Reset();
    if (m_collected) return;
    m_collected = true;
    if (GameManager* gm = m_gameManager.Get()) gm->CollectOfflineEarningsDoubled();
    engine::Object::Destroy(gameObject());
}

void WelcomeBackPanel::CollectOnce() {
    m_collected = true;
    adCompleted_.Reset();
    if (GameManager* gm = m_gameManager.Get()) gm->CollectOfflineEarnings();
    engine::Object::Destroy(gameObject());
}

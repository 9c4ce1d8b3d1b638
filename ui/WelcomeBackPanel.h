#pragma once
// The welcome-back panel: shows the offline reward and how long the player was
// away against the cap, and pays it once, either as it is (collect) or twice
// after a rewarded ad (double). Either way the game manager pays and saves and
// the panel removes itself; every later click is ignored.
//
// It cannot be drawn yet: its texts are kept as the strings the text elements
// would show, its buttons are the On...Clicked operations, and Show logs.
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class GameManager;

class WelcomeBackPanel : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "UI/WelcomeBackPanel";
    static constexpr const char* DoubleOfflineEarningsPlacement = "offline_earnings_double";

    // A new, inactive panel from its template; null when the template is missing.
    static WelcomeBackPanel* Instantiate();

    void Show(GameManager* gameManager, double amount, double offlineSeconds, double capSeconds);

    void OnCollectClicked();
    void OnDoubleCollectClicked();
    void OnRewardedAdCompleted(const std::string& placement);

    // "45s", "10m", "1h 5m".
    static std::string FormatDuration(double seconds);
    // The cap in whole hours, rounded half to even, at least 1.
    static int CapHours(double capSeconds);

    std::string amountText;
    std::string durationText;
    bool collectInteractable = true;
    bool doubleCollectInteractable = true;

    bool Collected() const { return m_collected; }

    void OnDestroy() override { adCompleted_.Reset(); }

private:
    void CollectOnce();

    engine::Ref<GameManager> m_gameManager;
    bool m_collected = false;
    engine::Subscription adCompleted_;
};

#pragma once
// The welcome-back panel: shows the offline reward and how long the player was
// away against the cap, and pays it once, either as it is (collect) or twice
// after a rewarded ad (double). Either way the game manager pays and saves and
// the panel removes itself; every later click is ignored.
//
// The template "UI/WelcomeBackPanel" says the panel exists; its widgets come
// from the look the application registers (templateLook), so the panel is
// drawn wherever the game manager's check opens it.
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine
class GameManager;

class WelcomeBackPanel : public engine::Behaviour {
public:
    static constexpr const char* TemplatePath = "UI/WelcomeBackPanel";
    static constexpr const char* DoubleOfflineEarningsPlacement = "offline_earnings_double";

    // Builds the panel's widgets under a new root named after the template and
    // returns the panel on it; without one the panel is a bare object.
    static inline std::function<WelcomeBackPanel*(const std::string& objectName)> templateLook;

    // A new, inactive panel from its template; null when the template is missing.
    static WelcomeBackPanel* Instantiate();

    void Show(GameManager* gameManager, double amount, double offlineSeconds, double capSeconds);
    // The game manager's welcome-back hook: shows its pending reward on its open
    // panel or a new one; false when the template is missing.
    static bool ShowFor(GameManager& gameManager);
    // The panel offering that game manager's reward, or null.
    static WelcomeBackPanel* Of(const GameManager& gameManager);

    void OnCollectClicked();
    void OnDoubleCollectClicked();
    void OnRewardedAdCompleted(const std::string& placement);

    // "45s", "10m", "1h 5m".
    static std::string FormatDuration(double seconds);
    // The cap in whole hours, rounded half to even, at least 1.
    static int CapHours(double capSeconds);

    engine::Ref<engine::Label> amountText;
    engine::Ref<engine::Label> durationText;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Button> doubleCollectButton;

    bool Collected() const { return m_collected; }
    // The double button's ad is running: the button is disabled until it ends.
    bool WaitingForAd() const { return m_waitingForAd; }

    void OnDestroy() override { adCompleted_.Reset(); }

private:
    void CollectOnce();
    void SetDoubleInteractable(bool interactable);

    engine::Ref<GameManager> m_gameManager;
    bool m_collected = false;
    bool m_waitingForAd = false;
    engine::Subscription adCompleted_;
    engine::Subscription collectClick_;
    engine::Subscription doubleClick_;
};

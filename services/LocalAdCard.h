#pragma once
// The full-screen card the local ad network shows for one ad: a countdown of
// real seconds and a close button that works at any time. A rewarded ad closed
// after the countdown has earned its reward; closed earlier, it has not. The
// card holds the game's eyes only: it decides nothing about payouts, it tells
// its network how it ended and removes itself.
#include <functional>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

class LocalAdCard : public engine::Behaviour {
public:
    // Optional views, filled by the look that built the card.
    engine::Ref<engine::Label> countdownText;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Label> closeLabel;

    // Starts the countdown; `onClosed(earned)` runs once, when the card closes.
    void Play(bool rewarded, float seconds, std::function<void(bool earned)> onClosed);
    void Close();
    // Takes the card down without telling anyone (its network is going away).
    void Abandon();

    bool Earned() const { return elapsed_ >= seconds_; }
    bool Rewarded() const { return rewarded_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    bool rewarded_ = false;
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    int shownSecond_ = -1;
    std::function<void(bool)> onClosed_;
    engine::Subscription closeClick_;
};

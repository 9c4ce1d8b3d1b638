/*
 * Counts one ad down in real time and hands its result back once. Play stores the callback, Update
 * adds time and redraws, and Close, Abandon or OnDestroy ends the ad. The stored callback doubles
 * as the running flag: while it is empty, Update, Close and OnDestroy do nothing.
 */
#include "services/LocalAdCard.h"

#include <cmath>

#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/QuavUtil.h"

namespace {
// A text that comes back empty or still starts with '#' counts as untranslated, and the English
// wording is shown.
std::string TextOr(const char* key, const char* english) {
    std::string text = Quav::QuavUtil::LocalizeString(key);
    return text.empty() || text[0] == '#' ? english : text;
}
}  // namespace

void LocalAdCard::Play(bool rewarded, float seconds, std::function<void(bool earned)> onClosed) {
    rewarded_ = rewarded;
    seconds_ = seconds;
    elapsed_ = 0.0f;
    // Refresh never counts below 0, so -1 makes its first call write the labels even for an ad of
    // no length.
    shownSecond_ = -1;
    onClosed_ = std::move(onClosed);
    closeClick_.Reset();
    if (engine::Button* close = closeButton.Get()) closeClick_ = close->onClick.Add(Handle(), [this] { Close(); });
    gameObject()->SetActive(true);
    Refresh();
}

// Real time: the network holds the game at time scale 0 while the card is up.
void LocalAdCard::Update() {
    if (!onClosed_) return;
    elapsed_ += engine::Time::UnscaledDeltaTime();
    Refresh();
}

void LocalAdCard::Refresh() {
    float left = std::max(0.0f, seconds_ - elapsed_);
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(seconds_ > 0.0f ? elapsed_ / seconds_ : 1.0f);
    // Rounded up: 4.8 s left shows 5, and 0 appears only once the full time has passed.
    int second = static_cast<int>(std::ceil(left));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (engine::Label* text = countdownText.Get()) {
        if (second > 0)
            text->SetText(engine::Format(rewarded_ ? TextOr("#ui.ad.reward.in", "Reward in {0} s")
                                                   : TextOr("#ui.ad.ends.in", "Ad ends in {0} s"),
                                         second));
        else
            text->SetText(rewarded_ ? TextOr("#ui.ad.reward.earned", "Reward earned!")
                                    : TextOr("#ui.ad.thanks", "Thanks for watching!"));
    }
    if (engine::Label* caption = closeLabel.Get())
        caption->SetText(second > 0 && rewarded_ ? TextOr("#ui.ad.close.early", "Close (no reward)")
                                                 : TextOr("#ui.ad.close", "Close"));
}

void LocalAdCard::Close() {
    if (!onClosed_) return;
    // The callback is taken out before the card is destroyed, so OnDestroy finds none left and
    // can't report a second ending.
    auto onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    closeClick_.Reset();
    bool earned = Earned();
    engine::Object::Destroy(gameObject());
    onClosed(earned);
}

void LocalAdCard::Abandon() {
    onClosed_ = nullptr;
    closeClick_.Reset();
    engine::Object::Destroy(gameObject());
}

// A card taken down by a scene change or a shut-down ends its ad unrewarded.
void LocalAdCard::OnDestroy() {
    if (!onClosed_) return;
    auto onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    onClosed(false);
}

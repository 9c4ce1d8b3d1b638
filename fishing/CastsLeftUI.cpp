/*
 * Start parks the counter above its resting place, slides it home and subscribes UpdateDisplay to
 * the manager's cast changes. Each update redraws both labels and the rod, then compares the count
 * with the one remembered from the update before to see whether a cast was spent. The subscription
 * lives until OnDestroy resets it.
 */
#include "fishing/CastsLeftUI.h"

#include <string>

#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/log/Log.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void CastsLeftUI::Start() {
    if (engine::GameObject* container = castsContainer.Get())
        if (engine::RectTransform* rect = engine::RectTransform::Of(container)) {
            // The position set in the scene is the end of the slide, so it is read before the
            // 100-unit offset is applied.
            engine::Vec2 home = rect->AnchoredPosition();
            rect->SetAnchoredPosition(home + engine::Vec2{0.0f, 100.0f});
            engine::Tweens::AnchorMove(rect, home, slideInDuration).SetDelay(initialWait).SetEase(slideInEase);
        }
    // Read before the first UpdateDisplay, which starts tweening this same colour.
    if (engine::Label* label = currentCastsText.Get()) defaultColor_ = label->color;

    PlayerManager* day = playerManager ? playerManager.Get() : PlayerManager::Instance();
    if (!day) {
        engine::Log::Error("CastsLeftUI: PlayerManager.Instance is not found!");
        return;
    }
    castsChanged_ = day->OnCastsChanged.Add(Handle(), [this](int current, int max) { UpdateDisplay(current, max); });
    if (PlayerStats* stats = PlayerStats::Instance()) UpdateDisplay(day->currentEnergy, stats->MaxEnergy());
}

void CastsLeftUI::OnDestroy() { castsChanged_.Reset(); }

void CastsLeftUI::UpdateDisplay(int current, int max) {
    engine::Label* currentLabel = currentCastsText.Get();
    engine::Label* maxLabel = maxCastsText.Get();
    if (!currentLabel || !maxLabel) return;
    currentLabel->SetText(std::to_string(current));
    maxLabel->SetText(std::to_string(max));
    // Real division, and an empty rod for an allowance of none: a zero or
    // negative allowance must not divide.
    if (engine::Image* rod = rodFillImage.Get())
        rod->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    // previousCasts_ starts at 0, so a first count of zero or more plays no spent-cast effect.
    if (current < previousCasts_) PlaySpentCast();
    colorTween_.Kill();
    // With a threshold of 3, counts 0 to 3 are low; a negative count keeps the default colour.
    bool low = current >= 0 && current <= lowCastsThreshold;
    colorTween_ = engine::Tweens::Color(currentLabel, low ? lowCastsColor : defaultColor_, 0.2f);
    previousCasts_ = current;
}

void CastsLeftUI::PlaySpentCast() {
    engine::GameObject* number = currentCastsText->gameObject();
    engine::GameObject* container = castsContainer.Get();
    // Finishing a running punch or shake first keeps quick casts from starting on a half-scaled
    // number or a displaced counter.
    engine::Tweens::Kill(number, /*complete=*/true);
    if (container) engine::Tweens::Kill(container, /*complete=*/true);
    // PunchScale takes the amount added to the scale, so 1.3 becomes a punch of 0.3.
    float punch = punchScale - 1.0f;
    engine::Tweens::PunchScale(number, engine::Vec2{punch, punch}, punchDuration, 5, 0.5f);
    if (container)
        engine::Tweens::ShakePosition(container, 1.5f * punchDuration, engine::Vec2{shakeStrength, 0.0f}, 10, 90.0f);
}

/*
 * Turns one achievement and its completed, claimed and progress state into a finished list row,
 * then answers clicks and hovering on it. Setup derives the done, claimable and revealed flags and
 * writes the widgets from them, while the static helpers supply tooltips and reward icons for the
 * detail panel as well. The row keeps its own copy of the achievement, which the claim click and
 * the panel read later. Setup comes before any hover, because it records the rest scale that the
 * hover tweens multiply and restore.
 */
#include "ui/AchievementEntryUI.h"

#include <cmath>

#include "core/AchievementManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/ArtLookup.h"
#include "presentation/SoundManager.h"
#include "ui/HubWidgets.h"
#include "ui/SimpleTooltipTrigger.h"

void SetImageArt(engine::Image* image, const std::string& art) {
    if (image && !art.empty()) image->sprite = FindArt(art);
}

// Switches only a trigger that is already there and never adds one, so Setup calls SetupTooltip
// first wherever a tooltip is to appear.
void SetTooltipActive(engine::GameObject* go, bool enabled, bool pointerTarget) {
    if (!go) return;
    if (auto* trigger = go->GetComponent<SimpleTooltipTrigger>()) trigger->SetEnabled(enabled);
    if (auto* graphic = go->GetComponent<engine::Graphic>()) graphic->raycastTarget = pointerTarget;
}

// Reuses an existing trigger, so repeated calls replace the text instead of piling up components.
// Whether the trigger is enabled is left alone; that is up to SetTooltipActive.
SimpleTooltipTrigger* AchievementEntryUI::SetupTooltip(engine::GameObject* go, const Achievement& achievement,
                                                       bool reveal, const std::string& hiddenTooltipText) {
    if (!go) return nullptr;
    auto* trigger = go->GetComponent<SimpleTooltipTrigger>();
    if (!trigger) trigger = go->AddComponent<SimpleTooltipTrigger>();
    trigger->tooltipText =
        reveal ? AchievementRewardText::Description(achievement) : AchievementRewardText::HiddenTooltip(hiddenTooltipText);
    trigger->showHeaderText = false;
    return trigger;
}

std::string AchievementEntryUI::RewardIconFor(const Achievement& achievement, bool reveal,
                                              const std::string& hiddenSprite) {
    if (!reveal) return hiddenSprite;
    AchievementManager* manager = AchievementManager::Instance();
    // Without a manager the result is empty, which SetImageArt takes as "keep the current sprite".
    return manager ? manager->GetRewardIcon(achievement.rewardBonusType) : std::string();
}

namespace {

std::string ProgressLine(const Achievement& a, int current) {
    return engine::Format("{0} - {1} / {2}", a.GetLocalizedRequirementType(), current, a.requirementValue);
}

}  // namespace

void AchievementEntryUI::Setup(const Achievement& a, bool isCompleted, bool isClaimed, float progress) {
    _ach = a;
    _isCompleted = isCompleted;
    _isClaimed = isClaimed;
    _progress = progress;
    // Taken as the rest scale, so the row must not be in the middle of a hover tween when this
    // runs.
    _originalScale = gameObject()->LocalScale();
    // A claimed row counts as done even if isCompleted is false. A hidden achievement stays masked
    // only until it is done: hidden and unfinished gives revealed false, hidden and completed
    // gives revealed true.
    const bool done = isCompleted || isClaimed;
    const bool claimable = isCompleted && !isClaimed;
    const bool revealed = done || !a.isHidden;

    if (engine::Image* back = rowBackground.Get())
        back->color = claimable ? claimableRowColor : isClaimed ? claimedRowColor : defaultRowColor;
    if (engine::Image* overlay = cardOverlay.Get()) {
        // The overlay is decoration and must not catch the pointer in place of the buttons.
        overlay->raycastTarget = false;
        overlay->gameObject()->SetActive(claimable || isClaimed);
        overlay->color = engine::Color(0, 0, 0, claimable ? claimableOverlayAlpha : claimedOverlayAlpha);
    }
    if (engine::Label* name = nameText.Get())
        name->SetText(revealed ? a.GetLocalizedName() : AchievementRewardText::MysteriousName());
    // The icon is shown even for a hidden achievement; only the tint, black by default, sets a
    // locked one apart.
    if (engine::Image* icon = iconImage.Get()) {
        icon->gameObject()->SetActive(true);
        SetImageArt(icon, a.icon);
        icon->color = isClaimed ? claimedIconColor : isCompleted ? completedIconColor : lockedIconColor;
    }

    const std::string amount = AchievementRewardText::Amount(a);
    // Passing true for reveal gives nothing away: this icon belongs to the badge that is active
    // only when done, and done implies revealed.
    const std::string rewardIcon = RewardIconFor(a, true, hiddenRewardSprite);
    if (engine::GameObject* badge = claimableLeftBadge.Get()) {
        badge->SetActive(done);
        SetupTooltip(badge, a, revealed, hiddenTooltipText);
        SetTooltipActive(badge, false, false);
    }
    if (engine::Label* text = claimableRewardText.Get()) text->SetText(amount);
    if (engine::Image* icon = claimableRewardIcon.Get()) {
        SetImageArt(icon, rewardIcon);
        SetTooltipActive(icon->gameObject(), false, false);
    }

    if (engine::GameObject* badge = inProgressRewardBadge.Get()) {
        badge->SetActive(!done);
        SetupTooltip(badge, a, revealed, hiddenTooltipText);
        // Tooltip and raycast target go together here, so a badge that is out of use neither
        // answers the pointer nor blocks it.
        SetTooltipActive(badge, !done, !done);
    }
    if (engine::Label* text = inProgressRewardText.Get())
        text->SetText(revealed ? amount : AchievementRewardText::MysteriousAmount());
    if (engine::Image* icon = inProgressRewardIcon.Get(); icon && AchievementManager::Instance()) {
        icon->gameObject()->SetActive(true);
        SetImageArt(icon, RewardIconFor(a, revealed, hiddenRewardSprite));
        SetupTooltip(icon->gameObject(), a, revealed, hiddenTooltipText);
        SetTooltipActive(icon->gameObject(), !done, !done);
    }

    if (engine::GameObject* check = rightCheckmark.Get()) {
        check->SetActive(done);
        SetupTooltip(check, a, revealed, hiddenTooltipText);
        // The checkmark appears on completion, but its tooltip answers only after the claim; until
        // then the claim button carries the tooltip.
        SetTooltipActive(check, isClaimed, isClaimed);
    }
    // A done row shows a full bar whatever progress was passed in.
    if (engine::Image* fill = progressFillImage.Get()) fill->SetFillAmount(done ? 1.0f : progress);
    // The tests run from the most final state to the least. In progress, the count is recovered
    // from the fraction with halves going to the even number: a requirement of 50 at 0.25 gives
    // 12.5 and reads "12 / 50".
    if (engine::Label* text = progressText.Get()) {
        if (isClaimed)
            text->SetText(AchievementRewardText::ClaimedText());
        else if (isCompleted)
            text->SetText(ProgressLine(a, a.requirementValue));
        else if (revealed)
            text->SetText(ProgressLine(
                a, engine::RoundHalfToEvenToInt32(static_cast<double>(a.requirementValue) * static_cast<double>(progress))));
        else
            text->SetText(AchievementRewardText::MysteriousName());
    }

    if (engine::Button* claim = claimButton.Get()) {
        claim->gameObject()->SetActive(claimable);
        // Handlers are cleared even when the button is being hidden, so calling Setup again leaves
        // at most one claim handler and none on a row that cannot be claimed.
        claim->onClick.RemoveAll();
        if (claimable) {
            claimClick_ = claim->onClick.Add(Handle(), [this] { OnClaimClicked(); });
            SetupTooltip(claim->gameObject(), a, revealed, hiddenTooltipText);
        }
    }
    SetShown(claimedBadge.Get(), isClaimed);
    if (engine::Button* select = selectButton.Get()) {
        select->onClick.RemoveAll();
        selectClick_ = select->onClick.Add(Handle(), [this] { OnSelected.Invoke(this); });
    }
    // A row starts out unselected; the panel highlights its choice after all rows are set up.
    SetSelected(false);
}

void AchievementEntryUI::SetSelected(bool selected) { SetShown(selectionHighlight.Get(), selected); }

// Does nothing before Setup has stored an achievement. The claim is the last step because the
// panel rebuilds its rows on the claimed event, which discards this one, so nothing here should
// use the row afterwards.
void AchievementEntryUI::OnClaimClicked() {
    if (!_ach) return;
    SoundManager::PlaySound("Coins_Bag", 0.3f);
    if (AchievementManager* manager = AchievementManager::Instance()) manager->ClaimAchievement(_ach->ID);
}

void AchievementEntryUI::OnPointerEnter(engine::PointerEventData&) {
    // A repeated enter must not restart the animation.
    if (_isHovered) return;
    _isHovered = true;
    engine::GameObject* go = gameObject();
    // The running tween is killed before the scale is reset, otherwise it would go on writing its
    // own values. Growth then starts from the rest scale even if an exit tween was only half done.
    engine::Tweens::Kill(go);
    go->SetLocalScale(_originalScale);
    // The hub's menus move on real time, so a paused game still answers the pointer.
    engine::Tweens::Scale(go, _originalScale * hoverHoldScale, 0.15f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void AchievementEntryUI::OnPointerExit(engine::PointerEventData&) {
    _isHovered = false;
    engine::GameObject* go = gameObject();
    // No reset here: the row shrinks from whatever scale it has reached, so leaving early does not
    // make it jump.
    engine::Tweens::Kill(go);
    engine::Tweens::Scale(go, _originalScale, hoverExitDuration).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

// A row can be disabled under the pointer without an exit arriving. Were _isHovered left true,
// OnPointerEnter would ignore the next hover, and a killed tween would leave the row partly
// enlarged.
void AchievementEntryUI::OnDisable() {
    engine::Tweens::Kill(gameObject());
    gameObject()->SetLocalScale(_originalScale);
    _isHovered = false;
}

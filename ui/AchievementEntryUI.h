#pragma once
// One row of the achievements list: icon, name, progress bar and text, the
// reward (a badge beside the bar while in progress, on the card once done),
// the claim button while claimable, the claimed stamp and checkmark once
// claimed, and a select button that raises OnSelected. Rows never change state
// in place: the list rebuilds them. Every part is optional.
#include <optional>
#include <string>

#include "core/Achievement.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "ui/AchievementRewardText.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Label;
}  // namespace engine
class SimpleTooltipTrigger;

class AchievementEntryUI : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Image> progressFillImage;
    engine::Ref<engine::Label> progressText;
    engine::Ref<engine::Image> rowBackground;
    engine::Ref<engine::GameObject> inProgressRewardBadge;
    engine::Ref<engine::Label> inProgressRewardText;
    engine::Ref<engine::Image> inProgressRewardIcon;
    engine::Ref<engine::GameObject> claimableLeftBadge;
    engine::Ref<engine::Label> claimableRewardText;
    engine::Ref<engine::Image> claimableRewardIcon;
    engine::Ref<engine::GameObject> rightCheckmark;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::GameObject> claimedBadge;
    engine::Ref<engine::Image> cardOverlay;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::GameObject> selectionHighlight;

    engine::Color claimableRowColor{0.85f, 0.15f, 0.55f, 1.0f};
    engine::Color defaultRowColor{0.1f, 0.14f, 0.18f, 1.0f};
    engine::Color claimedRowColor{0.1f, 0.14f, 0.18f, 1.0f};
    engine::Color claimedIconColor{1, 1, 1, 1};
    engine::Color completedIconColor{1, 1, 1, 1};
    engine::Color lockedIconColor{0, 0, 0, 1};
    float claimableOverlayAlpha = 0.45f;
    float claimedOverlayAlpha = 0.65f;
    float hoverHoldScale = 1.04f;
    float hoverExitDuration = 0.12f;
    std::string hiddenRewardSprite;  // art id; empty: none
    std::string hiddenTooltipText = AchievementRewardText::kDefaultHiddenTooltip;

    engine::Event<AchievementEntryUI*> OnSelected;

    void Setup(const Achievement& achievement, bool isCompleted, bool isClaimed, float progress);
    void SetSelected(bool selected);
    void OnClaimClicked();

    const Achievement* GetAchievement() const { return _ach ? &*_ach : nullptr; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsClaimed() const { return _isClaimed; }
    float Progress() const { return _progress; }
    bool IsHovered() const { return _isHovered; }

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDisable() override;

    // The reward tooltip on `go` (added when missing), its header off; the
    // reward's description when `reveal`, else the hidden-reward text.
    // Nothing for an absent object. Shared with the detail panel.
    static SimpleTooltipTrigger* SetupTooltip(engine::GameObject* go, const Achievement& achievement, bool reveal,
                                              const std::string& hiddenTooltipText);
    // The reward's icon for the achievement's bonus kind ("" when none is
    // authored), or the hidden sprite when it is not revealed.
    static std::string RewardIconFor(const Achievement& achievement, bool reveal, const std::string& hiddenSprite);

private:
    // A copy: the records may be reloaded while the row lives.
    std::optional<Achievement> _ach;
    bool _isCompleted = false;
    bool _isClaimed = false;
    float _progress = 0.0f;
    engine::Vec2 _originalScale{1, 1};
    bool _isHovered = false;
    engine::Subscription claimClick_, selectClick_;
};

// The sprite of an art id on an image; an empty id leaves the image as it is.
void SetImageArt(engine::Image* image, const std::string& art);
// Shows or hides a graphic for the pointer along with its tooltip trigger.
void SetTooltipActive(engine::GameObject* go, bool enabled, bool pointerTarget);

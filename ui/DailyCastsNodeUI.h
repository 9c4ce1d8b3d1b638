#pragma once
// The skill tree's daily casts node: a skill node like any other which, once
// its skill has been bought, also offers a minus / plus counter for how many
// casts each fishing day starts with (1 up to the absolute daily cap).
#include "ui/SkillNodeUI.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class DailyCastsNodeUI : public SkillNodeUI {
public:
    engine::Ref<engine::GameObject> lockedPanel;
    engine::Ref<engine::GameObject> unlockedPanel;
    engine::Ref<engine::Button> minusButton;
    engine::Ref<engine::Button> plusButton;
    engine::Ref<engine::Label> castAmountText;

    void Initialize() override;
    void UpdateVisualState() override;

    void UpdateCastAmountText();
    void MinusClicked();
    void PlusClicked();

    // PlayerStats.absoluteMaxDailyCasts, 10 without player stats.
    static int Cap();

private:
    bool countersWired_ = false;
    engine::SubscriptionBag clicks_;
};

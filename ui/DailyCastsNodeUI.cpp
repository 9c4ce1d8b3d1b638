/*
 * Adds a counter to a skill node for the chosen maximum energy, which PlayerManager holds.
 * UpdateVisualState swaps the locked and unlocked panels by skill level, and a click reads the
 * stored value, checks it against the limit, writes the new one and redraws.
 */
#include "ui/DailyCastsNodeUI.h"

#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"
#include "ui/HubWidgets.h"

int DailyCastsNodeUI::Cap() {
    PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->absoluteMaxDailyCasts : 10;
}

void DailyCastsNodeUI::Initialize() {
    SkillNodeUI::Initialize();
    // The tree sets nodes up again each time the tab opens; one press must stay one step.
    if (countersWired_) return;
    countersWired_ = true;
    if (engine::Button* minus = minusButton.Get()) clicks_ += minus->onClick.Add(Handle(), [this] { MinusClicked(); });
    if (engine::Button* plus = plusButton.Get()) clicks_ += plus->onClick.Add(Handle(), [this] { PlusClicked(); });
}

void DailyCastsNodeUI::UpdateVisualState() {
    SkillNodeUI::UpdateVisualState();
    SkillManager* skills = SkillManager::Instance();
    if (!skillData || !skills) return;
    // Level 0 counts as not bought, and the counter is then left as it was.
    bool owned = skills->GetSkillLevel(skillData->ID) > 0;
    SetShown(lockedPanel.Get(), !owned);
    SetShown(unlockedPanel.Get(), owned);
    if (owned) UpdateCastAmountText();
}

void DailyCastsNodeUI::UpdateCastAmountText() {
    int value = PlayerManager::GetChosenMaxEnergy();
    if (engine::Label* text = castAmountText.Get()) text->SetText(engine::Format("{0}", value));
    // The buttons go dead at the ends of the range: with a cap of 10, a value of 10 turns plus off
    // and leaves minus on.
    if (engine::Button* minus = minusButton.Get()) minus->SetInteractable(value > 1);
    if (engine::Button* plus = plusButton.Get()) plus->SetInteractable(value < Cap());
}

void DailyCastsNodeUI::MinusClicked() {
    int value = PlayerManager::GetChosenMaxEnergy();
    // The limit is tested again here because this method is public and can be called without the
    // button.
    if (value <= 1) return;
    PlayerManager::SetChosenMaxEnergy(value - 1);
    UpdateCastAmountText();
    SoundManager::PlaySound("Click");
}

void DailyCastsNodeUI::PlusClicked() {
    int value = PlayerManager::GetChosenMaxEnergy();
    if (value >= Cap()) return;
    PlayerManager::SetChosenMaxEnergy(value + 1);
    UpdateCastAmountText();
    SoundManager::PlaySound("Click");
}

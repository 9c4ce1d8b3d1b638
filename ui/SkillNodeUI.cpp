#include "ui/SkillNodeUI.h"

#include "core/GameManager.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/object/Object.h"
#include "engine/text/Format.h"
#include "ui/SkillTreePanel.h"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}

void SkillNodeUI::Awake() {
    upgradedColor = {0.96f, 0.91f, 0.38f, 1.0f};
    availableColor = {0.96f, 0.91f, 0.38f, 1.0f};
    unaffordableColor = {0.83f, 0.295f, 0.295f, 1.0f};
    lockedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    maxedColor = {0.48f, 0.82f, 0.28f, 1.0f};
}

SkillTreePanel* SkillNodeUI::Panel() const { return skillTreePanel.Get(); }

void SkillNodeUI::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    initialNodeScale = gameObject()->LocalScale();
    gameObject()->SetLocalPosition(gameObject()->LocalPosition() * gapMult);
}

void SkillNodeUI::Setup(SkillTreePanel* panel) {
    skillTreePanel = engine::Ref<SkillTreePanel>(panel);
    Initialize();
    if (skillID.empty()) return;
    // The tree's records are the skill manager's catalogue (content "Skills").
    if (!skillData)
        if (SkillManager* skills = SkillManager::Instance()) skillData = skills->FindSkill(skillID);
    if (!skillData) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetName("Node (" + skillData->skillName + ")");
    tick_.Reset();
    if (panel) tick_ = panel->UpdateVisualsEvent.Add(Handle(), [this] { UpdateVisualState(); });
}

std::string SkillNodeUI::ConvertToRoman(int number) {
    static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return number >= 1 && number <= 10 ? kNumerals[number - 1] : "";
}

void SkillNodeUI::UpdateVisualState() {
    SkillTreePanel* panel = Panel();
    SkillManager* skills = SkillManager::Instance();
    if (!skillData || !panel || !skills) return;
    tierText = ConvertToRoman(skillData->tier);

    int level = skills->GetSkillLevel(skillData->ID);
    bool unlocked = level > 0;
    bool prerequisitesMet = skills->ArePrerequisitesMet(*skillData);
    if (panel->enableFogOfWar) {
        bool visible = unlocked || skillData->prerequisites.empty() || prerequisitesMet;
        if (gameObject()->ActiveSelf() != visible) gameObject()->SetActive(visible);
        if (!visible) return;
    } else if (!gameObject()->ActiveSelf()) {
        gameObject()->SetActive(true);
    }
    levelText = skillData->MaxLevel > 1 ? engine::Format("{0}/{1}", level, skillData->MaxLevel) : std::string();

    if (level >= skillData->MaxLevel) {
        state = NodeState::Maxed;
        // A maxed node has nothing left to follow; the panel still refreshes it on rebuilds.
        tick_.Reset();
        SetVisuals(maxedColor, kWhite, "MAX", false);
        return;
    }
    if (!prerequisitesMet) {
        state = NodeState::Locked;
        SetVisuals(lockedColor, lockedColor, "", false);
        return;
    }
    double cost = skills->CalculateUpgradeCost(*skillData);
    GameManager* gm = GameManager::Instance();
    double money = gm ? gm->totalMoney : 0.0;
    std::string costString = engine::Format("{0}g", cost);
    if (cost <= money) {
        state = unlocked ? NodeState::Owned : NodeState::Available;
        SetVisuals(unlocked ? upgradedColor : availableColor, kWhite, costString, true);
    } else {
        state = NodeState::Unaffordable;
        SetVisuals(unaffordableColor, kWhite, costString, true);
    }
}

void SkillNodeUI::SetVisuals(engine::Color frameAndGlowColor, engine::Color iconTintColor,
                             const std::string& costString, bool isInteractable) {
    frameColor = frameAndGlowColor;
    iconTint = iconTintColor;
    costText = costString;
    interactable = isInteractable;
}

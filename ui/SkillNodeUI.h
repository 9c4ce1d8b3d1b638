#pragma once
// One node of the skill tree: the skill's tier, level, cost and state colour,
// hidden by the fog of war until it can be reached. A base class: the daily
// casts node derives from it and extends Initialize and UpdateVisualState.
//
// Without widgets the node keeps the texts and colours it would show; its
// object is shown or hidden for the fog of war.
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"

class Skill;
class SkillTreePanel;

class SkillNodeUI : public engine::Behaviour {
public:
    enum class NodeState { Maxed, Owned, Available, Unaffordable, Locked };

    // Virtual operations in slot order: the creation hook (Awake), Initialize,
    // the per-frame hook (Update), Setup, OnSkillNodeClicked, UpdateVisualState.
    void Awake() override;
    // Records the node's resting scale and spreads its position by gapMult, once.
    virtual void Initialize();
    void Update() override {}
    virtual void Setup(SkillTreePanel* panel);
    // Opening the skill tooltip comes with the tooltip screen.
    virtual void OnSkillNodeClicked() {}
    virtual void UpdateVisualState();

    static std::string ConvertToRoman(int number);

    std::string skillID;
    const Skill* skillData = nullptr;
    float gapMult = 1.0f;

    engine::Color upgradedColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color availableColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color unaffordableColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color maxedColor{0.5f, 0.9f, 1.0f, 1.0f};

    // What the node shows.
    NodeState state = NodeState::Locked;
    std::string costText;  // empty: hidden
    std::string levelText;  // empty: hidden
    std::string tierText;
    engine::Color frameColor{};
    engine::Color iconTint{};
    bool interactable = false;

    bool IsInitialized() const { return isInitialized; }
    bool IsSubscribedToTick() const { return tick_.Active(); }

protected:
    SkillTreePanel* Panel() const;

private:
    void SetVisuals(engine::Color frameAndGlowColor, engine::Color iconTintColor, const std::string& costString,
                    bool isInteractable);

    bool isInitialized = false;
    engine::Vec2 initialNodeScale{1.0f, 1.0f};
    engine::Ref<SkillTreePanel> skillTreePanel;
    engine::Subscription tick_;
};

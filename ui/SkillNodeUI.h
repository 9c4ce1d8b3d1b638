#pragma once
// One node of the skill tree: a round button with the skill's glyph, its tier
// as a Roman numeral, its level as current over maximum, its cost, a frame and
// a glow coloured by state, a "Maxed" overlay and a shine strip swept across
// it when the fog of war reveals it. Pressing it opens the skill tooltip and
// puts it under focus; the tooltip's buy button comes back here.
//
// A base class: the daily casts node derives from it and extends Initialize
// and UpdateVisualState. Widget references are optional; a node without them
// still works out its state (the bot and the tests read `state`).
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class Shadow;
}  // namespace engine
class Skill;
class SkillTreePanel;

class SkillNodeUI : public engine::Behaviour {
public:
    enum class NodeState { Hidden, Maxed, Owned, Available, Unaffordable, Locked };

    // Virtual operations in slot order: the creation hook (Awake), Initialize,
    // the per-frame hook (Update), Setup, OnSkillNodeClicked, UpdateVisualState.
    void Awake() override;
    // Records the resting scales and the shadow offset and spreads the node's
    // position by gapMult; once per node.
    virtual void Initialize();
    void Update() override;
    virtual void Setup(SkillTreePanel* panel);
    // Opens the tooltip and puts the node under focus.
    virtual void OnSkillNodeClicked();
    virtual void UpdateVisualState();
    void OnDestroy() override;

    // The tooltip's buy button: buys through the panel and shakes on a purchase.
    void OnSkillBought();
    void Shake();
    void CloseTooltipState();
    // Unstarted, for the panel's reveal to delay and join; an empty handle without a shine.
    engine::Sequence GetUnlockShineAnimation();

    static std::string ConvertToRoman(int number);

    std::string skillID;
    const Skill* skillData = nullptr;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> skillButton;
    engine::Ref<engine::Label> costText;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::RectTransform> shineEffect;
    engine::Ref<engine::Label> tierText;
    engine::Ref<engine::Shadow> frameShadow;
    engine::Ref<engine::CanvasGroup> maxedCanvasGroup;

    engine::Color upgradedColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color availableColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color unaffordableColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color maxedColor{0.5f, 0.9f, 1.0f, 1.0f};

    float hoverScaleAmount = 1.02f;
    float hoverScaleSpeed = 10.0f;
    engine::Vec2 hoverShadowDistance{0.0f, -2.0f};
    engine::Vec2 initialShadowDistance{0.0f, -6.0f};
    float hoverAnimationDuration = 0.2f;
    engine::Vec2 initialGlowScale{1.0f, 1.0f};
    engine::Vec2 targetGlowScale{1.0f, 1.0f};
    engine::Vec2 initialNodeScale{1.0f, 1.0f};
    float gapMult = 1.0f;
    float shakeDuration = 0.25f;
    float shakeStrength = 20.0f;
    int shakeVibrato = 10;
    float shakeScale = 0.12f;

    // What the node shows, kept also when it has no widgets to show it on.
    NodeState state = NodeState::Locked;
    std::string shownCost;   // empty: hidden
    std::string shownLevel;  // empty: hidden
    std::string shownTier;
    engine::Color frameColor{};
    engine::Color iconTint{};
    bool interactable = false;

    bool IsInitialized() const { return isInitialized; }
    bool IsSubscribedToTick() const { return tick_.Active(); }
    SkillTreePanel* Panel() const;

private:
    void UpdateVisuals() { UpdateVisualState(); }
    void SetVisuals(engine::Color frameAndGlowColor, engine::Color iconTintColor, const std::string& costString,
                    bool isInteractable);
    bool IsMaxed() const;

    bool isInitialized = false;
    engine::Ref<SkillTreePanel> skillTreePanel;
    engine::Subscription tick_;
};

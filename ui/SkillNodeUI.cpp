/*
 * Drives one skill tree node from its skill record to its widgets. Setup binds the panel and the
 * record and subscribes to the panel's visuals event; each event runs UpdateVisualState, which
 * reads level, prerequisites, cost and money, settles on one state and hands colours and texts to
 * SetVisuals. A click enlarges the node and opens the tooltip, CloseTooltipState reverses that,
 * and OnSkillBought buys through the panel and shakes the node. These animations start from or
 * return to the scales recorded by Initialize, so it has to run before them.
 */
#include "ui/SkillNodeUI.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/HubArt.h"
#include "ui/SkillTooltipManager.h"
#include "ui/SkillTreePanel.h"
#include "ui/HubWidgets.h"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void SkillNodeUI::Awake() {
    // These assignments replace the header's defaults, so a colour or shake value set on the node
    // before Awake does not survive it.
    upgradedColor = {0.96f, 0.91f, 0.38f, 1.0f};
    availableColor = {0.96f, 0.91f, 0.38f, 1.0f};
    unaffordableColor = {0.83f, 0.295f, 0.295f, 1.0f};
    lockedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    maxedColor = {0.48f, 0.82f, 0.28f, 1.0f};
    shakeDuration = 0.25f;
    shakeStrength = 20.0f;
    shakeVibrato = 10;
    shakeScale = 0.12f;
    if (engine::GameObject* maxed = gameObject()->FindChild("Maxed"))
        maxedCanvasGroup = engine::Ref<engine::CanvasGroup>(maxed->GetComponent<engine::CanvasGroup>());
}

SkillTreePanel* SkillNodeUI::Panel() const { return skillTreePanel.Get(); }

void SkillNodeUI::Initialize() {
    // The guard matters because the position is multiplied in place: with a gapMult of 1.5 a node
    // at x 100 moves to 150, and a second run would push it on to 225. A second run could also
    // record an enlarged hover scale as the resting one.
    if (isInitialized) return;
    if (engine::Image* glow = glowImage.Get()) {
        initialGlowScale = glow->gameObject()->LocalScale();
        targetGlowScale = initialGlowScale;
    }
    isInitialized = true;
    initialNodeScale = gameObject()->LocalScale();
    if (engine::Shadow* shadow = frameShadow.Get()) initialShadowDistance = shadow->effectDistance;
    if (engine::RectTransform* rt = engine::RectTransform::Of(gameObject()))
        rt->SetAnchoredPosition(rt->AnchoredPosition() * gapMult);
}

void SkillNodeUI::Update() {
    engine::Image* glow = glowImage.Get();
    if (!glow || !isInitialized) return;
    // Unscaled time keeps the glow moving while game time is paused. The clamp stops a long frame
    // from overshooting: at speed 10 a frame of 0.25 s gives 2.5, which is cut to 1 and lands
    // exactly on the target.
    float t = engine::Clamp01(engine::Time::UnscaledDeltaTime() * hoverScaleSpeed);
    engine::GameObject* g = glow->gameObject();
    g->SetLocalScale(engine::Vec2::Lerp(g->LocalScale(), targetGlowScale, t));
}

void SkillNodeUI::Setup(SkillTreePanel* panel) {
    skillTreePanel = engine::Ref<SkillTreePanel>(panel);
    Initialize();
    if (skillID.empty()) return;
    // The tree's records are the skill manager's catalogue (content "Skills").
    if (!skillData)
        if (SkillManager* skills = SkillManager::Instance()) skillData = skills->FindSkill(skillID);
    // An ID without a record switches the node off and returns before the subscription below.
    if (!skillData) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Image* icon = iconImage.Get()) icon->sprite = HubArt::SkillGlyph(*skillData);
    gameObject()->SetName("Node (" + skillData->skillName + ")");
    // Dropping the old subscription first means a repeated Setup does not stay tied to a former
    // panel, and a null panel leaves the node unsubscribed.
    tick_.Reset();
    if (panel) tick_ = panel->UpdateVisualsEvent.Add(Handle(), [this] { UpdateVisuals(); });
    // Clicks reach the node through the one binding made when the node was built.
}

// The subscribed callback captures `this`, so the subscription has to end with the node.
void SkillNodeUI::OnDestroy() { tick_.Reset(); }

std::string SkillNodeUI::ConvertToRoman(int number) {
    static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    // Numbers outside 1 to 10 give an empty text, which UpdateVisualState takes as a sign to hide
    // the tier label.
    return number >= 1 && number <= 10 ? kNumerals[number - 1] : "";
}

bool SkillNodeUI::IsMaxed() const {
    SkillManager* skills = SkillManager::Instance();
    return skillData && skills && skills->GetSkillLevel(skillData->ID) >= skillData->MaxLevel;
}

void SkillNodeUI::UpdateVisualState() {
    SkillTreePanel* panel = Panel();
    SkillManager* skills = SkillManager::Instance();
    if (!skillData || !panel || !skills) return;
    shownTier = ConvertToRoman(skillData->tier);
    if (engine::Label* tier = tierText.Get()) {
        tier->SetText(shownTier);
        SetShown(tier->gameObject(), !shownTier.empty());
    }

    int level = skills->GetSkillLevel(skillData->ID);
    bool unlocked = level > 0;
    bool prerequisitesMet = skills->ArePrerequisitesMet(*skillData);
    // Fog hides a node only when it is switched on, the skill is at level 0, it has prerequisites
    // and they are not met. One failed condition is enough to show it.
    bool visible = !panel->enableFogOfWar || unlocked || skillData->prerequisites.empty() || prerequisitesMet;
    SetShown(gameObject(), visible);
    if (!visible) {
        // The shown cost, level, colours and interactable flag keep the values of the last visible
        // refresh, so read them together with `state`. The subscription stays, so a later event
        // can reveal the node.
        state = NodeState::Hidden;
        return;
    }

    // A skill with a single level shows no counter; level 2 of 5 reads "2/5".
    shownLevel = skillData->MaxLevel > 1 ? engine::Format("{0}/{1}", level, skillData->MaxLevel) : std::string();
    if (engine::Label* label = levelText.Get()) {
        label->SetText(shownLevel);
        SetShown(label->gameObject(), !shownLevel.empty());
    }

    // Tested before the prerequisites, so a skill at its maximum shows as maxed even if they are
    // not met.
    if (level >= skillData->MaxLevel) {
        state = NodeState::Maxed;
        // The alpha test keeps later refreshes from starting the fade again once the overlay can
        // be seen.
        if (engine::CanvasGroup* overlay = maxedCanvasGroup.Get(); overlay && overlay->Alpha() < 0.1f)
            engine::Tweens::Fade(overlay, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        // A maxed node has nothing left to follow; the panel still refreshes it on rebuilds.
        tick_.Reset();
        SetVisuals(maxedColor, kWhite, "MAX", false);
        return;
    }
    if (engine::CanvasGroup* overlay = maxedCanvasGroup.Get()) overlay->SetAlpha(0.0f);
    // Tested before the price, so a locked node shows no cost.
    if (!prerequisitesMet) {
        state = NodeState::Locked;
        SetVisuals(lockedColor, lockedColor, "", false);
        return;
    }
    double cost = skills->CalculateUpgradeCost(*skillData);
    GameManager* gm = GameManager::Instance();
    double money = gm ? gm->totalMoney : 0.0;
    if (cost >= SkillManager::kNotForSale) {
        // A price that cannot be worked out is never offered.
        state = NodeState::Unaffordable;
        SetVisuals(unaffordableColor, kWhite, "?", false);
        return;
    }
    // Every digit of the price, as the tooltip's buy button charges it.
    std::string costString = engine::FormatNumber(cost, "") + "g";
    // An exact match is enough: a cost of 50 with 50 in hand can be bought. Without a GameManager
    // the money counts as 0.
    if (cost <= money) {
        state = unlocked ? NodeState::Owned : NodeState::Available;
        SetVisuals(unlocked ? upgradedColor : availableColor, kWhite, costString, true);
    } else {
        state = NodeState::Unaffordable;
        // Stays interactable although the money is short, unlike the "?" case above, so the button
        // can still be pressed to open the tooltip.
        SetVisuals(unaffordableColor, kWhite, costString, true);
    }
}

void SkillNodeUI::SetVisuals(engine::Color frameAndGlowColor, engine::Color iconTintColor,
                             const std::string& costString, bool isInteractable) {
    frameColor = frameAndGlowColor;
    iconTint = iconTintColor;
    shownCost = costString;
    interactable = isInteractable;
    if (engine::Image* frame = frameImage.Get()) frame->color = frameAndGlowColor;
    if (engine::Image* icon = iconImage.Get()) icon->color = iconTintColor;
    if (engine::Button* button = skillButton.Get()) button->SetInteractable(isInteractable);
    if (engine::Image* glow = glowImage.Get()) {
        // A maxed node is not interactable but keeps its glow, hence the second test. The colour
        // below follows the state while the glow image keeps its own alpha.
        bool shown = isInteractable || IsMaxed();
        SetShown(glow->gameObject(), shown);
        if (shown) glow->color = frameAndGlowColor.WithAlpha(glow->color.a);
    }
    if (engine::Label* cost = costText.Get()) {
        SetShown(cost->gameObject(), !costString.empty());
        cost->SetText(costString);
    }
}

void SkillNodeUI::OnSkillNodeClicked() {
    if (!skillData) return;
    SkillTooltipManager* tooltips = SkillTooltipManager::Instance();
    if (tooltips) tooltips->ShowTooltip(skillData, gameObject());
    // Only the target is set here; Update eases the glow towards it frame by frame, while the node
    // and its shadow use tweens.
    targetGlowScale = initialGlowScale * hoverScaleAmount;
    if (SkillTreePanel* panel = Panel()) panel->SetHoveredNode(this);
    engine::GameObject* go = gameObject();
    engine::Tweens::Kill(go);
    // The target comes from the recorded resting scale, not the current one, so repeated clicks do
    // not add up: a resting scale of 1 goes to 1.02 each time.
    engine::Tweens::Scale(go, initialNodeScale * hoverScaleAmount, hoverAnimationDuration)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
    if (engine::Shadow* shadow = frameShadow.Get())
        engine::Tweens::ShadowOffset(shadow, hoverShadowDistance, hoverAnimationDuration)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    if (tooltips) tooltips->SetCurrentNode(this);
}

void SkillNodeUI::CloseTooltipState() {
    if (SkillTooltipManager* tooltips = SkillTooltipManager::Instance()) tooltips->HideTooltip();
    targetGlowScale = initialGlowScale;
    if (SkillTreePanel* panel = Panel()) panel->SetHoveredNode(nullptr);
    engine::GameObject* go = gameObject();
    engine::Tweens::Kill(go);
    engine::Tweens::Scale(go, initialNodeScale, hoverAnimationDuration).SetEase(engine::Ease::OutBack).SetUpdate(true);
    if (engine::Shadow* shadow = frameShadow.Get())
        engine::Tweens::ShadowOffset(shadow, initialShadowDistance, hoverAnimationDuration)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
}

void SkillNodeUI::OnSkillBought() {
    SkillTreePanel* panel = Panel();
    if (!skillData || !panel) return;
    // A refused purchase ends here, with no shake on the tooltip or the node.
    if (!panel->AttemptUnlockSkill(this)) return;
    if (SkillTooltipManager* tooltips = SkillTooltipManager::Instance()) tooltips->ShakeTooltip();
    Shake();
}

void SkillNodeUI::Shake() {
    engine::GameObject* go = gameObject();
    // Running tweens are completed rather than dropped, then rotation and scale are reset so both
    // punches start from the resting pose. This also takes an enlarged node back to its resting
    // size.
    engine::Tweens::Kill(go, /*complete=*/true);
    go->SetLocalRotation(0.0f);
    go->SetLocalScale(initialNodeScale);
    engine::Tweens::PunchRotation(go, shakeStrength, shakeDuration, shakeVibrato, 1.0f).SetUpdate(true);
    engine::Tweens::PunchScale(go, engine::Vec2{shakeScale, shakeScale}, shakeDuration, shakeVibrato, 1.0f)
        .SetUpdate(true);
}

engine::Sequence SkillNodeUI::GetUnlockShineAnimation() {
    engine::RectTransform* shine = shineEffect.Get();
    if (!shine) return {};
    // The callbacks run when the sequence plays, perhaps long after this returns, so they hold a
    // Ref and test it before touching the strip.
    engine::Ref<engine::RectTransform> ref(shine);
    engine::Sequence s = engine::Tweens::Sequence();
    s.AppendCallback([ref] {
         if (engine::RectTransform* rt = ref.Get()) {
             rt->SetAnchoredPosition({-100.0f, 100.0f});
             rt->gameObject()->SetActive(true);
         }
     })
        .Append(engine::Tweens::AnchorMove(shine, {100.0f, -100.0f}, 0.6f).SetEase(engine::Ease::InOutSine))
        .AppendCallback([ref] {
            if (engine::RectTransform* rt = ref.Get()) rt->gameObject()->SetActive(false);
        });
    return s;
}

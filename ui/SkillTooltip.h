#pragma once
// The card that opens beside a skill node: localised title and glyph, the
// stats line (what one more level does), the level, the description with its
// highlighted values wrapped at maxLineCharacters visible characters, the cost
// of the next level and a buy button. It follows its node every frame, flips
// below it near the top of the screen, is pushed back inside the other edges,
// pops in, fades out, shakes after a purchase and refreshes its content every
// frame while shown, so the cost colour and the buy button follow the money.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine
class Skill;

class SkillTooltip : public engine::Behaviour {
public:
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Label> titleText, descriptionText, statsText, costText, levelText;
    engine::Ref<engine::Image> iconImage;
    // Canvas units from the node's centre; the flipped offset is used near the top edge.
    engine::Vec2 positionOffset{0.0f, 280.0f};
    engine::Vec2 flippedPositionOffset{0.0f, -280.0f};
    // Canvas units at the top of the screen covered by other interface (a top bar):
    // the tooltip treats their lower edge as the top edge, so it never hides under them.
    float topInset = 0.0f;
    engine::Color valueColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color baseValueColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color maxedColor{1.0f, 0.84f, 0.0f, 1.0f};
    engine::Color costColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxLineCharacters = 35;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;
    float rotationAmount = -10.0f;
    float shakeDuration = 0.3f;
    float shakeStrength = 30.0f;
    int shakeVibrato = 20;
    float shakeScale = 0.15f;

    const Skill* currentSkillData = nullptr;
    engine::Ref<engine::GameObject> targetNode;

    void SetData(const Skill* skill);
    void Show(engine::GameObject* nodeTransform);
    void Hide();
    void Shake();
    // The buy button: the node under focus buys and shakes.
    void OnBuyButtonClicked();

    std::string GetFormattedStats(const Skill& skill, bool isMaxed) const;
    // Highlights "[effectValue]" and bracketed words, then wraps.
    std::string FormatDescription(const Skill& skill) const;
    // Rebuilds the text at every blank so no line has more than lineLength
    // visible characters (tags do not count); a longer word stands alone.
    static std::string InsertNewLines(const std::string& text, int lineLength);
    bool IsShown() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::CanvasGroup* Group();
    bool ClipsTop();
    void KeepOnScreen();
    void StableScreenCorners(engine::Vec2 out[4]);
    float CanvasScale() const;
};

#pragma once
// One species row of the end-of-day mastery list: icon, name and level, a
// rainbow "UP!" badge on a level-up and the species' XP bar. Invisible from
// Setup until AnimateIn, so the panel can show the rows one after another.
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

class CaughtFish;
namespace engine {
class CanvasGroup;
class Image;
class Label;
class TypewriterText;
}  // namespace engine

class FishMasteryRowUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fishIcon;
    engine::Ref<engine::Label> mainText;
    engine::Ref<engine::TypewriterText> levelUpSuperText;  // optional
    engine::Ref<engine::Image> xpBarImage;
    engine::Ref<engine::CanvasGroup> rowCanvasGroup;

    void Setup(const CaughtFish& fish, int oldLevel, int newLevel, float xpPercent);
    void AnimateIn();
};

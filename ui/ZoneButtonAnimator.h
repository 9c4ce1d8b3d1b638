#pragma once
// One zone button of the prototype zone picker: it rises and grows under the
// pointer, dips when pressed, floats while selected, and plays its lock's
// opening when the zone is freed.
#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Label;
}  // namespace engine
class ZoneData;

class ZoneButtonAnimator : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    std::string lockedParamName = "Locked";
    float hoverHeight = 20.0f;
    float hoverScale = 1.1f;
    float animDuration = 0.25f;
    float shadowRestingAlpha = 0.3f;
    float shadowMaxAlpha = 0.6f;
    float shadowTargetScale = 1.5f;
    float shadowVerticalDrop = 15.0f;
    float selectedHeight = 20.0f;
    float floatAmplitude = 5.0f;
    float floatSpeed = 1.0f;
    engine::Ref<engine::Label> zoneNameText;
    engine::Ref<engine::Label> priceText;
    engine::Ref<engine::Image> iconImage;
    // The part that moves; this object when none is set.
    engine::Ref<engine::GameObject> visualTarget;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::Animator> lockAnimator;

    ZoneData* zoneData = nullptr;

    void InitializeLock(bool isUnlocked);
    void UnlockZone();
    void SetSelected(bool selected);

    bool IsSelected() const { return isSelected; }
    bool IsLocked() const { return isLocked; }

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void Awake() override;

private:
    engine::GameObject* Visual() const;
    void Raise();
    void Lower();
    void KillTweens();
    engine::Routine UnlockRoutine();

    engine::Vec2 visualPosition{}, visualScale{1.0f, 1.0f};
    engine::Vec2 shadowPosition{}, shadowScale{1.0f, 1.0f};
    bool isSelected = false;
    bool isLocked = false;
};

#pragma once
// The fishing HUD's strip of the day's catch: its slots fill left to right
// with the artwork of each landed fish, and each filled slot's tooltip names
// the species and rarity (with a header for a perfect catch). It slides in
// when the scene starts and is emptied only when it is created, so a next day
// in the same scene keeps the earlier fish. A catch beyond the last slot is
// not shown (it is still part of the day's catch).
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class CaughtFish;
class SimpleTooltipTrigger;

class InventoryUI : public engine::Behaviour {
public:
    // One per slot, in strip order, each on its slot's object.
    std::vector<engine::Ref<SimpleTooltipTrigger>> inventorySlots;
    // The icon of each slot, in the same order.
    std::vector<engine::Ref<engine::Image>> slotIcons;
    float slideInDuration = 0.5f;
    float slideInStaggerDelay = 0.07f;
    float slideInStartYOffset = -1000.0f;  // anchored y every slot slides in from
    engine::Ease slideInEase = engine::Ease::OutBack;
    float initialWait = 0.2f;

    void ClearDisplay();
    void AddFishToDisplay(const CaughtFish& fish);
    int NextFreeSlot() const { return nextSlot_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine SlideIn();
    std::vector<engine::Ref<engine::RectTransform>> slotRects_;
    std::vector<engine::Vec2> homes_;
    int nextSlot_ = 0;
    engine::Subscription fishAdded_;
};

/*
 * Lays out a row of equal slots under the casts counter and hands them to one InventoryUI. Each
 * slot is a panel holding a darker well and a fish picture, and it carries its own tooltip trigger
 * and hover behaviour. A slot's trigger and icon are appended in the same pass, so the two lists
 * on InventoryUI share their indexes.
 */
#include "app/fishing/CatchStripBuilder.h"

#include <string>

#include "app/LoopUiKit.h"
#include "app/fishing/HudKit.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/InventorySlotHover.h"
#include "ui/InventoryUI.h"
#include "ui/SimpleTooltipTrigger.h"

namespace brindlecove {

void BuildCatchStrip(engine::GameObject* hud, engine::GameObject* managers) {
    constexpr float kSlot = 72.0f;
    constexpr float kGap = 8.0f;
    // Ten slots of 72 and nine gaps of 8 make 792, so the strip's centre lands at 25 + 396 = 421
    // and its left edge at 25.
    constexpr float kWidth = kCatchStripSlots * kSlot + (kCatchStripSlots - 1) * kGap;
    // Left-aligned with the casts counter, just under it.
    engine::RectTransform* strip = kit::Rect("CatchStrip", hud, {25.0f + kWidth * 0.5f, -152.0f}, {kWidth, kSlot});
    kit::Anchor(strip, {0.0f, 1.0f});

    auto* inventory = kit::Create("InventoryUI", managers)->AddComponent<InventoryUI>();
    for (int i = 0; i < kCatchStripSlots; ++i) {
        // Offsets run from the strip's centre: the first slot sits at -360, the last at 360, with
        // 80 between neighbours.
        float x = -kWidth * 0.5f + kSlot * 0.5f + static_cast<float>(i) * (kSlot + kGap);
        engine::Image* slot = kit::Panel("Slot " + std::to_string(i + 1), strip->gameObject(), {x, 0}, {kSlot, kSlot},
                                         kit::kPanel.WithAlpha(0.88f), 14.0f);
        slot->raycastTarget = true;  // the slot takes the hover for its lift and tooltip
        engine::GameObject* s = slot->gameObject();
        kit::Image("Well", s, {0, 0}, {kSlot - 14.0f, kSlot - 14.0f}, engine::Color(0.02f, 0.05f, 0.1f, 0.3f), 10.0f);
        engine::Image* icon = kit::Picture("Icon", s, {0, 0}, {kSlot - 10.0f, kSlot - 18.0f}, "fish/pebble_minnow/common");
        auto* trigger = s->AddComponent<SimpleTooltipTrigger>();
        // Beside the slot, clear of its lift.
        trigger->positionOffset = {kSlot * 0.5f + 12.0f, 0.0f};
        s->AddComponent<InventorySlotHover>();
        inventory->inventorySlots.emplace_back(trigger);
        inventory->slotIcons.emplace_back(icon);
    }
}

}  // namespace brindlecove

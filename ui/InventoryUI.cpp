/*
 * Slides the catch strip in and fills its slots as fish are landed. Awake hides and empties the
 * slots, Start records their home positions and starts SlideIn, and Inventory::OnFishAdded feeds
 * AddFishToDisplay while the component is enabled. slotRects_, homes_, inventorySlots and
 * slotIcons are matched by index.
 */
#include "ui/InventoryUI.h"

#include <string>

#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/FishRarity.h"
#include "core/Inventory.h"
#include "engine/locale/Locale.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ArtLookup.h"
#include "ui/InventorySlotHover.h"
#include "ui/SimpleTooltipTrigger.h"

namespace {

InventorySlotHover* HoverOf(engine::RectTransform* slot) {
    return slot ? slot->gameObject()->GetComponent<InventorySlotHover>() : nullptr;
}

}  // namespace

void InventoryUI::Awake() {
    slotRects_.clear();
    for (const engine::Ref<SimpleTooltipTrigger>& trigger : inventorySlots) {
        engine::RectTransform* rect = trigger ? engine::RectTransform::Of(trigger->gameObject()) : nullptr;
        // A missing trigger still adds an empty entry, so later indices stay in step.
        slotRects_.emplace_back(rect);
        if (trigger) trigger->gameObject()->SetActive(false);
    }
    ClearDisplay();
}

void InventoryUI::OnEnable() {
    fishAdded_ = Inventory::OnFishAdded.Add(Handle(), [this](const CaughtFish& fish) { AddFishToDisplay(fish); });
}

void InventoryUI::OnDisable() { fishAdded_.Reset(); }

void InventoryUI::Start() {
    homes_.clear();
    for (const engine::Ref<engine::RectTransform>& ref : slotRects_) {
        engine::RectTransform* slot = ref.Get();
        // Homes must be read before SlideIn moves the slots to their starting height.
        homes_.push_back(slot ? slot->AnchoredPosition() : engine::Vec2{});
        if (InventorySlotHover* hover = HoverOf(slot)) {
            hover->Initialize(homes_.back());
            // Hover stays off during the slide, since both move the slot's anchored position.
            hover->SetEnabled(false);
        }
    }
    StartRoutine(SlideIn());
}

engine::Routine InventoryUI::SlideIn() {
    // Every step is timed from the start, not from the step before, so the
    // frames each wait rounds up to do not add up along the strip.
    const double start = engine::Time::TimeSinceStart();
    auto reached = [start](double offset) {
        // The small tolerance keeps rounding in the summed delays from costing an extra frame.
        return engine::WaitUntil([at = start + offset] { return engine::Time::TimeSinceStart() >= at - 1e-6; });
    };
    co_await reached(initialWait);
    for (std::size_t i = 0; i < slotRects_.size(); ++i)
        if (engine::RectTransform* slot = slotRects_[i].Get()) {
            // Only y is changed, so each slot rises straight up into its own column. It is placed
            // before being shown, so it does not flash at home.
            slot->SetAnchoredPosition({homes_[i].x, slideInStartYOffset});
            slot->gameObject()->SetActive(true);
        }
    double at = initialWait;
    for (std::size_t i = 0; i < slotRects_.size(); ++i) {
        if (engine::RectTransform* slot = slotRects_[i].Get())
            engine::Tweens::AnchorMove(slot, homes_[i], slideInDuration).SetEase(slideInEase);
        // With the defaults, slots start at 0.2, 0.27, 0.34 seconds and so on. An empty entry
        // still takes its turn.
        at += slideInStaggerDelay;
        co_await reached(at);
    }
    // With ten slots the last starts at 0.83 and lands at 1.33 seconds; hover comes on at 1.4,
    // after all have landed.
    co_await reached(at + slideInDuration);
    for (const engine::Ref<engine::RectTransform>& slot : slotRects_)
        if (InventorySlotHover* hover = HoverOf(slot.Get())) hover->SetEnabled(true);
}

void InventoryUI::ClearDisplay() {
    for (const engine::Ref<engine::Image>& icon : slotIcons)
        if (icon) icon->SetEnabled(false);
    for (const engine::Ref<SimpleTooltipTrigger>& trigger : inventorySlots)
        if (trigger) {
            trigger->tooltipText.clear();
            trigger->SetEnabled(false);
        }
    nextSlot_ = 0;
}

void InventoryUI::AddFishToDisplay(const CaughtFish& fish) {
    const std::size_t i = static_cast<std::size_t>(nextSlot_);
    // Once the shorter of the two lists is used up, nextSlot_ stays put and further fish are
    // ignored here.
    if (i >= inventorySlots.size() || i >= slotIcons.size()) return;
    if (engine::Image* icon = slotIcons[i].Get()) {
        icon->sprite = FindArt(fish.artwork);
        icon->SetEnabled(true);
    }
    if (SimpleTooltipTrigger* trigger = inventorySlots[i].Get()) {
        trigger->SetEnabled(true);
        std::string species = fish.fish ? fish.fish->LocalizedName() : fish.fishName;
        trigger->tooltipText = species + " (" + FishRarityExtensions::GetLocalizedText(fish.rarityData.rarity) + ")";
        if (fish.isPerfectCatch) trigger->headerText = engine::Locale::GetString("Skills", "#ui.text.perfect.catch");
        // Set for every catch, so an older header text left in the trigger is not shown for an
        // ordinary one.
        trigger->showHeaderText = fish.isPerfectCatch;
    }
    // The slot counts as used even if its icon or trigger is missing.
    nextSlot_ = static_cast<int>(i) + 1;
}

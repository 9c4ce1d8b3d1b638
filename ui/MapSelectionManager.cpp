/*
 * Builds the row of zone buttons in Start, then sends every choice, by click, arrow or default,
 * through SelectZone. That method moves the highlight, sets the arrows and leaves the chosen zone
 * in shared fields for RefreshDetails to show. The action button is bound again on each refresh,
 * so its click belongs to the zone on display.
 */
#include "ui/MapSelectionManager.h"

#include "core/CurrencyFormatter.h"
#include "core/ZoneData.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/HubArt.h"
#include "ui/ZoneButtonAnimator.h"
#include "ui/HubWidgets.h"

void MapSelectionManager::Start() {
    engine::RectTransform* container = zoneContainer.Get();
    // Clears whatever the container held beforehand, such as placeholder buttons, before the row
    // is spawned.
    if (container) DestroyChildren(container->gameObject());
    for (std::size_t i = 0; i < allZonesData.size() && container && zoneButtonPrefab; ++i) {
        ZoneData* zone = allZonesData[i];
        engine::GameObject* go = engine::Instantiate(zoneButtonPrefab, container->gameObject());
        ZoneButtonAnimator* button = go ? go->GetComponent<ZoneButtonAnimator>() : nullptr;
        if (!button || !zone) continue;
        button->zoneData = zone;
        if (engine::Label* name = button->zoneNameText.Get()) name->SetText(zone->isUnlocked ? zone->zoneName : "????");
        if (engine::Image* icon = button->iconImage.Get()) icon->sprite = HubArt::ZoneArt(*zone);
        button->InitializeLock(zone->isUnlocked);
        if (engine::Label* price = button->priceText.Get()) {
            price->gameObject()->SetActive(!zone->isUnlocked);
            price->SetText(engine::Format("{0} G", zone->unlockCost));
        }
        int index = static_cast<int>(i);
        if (engine::Button* click = go->GetComponent<engine::Button>())
            subscriptions_ += click->onClick.Add(Handle(), [this, index] { SelectZone(index); });
        spawnedZones.emplace_back(button);
    }
    if (engine::Button* left = leftArrowBtn.Get())
        subscriptions_ += left->onClick.Add(Handle(), [this] {
            if (currentZoneIndex > 0) SelectZone(currentZoneIndex - 1);
        });
    if (engine::Button* right = rightArrowBtn.Get())
        subscriptions_ += right->onClick.Add(Handle(), [this] {
            if (currentZoneIndex < static_cast<int>(spawnedZones.size()) - 1) SelectZone(currentZoneIndex + 1);
        });
    // Opens on the last unlocked zone of the row: with buttons 0 to 2 unlocked and 3 locked, it
    // picks 2. With none unlocked it stays at 0, and an empty row selects nothing.
    int last = 0;
    for (std::size_t i = 0; i < spawnedZones.size(); ++i)
        if (ZoneButtonAnimator* b = spawnedZones[i].Get(); b && b->zoneData && b->zoneData->isUnlocked)
            last = static_cast<int>(i);
    if (!spawnedZones.empty()) SelectZone(last);
}

// An index outside the row is ignored and the old selection stays. The fields have to be set
// before RefreshDetails runs, because it reads them and takes no arguments.
void MapSelectionManager::SelectZone(int index) {
    if (index < 0 || index >= static_cast<int>(spawnedZones.size())) return;
    currentZoneIndex = index;
    if (engine::Button* left = leftArrowBtn.Get()) left->SetInteractable(index > 0);
    if (engine::Button* right = rightArrowBtn.Get())
        right->SetInteractable(index < static_cast<int>(spawnedZones.size()) - 1);
    // Each button is told its state, not just the old and the new one, so this needs no memory of
    // the previous selection.
    for (std::size_t i = 0; i < spawnedZones.size(); ++i)
        if (ZoneButtonAnimator* b = spawnedZones[i].Get()) b->SetSelected(static_cast<int>(i) == index);
    ZoneButtonAnimator* selected = spawnedZones[static_cast<std::size_t>(index)].Get();
    // If the button no longer exists this becomes null, and RefreshDetails then leaves the panel
    // unchanged.
    selectedZoneData = selected ? selected->zoneData : nullptr;
    RefreshDetails();
}

void MapSelectionManager::RefreshDetails() {
    ZoneData* zone = selectedZoneData;
    if (!zone) return;
    if (engine::GameObject* panel = detailsPanel.Get()) panel->SetActive(true);
    if (engine::Label* name = zoneNameText.Get()) name->SetText(zone->zoneName);
    if (engine::Image* icon = zoneIconImage.Get()) icon->sprite = HubArt::ZoneArt(*zone);
    // Each refresh adds a handler, so the previous one has to go first. Otherwise one click would
    // also run the actions of zones shown earlier, such as unlocking one that is no longer on
    // display.
    actionClicks_.Clear();
    engine::Button* action = actionButton.Get();
    if (zone->isUnlocked) {
        float income = zone->GetCurrentPassiveIncome();
        // The money formatter takes over at exactly 1000; smaller incomes use the plain number
        // format.
        std::string text = income >= 1000.0f ? CurrencyFormatter::FormatMoney(income) : engine::FormatNumber(income, "G2");
        if (engine::Label* stats = zoneStatsText.Get()) stats->SetText(engine::Format("Level: {0}", zone->currentLevel));
        if (engine::Label* line = passiveIncomeText.Get()) line->SetText("Passive: " + text + "/s");
        if (engine::Label* label = actionButtonText.Get()) label->SetText("Travel");
        if (action) actionClicks_ += action->onClick.Add(Handle(), [] { engine::Log::Info("Travel logic here"); });
    } else {
        if (engine::Label* stats = zoneStatsText.Get()) stats->SetText(engine::Format("Cost: {0} G", zone->unlockCost));
        if (engine::Label* line = passiveIncomeText.Get()) line->SetText("Passive: ???");
        if (engine::Label* label = actionButtonText.Get()) label->SetText("Unlock");
        // Fixes the button that belongs to this zone, so the handler doesn't depend on
        // currentZoneIndex at the time of the click.
        engine::Ref<ZoneButtonAnimator> button = spawnedZones[static_cast<std::size_t>(currentZoneIndex)];
        if (action)
            actionClicks_ += action->onClick.Add(Handle(), [this, zone, button] {
                // A prototype's shortcut: the zone opens for free and nothing is saved.
                zone->isUnlocked = true;
                if (ZoneButtonAnimator* b = button.Get()) b->UnlockZone();
                // The zone already counts as unlocked here, so this pass takes the other branch
                // and the button changes from "Unlock" to "Travel".
                RefreshDetails();
            });
    }
    if (engine::RectTransform* list = fishListContainer.Get(); list && fishEntryPrefab) DestroyChildren(list->gameObject());
}

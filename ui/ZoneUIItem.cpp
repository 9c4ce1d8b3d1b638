/*
 * Awake records the resting layout of the card, its details panel and its info button, and the
 * hover code animates away from those records and back to them. Setup binds a zone, connects the
 * button and the money event and builds the species rows. RefreshVisuals draws lock state, level,
 * bonuses and price; Setup does not call it, so the owner must, and again whenever the zone
 * changes. The card's own hover and the info button's hover both drive the one details panel
 * through OpenPanel and ClosePanel and share panelTween.
 */
#include "ui/ZoneUIItem.h"

#include <algorithm>

#include "core/CurrencyFormatter.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "ui/DiscoverFishEntry.h"
#include "presentation/HubArt.h"
#include "ui/MaterialImage.h"
#include "ui/ZoneSelectionPanel.h"
#include "ui/HubWidgets.h"

void ZoneUIItem::Awake() {
    engine::GameObject* go = gameObject();
    // The lower bound of 1 keeps the modulo from dividing by zero. With 3 per row, sibling index 2
    // gives 3 % 3 == 0 and is last; index 4 gives 5 % 3 == 2 and is not, even if no card follows
    // it. The index is read only here, so the card must already stand at its place in the grid.
    int perRow = std::max(1, itemsPerRow);
    isLastInRow = (go->SiblingIndex() + 1) % perRow == 0;

    if (engine::Canvas* canvas = go->GetComponent<engine::Canvas>()) {
        myCanvas = engine::Ref<engine::Canvas>(canvas);
        // This order is the base for the raised values while hovered: the card adds 10 to it, its
        // panel 20.
        mainItemOriginalSortOrder = canvas->sortingOrder;
        canvas->overrideSorting = false;
    }
    if (engine::RectTransform* container = animatedContainer.Get()) {
        originalPosition = container->AnchoredPosition();
        originalScale = container->gameObject()->LocalScale();
    } else {
        engine::Log::Error("AnimatedContainer is not assigned on " + go->Name());
    }
    if (engine::RectTransform* panel = detailsPanel.Get()) {
        engine::GameObject* panelGo = panel->gameObject();
        panelGo->SetActive(false);
        // Scale zero is the closed state, from which the first OpenPanel grows the panel.
        panelGo->SetLocalScale({0.0f, 0.0f});
        if (engine::Canvas* canvas = panelGo->GetComponent<engine::Canvas>()) {
            detailsPanelCanvas = engine::Ref<engine::Canvas>(canvas);
            detailsPanelOriginalSortOrder = canvas->sortingOrder;
            canvas->overrideSorting = false;
        } else {
            engine::Log::Error("Details Panel on " + go->Name() +
                               " is MISSING a Canvas component. Add a Canvas and GraphicRaycaster to it to fix sorting.");
        }
        // PlacePanel overwrites pivot, anchors and position at every opening, so the authored
        // values are kept for RestorePanelPlacement.
        originalDetailsPivot = panel->pivot;
        originalDetailsAnchorMin = panel->anchorMin;
        originalDetailsAnchorMax = panel->anchorMax;
        originalDetailsAnchoredPos = panel->AnchoredPosition();
    }
    // This check stands last because it returns early: by now everything the card's own hover
    // needs has been recorded.
    engine::PointerEventRelay* trigger = infoButtonEventTrigger.Get();
    if (!trigger) {
        engine::Log::Warning("InfoButtonEventTrigger is not assigned on " + go->Name() +
                             ". Details panel hover will not work.");
        return;
    }
    if (engine::RectTransform* rt = engine::RectTransform::Of(trigger->gameObject())) infoButtonOriginalPos = rt->AnchoredPosition();
    subscriptions_ += trigger->onPointerEnter.Add(Handle(), [this](engine::PointerEventData&) { OnInfoButtonEnter(); });
    subscriptions_ += trigger->onPointerExit.Add(Handle(), [this](engine::PointerEventData&) { OnInfoButtonExit(); });
}

void ZoneUIItem::OnDestroy() {
    // The tweens act on the card's parts, so they are stopped with it.
    for (engine::Tween* t : {&hoverTween, &scaleTween, &panelTween, &infoButtonTween}) t->Kill();
}

// Gives null when there is no button, the button has no child, or its first child carries no
// Label; callers must check.
engine::Label* ZoneUIItem::ButtonText() const {
    engine::Button* button = selectButton.Get();
    if (!button || button->gameObject()->ChildCount() == 0) return nullptr;
    return button->gameObject()->Child(0)->GetComponent<engine::Label>();
}

const std::string& ZoneUIItem::ButtonLabel() const {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string none;
    engine::Label* label = ButtonText();
    return label ? label->Text() : none;
}

// Call this once per card, since each call adds another click and another money subscription. With
// null data the card stays unbound: the methods that need a zone return early, while the hover
// lift still works.
void ZoneUIItem::Setup(ZoneData* data, ZoneSelectionPanel* panel) {
    zoneData = data;
    selectionPanel = engine::Ref<ZoneSelectionPanel>(panel);
    if (!data) return;
    if (engine::Label* name = zoneNameText.Get()) name->SetText(data->zoneName);
    if (MaterialImage* icon = zoneIcon.Get()) icon->sprite = HubArt::ZoneArt(*data);
    if (engine::Button* button = selectButton.Get())
        subscriptions_ += button->onClick.Add(Handle(), [this] { OnButtonClicked(); });
    subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double money) { UpdateCostColor(money); });
    FillDetailsPanel();
}

// Rebuilds the rows from scratch. It runs only from Setup, so the discovered state of a row is the
// one at that moment.
void ZoneUIItem::FillDetailsPanel() {
    if (!zoneData) return;
    if (engine::Label* name = detailsPondNameText.Get()) name->SetText(zoneData->zoneName);
    engine::RectTransform* container = fishInfoContainer.Get();
    if (!container || !discoverFishEntryPrefab) {
        engine::Log::Error("Details Panel is not set up correctly. Assign Container and Prefab on " +
                           gameObject()->Name());
        return;
    }
    engine::GameObject* parent = container->gameObject();
    DestroyChildren(parent);
    // The weights are relative, so the sum is needed before the first row is built: weights 3 and
    // 1 give the first row 3 out of 4. Entries without a species get no row but still count in the
    // sum. A sum of zero or less is passed on as 1, so it can serve as a divisor.
    float total = 0.0f;
    for (const FishEncounterData& entry : zoneData->possibleCatches) total += entry.encounterWeight;
    FishLogManager* log = FishLogManager::Instance();
    for (const FishEncounterData& entry : zoneData->possibleCatches) {
        if (!entry.fishSpecies) continue;
        engine::GameObject* row = engine::Instantiate(discoverFishEntryPrefab, parent);
        if (DiscoverFishEntry* fishRow = row ? row->GetComponent<DiscoverFishEntry>() : nullptr) {
            bool discovered = log && log->GetTotalCatchCountForSpecies(entry.fishSpecies->speciesName) > 0;
            fishRow->Setup(entry.fishSpecies, entry.encounterWeight, total <= 0.0f ? 1.0f : total, discovered);
        }
    }
}

void ZoneUIItem::RefreshVisuals() {
    if (!zoneData) return;
    const ZoneData& zone = *zoneData;
    bool unlocked = zone.isUnlocked;
    if (engine::Animator* lock = lockedAnimator.Get()) lock->SetBool("Locked", !unlocked);
    int needed = zone.GetXpForNextLevel();
    if (engine::Label* level = levelText.Get()) level->SetText("lvl " + std::to_string(zone.currentLevel));
    if (engine::Label* xp = xpText.Get()) xp->SetText(engine::Format(" {0} / {1} XP", zone.currentXp, needed));
    // The casts avoid integer division: 30 of 120 XP fills 0.25, where integers would give 0. When
    // no XP is needed the bar is shown full, which also avoids dividing by zero.
    if (engine::Image* bar = xpBarFill.Get())
        bar->SetFillAmount(needed > 0 ? static_cast<float>(zone.currentXp) / static_cast<float>(needed) : 1.0f);
    if (MaterialImage* icon = zoneIcon.Get()) icon->material = unlocked ? nullptr : lockedMaterial;

    // Bonuses and income show only on an unlocked zone, background and price only on a locked one,
    // so both branches below fill only texts that are visible.
    SetShown(lockedBackground.Get(), !unlocked);
    SetShown(goldBonusText.Get() ? goldBonusText->gameObject() : nullptr, unlocked);
    SetShown(xpBonusText.Get() ? xpBonusText->gameObject() : nullptr, unlocked);
    SetShown(passiveIncomeText.Get() ? passiveIncomeText->gameObject() : nullptr, unlocked);
    SetShown(costText.Get() ? costText->gameObject() : nullptr, !unlocked);
    engine::Label* label = ButtonText();
    if (unlocked) {
        if (label) label->SetText("Go Fish!");
        if (engine::Label* gold = goldBonusText.Get())
            gold->SetText(engine::Format("+{0:P1} Gold", zone.GetCurrentGoldBonusPercent()));
        if (engine::Label* xpBonus = xpBonusText.Get())
            xpBonus->SetText(engine::Format("+{0:P1} XP", zone.GetCurrentXpBonusPercent()));
        if (engine::Label* income = passiveIncomeText.Get())
            income->SetText("<color=yellow>" + CurrencyFormatter::FormatMoney(zone.GetCurrentPassiveIncome()) +
                            "</color> G/s");
    } else {
        GameManager* gm = GameManager::Instance();
        // The effective cost comes from the game manager; without one the zone's plain unlockCost
        // is shown.
        double cost = gm ? gm->GetEffectiveZoneUnlockCost(&zone) : zone.unlockCost;
        if (engine::Label* price = costText.Get()) price->SetText(CurrencyFormatter::FormatMoney(cost) + " G");
        if (label) label->SetText("Unlock");
        // The cost can change while the money does not, so the colour cannot wait for the next
        // money event.
        UpdateCostColor(gm ? gm->totalMoney : 0.0);
    }
}

// Asks for the cost anew at each call, so a changed discount counts at once. Money equal to the
// cost is enough: 500 against a cost of 500 gets the affordable colour. An unlocked zone is left
// alone, as its price is hidden.
void ZoneUIItem::UpdateCostColor(double money) {
    engine::Label* price = costText.Get();
    GameManager* gm = GameManager::Instance();
    if (!price || !zoneData || zoneData->isUnlocked || !gm) return;
    price->color = gm->GetEffectiveZoneUnlockCost(zoneData) <= money ? affordableCostColor : unaffordableCostColor;
}

void ZoneUIItem::OnButtonClicked() {
    if (!zoneData) return;
    if (zoneData->isUnlocked) {
        if (GameManager* gm = GameManager::Instance()) gm->SelectZone(zoneData);
    } else if (ZoneSelectionPanel* panel = selectionPanel.Get()) {
        // AttemptUnlock returns nothing, so success is read from the zone's own flag right after
        // the call; the purchase therefore has to be settled within it.
        panel->AttemptUnlock(zoneData);
        // Refused: the player hears and sees it, not only the log.
        if (!zoneData->isUnlocked) {
            SoundManager::PlaySound("Error_Bloop", 1.0f);
            if (engine::Label* price = costText.Get()) ShakeRefusal(price->gameObject());
        }
    }
}

// ------------------------------------------------------------------ hover

void ZoneUIItem::PlacePanel() {
    engine::RectTransform* panel = detailsPanel.Get();
    if (!panel) return;
    // The last card of a row opens its panel to the left, the others to the right.
    if (isLastInRow) {
        // Pivot on the panel's right edge and anchor on the parent's left edge put the whole panel
        // left of the card, panelGap units away. The other branch mirrors this. Only the vertical
        // position keeps its authored value.
        panel->pivot = {1.0f, 0.5f};
        panel->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        panel->SetAnchoredPosition({-panelGap, originalDetailsAnchoredPos.y});
    } else {
        panel->pivot = {0.0f, 0.5f};
        panel->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        panel->SetAnchoredPosition({panelGap, originalDetailsAnchoredPos.y});
    }
    // Comes last, because it corrects the position just set.
    KeepPanelInsideMask();
}

void ZoneUIItem::KeepPanelInsideMask() {
    // The panel stands taller than a card: in a scrolled list it slides up or
    // down so the clip of the list never cuts its title or its last rows.
    engine::RectTransform* panel = detailsPanel.Get();
    engine::GameObject* go = panel ? panel->gameObject() : nullptr;
    // Without a mask among the parents nothing clips the panel, and its place is kept.
    engine::RectMask* mask = go ? go->GetComponentInParent<engine::RectMask>() : nullptr;
    engine::RectTransform* clip = mask ? engine::RectTransform::Of(mask->gameObject()) : nullptr;
    if (!clip || panel->Height() <= 0.0f) return;
    engine::Vec2 scale = go->LocalScale();
    // On a first opening the scale is still zero, which would give an empty rectangle; the real
    // scale is put back right after measuring.
    go->SetLocalScale({1.0f, 1.0f});  // measured open, not mid pop-in
    engine::Rect bounds = panel->ScreenRect();
    go->SetLocalScale(scale);
    engine::Rect area = clip->ScreenRect();
    if (bounds.h <= 0.0f) return;
    // Room for the card's own hover lift, which is still under way.
    const float margin = 12.0f * bounds.h / panel->Height();
    float shift = 0.0f;  // screen pixels, downward
    // Say the list spans 100 to 500 and the panel 380 to 580, with a Height() of 100, so two
    // pixels per unit and a margin of 24. The bottom must rise to 476, so shift is -104 and the
    // top lands at 276, below the limit of 124.
    if (bounds.y + bounds.h > area.y + area.h - margin) shift = area.y + area.h - margin - (bounds.y + bounds.h);
    if (bounds.y + shift < area.y + margin) shift = area.y + margin - bounds.y;  // the title wins
    if (shift == 0.0f) return;
    engine::Vec2 at = panel->AnchoredPosition();
    // Pixels are turned back into local units, and the sign flips because anchored y grows upward:
    // a shift of -104 at two pixels per unit raises the panel by 52.
    panel->SetAnchoredPosition({at.x, at.y - shift * panel->Height() / bounds.h});
}

// Undoes PlacePanel and the raised sorting. ClosePanel calls it only once the panel has shrunk, as
// it would otherwise jump in view.
void ZoneUIItem::RestorePanelPlacement() {
    engine::RectTransform* panel = detailsPanel.Get();
    if (!panel) return;
    panel->pivot = originalDetailsPivot;
    panel->SetAnchors(originalDetailsAnchorMin, originalDetailsAnchorMax);
    panel->SetAnchoredPosition(originalDetailsAnchoredPos);
    if (engine::Canvas* canvas = detailsPanelCanvas.Get()) {
        canvas->overrideSorting = false;
        canvas->sortingOrder = detailsPanelOriginalSortOrder;
    }
}

// Callers stop panelTween first. The scale is not reset here, so a panel caught while closing
// grows again from its current size.
void ZoneUIItem::OpenPanel() {
    engine::RectTransform* panel = detailsPanel.Get();
    if (!panel) return;
    PlacePanel();
    engine::GameObject* go = panel->gameObject();
    go->SetActive(true);
    panelTween = engine::Tweens::Scale(go, 1.0f, animDuration).SetEase(engine::Ease::OutBack);
}

// Shrinks the panel, then hides it and restores its placement. With checkReopen, isPanelOpen is
// read when the tween ends, not when it starts, so a panel claimed again by the info button in the
// meantime stays active.
void ZoneUIItem::ClosePanel(bool checkReopen) {
    engine::RectTransform* panel = detailsPanel.Get();
    if (!panel || !panel->gameObject()->ActiveSelf()) return;
    // The card may be gone when the tween ends, so the callback holds a Ref and resolves it then.
    engine::Ref<ZoneUIItem> self(this);
    panelTween = engine::Tweens::Scale(panel->gameObject(), 0.0f, animDuration)
                     .SetEase(engine::Ease::InQuad)
                     .OnComplete([self, checkReopen] {
                         ZoneUIItem* item = self.Get();
                         engine::RectTransform* p = item ? item->detailsPanel.Get() : nullptr;
                         if (!p) return;
                         if (!checkReopen || !item->isPanelOpen) p->gameObject()->SetActive(false);
                         item->RestorePanelPlacement();
                     });
}

void ZoneUIItem::OnPointerEnter(engine::PointerEventData&) {
    hoverTween.Kill();
    scaleTween.Kill();
    panelTween.Kill();
    if (engine::Button* button = selectButton.Get(); button && button->IsInteractable())
        SoundManager::PlaySound("Tooltip_Pop", 0.05f);
    if (engine::Canvas* canvas = myCanvas.Get()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = mainItemOriginalSortOrder + 10;
    }
    if (engine::Canvas* canvas = detailsPanelCanvas.Get()) {
        canvas->overrideSorting = true;
        // Based on the card's order, not the panel's own: with a base of 0 the card draws at 10
        // and its panel at 20, above it.
        canvas->sortingOrder = mainItemOriginalSortOrder + 20;
    }
    if (engine::RectTransform* container = animatedContainer.Get()) {
        // Targets are computed from the recorded rest values, not the current ones, so quick
        // repeated hovers do not add up.
        hoverTween = engine::Tweens::AnchorMoveY(container, originalPosition.y + hoverMoveY, animDuration)
                         .SetEase(engine::Ease::OutQuad);
        scaleTween = engine::Tweens::Scale(container->gameObject(), originalScale * hoverScale, animDuration)
                         .SetEase(engine::Ease::OutQuad);
    }
    // A locked card lifts but opens no panel. isPanelOpen is not set here; it tracks the info
    // button only.
    if (zoneData && zoneData->isUnlocked) OpenPanel();
}

void ZoneUIItem::OnPointerExit(engine::PointerEventData&) {
    hoverTween.Kill();
    scaleTween.Kill();
    if (engine::RectTransform* container = animatedContainer.Get()) {
        hoverTween = engine::Tweens::AnchorMoveY(container, originalPosition.y, animDuration).SetEase(engine::Ease::OutQuad);
        // The raised sorting is dropped only after the card has shrunk back, so it does not slip
        // under a neighbour on the way. Canvas and order are captured by value, so the callback
        // does not need the card itself.
        engine::Ref<engine::Canvas> canvas = myCanvas;
        int order = mainItemOriginalSortOrder;
        scaleTween = engine::Tweens::Scale(container->gameObject(), originalScale, animDuration)
                         .SetEase(engine::Ease::OutQuad)
                         .OnComplete([canvas, order] {
                             if (engine::Canvas* c = canvas.Get()) {
                                 c->overrideSorting = false;
                                 c->sortingOrder = order;
                             }
                         });
    }
    ClosePanel(/*checkReopen=*/false);
}

void ZoneUIItem::OnInfoButtonEnter() {
    SoundManager::PlaySound("SmallUI_Pop", 0.1f);
    if (engine::PointerEventRelay* trigger = infoButtonEventTrigger.Get())
        if (engine::RectTransform* rt = engine::RectTransform::Of(trigger->gameObject())) {
            infoButtonTween.Kill();
            infoButtonTween = engine::Tweens::AnchorMoveY(rt, infoButtonOriginalPos.y + infoButtonHoverY, animDuration)
                                  .SetEase(engine::Ease::OutQuad);
        }
    // The button's own lift restarts at every entry, but the panel opens once until
    // OnInfoButtonExit clears the flag.
    if (isPanelOpen) return;
    // Set before the lock check, so entry and exit stay paired for a locked zone too; ClosePanel
    // then finds the panel inactive and returns.
    isPanelOpen = true;
    if (!zoneData || !zoneData->isUnlocked) return;
    panelTween.Kill();
    if (engine::Canvas* canvas = detailsPanelCanvas.Get()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = mainItemOriginalSortOrder + 20;
    }
    OpenPanel();
}

void ZoneUIItem::OnInfoButtonExit() {
    if (engine::PointerEventRelay* trigger = infoButtonEventTrigger.Get())
        if (engine::RectTransform* rt = engine::RectTransform::Of(trigger->gameObject())) {
            infoButtonTween.Kill();
            infoButtonTween =
                engine::Tweens::AnchorMoveY(rt, infoButtonOriginalPos.y, animDuration).SetEase(engine::Ease::OutQuad);
        }
    if (!isPanelOpen) return;
    isPanelOpen = false;
    panelTween.Kill();
    // This also closes a panel that the card's own hover had opened.
    ClosePanel(/*checkReopen=*/true);
}

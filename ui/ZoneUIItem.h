#pragma once
// One card of the hub's zone grid: name, vignette, lock state, level and XP,
// the zone's gold and XP bonuses, its passive income or its price, and a
// button that travels there or buys it. Hovering lifts the card and opens a
// panel beside it listing the zone's species with their chance of appearing
// (undiscovered ones as silhouettes). The price's colour follows the money.
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class Material;
class PointerEventRelay;
class RectTransform;
}  // namespace engine
class MaterialImage;
class ZoneData;
class ZoneSelectionPanel;

class ZoneUIItem : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Label> zoneNameText;
    engine::Ref<MaterialImage> zoneIcon;
    engine::Ref<engine::Label> costText;
    // Its first child carries the label.
    engine::Ref<engine::Button> selectButton;
    // Driven by its bool "Locked".
    engine::Ref<engine::Animator> lockedAnimator;
    engine::Ref<engine::GameObject> lockedBackground;
    engine::Ref<engine::Label> passiveIncomeText, goldBonusText, xpBonusText;
    engine::Ref<engine::Image> xpBarFill;
    engine::Ref<engine::Label> levelText, xpText;
    engine::Ref<engine::RectTransform> animatedContainer;
    // The hover panel; it carries its own canvas so it draws over the neighbouring cards.
    engine::Ref<engine::RectTransform> detailsPanel;
    engine::Ref<engine::Label> detailsPondNameText;
    engine::Ref<engine::RectTransform> fishInfoContainer;
    engine::Prefab discoverFishEntryPrefab;
    engine::Ref<engine::PointerEventRelay> infoButtonEventTrigger;
    // Grey copy for a locked zone's vignette.
    std::shared_ptr<engine::Material> lockedMaterial;
    engine::Color affordableCostColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color unaffordableCostColor{1.0f, 0.6f, 0.6f, 1.0f};
    float hoverMoveY = 15.0f;
    float hoverScale = 1.05f;
    float animDuration = 0.2f;
    float panelGap = 20.0f;
    float infoButtonHoverY = 5.0f;
    int itemsPerRow = 3;

    ZoneData* zoneData = nullptr;
    engine::Ref<ZoneSelectionPanel> selectionPanel;

    void Setup(ZoneData* data, ZoneSelectionPanel* panel);
    void RefreshVisuals();
    void OnInfoButtonEnter();
    void OnInfoButtonExit();
    void OnButtonClicked();

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    bool IsLastInRow() const { return isLastInRow; }
    bool IsPanelOpen() const { return isPanelOpen; }
    const std::string& ButtonLabel() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FillDetailsPanel();
    void PlacePanel();
    void KeepPanelInsideMask();
    void RestorePanelPlacement();
    void OpenPanel();
    void ClosePanel(bool checkReopen);
    void UpdateCostColor(double money);
    engine::Label* ButtonText() const;

    bool isLastInRow = false;
    engine::Vec2 originalPosition{}, originalScale{1.0f, 1.0f};
    engine::Vec2 originalDetailsPivot{}, originalDetailsAnchorMin{}, originalDetailsAnchorMax{},
        originalDetailsAnchoredPos{};
    engine::Ref<engine::Canvas> myCanvas;
    int mainItemOriginalSortOrder = 0;
    engine::Ref<engine::Canvas> detailsPanelCanvas;
    int detailsPanelOriginalSortOrder = 0;
    bool isPanelOpen = false;
    engine::Vec2 infoButtonOriginalPos{};
    engine::Tween hoverTween, scaleTween, panelTween, infoButtonTween;
    engine::SubscriptionBag subscriptions_;
};

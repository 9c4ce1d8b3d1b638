#pragma once
// An earlier, self-contained zone picker: a row of zone buttons with arrows
// and a details panel, working on its own authored zone list wherever a scene
// places it. Nothing else in the game calls it, and no scene of the game
// places it. Its travel action only writes a log line; its unlock opens the
// zone without payment and without saving.
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine
class ZoneButtonAnimator;
class ZoneData;

class MapSelectionManager : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> zoneContainer;
    engine::Prefab zoneButtonPrefab;
    std::vector<ZoneData*> allZonesData;
    engine::Ref<engine::Button> leftArrowBtn, rightArrowBtn;
    engine::Ref<engine::GameObject> detailsPanel;
    engine::Ref<engine::Label> zoneNameText, zoneStatsText, passiveIncomeText;
    engine::Ref<engine::Image> zoneIconImage;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Label> actionButtonText;
    engine::Ref<engine::RectTransform> fishListContainer;
    engine::Prefab fishEntryPrefab;

    std::vector<engine::Ref<ZoneButtonAnimator>> spawnedZones;
    int currentZoneIndex = 0;
    ZoneData* selectedZoneData = nullptr;

    void SelectZone(int index);

    void Start() override;

private:
    void RefreshDetails();
    engine::SubscriptionBag subscriptions_;
    engine::SubscriptionBag actionClicks_;
};

#pragma once
// The zones tab of the hub: every fishing zone as a node in a horizontally
// scrolling row, one zone selected, and a card for it with its title, level,
// passive income, the species caught there, its level progress and one action
// button that buys the zone or travels to it. Badges mark affordable zones and
// follow the money while a locked zone is selected.
//
// Key: "LastSelectedZone" (int, device-local).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Prefab.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Material;
class RectTransform;
}  // namespace engine
class MaterialImage;
class ZoneData;
class ZoneMapNode;

class ZoneMapController : public engine::SingleInstance<ZoneMapController> {
public:
    static constexpr const char* kLastSelectedZoneKey = "LastSelectedZone";

    std::vector<ZoneData*> allZones;
    std::vector<std::shared_ptr<engine::Material>> zoneMaterials;
    std::shared_ptr<engine::Material> fishSilhouetteMaterial;
    engine::Color canAffordColor{0.75f, 1.0f, 0.75f, 1.0f};
    engine::Color cannotAffordColor{1.0f, 0.75f, 0.75f, 1.0f};
    std::vector<engine::Ref<MaterialImage>> levelPreviewPanels;
    engine::Prefab nodePrefab;
    engine::Ref<engine::RectTransform> nodesContainer;
    engine::Ref<engine::RectTransform> viewportCenter;
    engine::Ref<engine::Label> zoneNameText;
    engine::Ref<MaterialImage> zoneIconImage;
    engine::Ref<engine::Label> zoneStatsText;
    engine::Ref<engine::Label> passiveIncomeText;
    engine::Ref<engine::Button> actionButton;
    engine::Ref<engine::Label> actionButtonText;
    // One preview per catchable species; its child "icon" carries the image.
    engine::Prefab fishPreviewPrefab;
    engine::Ref<engine::RectTransform> fishPreviewContainer;
    engine::Ref<engine::Image> xpBarImage;
    engine::Ref<engine::Label> currentLevelXpText, nextLevelXpText, xPProgressText;
    // Optional: the row of the bar and level texts, shown only for a zone the
    // player owns (a locked zone has no progress to show).
    engine::Ref<engine::GameObject> progressGroup;
    engine::Ref<engine::Button> leftArrowBtn, rightArrowBtn;
    engine::Ref<engine::GameObject> mapAffordNotification, cardAffordNotification;
    float scrollSpeed = 10.0f;

    void NextZone();
    void PrevZone();
    void SelectZone(int index) { SelectZone(index, false); }
    void SelectZone(int index, bool instant);
    // Re-reads every zone after a change elsewhere (a purchase on the grid, a
    // discount skill): node looks, the card and the badges, without the card's fanfare.
    void RefreshUI();

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<ZoneMapNode>>& SpawnedNodes() const { return _spawnedNodes; }
    bool InitComplete() const { return _initComplete; }
    engine::Vec2 TargetPosition() const { return _targetPosition; }

    // "#ui.zone." + the name lower-cased, blanks as "." + ".title" (trimmed first when `trim`).
    static std::string TitleKey(const ZoneData& zone, bool trim);
    // The zone's title from the table "Skills", or its zoneName when there is none.
    static std::string LocalizedTitle(const ZoneData& zone, bool trim);
    // A zone's income per second as the map writes it.
    static std::string IncomeText(float income);
    // The cached grey copy of a material ("_Saturation" 0).
    std::shared_ptr<engine::Material> GetDesaturatedMaterial(const std::shared_ptr<engine::Material>& material);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void GenerateMap();
    std::shared_ptr<engine::Material> MaterialFor(int index, bool locked);
    void UpdateCardUI(bool animate);
    void UpdateFishPreviews(const ZoneData& zone);
    void UpdateMapVisuals();
    void UpdateAffordNotifications();
    void CenterMapOnNode(int index, bool instant);
    void OnActionClicked();
    void TravelToZone(ZoneData* zone);
    void TryUnlockZone(ZoneData* zone);
    void OnMoneyChanged(double newMoney);
    ZoneData* Selected() const;

    int _currentIndex = 0;
    std::vector<engine::Ref<ZoneMapNode>> _spawnedNodes;
    engine::Vec2 _targetPosition{};
    bool _initComplete = false;
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> _desaturatedMaterialsCache;
    engine::SubscriptionBag subscriptions_;
};

/*
 * Builds a row of zone nodes, keeps one index as the selection, and redraws the card, badges and
 * scroll target whenever that index, the money or a zone's lock state changes. The startup routine
 * spawns the nodes, waits for layout, restores the stored selection, and only then lets the
 * per-frame scroll run and listens for money. Arrow buttons and node clicks go through SelectZone,
 * which saves the index and refreshes everything that depends on it. The action button either
 * travels or buys, and a purchase updates the card before it starts the colour reveal. Node,
 * preview panel and card picture draw their materials from one shared pool.
 */
#include "ui/ZoneMapController.h"

#include <algorithm>

#include "core/CurrencyFormatter.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ArtLookup.h"
#include "presentation/SoundManager.h"
#include "ui/Badge.h"
#include "presentation/HubArt.h"
#include "ui/MaterialImage.h"
#include "ui/MenuUIManager.h"
#include "ui/ZoneMapNode.h"
#include "ui/HubWidgets.h"

namespace {

// Zone titles and the card's interface lines come from the same table.
std::string Entry(std::string_view key) { return engine::Locale::GetString("Skills", key); }

}  // namespace

std::string ZoneMapController::IncomeText(float income) {
    if (income >= 1000.0f) return CurrencyFormatter::FormatMoneyPrecise(income);
    return engine::FormatNumber(income, "G2");
}

// With trim, " Misty Lake " gives "#ui.zone.misty.lake.title"; without it the outer blanks become
// dots too, giving "#ui.zone..misty.lake..title", which is a different key.
std::string ZoneMapController::TitleKey(const ZoneData& zone, bool trim) {
    std::string name = trim ? std::string(engine::Trim(zone.zoneName)) : zone.zoneName;
    return "#ui.zone." + engine::Replace(engine::ToLowerInvariant(name), " ", ".") + ".title";
}

// A blank entry, or one that merely echoes its key, counts as missing and falls back to the raw
// zoneName.
std::string ZoneMapController::LocalizedTitle(const ZoneData& zone, bool trim) {
    std::string key = TitleKey(zone, trim);
    std::string text = Entry(key);
    if (engine::Trim(text).empty() || text == key) return zone.zoneName;
    return text;
}

// One grey clone is made per source material and handed out again on later calls. The clone
// matters because several zones can share the source, and setting its saturation directly would
// grey the unlocked ones as well.
std::shared_ptr<engine::Material> ZoneMapController::GetDesaturatedMaterial(
    const std::shared_ptr<engine::Material>& material) {
    if (!material) return nullptr;
    auto it = _desaturatedMaterialsCache.find(material.get());
    if (it != _desaturatedMaterialsCache.end()) return it->second;
    std::shared_ptr<engine::Material> grey = material->Clone();
    grey->SetFloat(engine::Material::kSaturation, 0.0f);
    _desaturatedMaterialsCache.emplace(material.get(), grey);
    return grey;
}

// Materials repeat along the row: with 3 of them, zone 4 takes 4 % 3 = 1. The empty check also
// keeps the modulo from dividing by zero, and a null result means no special material.
std::shared_ptr<engine::Material> ZoneMapController::MaterialFor(int index, bool locked) {
    if (zoneMaterials.empty()) return nullptr;
    const auto& material = zoneMaterials[static_cast<std::size_t>(index) % zoneMaterials.size()];
    return locked ? GetDesaturatedMaterial(material) : material;
}

// Null covers both an index outside the list and an empty entry in it, so callers test the pointer
// and not the index.
ZoneData* ZoneMapController::Selected() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(allZones.size())) return nullptr;
    return allZones[static_cast<std::size_t>(_currentIndex)];
}

void ZoneMapController::Awake() { ClaimInstance(/*persistent=*/false); }

void ZoneMapController::Start() {
    // The badges start hidden; the first check after the map is laid out shows the ones that apply.
    for (const auto* badge : {&mapAffordNotification, &cardAffordNotification})
        if (engine::GameObject* go = badge->Get()) go->SetActive(false);
    // A list filled beforehand wins over the GameManager's. With neither, the list stays empty and
    // the startup routine skips the selection.
    if (allZones.empty())
        if (GameManager* gm = GameManager::Instance()) allZones = gm->allZones;
    StartRoutine(StartUp());
}

engine::Routine ZoneMapController::StartUp() {
    // The nodes have to exist before the wait below, so that the layout has something to place by
    // the time the row is centred.
    GenerateMap();
    if (engine::Button* left = leftArrowBtn.Get()) {
        left->onClick.RemoveAll();
        subscriptions_ += left->onClick.Add(Handle(), [this] { PrevZone(); });
    }
    if (engine::Button* right = rightArrowBtn.Get()) {
        right->onClick.RemoveAll();
        subscriptions_ += right->onClick.Add(Handle(), [this] { NextZone(); });
    }
    if (engine::Button* action = actionButton.Get()) {
        action->onClick.RemoveAll();
        subscriptions_ += action->onClick.Add(Handle(), [this] { OnActionClicked(); });
    }
    // Centring reads the anchored position of a node and the width of the container. The wait and
    // the forced rebuild give the new nodes their places first; otherwise the row would be centred
    // on positions not yet laid out.
    co_await engine::WaitForEndOfFrame();
    if (engine::RectTransform* container = nodesContainer.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    if (!allZones.empty()) {
        // The stored index may come from a longer list: 7 with 5 zones is clamped to 4. The empty
        // check around this is needed because clamp requires an upper bound that is not below the
        // lower one.
        int stored = engine::Prefs::GetInt(kLastSelectedZoneKey, 0);
        SelectZone(std::clamp(stored, 0, static_cast<int>(allZones.size()) - 1), true);
    }
    // Set after the first selection, so that restoring it plays no travel dots and Update does not
    // pull the row towards the default target of zero.
    _initComplete = true;
    subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double money) { OnMoneyChanged(money); });
    UpdateAffordNotifications();
}

void ZoneMapController::OnDestroy() {
    // The handlers capture this object, so they are dropped before it goes away.
    subscriptions_.Clear();
    if (engine::GameObject* badge = mapAffordNotification.Get()) engine::Tweens::Kill(badge);
    if (engine::GameObject* badge = cardAffordNotification.Get()) engine::Tweens::Kill(badge);
}

void ZoneMapController::GenerateMap() {
    if (engine::RectTransform* container = nodesContainer.Get()) DestroyChildren(container->gameObject(), "mapBGLight");
    _spawnedNodes.clear();
    engine::RectTransform* container = nodesContainer.Get();
    if (!container || !nodePrefab) return;
    // Node i shows zone i, and the same index picks its material and its preview panel.
    for (std::size_t i = 0; i < allZones.size(); ++i) {
        ZoneData* zone = allZones[i];
        engine::GameObject* go = engine::Instantiate(nodePrefab, container->gameObject());
        ZoneMapNode* node = go ? go->GetComponent<ZoneMapNode>() : nullptr;
        if (!node) continue;
        int index = static_cast<int>(i);
        // An empty zone entry counts as not locked here, so it gets the coloured material.
        bool locked = zone && !zone->isUnlocked;
        std::shared_ptr<engine::Material> material = MaterialFor(index, locked);
        if (i < levelPreviewPanels.size())
            if (MaterialImage* preview = levelPreviewPanels[i].Get()) preview->material = material;
        // The last node is told so, because it has no next zone for its dots to lead to.
        node->Setup(zone, index, i + 1 == allZones.size(), this, material);
        _spawnedNodes.emplace_back(node);
    }
}

// Stepping past either end is harmless: SelectZone rejects the index and the selection stays.
void ZoneMapController::NextZone() { SelectZone(_currentIndex + 1, false); }
void ZoneMapController::PrevZone() { SelectZone(_currentIndex - 1, false); }

// An index out of range changes nothing and saves nothing. Choosing the current zone again plays
// no dots but still redraws the card with its animation.
void ZoneMapController::SelectZone(int index, bool instant) {
    if (index < 0 || index >= static_cast<int>(allZones.size())) return;
    if (!instant && _initComplete && index != _currentIndex && _currentIndex >= 0) {
        // The dots between two zones belong to the left one, so moving 2 to 3 and 3 to 2 both use
        // node 2, in opposite directions. A jump from 1 to 4 animates only node 1. This has to run
        // before _currentIndex is overwritten, since the direction comes from the old value.
        int lower = std::min(index, _currentIndex);
        if (lower < static_cast<int>(_spawnedNodes.size()))
            if (ZoneMapNode* node = _spawnedNodes[static_cast<std::size_t>(lower)].Get();
                node && node->gameObject()->ActiveInHierarchy())
                node->AnimateTravelDots(_currentIndex < index);
    }
    _currentIndex = index;
    engine::Prefs::SetInt(kLastSelectedZoneKey, index);
    engine::Prefs::Save();
    UpdateCardUI(/*animate=*/true);
    UpdateMapVisuals();
    UpdateAffordNotifications();
    CenterMapOnNode(index, instant);
}

void ZoneMapController::RefreshUI() {
    for (std::size_t i = 0; i < _spawnedNodes.size() && i < allZones.size(); ++i) {
        ZoneMapNode* node = _spawnedNodes[i].Get();
        ZoneData* zone = allZones[i];
        if (!node || !zone) continue;
        // Setup clears the node's selected flag, so it is read beforehand and the selection is
        // applied again afterwards.
        bool wasSelected = node->IsSelected();
        int index = static_cast<int>(i);
        node->Setup(zone, index, i + 1 == allZones.size(), this, MaterialFor(index, !zone->isUnlocked));
        if (wasSelected) node->SetSelected(true);
    }
    if (Selected()) UpdateCardUI(/*animate=*/false);
    UpdateAffordNotifications();
}

void ZoneMapController::UpdateMapVisuals() {
    for (std::size_t i = 0; i < _spawnedNodes.size(); ++i)
        if (ZoneMapNode* node = _spawnedNodes[i].Get()) {
            bool selected = static_cast<int>(i) == _currentIndex;
            // A node that already floats keeps its loop instead of restarting it.
            if (selected != node->IsSelected() || !selected) node->SetSelected(selected);
        }
}

// Computes where the container must stand and stores it as the target; a non-instant call leaves
// the actual movement to Update. Without a viewport the width comes from the root canvas, or
// failing that from the renderer's output size, and the clamping to the row's ends is skipped.
void ZoneMapController::CenterMapOnNode(int index, bool instant) {
    if (_spawnedNodes.empty() || index >= static_cast<int>(_spawnedNodes.size())) return;
    ZoneMapNode* node = _spawnedNodes[static_cast<std::size_t>(index)].Get();
    engine::RectTransform* container = nodesContainer.Get();
    engine::RectTransform* nodeRect = node ? engine::RectTransform::Of(node->gameObject()) : nullptr;
    if (!container || !nodeRect) return;
    float width = 0.0f;
    if (engine::RectTransform* view = viewportCenter.Get()) {
        width = view->Width();
    } else {
        engine::Canvas* canvas = container->GetCanvas();
        engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
        width = root && root->Rect() ? root->Rect()->Width()
                                     : static_cast<float>(engine::Renderer::Instance().OutputSize().width);
    }
    // The selected node goes to the middle, but within a measured view the row
    // never scrolls past its ends: the first zones start the strip at its left
    // edge instead of leaving a blank half beside them, and a row narrower than
    // the view sits centred.
    float x = width * 0.5f - nodeRect->AnchoredPosition().x;
    float rowWidth = container->Width();
    if (viewportCenter.Get() && rowWidth > 0.0f)
        x = rowWidth <= width ? (width - rowWidth) * 0.5f : std::clamp(x, width - rowWidth, 0.0f);
    _targetPosition = {x, container->AnchoredPosition().y};
    if (instant) container->SetAnchoredPosition(_targetPosition);
}

void ZoneMapController::Update() {
    if (!_initComplete) return;
    engine::RectTransform* container = nodesContainer.Get();
    if (!container) return;
    // Each frame covers a share of the remaining distance: 0.016 s at speed 10 moves 16 percent of
    // it, so the row slows down as it arrives. The clamp lets a long frame land on the target
    // instead of overshooting it.
    float t = engine::Clamp01(engine::Time::DeltaTime() * scrollSpeed);
    container->SetAnchoredPosition(engine::Vec2::Lerp(container->AnchoredPosition(), _targetPosition, t));
}

// Rewrites the whole card from the selected zone, so it can be called after any change. The flag
// adds the punch, the sound and the moving bar, and leaving it off suits silent refreshes.
void ZoneMapController::UpdateCardUI(bool animate) {
    ZoneData* zone = Selected();
    if (!zone) return;
    GameManager* gm = GameManager::Instance();
    bool locked = !zone->isUnlocked;

    if (engine::Label* title = zoneNameText.Get()) title->SetText(locked ? "????" : LocalizedTitle(*zone, true));
    if (MaterialImage* icon = zoneIconImage.Get()) {
        icon->sprite = HubArt::ZoneArt(*zone);
        icon->material = MaterialFor(_currentIndex, locked);
    }

    std::string income = IncomeText(zone->GetCurrentPassiveIncome());
    std::string incomeLine = engine::Format(Entry("#ui.hud.income.text"), income) + Entry("#ui.unit.per_sec");
    // The title entry as the table has it (no name fallback), with the level for a "{0}" it may hold.
    if (engine::Label* stats = zoneStatsText.Get())
        stats->SetText(engine::Format(Entry(TitleKey(*zone, true)), zone->currentLevel) + "\n " + incomeLine);
    if (engine::Label* line = passiveIncomeText.Get()) line->SetText("<size=75%>" + incomeLine + "</size>");

    if (engine::Label* label = actionButtonText.Get()) {
        if (!locked) {
            label->SetText(Entry("#ui.hud.go.fish.text"));
            label->color = engine::Color::White();
        } else {
            // The effective cost is the one the money is compared with elsewhere, so price and
            // colour agree with the badges. Without a GameManager the plain unlock cost is shown
            // in the cannot-afford colour.
            double cost = gm ? gm->GetEffectiveZoneUnlockCost(zone) : zone->unlockCost;
            label->SetText(CurrencyFormatter::FormatMoneyPrecise(cost) + " " + Entry("#ui.unit.gold"));
            label->color = gm && gm->totalMoney >= cost ? canAffordColor : cannotAffordColor;
        }
    }

    UpdateFishPreviews(*zone);

    // The button stays clickable even when the price is too high: the click then runs into the
    // refusal sound and shake in TryUnlockZone.
    if (engine::Button* action = actionButton.Get()) action->SetInteractable(true);
    if (engine::Button* left = leftArrowBtn.Get()) left->SetInteractable(_currentIndex > 0);
    if (engine::Button* right = rightArrowBtn.Get())
        right->SetInteractable(_currentIndex < static_cast<int>(allZones.size()) - 1);

    if (engine::Image* bar = xpBarImage.Get()) {
        // A fill still running from an earlier selection would overwrite the value set below, so
        // it is stopped in both cases.
        engine::Tweens::Kill(static_cast<engine::Graphic*>(bar));
        if (animate)
            engine::Tweens::Fill(bar, zone->GetLevelProgressCof(), 0.5f).SetEase(engine::Ease::InBack);
        else
            bar->SetFillAmount(zone->GetLevelProgressCof());
    }
    if (animate) {
        if (MaterialImage* icon = zoneIconImage.Get()) {
            engine::GameObject* go = icon->gameObject();
            engine::Tweens::Kill(go);
            // A punch stopped halfway can leave the icon off its normal size, and the next punch
            // would start from there.
            go->SetLocalScale({1.0f, 1.0f});
            engine::Tweens::PunchScale(go, engine::Vec2{0.15f, 0.15f}, 0.3f, 4, 0.5f);
        }
        SoundManager::PlaySound("Tooltip_Pop");
    }
    if (engine::GameObject* row = progressGroup.Get()) row->SetActive(!locked);
    if (engine::Label* current = currentLevelXpText.Get()) current->SetText(engine::Format("{0}", zone->currentLevel));
    if (engine::Label* next = nextLevelXpText.Get()) next->SetText(engine::Format("{0}", zone->currentLevel + 1));
    if (engine::Label* xp = xPProgressText.Get())
        xp->SetText(engine::Format(Entry("#ui.fishlog.xpbar.text"), zone->currentXp, zone->GetXpForNextLevel()));
}

void ZoneMapController::UpdateFishPreviews(const ZoneData& zone) {
    engine::RectTransform* container = fishPreviewContainer.Get();
    if (!container) return;
    engine::GameObject* parent = container->gameObject();
    // The strip is rebuilt from nothing on each card update, which is why no preview is kept in a
    // member.
    DestroyChildren(parent);
    if (!fishPreviewPrefab) return;
    FishLogManager* log = FishLogManager::Instance();
    int m = 0;
    for (const FishEncounterData& entry : zone.possibleCatches) {
        engine::GameObject* preview = engine::Instantiate(fishPreviewPrefab, parent);
        if (!preview) continue;
        // Previews pop one after another: the first at once, the third after 2 * 0.04 = 0.08 s.
        // The counter advances before the icon is checked, so a preview without one still takes
        // its turn.
        engine::Tweens::PunchScale(preview, engine::Vec2{0.2f, 0.2f}, 0.2f, 1, 0.2f)
            .SetDelay(static_cast<float>(m) * 0.04f)
            .SetEase(engine::Ease::OutBounce);
        ++m;
        engine::GameObject* iconGo = preview->FindChild("icon");
        MaterialImage* icon = iconGo ? iconGo->GetComponent<MaterialImage>() : nullptr;
        const Fish* fish = entry.fishSpecies;
        if (!icon || !fish) continue;
        if (!fish->availableRarities.empty()) icon->sprite = FindArt(fish->availableRarities.front().artwork);
        // A species counts as known only when the zone is open and it has been caught at least
        // once, so in a locked zone even a caught species stays a silhouette.
        bool known = log && zone.isUnlocked && log->GetTotalCatchCountForSpecies(fish->speciesName) > 0;
        icon->material = known ? nullptr : fishSilhouetteMaterial;
        if (engine::Shadow* shadow = iconGo->GetComponent<engine::Shadow>()) shadow->SetEnabled(known);
    }
}

// The lock state is read at the moment of the click, so the one handler serves both buying and
// travelling.
void ZoneMapController::OnActionClicked() {
    ZoneData* zone = Selected();
    if (!zone) return;
    if (zone->isUnlocked)
        TravelToZone(zone);
    else
        TryUnlockZone(zone);
}

void ZoneMapController::TravelToZone(ZoneData* zone) {
    engine::Log::Info("[MapController] Traveling to " + zone->zoneName + "...");
    if (GameManager* gm = GameManager::Instance()) gm->SelectZone(zone);
}

// UnlockZone decides whether the purchase goes through; a missing GameManager takes the same
// refusal path. On success the order counts: flag, card, reveal, node, then the other screens.
void ZoneMapController::TryUnlockZone(ZoneData* zone) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->UnlockZone(zone)) {
        engine::Log::Info("Not enough gold!");
        SoundManager::PlaySound("Error_Bloop", 1.0f);
        if (engine::Label* price = actionButtonText.Get()) ShakeRefusal(price->gameObject());
        return;
    }
    // Everything redrawn below reads this flag, so it is set before the first refresh.
    zone->isUnlocked = true;
    SoundManager::PlaySound("Unlock_Zone", 1.0f);
    // This gives the card's picture its full-colour material, so it has to come before the reveal,
    // which may replace that same material.
    UpdateCardUI(/*animate=*/true);

    std::shared_ptr<engine::Material> material = MaterialFor(_currentIndex, false);
    std::size_t i = static_cast<std::size_t>(_currentIndex);
    // The colour washes back in: over the zone's preview panel, or the card's picture without one.
    MaterialImage* preview = i < levelPreviewPanels.size() ? levelPreviewPanels[i].Get() : nullptr;
    if (!preview) preview = zoneIconImage.Get();
    if (material && preview) {
        // The fade runs on a private clone, because changing the shared material would wash out
        // every other zone that uses it. When saturation has gone from 0 to 1 after 1.5 s, the
        // shared one is put back.
        std::shared_ptr<engine::Material> reveal = material->Clone();
        reveal->SetFloat(engine::Material::kSaturation, 0.0f);
        preview->material = reveal;
        // The reference is looked up again at the end, since the picture may have been destroyed
        // during the fade.
        engine::Ref<MaterialImage> ref(preview);
        engine::Tweens::To([reveal] { return reveal->GetFloat(engine::Material::kSaturation); },
                           [reveal](float s) { reveal->SetFloat(engine::Material::kSaturation, s); }, 1.0f, 1.5f)
            .SetLink(preview->Handle())
            .OnComplete([ref, material] {
                if (MaterialImage* p = ref.Get()) p->material = material;
            });
    }
    if (i < _spawnedNodes.size())
        if (ZoneMapNode* node = _spawnedNodes[i].Get()) {
            node->Setup(zone, _currentIndex, i + 1 == allZones.size(), this, material);
            node->SetSelected(true);
        }
    // The money event came before the zone counted as open: every badge looks again now.
    MenuUIManager::RefreshZoneScreens();
}

void ZoneMapController::OnMoneyChanged(double newMoney) {
    ZoneData* zone = Selected();
    GameManager* gm = GameManager::Instance();
    // With an unlocked zone selected the map stays as it is until the next selection or purchase.
    if (!zone || zone->isUnlocked || !gm) return;
    // Only the colour follows the money here; the price text is left as the last card update wrote
    // it. Having exactly the cost counts as affordable.
    if (engine::Label* label = actionButtonText.Get())
        label->color = newMoney >= gm->GetEffectiveZoneUnlockCost(zone) ? canAffordColor : cannotAffordColor;
    UpdateAffordNotifications();
}

// The map badge speaks for any locked zone, the card badge only for the selected one, and each
// node then decides about its own.
void ZoneMapController::UpdateAffordNotifications() {
    SetBadgeShown(mapAffordNotification.Get(), MenuUIManager::CanAffordAnyLockedZone());
    ZoneData* zone = Selected();
    GameManager* gm = GameManager::Instance();
    SetBadgeShown(cardAffordNotification.Get(),
                  zone && gm && !zone->isUnlocked && gm->GetEffectiveZoneUnlockCost(zone) <= gm->totalMoney);
    for (const auto& ref : _spawnedNodes)
        if (ZoneMapNode* node = ref.Get()) node->UpdateAffordNotification();
}

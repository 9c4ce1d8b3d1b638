/*
 * Builds the sheet listing the fishing spots: a parchment with a scrolling grid of four columns.
 * No card is made here; ZoneSelectionPanel receives the zones, the grid's content and a card
 * factory. That factory carries the shared materials and lock animation, and gives each card a
 * second factory for the fish rows of its hover panel. Cards and rows are wired while switched off
 * and then woken, so their components start with all references in place.
 */
#include "app/hub/ZoneGridBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "core/ZoneData.h"
#include "engine/anim/Animator.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectTransform.h"
#include "ui/DiscoverFishEntry.h"
#include "ui/MaterialImage.h"
#include "ui/ZoneSelectionPanel.h"
#include "ui/ZoneUIItem.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace kit;

// The lock of a zone card: bobs gently while locked, pops and vanishes when opened.
engine::AnimatorController LockController() {
    // The lock moves through three states: Locked loops, Opening plays once, and Open keeps the
    // lock invisible. The single parameter drives it, and states and parameter are matched by
    // name, so renaming one means changing the transitions too.
    engine::AnimatorController c;
    c.name = "ZoneLock";
    c.defaultState = "Locked";
    // Starts true, so a new card shows its lock until its parameter is cleared.
    c.parameters["Locked"] = true;
    engine::AnimatorState locked;
    locked.name = "Locked";
    locked.length = 2.4f;
    // The curve ends on the angle it began with, so the loop has no visible jump.
    locked.curves.push_back({"rotation", engine::AnimationCurve({{0.0f, -6.0f}, {0.5f, 6.0f}, {1.0f, -6.0f}})});
    engine::AnimatorState opening;
    opening.name = "Opening";
    opening.length = 0.45f;
    opening.loop = false;
    opening.curves.push_back({"scale", engine::AnimationCurve({{0.0f, 1.0f}, {0.35f, 1.35f}, {1.0f, 0.0f}})});
    engine::AnimatorState open;
    open.name = "Open";
    // Opening ends at scale 0, and this flat curve holds that value so the lock does not reappear.
    open.curves.push_back({"scale", engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.0f}})});
    c.states = {locked, opening, open};
    c.transitions.push_back({"Locked", "Opening", {{"Locked", false}}, std::nullopt});
    // There is no condition here: the 1.0 makes it wait for the end of the clip, so the pop is
    // seen in full.
    c.transitions.push_back({"Opening", "Open", {}, 1.0f});
    // Works from whichever state is current, so a lock that has been opened can close again when
    // the parameter turns true.
    c.transitions.push_back({"Any", "Locked", {{"Locked", true}}, std::nullopt});
    return c;
}

engine::Prefab FishRowPrefab(const std::shared_ptr<engine::Material>& silhouette) {
    // The material is captured by value, so the factory shares ownership and can still make rows
    // after the builder has returned.
    return [silhouette](GameObject* parent) {
        engine::RectTransform* rt = Rect("FishRow", parent, {0, 0}, {380, 64});
        GameObject* go = rt->gameObject();
        Image("Back", go, {0, 0}, {380, 60}, kCream.WithAlpha(0.08f), 14);
        // A dark copy of the fish picture, 4 units larger each way and shifted by 2. Its left and
        // top edges coincide with the icon's, at -190 and 29, so it shows only as a 4 unit shadow
        // on the right and below.
        MaterialImage* outline = MaterialPicture("Outline", go, {-146, 0}, {88, 58});
        outline->color = Color(0, 0, 0, 0.25f);
        MaterialImage* icon = MaterialPicture("Icon", go, {-148, 2}, {84, 54});
        engine::Label* name = Label("Name", go, {-10, 10}, {180, 30}, "", 22, kCream, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* level = Label("Level", go, {-10, -16}, {180, 26}, "", 18, kTeal, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* chance = Label("Chance", go, {140, 0}, {100, 40}, "", 24, kGold, TextAnchor::MiddleRight, Weight::Bold);
        // Switched off before the component is added, so the entry wakes only with its labels,
        // pictures and material set.
        go->SetActive(false);
        auto* entry = go->AddComponent<DiscoverFishEntry>();
        entry->fishIcon = engine::Ref<MaterialImage>(icon);
        entry->fishOutline = engine::Ref<MaterialImage>(outline);
        entry->fishNameText = engine::Ref<engine::Label>(name);
        entry->fishLevelText = engine::Ref<engine::Label>(level);
        entry->fishChanceText = engine::Ref<engine::Label>(chance);
        entry->silhouetteMaterial = silhouette;
        go->SetActive(true);
        return go;
    };
}

engine::Prefab ZoneCardPrefab(std::shared_ptr<engine::Material> grey, std::shared_ptr<engine::Material> silhouette,
                              int perRow) {
    // Made once and captured by the factory, so the states and curves are not rebuilt for each
    // card.
    auto lockController = std::make_shared<engine::AnimatorController>(LockController());
    return [grey, silhouette, perRow, lockController](GameObject* parent) {
        engine::RectTransform* rt = Rect("ZoneCard", parent, {0, 0}, {400, 290});
        GameObject* go = rt->gameObject();
        // Fully transparent but still a raycast target: it makes the whole cell react to the
        // pointer, including the margin around the visible card, whose own back ignores it.
        engine::Image* hit = Image("Hit", go, {0, 0}, {400, 290}, Color(1, 1, 1, 0.0f));
        hit->raycastTarget = true;

        // The visible card sits in an inner container because the grid places the root. The
        // component can animate this box without disturbing the cell's position.
        engine::RectTransform* box = Rect("Container", go, {0, 0}, {400, 290});
        GameObject* b = box->gameObject();
        engine::Image* back = Panel("Back", b, {0, 0}, {392, 282}, kPaper, 24);
        back->panel.borderColor = kPaperEdge;
        back->panel.borderWidth = 3.0f;
        back->raycastTarget = false;
        MaterialImage* icon = MaterialPicture("Icon", b, {-112, 30}, {150, 150});
        engine::Label* name = Label("Name", b, {78, 96}, {220, 60}, "", 26, kInk, TextAnchor::MiddleLeft, Weight::Bold);
        name->wordWrap = true;
        engine::Label* level = Label("Level", b, {78, 52}, {220, 30}, "", 22, kInkSoft, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* gold = Label("GoldBonus", b, {78, 22}, {220, 28}, "", 20, kGoldDeep, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* xpBonus = Label("XpBonus", b, {78, -4}, {220, 28}, "", 20, kTeal, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* income = Label("Income", b, {78, -30}, {220, 28}, "", 22, kInk, TextAnchor::MiddleLeft, Weight::Bold);
        // The zone's progress sits in the right column, under the lock's price tag while locked.
        engine::Image* barBack = Image("XpBack", b, {78, -64}, {220, 20}, Color(0.35f, 0.25f, 0.15f, 0.18f), 10);
        engine::Image* bar = Image("XpFill", barBack->gameObject(), {0, 0}, {220, 20}, kTeal, 10);
        // A filled image shows progress as a fraction of itself, so its rect stays at the full 220
        // units and the rounded ends are not squeezed.
        bar->type = engine::ImageType::Filled;
        engine::Label* xp = Label("Xp", b, {78, -64}, {216, 20}, "", 14, kInk, TextAnchor::MiddleCenter, Weight::Bold);

        // Dims the card while locked. The lock and price tag are its children and disappear with
        // it.
        engine::Image* locked = Image("LockedBackground", b, {0, 0}, {392, 282}, Color(0.12f, 0.14f, 0.2f, 0.42f), 24);
        engine::Image* lockArt = Picture("Lock", locked->gameObject(), {-112, 30}, {96, 96}, "icon/lock");
        auto* animator = lockArt->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(*lockController);
        engine::Image* tag = Image("PriceTag", locked->gameObject(), {80, -8}, {228, 144}, kInk, 18);
        tag->panel.borderColor = kPaperEdge;
        tag->panel.borderWidth = 3.0f;
        // The price hangs on the container, not on the overlay, so hiding the overlay does not
        // hide this text: it has to be cleared or hidden on its own.
        engine::Label* cost = Label("Cost", b, {80, -8}, {216, 60}, "", 34, kCream, TextAnchor::MiddleCenter, Weight::Bold);
        Outline(cost, 2.5f);

        // The buttons are made after the overlay, so they lie above the dimming on a locked card
        // too.
        engine::Button* select = Button("Select", b, {-30, -112}, {250, 58}, "", kGreen, 26);
        engine::Image* info = Disc("Info", b, {150, -112}, 52, kBlue);
        info->raycastTarget = true;
        Label("i", info->gameObject(), {0, 1}, {52, 52}, "i", 32, kCream, TextAnchor::MiddleCenter, Weight::Bold);
        auto* relay = info->gameObject()->AddComponent<engine::PointerEventRelay>();

        // The hover panel, on its own canvas so it covers the neighbouring cards.
        engine::RectTransform* details = Rect("Details", go, {0, 0}, {410, 380});
        GameObject* d = details->gameObject();
        d->AddComponent<engine::Canvas>();
        engine::Image* dback = Panel("Back", d, {0, 0}, {410, 380}, kPanel, 22);
        dback->raycastTarget = false;
        engine::Label* dname = Label("Name", d, {0, 160}, {380, 40}, "", 28, kGold, TextAnchor::MiddleCenter, Weight::Bold);
        engine::RectTransform* list = Rect("Fish", d, {0, -20}, {390, 320});
        ColumnLayout(list->gameObject(), 2, TextAnchor::UpperCenter);

        go->SetActive(false);
        auto* item = go->AddComponent<ZoneUIItem>();
        // Has to equal the grid's column count; both come from kPerRow.
        item->itemsPerRow = perRow;
        item->zoneNameText = engine::Ref<engine::Label>(name);
        item->zoneIcon = engine::Ref<MaterialImage>(icon);
        item->costText = engine::Ref<engine::Label>(cost);
        item->selectButton = engine::Ref<engine::Button>(select);
        item->lockedAnimator = engine::Ref<engine::Animator>(animator);
        item->lockedBackground = engine::Ref<GameObject>(locked->gameObject());
        item->passiveIncomeText = engine::Ref<engine::Label>(income);
        item->goldBonusText = engine::Ref<engine::Label>(gold);
        item->xpBonusText = engine::Ref<engine::Label>(xpBonus);
        item->xpBarFill = engine::Ref<engine::Image>(bar);
        item->levelText = engine::Ref<engine::Label>(level);
        item->xpText = engine::Ref<engine::Label>(xp);
        item->animatedContainer = engine::Ref<engine::RectTransform>(box);
        item->detailsPanel = engine::Ref<engine::RectTransform>(details);
        item->detailsPondNameText = engine::Ref<engine::Label>(dname);
        item->fishInfoContainer = engine::Ref<engine::RectTransform>(list);
        // Each card gets its own row factory, but all of them share the one silhouette material.
        item->discoverFishEntryPrefab = FishRowPrefab(silhouette);
        item->infoButtonEventTrigger = engine::Ref<engine::PointerEventRelay>(relay);
        item->lockedMaterial = grey;
        // Green for a price the player can pay, red for one out of reach.
        item->affordableCostColor = Color::FromHex(0x8dff7a);
        item->unaffordableCostColor = Color::FromHex(0xff7566);
        item->panelGap = 8.0f;  // the fourth column's panel still fits inside the list
        go->SetActive(true);
        return go;
    };
}


}  // namespace

// Sets up the sheet and returns its canvas group, which lets the caller fade or block the list as
// a whole. The zones are passed on as pointers, so the records must outlive the panel.
engine::CanvasGroup* BuildZoneGrid(GameObject* panel, const std::vector<ZoneData*>& zones) {
    // Right of the pause button in the screen's corner.
    engine::Image* sheet = Parchment("ZoneGrid", panel, {55, 0}, {1730, 920});
    GameObject* s = sheet->gameObject();
    auto* group = s->AddComponent<engine::CanvasGroup>();
    Label("Title", s, {0, 420}, {1200, 60}, Text("#ui.hub.grid.title", "Every fishing spot of the cove"), 40, kInk,
          TextAnchor::MiddleCenter, Weight::Bold);
    engine::RectTransform* content = ScrollList("Cards", s, {0, -30}, {1670, 830});
    constexpr int kPerRow = 4;
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    // Four cells and three gaps take 4 * 400 + 3 * 20 = 1660 of the list's 1670 units. A wider
    // card or gap needs a wider list or fewer columns.
    grid->cellSize = {400, 290};
    grid->spacing = {20, 30};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = kPerRow;
    grid->childAlignment = TextAnchor::UpperCenter;
    // Room above the first row for its hover panels, which stand taller than a card.
    grid->padding.top = 50;
    // A centred panel of 380 overtops a card of 290 by 45, which the 50 above covers. The larger
    // space down here lets the last row be scrolled well up from the lower edge.
    grid->padding.bottom = 200;

    // Zero saturation turns a picture grey without a second set of art. Both materials are made
    // once and shared, so changing a value on either alters every card or row that uses it.
    auto grey = engine::Material::Create(engine::MaterialShader::Sprite, "ZoneCardGrey");
    grey->SetFloat(engine::Material::kSaturation, 0.0f);
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color(0.05f, 0.08f, 0.12f, 0.9f));
    auto* cards = s->AddComponent<ZoneSelectionPanel>();
    cards->allZones = zones;
    cards->zoneItemPrefab = ZoneCardPrefab(grey, silhouette, kPerRow);
    // The cards must go into the object that carries the grid layout, or they would not be
    // arranged.
    cards->gridParent = engine::Ref<engine::RectTransform>(content);
    return group;
}

}  // namespace brindlecove

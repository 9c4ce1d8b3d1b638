/*
 * Builds the widgets of the zone map and of the selected zone's card under a given panel, then
 * wires them to one ZoneMapController. Texts that depend on a zone start blank, and the rows of
 * zones and fish start with no entries: the controller receives prefabs, functions that build one
 * entry under a parent when called. Widgets come first and the wiring last, because the references
 * handed over must point to objects that already exist.
 */
#include "app/hub/ZoneMapBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "app/WidgetEffectsKit.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/MaterialImage.h"
#include "ui/UIHoverCursor.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace kit;

// Returns a function, not a node: nothing is built until it is called with a parent, and each call
// makes a fresh tree. The lambda captures nothing, so it can be kept and called after BuildZoneMap
// has returned.
engine::Prefab MapNodePrefab() {
    return [](GameObject* parent) {
        engine::RectTransform* rt = Rect("ZoneNode", parent, {0, 0}, {250, 300});
        GameObject* go = rt->gameObject();
        // Fully transparent, yet it is what the pointer hits: 210 by 260 within the 250 by 300
        // node, which leaves 20 units free at either side, between one node's hit area and the
        // next.
        engine::Image* hit = Image("Hit", go, {0, 10}, {210, 260}, Color(1, 1, 1, 0.0f));
        hit->raycastTarget = true;
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        button->transition = engine::SelectableTransition::None;
        go->AddComponent<UIHoverCursor>();

        // Centred on the node's right edge (125 is half of 250), so half of the trail reaches out
        // towards the next node.
        engine::RectTransform* dots = Rect("Dots", go, {125, 40}, {130, 30});
        std::vector<engine::Ref<engine::RectTransform>> travel;
        for (int i = 0; i < 5; ++i) {
            // Five dots 26 apart, centred on zero: x runs -52, -26, 0, 26, 52. The sine bends the
            // line by at most 6 units: i = 1 gives about 5.3, i = 4 about -5.7.
            engine::Image* dot = Disc("Dot" + std::to_string(i), dots->gameObject(), {-52.0f + i * 26.0f, std::sin(i * 1.1f) * 6.0f},
                                      11, kPaperEdge.WithAlpha(0.75f));
            travel.emplace_back(dot->rectTransform());
        }
        engine::Image* shadow = Image("Shadow", go, {0, -46}, {150, 34}, Color(0.25f, 0.18f, 0.1f, 0.35f), 17);
        // What rises under the pointer: the vignette and its title; the shadow stays on the ground.
        GameObject* lift = Rect("Lift", go, {0, 0}, {250, 300})->gameObject();
        // The picture has its own wrapper inside the lift: ZoneHover is given the outer object and
        // ZoneMapNode the inner one, so the two can move without overwriting each other's
        // position.
        engine::RectTransform* wrapper = Rect("Visual", lift, {0, 40}, {190, 190});
        engine::Image* ring = Picture("Ring", wrapper->gameObject(), {0, 0}, {212, 212}, "shape/ring", kGold);
        MaterialImage* icon = MaterialPicture("Icon", wrapper->gameObject(), {0, 0}, {170, 170});
        GameObject* badge = Badge("Afford", wrapper->gameObject(), {66, 66}, 44);
        engine::Label* name = Label("Name", lift, {0, -96}, {240, 70}, "", 26, kInk, TextAnchor::UpperCenter, Weight::Bold);
        name->wordWrap = true;

        // Woken only once its parts are wired, so it records where they rest.
        go->SetActive(false);
        auto* node = go->AddComponent<ZoneMapNode>();
        node->visualWrapper = engine::Ref<engine::RectTransform>(wrapper);
        node->shadowTransform = engine::Ref<engine::RectTransform>(shadow->rectTransform());
        node->shadowImage = engine::Ref<engine::Image>(shadow);
        node->nodeRadialImage = engine::Ref<engine::Image>(ring);
        node->nodeIconImage = engine::Ref<MaterialImage>(icon);
        node->nodeButton = engine::Ref<engine::Button>(button);
        node->nodeNameText = engine::Ref<engine::Label>(name);
        node->dotsContainer = engine::Ref<GameObject>(dots->gameObject());
        node->travelDots = travel;
        node->affordNotification = engine::Ref<GameObject>(badge);
        node->floatHeight = 12.0f;
        ring->color.a = 0.9f;
        ZoneHover(go, lift, node, {185, 70});
        go->SetActive(true);
        return go;
    };
}

engine::Prefab FishPreviewPrefab(const std::shared_ptr<engine::Material>&) {
    return [](GameObject* parent) {
        // This size decides how many species fit the card's fish row: six previews take 768 of its
        // 860 units, while seven would need 896 even without gaps.
        engine::RectTransform* rt = Rect("FishPreview", parent, {0, 0}, {128, 86});
        GameObject* go = rt->gameObject();
        Image("Back", go, {0, 0}, {124, 84}, kPaperDark, 18);
        MaterialImage* icon = MaterialPicture("icon", go, {0, 0}, {112, 72});
        auto* shadow = icon->gameObject()->AddComponent<engine::Shadow>();
        shadow->effectColor = Color(0, 0, 0, 0.3f);
        shadow->effectDistance = {0, -4};
        shadow->softness = 6;
        return go;
    };
}


}  // namespace

// The zones are passed on as plain pointers and nothing here takes ownership, so they must outlive
// the map. Nothing is returned: the controller added to the panel at the end is what drives the
// result.
void BuildZoneMap(GameObject* panel, const std::vector<ZoneData*>& zones) {
    auto zoneMaterial = engine::Material::Create(engine::MaterialShader::Sprite, "ZoneArt");
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color::FromHex(0x4a3b2c, 0.85f));

    // The strip of map with the scrolling row of zones, in line with the card below it.
    engine::Image* strip = Parchment("MapStrip", panel, {55, 250}, {1730, 400});
    GameObject* s = strip->gameObject();
    for (int i = 0; i < 4; ++i) Image("Fold", s, {-645.0f + i * 430.0f, 0}, {3, 380}, kPaperEdge.WithAlpha(0.08f));
    // Left of the row's clip, so nodes scrolling under it never show through the star.
    Picture("Compass", s, {-815, 146}, {80, 80}, "icon/star", Color(1, 1, 1, 0.35f));
    // Spans -765 to 765. The arrows, 84 wide and centred 811 to either side, begin at 769, so clip
    // edge and buttons stay 4 units apart; widening one means moving the other.
    engine::RectTransform* view = Rect("Viewport", s, {0, -10}, {1530, 380});
    view->gameObject()->AddComponent<engine::RectMask>();
    // Starts with no width and hangs by its left middle, so when the fitter below widens it for
    // new nodes it grows to the right only. Six nodes of 250 make 1500, still inside the 1530
    // view; a seventh makes 1750 and needs scrolling.
    engine::RectTransform* row = Rect("Nodes", view->gameObject(), {0, 0}, {0, 300}, {0, 0.5f});
    row->pivot = {0, 0.5f};
    RowLayout(row->gameObject(), 0, TextAnchor::MiddleLeft);
    auto* fitter = row->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::FitMode::PreferredSize;

    engine::Button* left = IconButton("Prev", s, {-811, -10}, 84, "icon/arrow_left", kRust);
    engine::Button* right = IconButton("Next", s, {811, -10}, 84, "icon/arrow_right", kRust);
    // On the next-zone arrow: the way to the zone that can be bought.
    GameObject* mapBadge = Badge("MapBadge", s, {845, 26}, 44);

    // The card of the selected zone. It starts right of the pause button in the
    // screen's corner and ends where the strip above ends.
    engine::Image* card = Parchment("ZoneCard", panel, {55, -222}, {1730, 494});
    GameObject* c = card->gameObject();
    engine::Image* frame = Image("PictureFrame", c, {-680, 56}, {300, 300}, kPaperDark, 40);
    MaterialImage* picture = MaterialPicture("Picture", frame->gameObject(), {0, 0}, {282, 282});
    GameObject* cardBadge = Badge("CardBadge", frame->gameObject(), {128, 128}, 52);
    // The nameplate under the picture carries the stats line: the zone's entry and its income.
    engine::Image* plate = Image("Nameplate", c, {-680, -150}, {320, 76}, kWood, 14);
    plate->panel.borderColor = kWoodDark;
    plate->panel.borderWidth = 3.0f;
    engine::Label* stats = Label("Stats", plate->gameObject(), {0, 0}, {304, 70}, "", 22, kCream,
                                 TextAnchor::MiddleCenter, Weight::Bold);
    // Shrinks a long line down to size 14 so it stays on the plate; the maximum equals the label's
    // own 22, so a short one is not blown up.
    stats->autoSize = true;
    stats->fontSizeMin = 14;
    stats->fontSizeMax = 22;
    Outline(stats, 1.5f);

    // The text column runs from -480 to 340: right of the picture frame, which ends at -530, and
    // left of the action button, which begins at 470. The progress group reaches furthest, to 420,
    // so 50 units are left before they meet.
    engine::Label* title = Label("Title", c, {-70, 196}, {820, 70}, "", 54, kInk, TextAnchor::MiddleLeft, Weight::Bold);
    title->rectTransform()->pivot = {0.5f, 0.5f};
    engine::Label* income = Label("Income", c, {-70, 140}, {820, 44}, "", 40, kGoldDeep, TextAnchor::MiddleLeft, Weight::Bold);

    // The level progress, shown for a zone the player owns.
    engine::RectTransform* progress = Rect("Progress", c, {-30, 60}, {900, 50});
    // Level numbers, bar and XP line hang under this one object, which is handed over as
    // progressGroup, so they can be shown or hidden together.
    GameObject* pr = progress->gameObject();
    engine::Label* lv = Label("LevelNow", pr, {-420, 0}, {60, 44}, "", 30, kInk, TextAnchor::MiddleCenter, Weight::Bold);
    engine::Image* barBack = Image("XpBack", pr, {0, 0}, {740, 30}, Color(0.35f, 0.25f, 0.15f, 0.18f), 15);
    engine::Image* bar = Image("XpFill", barBack->gameObject(), {0, 0}, {740, 30}, kTeal, 15);
    // A filled image is cut by its fill amount, so the bar keeps the full 740 width of its back
    // and progress is set as a fraction: 0.25 shows 185 units.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->panel.topTint = Color(1.25f, 1.25f, 1.25f, 1.0f);
    engine::Label* next = Label("LevelNext", pr, {420, 0}, {60, 44}, "", 30, kInk, TextAnchor::MiddleCenter, Weight::Bold);
    engine::Label* xp = Label("XpLine", pr, {0, 0}, {720, 30}, "", 22, kCream, TextAnchor::MiddleCenter, Weight::Bold);
    Outline(xp, 2.0f);

    Label("SpeciesTitle", c, {-70, -14}, {820, 40}, Text("#ui.hub.map.species", "Fish found here"), 26, kInkSoft,
          TextAnchor::MiddleLeft, Weight::Bold);
    engine::RectTransform* fishRow = Rect("FishRow", c, {-60, -110}, {860, 100});
    RowLayout(fishRow->gameObject(), 16, TextAnchor::MiddleLeft);

    engine::Button* action = JuicyButton("Action", c, {640, -40}, {340, 130}, "", kGreen, 46);
    engine::Label* actionText = ButtonLabel(action);
    // ButtonLabel can come back null, and the outline is skipped then.
    if (actionText) Outline(actionText, 2.5f);

    // The controller gets its widgets as references rather than by name, so the name strings above
    // can change without breaking this wiring.
    auto* map = panel->AddComponent<ZoneMapController>();
    map->allZones = zones;
    map->zoneMaterials = {zoneMaterial};
    map->fishSilhouetteMaterial = silhouette;
    // A price the player can pay reads bright on the button; one out of reach reads red.
    map->canAffordColor = Color::FromHex(0xf4ffe8);
    map->cannotAffordColor = Color::FromHex(0xff6a5c);
    map->nodePrefab = MapNodePrefab();
    map->nodesContainer = engine::Ref<engine::RectTransform>(row);
    map->viewportCenter = engine::Ref<engine::RectTransform>(view);
    map->zoneNameText = engine::Ref<engine::Label>(title);
    map->zoneIconImage = engine::Ref<MaterialImage>(picture);
    map->zoneStatsText = engine::Ref<engine::Label>(stats);
    map->passiveIncomeText = engine::Ref<engine::Label>(income);
    map->actionButton = engine::Ref<engine::Button>(action);
    map->actionButtonText = engine::Ref<engine::Label>(actionText);
    map->fishPreviewPrefab = FishPreviewPrefab(silhouette);
    map->fishPreviewContainer = engine::Ref<engine::RectTransform>(fishRow);
    map->xpBarImage = engine::Ref<engine::Image>(bar);
    map->currentLevelXpText = engine::Ref<engine::Label>(lv);
    map->nextLevelXpText = engine::Ref<engine::Label>(next);
    map->xPProgressText = engine::Ref<engine::Label>(xp);
    map->progressGroup = engine::Ref<GameObject>(pr);
    map->leftArrowBtn = engine::Ref<engine::Button>(left);
    map->rightArrowBtn = engine::Ref<engine::Button>(right);
    map->mapAffordNotification = engine::Ref<GameObject>(mapBadge);
    map->cardAffordNotification = engine::Ref<GameObject>(cardBadge);
}

}  // namespace brindlecove

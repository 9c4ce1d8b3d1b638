/*
 * Adds hover, float, toggle and version behaviour to widgets that are already built. Most helpers
 * attach a component to the widget's object, give it the references it needs and return something
 * the caller can go on configuring. ZoneHover does more: it builds an info box under a map node,
 * and the box refreshes its own text from the node's zone whenever it is enabled, so the hover
 * effect needs no knowledge of zones.
 */
#include "app/WidgetEffectsKit.h"

#include <string>

#include "app/LoopUiKit.h"
#include "core/CurrencyFormatter.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "presentation/ArtLookup.h"
#include "presentation/VersionHandler.h"
#include "ui/ButtonEffects.h"
#include "ui/ButtonJuicer.h"
#include "ui/ToggleVisual.h"
#include "ui/UIFloatingEffect.h"
#include "ui/UIReactiveProp.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"
#include "ui/ZoneUIHoverEffect.h"

namespace brindlecove::kit {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the neighbouring nodes of the map row, below every popup.
constexpr int kInfoBoxOrder = 5;

// Fills the info box from its node's zone each time the box opens.
class ZoneNodeInfoBox : public engine::Behaviour {
public:
    engine::Ref<ZoneMapNode> node;
    engine::Ref<engine::Label> heading;
    engine::Ref<engine::Label> detail;
    engine::Ref<GameObject> coin;

    void OnEnable() override {
        // Leaves the box as it was when the node, its zone or a label is absent. That also covers
        // being enabled before ZoneHover has filled in the references.
        ZoneMapNode* n = node.Get();
        const ZoneData* zone = n ? n->Zone() : nullptr;
        if (!zone) return;
        engine::Label* top = heading.Get();
        engine::Label* line = detail.Get();
        if (!top || !line) return;
        // An unlocked zone at level 3 shows its level over its passive income per second; a locked
        // one shows the locked caption over its unlock cost.
        if (zone->isUnlocked) {
            top->SetText(engine::Format(Text("#ui.text.level.simple", "Level {0}"), zone->currentLevel));
            line->SetText("+" + ZoneMapController::IncomeText(zone->GetCurrentPassiveIncome()) +
                          Text("#ui.unit.gold_per_sec", " G/s"));
        } else {
            top->SetText(Text("#ui.hub.map.locked", "Locked"));
            line->SetText(CurrencyFormatter::FormatMoneyPrecise(zone->unlockCost));
        }
        // The coin marks a price, so it goes with the locked text; income carries its unit in
        // words instead.
        if (GameObject* c = coin.Get()) c->SetActive(!zone->isUnlocked);
    }
};

}  // namespace

// Swaps the button's existing effect components for UIReactiveProp; one that is absent is skipped.
// Returns the same button so calls can be chained.
engine::Button* Reactive(engine::Button* button) {
    GameObject* go = button->gameObject();
    if (auto* effects = go->GetComponent<ButtonEffects>()) engine::Object::Destroy(effects);
    if (auto* juicer = go->GetComponent<ButtonJuicer>()) engine::Object::Destroy(juicer);
    go->AddComponent<UIReactiveProp>();
    return button;
}

ToggleVisual* ToggleIcons(engine::Toggle* toggle) {
    // A toggle with no Check child, or one without an Image, still gets its ToggleVisual, but with
    // no icon or sprites set.
    GameObject* go = toggle->gameObject();
    GameObject* check = go->FindChild("Check");
    engine::Image* icon = check ? check->GetComponent<engine::Image>() : nullptr;
    // The icon stays shown and its picture carries the state; the toggle no longer hides it.
    toggle->graphic = nullptr;
    auto* visual = go->AddComponent<ToggleVisual>();
    if (icon) {
        // The toggle may have hidden the check while it was off, so it is switched back on to show
        // the off picture too.
        check->SetActive(true);
        icon->color = Color::White();
        visual->onSprite = FindArt("icon/check");
        visual->offSprite = FindArt("icon/close");
        visual->iconImage = engine::Ref<engine::Image>(icon);
        // Sets the starting picture from the current state, so the icon is right before the first
        // change.
        icon->sprite = toggle->IsOn() ? visual->onSprite : visual->offSprite;
    }
    return visual;
}

GameObject* Floating(GameObject* element) {
    element->AddComponent<UIFloatingEffect>();
    return element;
}

ZoneUIHoverEffect* ZoneHover(GameObject* node, GameObject* lift, ZoneMapNode* zoneNode, Vec2 boxAt) {
    engine::Image* box = Panel("InfoBox", node, boxAt, {210, 104}, kInk.WithAlpha(0.92f), 18);
    box->panel.borderColor = kGoldDeep;
    box->panel.borderWidth = 3.0f;
    // Neither the panel nor its canvas takes the pointer, so an open box doesn't cover what lies
    // beneath it for clicks and hovering.
    box->raycastTarget = false;
    GameObject* b = box->gameObject();
    auto* canvas = b->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kInfoBoxOrder;
    canvas->receivesPointer = false;
    engine::Label* heading = Label("Heading", b, {0, 22}, {190, 40}, "", 28, kGold, engine::TextAnchor::MiddleCenter,
                                   Weight::Bold);
    engine::Image* coin = Picture("Coin", b, {-72, -22}, {34, 34}, "icon/coin");
    engine::Label* detail = Label("Detail", b, {0, -22}, {190, 36}, "", 24, kCream, engine::TextAnchor::MiddleCenter,
                                  Weight::Bold);
    detail->wordWrap = false;
    // Incomes and costs vary in length, so the line shrinks from 24 down to 16 to fit 190 instead
    // of wrapping.
    detail->autoSize = true;
    detail->fontSizeMin = 16;
    detail->fontSizeMax = 24;
    auto* info = b->AddComponent<ZoneNodeInfoBox>();
    info->node = engine::Ref<ZoneMapNode>(zoneNode);
    info->heading = engine::Ref<engine::Label>(heading);
    info->detail = engine::Ref<engine::Label>(detail);
    info->coin = engine::Ref<GameObject>(coin->gameObject());

    auto* hover = node->AddComponent<ZoneUIHoverEffect>();
    // `lift` is the part handed over as the card, while the box hangs from `node` itself.
    hover->zoneCardTransform = engine::Ref<GameObject>(lift);
    hover->secondaryInfoBox = engine::Ref<GameObject>(b);
    return hover;
}

void ShowBuildLine(engine::Label* label) {
    // The handler sits on the label's own object, so it goes away together with the text it refers
    // to.
    auto* handler = label->gameObject()->AddComponent<Quav::VersionHandler>();
    handler->versionText = engine::Ref<engine::Label>(label);
}

}  // namespace brindlecove::kit

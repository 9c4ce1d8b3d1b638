/*
 * Builds two separate hub widgets: the switch for automatic clicks on the upgrades panel, and the
 * passive income tooltip that belongs to a plaque in the top bar. Both follow the same order: the
 * object that carries the behaviour is switched off, the component is added and given its
 * references, and the object is switched on again, so the behaviour wakes fully wired.
 */
#include "app/hub/PassiveWidgetsBuilder.h"

#include "app/LoopUiKit.h"
#include "app/hub/TopBarBuilder.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/PassiveClickToggleUI.h"
#include "ui/PassiveIncomeTooltip.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace kit;

void BuildPassiveClickToggle(GameObject* upgradesPanel) {
    constexpr Vec2 kSize{340, 68};
    // A corner radius of half the height, 34, rounds the ends completely.
    engine::Image* pill = Image("PassiveClicksToggle", upgradesPanel, {0, 0}, kSize, kGold, kSize.y * 0.5f);
    engine::RectTransform* rt = pill->rectTransform();
    // Anchors and pivot are all the top left corner, so the pill keeps 40 from the left edge and
    // 28 from the top whatever the panel's size.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->SetAnchoredPosition({40, -28});
    pill->panel.borderWidth = 3.0f;
    pill->panel.borderColor = kWoodDark;
    pill->panel.topTint = Color(1.15f, 1.12f, 1.05f, 1.0f);
    pill->raycastTarget = true;
    GameObject* go = pill->gameObject();
    go->SetActive(false);

    engine::Image* box = Image("Box", go, {-kSize.x * 0.5f + 40.0f, 0}, {46, 46}, kCream, 12);
    box->panel.borderWidth = 3.0f;
    box->panel.borderColor = kWoodDark;
    engine::Image* check = Picture("Check", box->gameObject(), {0, 0}, {38, 38}, "icon/check", kGreen);
    // The box ends at x -107 and the caption runs from -83 to 147, inside a pill that reaches 170
    // each way.
    engine::Label* caption = Label("Caption", go, {32, 0}, {kSize.x - 110.0f, kSize.y}, Text("#ui.hub.passive_clicks", "Auto clicks"),
                                   30, kInk, TextAnchor::MiddleLeft, Weight::Bold);
    caption->wordWrap = false;
    caption->autoSize = true;
    caption->fontSizeMin = 20;
    caption->fontSizeMax = 30;

    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    toggle->graphic = check;
    go->AddComponent<UIHoverCursor>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* ui = go->AddComponent<PassiveClickToggleUI>();
    ui->BgImage = engine::Ref<engine::Image>(pill);
    ui->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    ui->toggle = engine::Ref<engine::Toggle>(toggle);
    go->SetActive(true);
}

void BuildPassiveIncomeTooltip(GameObject* canvas, GameObject* topBar, GameObject* plaque) {
    constexpr Vec2 kSize{330, 96};
    engine::RectTransform* plaqueRect = engine::RectTransform::Of(plaque);
    engine::Image* panel = Panel("PassiveIncomeTooltip", canvas, {0, 0}, kSize, kInk.WithAlpha(0.92f), 22);
    engine::RectTransform* rt = panel->rectTransform();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->pivot = {1, 1};
    // The plaque's x is copied as it is, so the right edges line up only while the plaque is also
    // anchored and pivoted on the right. The panel's top rests 6 below the bar.
    rt->SetAnchoredPosition({plaqueRect->AnchoredPosition().x, -kTopBarHeight - 6.0f});
    panel->panel.borderWidth = 3.0f;
    panel->panel.borderColor = kGoldDeep;
    // Behind the bar, so it slides out from under it.
    panel->gameObject()->SetSiblingIndex(topBar->SiblingIndex());
    GameObject* p = panel->gameObject();
    Label("Caption", p, {0, 24}, {kSize.x - 30, 34}, Text("#ui.hub.passive_income", "Passive income"), 24, kCream,
          TextAnchor::MiddleCenter, Weight::Bold);
    // Made before the income label so that it lies behind it, 2 to the right and 2 lower.
    engine::Label* shadow = Label("IncomeShadow", p, {2, -20}, {kSize.x - 30, 44}, "", 32, Color(0, 0, 0, 0.55f),
                                  TextAnchor::MiddleCenter, Weight::Bold);
    engine::Label* income = Label("Income", p, {0, -18}, {kSize.x - 30, 44}, "", 32, kGold, TextAnchor::MiddleCenter, Weight::Bold);
    // Both labels need the same size limits and width, or a long amount would shrink one and not
    // the other and the shadow would no longer match.
    for (engine::Label* label : {shadow, income}) {
        label->wordWrap = false;
        label->autoSize = true;
        label->fontSizeMin = 20;
        label->fontSizeMax = 32;
    }

    // The plaque must catch the pointer for the tooltip to react to it.
    if (auto* image = plaque->GetComponent<engine::Image>()) image->raycastTarget = true;
    plaque->SetActive(false);
    // The behaviour lives on the plaque, while the panel it controls is a child of the canvas. The
    // plaque ends up active even if it was inactive before the call.
    auto* tooltip = plaque->AddComponent<PassiveIncomeTooltip>();
    tooltip->tooltipPanel = engine::Ref<engine::RectTransform>(rt);
    tooltip->incomeText = engine::Ref<engine::Label>(income);
    tooltip->incomeTextShadow = engine::Ref<engine::Label>(shadow);
    plaque->SetActive(true);
}

}  // namespace brindlecove

/*
 * Builds the bar along the top of the hub: a wooden plank holding the title block on the left, a
 * row of tabs around the centre and the money plaque on the right. The canvas hierarchy holds the
 * objects, and the returned TopBar only points into it, so the caller can fill in the texts and
 * wire up the tabs. Day and money start out blank.
 */
#include "app/hub/TopBarBuilder.h"

#include <string>

#include "app/LoopUiKit.h"
#include "app/WidgetEffectsKit.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace kit;

// The entries of looks and bar.tabs share one index, so their order must match. The pointers in
// the result are valid only while the bar exists.
TopBar BuildTopBar(GameObject* canvas, const TabLooks& looks) {
    TopBar bar;
    engine::Image* plank = Image("TopBar", canvas, {0, 0}, {0, kTopBarHeight}, kWood);
    engine::RectTransform* rt = plank->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1.0f};
    // The anchors now span the canvas, so this width is added to the parent's: 0 means exactly as
    // wide. Size and position are set again because they are read relative to the anchors, and
    // with the pivot on the top edge the bar extends downwards.
    rt->sizeDelta = {0, kTopBarHeight};
    rt->SetAnchoredPosition({0, 0});
    plank->panel.topTint = Color(1.18f, 1.12f, 1.05f, 1.0f);
    plank->raycastTarget = true;  // the bar takes the pointer, not the tree below it
    auto* shadow = plank->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.35f);
    shadow->effectDistance = {0, -8};
    shadow->softness = 14;
    GameObject* p = plank->gameObject();
    // Plank seams.
    for (int i = 0; i < 3; ++i) {
        // The seams fall 34, 70 and 106 below the top edge, all within the height of 132.
        engine::Image* seam = Image("Seam", p, {0, -34.0f - i * 36.0f}, {0, 3}, kWoodDark.WithAlpha(0.35f));
        seam->rectTransform()->SetAnchors({0, 1}, {1, 1});
        seam->rectTransform()->sizeDelta = {0, 3};
    }
    engine::Image* trim = Image("Trim", p, {0, 0}, {0, 8}, kWoodDark);
    trim->rectTransform()->SetAnchors({0, 0}, {1, 0});
    trim->rectTransform()->pivot = {0.5f, 0.0f};
    trim->rectTransform()->sizeDelta = {0, 8};

    // The title block keeps to the left of the tabs: the name is one line, shrunk to fit if it must.
    engine::RectTransform* left = Rect("Title", p, {28, -kTopBarHeight * 0.5f}, {420, 110}, {0, 1});
    // With the pivot on the left edge the block runs from 28 to 28 + 420 = 448.
    left->pivot = {0, 0.5f};
    Picture("Emblem", left->gameObject(), {-160, 0}, {80, 80}, "icon/fish");
    engine::Label* title = Label("Name", left->gameObject(), {50, 16}, {300, 56}, Text("#ui.hub.title", "Brindlecove"), 44,
                                 kCream, TextAnchor::MiddleLeft, Weight::Bold);
    title->wordWrap = false;
    title->autoSize = true;
    title->fontSizeMin = 26;
    title->fontSizeMax = 44;
    Outline(title, 3.0f);
    bar.day = Label("Day", left->gameObject(), {50, -30}, {300, 40}, "", 28, kGold, TextAnchor::MiddleLeft, Weight::Bold);
    Outline(bar.day, 2.0f);

    // The tabs sit between the title block (ends near x 450) and the money plaque (starts near x 1550).
    constexpr float kTabsLeft = -486.0f, kTabGap = 18.0f, kIconRoom = 64.0f;
    float tabLeft = kTabsLeft;
    for (std::size_t i = 0; i < MenuUIManager::kTabCount; ++i) {
        const TabLook& look = looks[i];
        MenuUIManager::TabParts& parts = bar.tabs[i];
        float width = look.width;
        // Widths differ, so tabLeft tracks the left edge and the centre is derived from it. With
        // widths of 200 and 180 the first centre is -386, the next edge -268 and the second centre
        // -178.
        Vec2 at{tabLeft + width * 0.5f, -kTopBarHeight * 0.5f + 4.0f};
        tabLeft += width + kTabGap;
        // Made before the tab so that it lies behind it, showing as a border of 11 units at the
        // sides and 10 above and below.
        engine::Image* glow = Image("Highlight", p, at, {width + 22.0f, 104}, kGold, 30);
        glow->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        glow->rectTransform()->SetAnchoredPosition(at);
        glow->panel.topTint = Color(1.15f, 1.1f, 1.0f, 1.0f);
        parts.highlight = engine::Ref<GameObject>(glow->gameObject());
        engine::Button* tab = Reactive(Button(std::string("Tab") + look.fallback, p, at, {width, 84},
                                              Text(look.key, look.fallback), look.color, 30));
        engine::RectTransform::Of(tab->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
        // The position has to be given again once the anchors have changed, as it is now measured
        // from the bar's top centre.
        engine::RectTransform::Of(tab->gameObject())->SetAnchoredPosition(at);
        parts.button = engine::Ref<engine::Button>(tab);
        engine::Label* caption = ButtonLabel(tab);
        parts.label = engine::Ref<engine::Label>(caption);
        // A tab without a caption skips only this layout.
        if (engine::RectTransform* label = caption ? caption->rectTransform() : nullptr) {
            label->Stretch(0);
            label->sizeDelta = {-kIconRoom - 8.0f, -12};
            // Shrinking by 72 and shifting by 28 leaves 36 + 28 = 64 free on the left for the icon
            // and 36 - 28 = 8 on the right. The icon itself spans 14 to 62.
            label->SetAnchoredPosition({(kIconRoom - 8.0f) * 0.5f, 0});
        }
        Picture("Icon", tab->gameObject(), {-width * 0.5f + 38.0f, 0}, {48, 48}, look.icon);
        if (look.badge)
            parts.badge = engine::Ref<GameObject>(Floating(Badge("Badge", tab->gameObject(), {width * 0.5f - 12.0f, 34})));
    }

    engine::Image* plaque = Panel("Money", p, {-40, -kTopBarHeight * 0.5f}, {330, 84}, kInk.WithAlpha(0.85f), 40);
    plaque->rectTransform()->SetAnchors({1, 1}, {1, 1});
    plaque->rectTransform()->pivot = {1, 0.5f};
    plaque->rectTransform()->SetAnchoredPosition({-40, -kTopBarHeight * 0.5f});
    plaque->panel.borderColor = kGoldDeep;
    plaque->panel.borderWidth = 3.0f;
    Picture("Coin", plaque->gameObject(), {-122, 0}, {62, 62}, "icon/coin");
    // A copy of the sum, 3 units right and down and made first so it lies beneath. Both labels
    // need the same text at each update, and the same size limits, or the shadow drifts from the
    // digits.
    bar.moneyShadow = Label("MoneyShadow", plaque->gameObject(), {27, -3}, {230, 60}, "", 40, Color(0, 0, 0, 0.55f),
                            TextAnchor::MiddleRight, Weight::Bold);
    bar.money = Label("MoneyText", plaque->gameObject(), {24, 0}, {230, 60}, "", 40, kGold, TextAnchor::MiddleRight, Weight::Bold);
    // Large sums shrink rather than spill out of the plaque.
    for (engine::Label* label : {bar.moneyShadow, bar.money}) {
        label->wordWrap = false;
        label->autoSize = true;
        label->fontSizeMin = 24;
        label->fontSizeMax = 40;
    }
    return bar;
}

}  // namespace brindlecove

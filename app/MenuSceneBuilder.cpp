#include "app/MenuSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "core/AchievementManager.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/anim/Animator.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/ui/Widgets.h"
#include "presentation/ArtLookup.h"
#include "ui/DailyCastsNodeUI.h"
#include "ui/DiscoverFishEntry.h"
#include "presentation/HubArt.h"
#include "ui/MapFishEntry.h"
#include "ui/MaterialImage.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTooltip.h"
#include "ui/SkillTooltipManager.h"
#include "ui/SkillTreeLayout.h"
#include "ui/SkillTreePanel.h"
#include "ui/SkillTreeViewController.h"
#include "ui/UIHoverCursor.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"
#include "ui/ZoneSelectionPanel.h"
#include "ui/ZoneUIItem.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr float kTopBarHeight = 132.0f;

// The hub's own shades on top of the shared palette.
constexpr Color kWood = Color::FromHex(0x8d5f3f);
constexpr Color kWoodDark = Color::FromHex(0x5e3b22);
constexpr Color kSea = Color::FromHex(0x1f5675);
constexpr Color kSeaDeep = Color::FromHex(0x113048);
constexpr Color kNightSky = Color::FromHex(0x14233a);
constexpr Color kInkSoft = Color::FromHex(0x6b5a48);
constexpr Color kBadgeRed = Color::FromHex(0xe0483e);
constexpr Color kParchmentDark = Color::FromHex(0xecdcb8);

std::string T(std::string_view key, std::string_view fallback) { return kit::Text(key, fallback); }

engine::RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                            Vec2 anchor = {0.5f, 0.5f}) {
    return engine::Widgets::CreateRect(name, parent, at, size, anchor);
}

engine::RectTransform* Fill(const std::string& name, GameObject* parent, float inset = 0.0f) {
    engine::RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0});
    rt->Stretch(inset);
    return rt;
}

engine::Image* Img(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, Color color, float radius = 0.0f) {
    engine::Image* image = engine::Widgets::CreateImage(name, parent, at, size, color);
    image->panel.cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

engine::Image* Disc(const std::string& name, GameObject* parent, Vec2 at, float diameter, Color color) {
    return Img(name, parent, at, {diameter, diameter}, color, diameter * 0.5f);
}

engine::Image* Art(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const engine::Sprite& sprite,
                   Color color = Color::White()) {
    engine::Image* image = Img(name, parent, at, size, color);
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

MaterialImage* MatArt(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
    engine::RectTransform* rt = Rect(name, parent, at, size);
    auto* image = rt->gameObject()->AddComponent<MaterialImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                    float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false) {
    engine::Label* label = kit::Label(name, parent, at, size, text, fontSize, color, alignment);
    label->bold = bold;
    return label;
}

engine::Image* Parchment(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float radius = 26.0f) {
    engine::Image* panel = kit::Panel(name, parent, at, size, kit::kPaper, radius);
    panel->panel.borderColor = kit::kPaperEdge;
    panel->panel.borderWidth = 4.0f;
    panel->panel.topTint = Color(1.03f, 1.03f, 1.0f, 1.0f);
    panel->raycastTarget = false;
    return panel;
}

// A red dot with "!", shown by the badge rule.
GameObject* Badge(const std::string& name, GameObject* parent, Vec2 at, float size = 40.0f) {
    engine::Image* dot = Disc(name, parent, at, size, kBadgeRed);
    dot->panel.borderWidth = 3.0f;
    dot->panel.borderColor = kit::kCream;
    Text("Mark", dot->gameObject(), {0, 1}, {size, size}, "!", size * 0.7f, kit::kCream, TextAnchor::MiddleCenter, true);
    return dot->gameObject();
}

engine::Button* IconButton(const std::string& name, GameObject* parent, Vec2 at, float size, std::string_view icon,
                           Color color) {
    engine::Button* button = kit::Button(name, parent, at, {size, size}, "", color, 30);
    if (engine::Label* label = kit::ButtonLabel(button)) label->gameObject()->SetActive(false);
    Art("Icon", button->gameObject(), {0, 0}, {size * 0.62f, size * 0.62f}, FindArt(icon));
    return button;
}

template <class F>
void OnClick(engine::Button* button, F&& fn) {
    button->onClick.Add(button->Handle(), std::forward<F>(fn)).Release();
}

// The lock of a zone card: bobs gently while locked, pops and vanishes when opened.
engine::AnimatorController LockController() {
    engine::AnimatorController c;
    c.name = "ZoneLock";
    c.defaultState = "Locked";
    c.parameters["Locked"] = true;
    engine::AnimatorState locked;
    locked.name = "Locked";
    locked.length = 2.4f;
    locked.curves.push_back({"rotation", engine::AnimationCurve({{0.0f, -6.0f}, {0.5f, 6.0f}, {1.0f, -6.0f}})});
    engine::AnimatorState opening;
    opening.name = "Opening";
    opening.length = 0.45f;
    opening.loop = false;
    opening.curves.push_back({"scale", engine::AnimationCurve({{0.0f, 1.0f}, {0.35f, 1.35f}, {1.0f, 0.0f}})});
    engine::AnimatorState open;
    open.name = "Open";
    open.curves.push_back({"scale", engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.0f}})});
    c.states = {locked, opening, open};
    c.transitions.push_back({"Locked", "Opening", {{"Locked", false}}, std::nullopt});
    c.transitions.push_back({"Opening", "Open", {}, 1.0f});
    c.transitions.push_back({"Any", "Locked", {{"Locked", true}}, std::nullopt});
    return c;
}

// ------------------------------------------------------------------ background and top bar

void BuildBackground(GameObject* canvas) {
    engine::Image* sea = Img("Sea", canvas, {0, 0}, {0, 0}, kSeaDeep);
    sea->rectTransform()->Stretch();
    sea->panel.topTint = Color(1.9f, 1.8f, 1.5f, 1.0f);
    GameObject* s = sea->gameObject();
    // Soft pools of light and slow rows of wave marks.
    const Vec2 glows[] = {{-620, 220}, {540, -120}, {-120, -380}, {760, 330}};
    for (std::size_t i = 0; i < std::size(glows); ++i)
        Art("Glow" + std::to_string(i), s, glows[i], {720, 520}, FindArt("shape/soft"), Color(0.6f, 0.9f, 1.0f, 0.10f));
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 9; ++col) {
            float x = -900.0f + col * 230.0f + (row % 2) * 115.0f, y = 420.0f - row * 150.0f;
            Img("Wave", s, {x, y}, {70, 6}, Color(1, 1, 1, 0.07f), 3);
        }
}

struct TopBar {
    engine::Label* money = nullptr;
    engine::Label* moneyShadow = nullptr;
    engine::Label* day = nullptr;
    engine::Button* tabs[4] = {};
    engine::Label* tabLabels[4] = {};
    GameObject* highlights[4] = {};
    GameObject* badges[4] = {};
};

TopBar BuildTopBar(GameObject* canvas) {
    TopBar bar;
    engine::Image* plank = Img("TopBar", canvas, {0, 0}, {0, kTopBarHeight}, kWood);
    engine::RectTransform* rt = plank->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1.0f};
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
        engine::Image* seam = Img("Seam", p, {0, -34.0f - i * 36.0f}, {0, 3}, kWoodDark.WithAlpha(0.35f));
        seam->rectTransform()->SetAnchors({0, 1}, {1, 1});
        seam->rectTransform()->sizeDelta = {0, 3};
    }
    engine::Image* trim = Img("Trim", p, {0, 0}, {0, 8}, kWoodDark);
    trim->rectTransform()->SetAnchors({0, 0}, {1, 0});
    trim->rectTransform()->pivot = {0.5f, 0.0f};
    trim->rectTransform()->sizeDelta = {0, 8};

    // The title block keeps to the left of the tabs: the name is one line, shrunk to fit if it must.
    engine::RectTransform* left = Rect("Title", p, {28, -kTopBarHeight * 0.5f}, {420, 110}, {0, 1});
    left->pivot = {0, 0.5f};
    Art("Emblem", left->gameObject(), {-160, 0}, {80, 80}, FindArt("icon/fish"));
    engine::Label* title = Text("Name", left->gameObject(), {50, 16}, {300, 56}, T("#ui.hub.title", "Brindlecove"), 44,
                                kit::kCream, TextAnchor::MiddleLeft, true);
    title->wordWrap = false;
    title->autoSize = true;
    title->fontSizeMin = 26;
    title->fontSizeMax = 44;
    kit::Outline(title, 3.0f);
    bar.day = Text("Day", left->gameObject(), {50, -30}, {300, 40}, "", 28, kit::kGold, TextAnchor::MiddleLeft, true);
    kit::Outline(bar.day, 2.0f);

    const char* keys[4] = {"#ui.hub.tab.zones", "#ui.hub.tab.upgrades", "#ui.hub.tab.fishlog", "#ui.hub.tab.achievements"};
    const char* fallbacks[4] = {"Zones", "Upgrades", "Fish Log", "Achievements"};
    const char* icons[4] = {"icon/hook", "icon/arrow_up", "icon/fish", "icon/star"};
    const Color colors[4] = {kit::kTeal, kit::kGreen, kit::kBlue, kit::kRust};
    // Four tabs between the title block (ends near x 450) and the money plaque (starts near x 1550),
    // each as wide as its label needs, so every label shows at the same size.
    constexpr float kTabsLeft = -486.0f, kTabGap = 18.0f, kIconRoom = 64.0f;
    const float widths[4] = {196.0f, 250.0f, 226.0f, 326.0f};
    float tabLeft = kTabsLeft;
    for (int i = 0; i < 4; ++i) {
        float width = widths[i];
        Vec2 at{tabLeft + width * 0.5f, -kTopBarHeight * 0.5f + 4.0f};
        tabLeft += width + kTabGap;
        engine::Image* glow = Img("Highlight", p, at, {width + 22.0f, 104}, kit::kGold, 30);
        glow->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        glow->rectTransform()->SetAnchoredPosition(at);
        glow->panel.topTint = Color(1.15f, 1.1f, 1.0f, 1.0f);
        bar.highlights[i] = glow->gameObject();
        engine::Button* tab = kit::Button(std::string("Tab") + fallbacks[i], p, at, {width, 84},
                                          T(keys[i], fallbacks[i]), colors[i], 30);
        engine::RectTransform::Of(tab->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
        engine::RectTransform::Of(tab->gameObject())->SetAnchoredPosition(at);
        bar.tabs[i] = tab;
        bar.tabLabels[i] = kit::ButtonLabel(tab);
        if (engine::RectTransform* label = bar.tabLabels[i] ? bar.tabLabels[i]->rectTransform() : nullptr) {
            label->Stretch(0);
            label->sizeDelta = {-kIconRoom - 8.0f, -12};
            label->SetAnchoredPosition({(kIconRoom - 8.0f) * 0.5f, 0});
        }
        Art("Icon", tab->gameObject(), {-width * 0.5f + 38.0f, 0}, {48, 48}, FindArt(icons[i]));
        bar.badges[i] = Badge("Badge", tab->gameObject(), {width * 0.5f - 12.0f, 34});
    }

    engine::Image* plaque = kit::Panel("Money", p, {-40, -kTopBarHeight * 0.5f}, {330, 84}, kit::kInk.WithAlpha(0.85f), 40);
    plaque->rectTransform()->SetAnchors({1, 1}, {1, 1});
    plaque->rectTransform()->pivot = {1, 0.5f};
    plaque->rectTransform()->SetAnchoredPosition({-40, -kTopBarHeight * 0.5f});
    plaque->panel.borderColor = kit::kGoldDeep;
    plaque->panel.borderWidth = 3.0f;
    Art("Coin", plaque->gameObject(), {-122, 0}, {62, 62}, FindArt("icon/coin"));
    bar.moneyShadow = Text("MoneyShadow", plaque->gameObject(), {27, -3}, {230, 60}, "", 40, Color(0, 0, 0, 0.55f),
                           TextAnchor::MiddleRight, true);
    bar.money = Text("MoneyText", plaque->gameObject(), {24, 0}, {230, 60}, "", 40, kit::kGold, TextAnchor::MiddleRight, true);
    // Large sums shrink rather than spill out of the plaque.
    for (engine::Label* label : {bar.moneyShadow, bar.money}) {
        label->wordWrap = false;
        label->autoSize = true;
        label->fontSizeMin = 24;
        label->fontSizeMax = 40;
    }
    return bar;
}

// ------------------------------------------------------------------ zones tab: the map

engine::Prefab MapNodePrefab() {
    return [](GameObject* parent) {
        engine::RectTransform* rt = Rect("ZoneNode", parent, {0, 0}, {250, 300});
        GameObject* go = rt->gameObject();
        engine::Image* hit = Img("Hit", go, {0, 10}, {210, 260}, Color(1, 1, 1, 0.0f));
        hit->raycastTarget = true;
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        button->transition = engine::SelectableTransition::None;
        go->AddComponent<UIHoverCursor>();

        engine::RectTransform* dots = Rect("Dots", go, {125, 40}, {130, 30});
        std::vector<engine::Ref<engine::RectTransform>> travel;
        for (int i = 0; i < 5; ++i) {
            engine::Image* dot = Disc("Dot" + std::to_string(i), dots->gameObject(), {-52.0f + i * 26.0f, std::sin(i * 1.1f) * 6.0f},
                                      11, kit::kPaperEdge.WithAlpha(0.75f));
            travel.emplace_back(dot->rectTransform());
        }
        engine::Image* shadow = Img("Shadow", go, {0, -46}, {150, 34}, Color(0.25f, 0.18f, 0.1f, 0.35f), 17);
        engine::RectTransform* wrapper = Rect("Visual", go, {0, 40}, {190, 190});
        engine::Image* ring = Art("Ring", wrapper->gameObject(), {0, 0}, {212, 212}, FindArt("shape/ring"), kit::kGold);
        MaterialImage* icon = MatArt("Icon", wrapper->gameObject(), {0, 0}, {170, 170});
        GameObject* badge = Badge("Afford", wrapper->gameObject(), {66, 66}, 44);
        engine::Label* name = Text("Name", go, {0, -96}, {240, 70}, "", 26, kit::kInk, TextAnchor::UpperCenter, true);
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
        go->SetActive(true);
        return go;
    };
}

engine::Prefab FishPreviewPrefab(const std::shared_ptr<engine::Material>&) {
    return [](GameObject* parent) {
        engine::RectTransform* rt = Rect("FishPreview", parent, {0, 0}, {128, 86});
        GameObject* go = rt->gameObject();
        Img("Back", go, {0, 0}, {124, 84}, kParchmentDark, 18);
        MaterialImage* icon = MatArt("icon", go, {0, 0}, {112, 72});
        auto* shadow = icon->gameObject()->AddComponent<engine::Shadow>();
        shadow->effectColor = Color(0, 0, 0, 0.3f);
        shadow->effectDistance = {0, -4};
        shadow->softness = 6;
        return go;
    };
}

void BuildMap(GameObject* panel, const std::vector<ZoneData*>& zones) {
    auto zoneMaterial = engine::Material::Create(engine::MaterialShader::Sprite, "ZoneArt");
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color::FromHex(0x4a3b2c, 0.85f));

    // The strip of map with the scrolling row of zones, in line with the card below it.
    engine::Image* strip = Parchment("MapStrip", panel, {55, 250}, {1730, 400});
    GameObject* s = strip->gameObject();
    for (int i = 0; i < 4; ++i) Img("Fold", s, {-645.0f + i * 430.0f, 0}, {3, 380}, kit::kPaperEdge.WithAlpha(0.08f));
    // Left of the row's clip, so nodes scrolling under it never show through the star.
    Art("Compass", s, {-815, 146}, {80, 80}, FindArt("icon/star"), Color(1, 1, 1, 0.35f));
    engine::RectTransform* view = Rect("Viewport", s, {0, -10}, {1530, 380});
    view->gameObject()->AddComponent<engine::RectMask>();
    engine::RectTransform* row = Rect("Nodes", view->gameObject(), {0, 0}, {0, 300}, {0, 0.5f});
    row->pivot = {0, 0.5f};
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayout>();
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::MiddleLeft;
    auto* fitter = row->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::FitMode::PreferredSize;

    engine::Button* left = IconButton("Prev", s, {-811, -10}, 84, "icon/arrow_left", kit::kRust);
    engine::Button* right = IconButton("Next", s, {811, -10}, 84, "icon/arrow_right", kit::kRust);
    // On the next-zone arrow: the way to the zone that can be bought.
    GameObject* mapBadge = Badge("MapBadge", s, {845, 26}, 44);

    // The card of the selected zone. It starts right of the pause button in the
    // screen's corner and ends where the strip above ends.
    engine::Image* card = Parchment("ZoneCard", panel, {55, -222}, {1730, 494});
    GameObject* c = card->gameObject();
    engine::Image* frame = Img("PictureFrame", c, {-680, 56}, {300, 300}, kParchmentDark, 40);
    MaterialImage* picture = MatArt("Picture", frame->gameObject(), {0, 0}, {282, 282});
    GameObject* cardBadge = Badge("CardBadge", frame->gameObject(), {128, 128}, 52);
    // The nameplate under the picture carries the stats line: the zone's entry and its income.
    engine::Image* plate = Img("Nameplate", c, {-680, -150}, {320, 76}, kWood, 14);
    plate->panel.borderColor = kWoodDark;
    plate->panel.borderWidth = 3.0f;
    engine::Label* stats = Text("Stats", plate->gameObject(), {0, 0}, {304, 70}, "", 22, kit::kCream,
                                TextAnchor::MiddleCenter, true);
    stats->autoSize = true;
    stats->fontSizeMin = 14;
    stats->fontSizeMax = 22;
    kit::Outline(stats, 1.5f);

    engine::Label* title = Text("Title", c, {-70, 196}, {820, 70}, "", 54, kit::kInk, TextAnchor::MiddleLeft, true);
    title->rectTransform()->pivot = {0.5f, 0.5f};
    engine::Label* income = Text("Income", c, {-70, 140}, {820, 44}, "", 40, kit::kGoldDeep, TextAnchor::MiddleLeft, true);

    // The level progress, shown for a zone the player owns.
    engine::RectTransform* progress = Rect("Progress", c, {-30, 60}, {900, 50});
    GameObject* pr = progress->gameObject();
    engine::Label* lv = Text("LevelNow", pr, {-420, 0}, {60, 44}, "", 30, kit::kInk, TextAnchor::MiddleCenter, true);
    engine::Image* barBack = Img("XpBack", pr, {0, 0}, {740, 30}, Color(0.35f, 0.25f, 0.15f, 0.18f), 15);
    engine::Image* bar = Img("XpFill", barBack->gameObject(), {0, 0}, {740, 30}, kit::kTeal, 15);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->panel.topTint = Color(1.25f, 1.25f, 1.25f, 1.0f);
    engine::Label* next = Text("LevelNext", pr, {420, 0}, {60, 44}, "", 30, kit::kInk, TextAnchor::MiddleCenter, true);
    engine::Label* xp = Text("XpLine", pr, {0, 0}, {720, 30}, "", 22, kit::kCream, TextAnchor::MiddleCenter, true);
    kit::Outline(xp, 2.0f);

    Text("SpeciesTitle", c, {-70, -14}, {820, 40}, T("#ui.hub.map.species", "Fish found here"), 26, kInkSoft,
         TextAnchor::MiddleLeft, true);
    engine::RectTransform* fishRow = Rect("FishRow", c, {-60, -110}, {860, 100});
    auto* fishLayout = fishRow->gameObject()->AddComponent<engine::HorizontalLayout>();
    fishLayout->spacing = 16;
    fishLayout->childControlWidth = fishLayout->childControlHeight = false;
    fishLayout->childForceExpandWidth = fishLayout->childForceExpandHeight = false;
    fishLayout->childAlignment = TextAnchor::MiddleLeft;

    engine::Button* action = kit::JuicyButton("Action", c, {640, -40}, {340, 130}, "", kit::kGreen, 46);
    engine::Label* actionText = kit::ButtonLabel(action);
    if (actionText) kit::Outline(actionText, 2.5f);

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

// ------------------------------------------------------------------ zones tab: the grid of cards

engine::Prefab FishRowPrefab(const std::shared_ptr<engine::Material>& silhouette) {
    return [silhouette](GameObject* parent) {
        engine::RectTransform* rt = Rect("FishRow", parent, {0, 0}, {380, 64});
        GameObject* go = rt->gameObject();
        Img("Back", go, {0, 0}, {380, 60}, kit::kCream.WithAlpha(0.08f), 14);
        MaterialImage* outline = MatArt("Outline", go, {-146, 0}, {88, 58});
        outline->color = Color(0, 0, 0, 0.25f);
        MaterialImage* icon = MatArt("Icon", go, {-148, 2}, {84, 54});
        engine::Label* name = Text("Name", go, {-10, 10}, {180, 30}, "", 22, kit::kCream, TextAnchor::MiddleLeft, true);
        engine::Label* level = Text("Level", go, {-10, -16}, {180, 26}, "", 18, kit::kTeal, TextAnchor::MiddleLeft, true);
        engine::Label* chance = Text("Chance", go, {140, 0}, {100, 40}, "", 24, kit::kGold, TextAnchor::MiddleRight, true);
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
    auto lockController = std::make_shared<engine::AnimatorController>(LockController());
    return [grey, silhouette, perRow, lockController](GameObject* parent) {
        engine::RectTransform* rt = Rect("ZoneCard", parent, {0, 0}, {400, 290});
        GameObject* go = rt->gameObject();
        engine::Image* hit = Img("Hit", go, {0, 0}, {400, 290}, Color(1, 1, 1, 0.0f));
        hit->raycastTarget = true;

        engine::RectTransform* box = Rect("Container", go, {0, 0}, {400, 290});
        GameObject* b = box->gameObject();
        engine::Image* back = kit::Panel("Back", b, {0, 0}, {392, 282}, kit::kPaper, 24);
        back->panel.borderColor = kit::kPaperEdge;
        back->panel.borderWidth = 3.0f;
        back->raycastTarget = false;
        MaterialImage* icon = MatArt("Icon", b, {-112, 30}, {150, 150});
        engine::Label* name = Text("Name", b, {78, 96}, {220, 60}, "", 26, kit::kInk, TextAnchor::MiddleLeft, true);
        name->wordWrap = true;
        engine::Label* level = Text("Level", b, {78, 52}, {220, 30}, "", 22, kInkSoft, TextAnchor::MiddleLeft, true);
        engine::Label* gold = Text("GoldBonus", b, {78, 22}, {220, 28}, "", 20, kit::kGoldDeep, TextAnchor::MiddleLeft, true);
        engine::Label* xpBonus = Text("XpBonus", b, {78, -4}, {220, 28}, "", 20, kit::kTeal, TextAnchor::MiddleLeft, true);
        engine::Label* income = Text("Income", b, {78, -30}, {220, 28}, "", 22, kit::kInk, TextAnchor::MiddleLeft, true);
        // The zone's progress sits in the right column, under the lock's price tag while locked.
        engine::Image* barBack = Img("XpBack", b, {78, -64}, {220, 20}, Color(0.35f, 0.25f, 0.15f, 0.18f), 10);
        engine::Image* bar = Img("XpFill", barBack->gameObject(), {0, 0}, {220, 20}, kit::kTeal, 10);
        bar->type = engine::ImageType::Filled;
        engine::Label* xp = Text("Xp", b, {78, -64}, {216, 20}, "", 14, kit::kInk, TextAnchor::MiddleCenter, true);

        engine::Image* locked = Img("LockedBackground", b, {0, 0}, {392, 282}, Color(0.12f, 0.14f, 0.2f, 0.42f), 24);
        engine::Image* lockArt = Art("Lock", locked->gameObject(), {-112, 30}, {96, 96}, FindArt("icon/lock"));
        auto* animator = lockArt->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(*lockController);
        engine::Image* tag = Img("PriceTag", locked->gameObject(), {80, -8}, {228, 144}, kit::kInk, 18);
        tag->panel.borderColor = kit::kPaperEdge;
        tag->panel.borderWidth = 3.0f;
        engine::Label* cost = Text("Cost", b, {80, -8}, {216, 60}, "", 34, kit::kCream, TextAnchor::MiddleCenter, true);
        kit::Outline(cost, 2.5f);

        engine::Button* select = kit::Button("Select", b, {-30, -112}, {250, 58}, "", kit::kGreen, 26);
        engine::Image* info = Disc("Info", b, {150, -112}, 52, kit::kBlue);
        info->raycastTarget = true;
        Text("i", info->gameObject(), {0, 1}, {52, 52}, "i", 32, kit::kCream, TextAnchor::MiddleCenter, true);
        auto* relay = info->gameObject()->AddComponent<engine::PointerEventRelay>();

        // The hover panel, on its own canvas so it covers the neighbouring cards.
        engine::RectTransform* details = Rect("Details", go, {0, 0}, {410, 380});
        GameObject* d = details->gameObject();
        d->AddComponent<engine::Canvas>();
        engine::Image* dback = kit::Panel("Back", d, {0, 0}, {410, 380}, kit::kPanel, 22);
        dback->raycastTarget = false;
        engine::Label* dname = Text("Name", d, {0, 160}, {380, 40}, "", 28, kit::kGold, TextAnchor::MiddleCenter, true);
        engine::RectTransform* list = Rect("Fish", d, {0, -20}, {390, 320});
        auto* listLayout = list->gameObject()->AddComponent<engine::VerticalLayout>();
        listLayout->spacing = 2;
        listLayout->childControlWidth = listLayout->childControlHeight = false;
        listLayout->childForceExpandWidth = listLayout->childForceExpandHeight = false;
        listLayout->childAlignment = TextAnchor::UpperCenter;

        go->SetActive(false);
        auto* item = go->AddComponent<ZoneUIItem>();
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

engine::CanvasGroup* BuildGrid(GameObject* panel, const std::vector<ZoneData*>& zones) {
    // Right of the pause button in the screen's corner.
    engine::Image* sheet = Parchment("ZoneGrid", panel, {55, 0}, {1730, 920});
    GameObject* s = sheet->gameObject();
    auto* group = s->AddComponent<engine::CanvasGroup>();
    Text("Title", s, {0, 420}, {1200, 60}, T("#ui.hub.grid.title", "Every fishing spot of the cove"), 40, kit::kInk,
         TextAnchor::MiddleCenter, true);
    engine::Image* viewImage = Img("Viewport", s, {0, -30}, {1670, 830}, Color(1, 1, 1, 0.0f));
    viewImage->raycastTarget = true;
    GameObject* v = viewImage->gameObject();
    // A strict clip: cards scrolled out of view must not spill over the title or the sheet's edge.
    v->AddComponent<engine::RectMask>();
    engine::RectTransform* content = Rect("Cards", v, {0, 0}, {1670, 0}, {0.5f, 1.0f});
    content->pivot = {0.5f, 1.0f};
    constexpr int kPerRow = 4;
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    grid->cellSize = {400, 290};
    grid->spacing = {20, 30};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = kPerRow;
    grid->childAlignment = TextAnchor::UpperCenter;
    // Room above the first row for its hover panels, which stand taller than a card.
    grid->padding.top = 50;
    grid->padding.bottom = 200;
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::FitMode::PreferredSize;
    auto* scroll = v->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovement::Clamped;

    auto grey = engine::Material::Create(engine::MaterialShader::Sprite, "ZoneCardGrey");
    grey->SetFloat(engine::Material::kSaturation, 0.0f);
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color(0.05f, 0.08f, 0.12f, 0.9f));
    auto* cards = s->AddComponent<ZoneSelectionPanel>();
    cards->allZones = zones;
    cards->zoneItemPrefab = ZoneCardPrefab(grey, silhouette, kPerRow);
    cards->gridParent = engine::Ref<engine::RectTransform>(content);
    return group;
}

// ------------------------------------------------------------------ upgrades tab

engine::Prefab LinePrefab() {
    return [](GameObject* parent) {
        engine::RectTransform* rt = Rect("Line", parent, {0, 0}, {100, SkillTreePanel::kLineThickness});
        engine::Image* image = Img("Image", rt->gameObject(), {0, 0}, {0, 0}, Color::White(), 4);
        image->rectTransform()->Stretch();
        return rt->gameObject();
    };
}

}  // namespace

GameObject* CreateSkillNode(GameObject* parent, const Skill& skill, float x, float y) {
    engine::RectTransform* rt = Rect("Node", parent, {x, y}, {150, 150});
    GameObject* go = rt->gameObject();

    engine::Image* glow = Art("Glow", go, {0, 0}, {250, 250}, FindArt("shape/soft"), Color(1, 1, 1, 0.55f));
    engine::Image* frame = Disc("Frame", go, {0, 0}, 140, Color::White());
    frame->panel.borderWidth = 5.0f;
    frame->panel.borderColor = Color(0.1f, 0.08f, 0.05f, 0.45f);
    frame->panel.topTint = Color(1.2f, 1.2f, 1.15f, 1.0f);
    auto* shadow = frame->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.45f);
    shadow->effectDistance = {0, -6};
    shadow->softness = 10;
    engine::Image* disc = Disc("bigButton", go, {0, 0}, 110, HubArt::SkillColor(skill));
    disc->raycastTarget = true;
    disc->panel.topTint = Color(1.25f, 1.25f, 1.2f, 1.0f);
    engine::RectTransform* clip = Rect("ShineClip", disc->gameObject(), {0, 0}, {110, 110});
    clip->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* shine = Img("Shine", clip->gameObject(), {-100, 100}, {36, 260}, Color(1, 1, 1, 0.55f), 18);
    shine->gameObject()->SetLocalRotation(-45.0f);
    shine->gameObject()->SetActive(false);
    engine::Image* icon = Art("Icon", disc->gameObject(), {0, 0}, {80, 80}, HubArt::SkillGlyph(skill));
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = disc;
    go->AddComponent<UIHoverCursor>();

    engine::Image* ribbon = Img("TierBack", go, {0, 74}, {64, 34}, kit::kInk.WithAlpha(0.9f), 12);
    engine::Label* tier = Text("Tier", ribbon->gameObject(), {0, 0}, {64, 34}, "", 22, kit::kGold, TextAnchor::MiddleCenter, true);
    engine::Image* levelBack = Img("LevelBack", go, {50, -50}, {70, 36}, kit::kInk.WithAlpha(0.9f), 14);
    engine::Label* level = Text("Level", levelBack->gameObject(), {0, 0}, {70, 36}, "", 22, kit::kCream, TextAnchor::MiddleCenter, true);
    engine::Label* cost = Text("Cost", go, {0, -98}, {200, 40}, "", 30, kit::kGold, TextAnchor::MiddleCenter, true);
    kit::Outline(cost, 3.0f);

    engine::RectTransform* maxed = Rect("Maxed", go, {0, 0}, {150, 150});
    auto* maxedGroup = maxed->gameObject()->AddComponent<engine::CanvasGroup>();
    maxedGroup->alpha = 0.0f;
    maxedGroup->blocksRaycasts = false;
    Art("Star", maxed->gameObject(), {-52, 52}, {54, 54}, FindArt("icon/star"));

    // The counter of the daily casts node, built before the node wakes.
    engine::Image* lockedPanel = nullptr;
    engine::Image* counter = nullptr;
    engine::Button *minus = nullptr, *plus = nullptr;
    engine::Label* amount = nullptr;
    bool dailyCasts = skill.ID == kDailyCastsSkillID;
    if (dailyCasts) {
        lockedPanel = Img("CastsLocked", go, {0, -140}, {200, 36}, kit::kInk.WithAlpha(0.75f), 14);
        Text("Text", lockedPanel->gameObject(), {0, 0}, {200, 36}, T("#ui.hub.casts.locked", "Pick your casts"), 20,
             kit::kCream, TextAnchor::MiddleCenter);
        // Narrow and low enough to stay clear of the level badges and price of the nodes beside it.
        counter = Img("CastsCounter", go, {0, -152}, {192, 62}, kit::kInk.WithAlpha(0.9f), 24);
        counter->raycastTarget = true;
        GameObject* cp = counter->gameObject();
        minus = kit::Button("Minus", cp, {-68, 0}, {46, 46}, "\u2212", kit::kRust, 30);
        plus = kit::Button("Plus", cp, {68, 0}, {46, 46}, "+", kit::kGreen, 30);
        amount = Text("Amount", cp, {0, 8}, {86, 40}, "", 32, kit::kGold, TextAnchor::MiddleCenter, true);
        Text("Caption", cp, {0, -18}, {86, 20}, T("#ui.hub.casts.title", "Casts per day"), 12, kit::kCream,
             TextAnchor::MiddleCenter);
    }

    // Woken only once its parts are wired: its creation hook looks for them.
    go->SetActive(false);
    SkillNodeUI* node = nullptr;
    if (dailyCasts) {
        auto* casts = go->AddComponent<DailyCastsNodeUI>();
        casts->lockedPanel = engine::Ref<GameObject>(lockedPanel->gameObject());
        casts->unlockedPanel = engine::Ref<GameObject>(counter->gameObject());
        casts->minusButton = engine::Ref<engine::Button>(minus);
        casts->plusButton = engine::Ref<engine::Button>(plus);
        casts->castAmountText = engine::Ref<engine::Label>(amount);
        node = casts;
    } else {
        node = go->AddComponent<SkillNodeUI>();
    }
    node->skillID = skill.ID;
    node->skillData = &skill;
    node->iconImage = engine::Ref<engine::Image>(icon);
    node->skillButton = engine::Ref<engine::Button>(button);
    node->costText = engine::Ref<engine::Label>(cost);
    node->levelText = engine::Ref<engine::Label>(level);
    node->frameImage = engine::Ref<engine::Image>(frame);
    node->glowImage = engine::Ref<engine::Image>(glow);
    node->shineEffect = engine::Ref<engine::RectTransform>(shine->rectTransform());
    node->tierText = engine::Ref<engine::Label>(tier);
    node->frameShadow = engine::Ref<engine::Shadow>(shadow);
    node->hoverScaleAmount = 1.08f;
    OnClick(button, [node] { node->OnSkillNodeClicked(); });
    go->SetActive(true);
    levelBack->gameObject()->SetActive(skill.MaxLevel > 1);
    ribbon->gameObject()->SetActive(!SkillNodeUI::ConvertToRoman(skill.tier).empty());
    return go;
}

namespace {

SkillTooltip* BuildTooltip(GameObject* panel) {
    engine::Image* card = Parchment("SkillTooltip", panel, {0, 0}, {600, 470}, 28);
    card->raycastTarget = true;  // clicks on the card stay on it
    auto* shadow = card->gameObject()->GetComponent<engine::Shadow>();
    if (shadow) shadow->effectColor = Color(0, 0, 0, 0.45f);
    GameObject* c = card->gameObject();
    engine::Image* disc = Disc("IconDisc", c, {-220, 160}, 110, kit::kBlue);
    disc->panel.borderWidth = 4;
    disc->panel.borderColor = Color(0.1f, 0.08f, 0.05f, 0.4f);
    engine::Image* icon = Art("Icon", disc->gameObject(), {0, 0}, {80, 80}, engine::Sprite{});
    engine::Label* title = Text("Title", c, {60, 178}, {420, 56}, "", 36, kit::kInk, TextAnchor::MiddleLeft, true);
    title->autoSize = true;
    title->fontSizeMax = 36;
    title->fontSizeMin = 22;
    engine::Label* level = Text("Level", c, {60, 134}, {420, 36}, "", 24, kInkSoft, TextAnchor::MiddleLeft, true);
    engine::Image* statsBack = Img("StatsBack", c, {0, 52}, {550, 88}, kParchmentDark, 16);
    engine::Label* stats = Text("Stats", statsBack->gameObject(), {0, 0}, {530, 84}, "", 24, kit::kInk,
                                TextAnchor::MiddleCenter, true);
    stats->autoSize = true;
    stats->fontSizeMax = 24;
    stats->fontSizeMin = 16;
    engine::Label* description = Text("Description", c, {0, -60}, {550, 130}, "", 24, kInkSoft, TextAnchor::UpperCenter);
    engine::Label* cost = Text("Cost", c, {-120, -180}, {320, 50}, "", 30, kit::kInk, TextAnchor::MiddleLeft, true);
    engine::Button* buy = kit::Button("Buy", c, {170, -180}, {220, 74}, T("#ui.hub.tooltip.buy", "Buy"), kit::kGreen, 34);

    auto* tooltip = c->AddComponent<SkillTooltip>();
    tooltip->buyButton = engine::Ref<engine::Button>(buy);
    tooltip->titleText = engine::Ref<engine::Label>(title);
    tooltip->descriptionText = engine::Ref<engine::Label>(description);
    tooltip->statsText = engine::Ref<engine::Label>(stats);
    tooltip->costText = engine::Ref<engine::Label>(cost);
    tooltip->levelText = engine::Ref<engine::Label>(level);
    tooltip->iconImage = engine::Ref<engine::Image>(icon);
    tooltip->topInset = kTopBarHeight + 8.0f;  // the hub's top bar covers the tree's upper edge
    // Darker than the defaults: the card is parchment, not the night sky.
    tooltip->valueColor = Color::FromHex(0x2f9e44);
    tooltip->baseValueColor = Color::FromHex(0x8a7a6a);
    tooltip->maxedColor = kit::kGoldDeep;
    tooltip->costColor = kit::kInk;
    // Up and to the left of the node, or down and to the right when the top is too near:
    // beside the node either way, never over it.
    tooltip->positionOffset = {-410, 150};
    tooltip->flippedPositionOffset = {410, -150};
    tooltip->maxLineCharacters = 38;
    OnClick(buy, [tooltip] { tooltip->OnBuyButtonClicked(); });
    return tooltip;
}

void BuildSkillTree(GameObject* panel) {
    // The tab panel already ends under the top bar: the sky fills it edge to edge.
    engine::Image* sky = Img("TreeView", panel, {0, 0}, {0, 0}, kNightSky);
    engine::RectTransform* viewRect = sky->rectTransform();
    viewRect->Stretch();
    sky->raycastTarget = true;
    sky->panel.topTint = Color(1.6f, 1.5f, 1.7f, 1.0f);
    GameObject* view = sky->gameObject();
    view->AddComponent<engine::RectMask>();

    engine::RectTransform* content = Rect("Content", view, {0, 0}, {0, 0});
    GameObject* c = content->gameObject();
    engine::RectTransform* rings = Rect("Rings", c, {0, 0}, {0, 0});
    engine::RectTransform* lines = Rect("Lines", c, {0, 0}, {0, 0});

    SkillManager* skills = SkillManager::Instance();
    std::vector<const Skill*> records;
    if (skills)
        for (const auto& s : skills->allSkills) records.push_back(s.get());
    SkillTreeLayout layout;
    auto positions = layout.Place(records);
    int maxTier = 0;
    for (const Skill* s : records) maxTier = std::max(maxTier, s->tier);

    // Faint stars, and a dotted ring for each tier.
    for (int i = 0; i < 160; ++i) {
        float a = i * 2.3999632f, r = 140.0f + std::fmod(i * 97.0f, static_cast<float>(maxTier + 1) * layout.ringSpacing);
        float size = 3.0f + static_cast<float>(i % 3) * 2.0f;
        Disc("Star", rings->gameObject(), {std::cos(a) * r, std::sin(a) * r}, size, Color(1, 1, 1, 0.10f + (i % 4) * 0.05f));
    }
    for (int tier = 1; tier <= maxTier; ++tier) {
        float radius = layout.RingRadius(tier);
        int dots = static_cast<int>(radius * 6.2832f / 46.0f);
        for (int i = 0; i < dots; ++i) {
            float a = 6.2832f * static_cast<float>(i) / static_cast<float>(dots);
            Disc("RingDot", rings->gameObject(), {std::cos(a) * radius, std::sin(a) * radius}, 6, Color(0.7f, 0.85f, 1.0f, 0.12f));
        }
    }
    for (const Skill* s : records) {
        Vec2 at = positions[s->ID];
        CreateSkillNode(c, *s, at.x, at.y);
    }

    auto* viewController = view->AddComponent<SkillTreeViewController>();
    viewController->contentPanel = engine::Ref<engine::RectTransform>(content);
    viewController->viewport = engine::Ref<engine::RectTransform>(viewRect);
    viewController->minZoom = 0.45f;
    viewController->maxZoom = 1.6f;

    // Zoom buttons for a mouse without a wheel.
    engine::RectTransform* zoomBar = Rect("Zoom", panel, {-70, -360}, {90, 200}, {1, 1});
    engine::Button* zoomIn = kit::Button("ZoomIn", zoomBar->gameObject(), {0, 50}, {80, 80}, "+", kit::kSlate, 44);
    engine::Button* zoomOut = kit::Button("ZoomOut", zoomBar->gameObject(), {0, -50}, {80, 80}, "\u2212", kit::kSlate, 44);
    engine::Ref<SkillTreeViewController> viewRef(viewController);
    engine::Ref<engine::RectTransform> viewRectRef(viewRect);
    auto zoomBy = [viewRef, viewRectRef](float step) {
        SkillTreeViewController* v = viewRef.Get();
        engine::RectTransform* r = viewRectRef.Get();
        if (!v || !r) return;
        engine::Rect screen = r->ScreenRect();
        v->ZoomAround(screen.Center(), std::clamp(v->targetScale.x + step, v->minZoom, v->maxZoom));
    };
    OnClick(zoomIn, [zoomBy] { zoomBy(0.2f); });
    OnClick(zoomOut, [zoomBy] { zoomBy(-0.2f); });

    // The hints, faded in after a few idle seconds.
    engine::RectTransform* hints = Rect("ControlHints", panel, {0, 64}, {1200, 60}, {0.5f, 0});
    engine::Label* controls = Text("Controls", hints->gameObject(), {0, 0}, {1200, 50},
                                   T("#ui.hub.tree.hint.controls", "Drag to look around  \u2022  Scroll or pinch to zoom"), 28,
                                   kit::kCream, TextAnchor::MiddleCenter, true);
    kit::Outline(controls, 2.0f);
    engine::RectTransform* hintRect = Rect("SkillHint", panel, {0, 116}, {1200, 50}, {0.5f, 0});
    auto* hint = hintRect->gameObject()->AddComponent<engine::TypewriterText>();
    hint->fontSize = 30;
    hint->alignment = TextAnchor::MiddleCenter;
    hint->color = kit::kGold;
    hint->raycastTarget = false;
    hint->typeOnSetText = false;
    hint->SetText(T("#ui.hub.tree.hint.skill", "Tap a glowing skill to see what it does."));

    // Clicks outside the open tooltip close it.
    engine::Image* blocker = Img("TooltipBlocker", panel, {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.06f, 0.25f));
    blocker->rectTransform()->Stretch();
    auto* blockerButton = blocker->gameObject()->AddComponent<engine::Button>();
    blockerButton->transition = engine::SelectableTransition::None;
    SkillTooltip* tooltip = BuildTooltip(panel);

    // The panel wakes once wired: its first enable hides the hints it is given.
    panel->SetActive(false);
    auto* tooltips = panel->AddComponent<SkillTooltipManager>();
    tooltips->tooltip = engine::Ref<SkillTooltip>(tooltip);
    tooltips->tooltipBlocker = engine::Ref<engine::Image>(blocker);
    OnClick(blockerButton, [tooltips] { tooltips->CloseCurrentTooltip(); });

    auto* tree = panel->AddComponent<SkillTreePanel>();
    tree->lineConnectorPrefab = LinePrefab();
    tree->lineParent = engine::Ref<engine::RectTransform>(lines);
    tree->unlockedLineColor = kit::kGold;
    tree->availableLineColor = kit::kCream;
    tree->lockedLineColor = Color(0.45f, 0.5f, 0.6f, 0.7f);
    tree->hoverLineColor = Color::FromHex(0x6ff2ff);
    tree->skillHintText = engine::Ref<engine::Graphic>(hint);
    tree->controlsHintParent = engine::Ref<GameObject>(hints->gameObject());
    tree->viewController = engine::Ref<SkillTreeViewController>(viewController);
    panel->SetActive(true);
}

// ------------------------------------------------------------------ fish log and achievements tabs

void BuildFishLog(GameObject* panel) {
    // Narrow enough to stay clear of the pause button in the corner.
    engine::Image* sheet = Parchment("Journal", panel, {0, -20}, {1660, 880});
    GameObject* s = sheet->gameObject();
    FishLogManager* log = FishLogManager::Instance();
    std::vector<Fish*> fish = log ? log->allFish : std::vector<Fish*>{};
    int found = 0;
    for (const Fish* f : fish)
        if (log && log->GetTotalCatchCountForSpecies(f->speciesName) > 0) ++found;
    Text("Title", s, {0, 390}, {1200, 64}, T("#ui.hub.fishlog.title", "Angler's Journal"), 48, kit::kInk,
         TextAnchor::MiddleCenter, true);
    Text("Progress", s, {0, 336}, {1200, 40},
         engine::Format(T("#ui.hub.fishlog.progress", "{0} of {1} species found"), found, fish.size()), 28, kInkSoft,
         TextAnchor::MiddleCenter, true);
    engine::Image* viewImage = Img("Viewport", s, {0, -60}, {1620, 720}, Color(1, 1, 1, 0.0f));
    viewImage->raycastTarget = true;
    GameObject* v = viewImage->gameObject();
    v->AddComponent<engine::RectMask>();
    engine::RectTransform* content = Rect("Entries", v, {0, 0}, {1620, 0}, {0.5f, 1.0f});
    content->pivot = {0.5f, 1.0f};
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    grid->cellSize = {250, 220};
    grid->spacing = {20, 20};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 6;
    grid->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* scroll = v->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovement::Clamped;
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color::FromHex(0x4a3b2c, 0.8f));
    for (const Fish* f : fish) {
        engine::RectTransform* cell = Rect("Entry", content->gameObject(), {0, 0}, {250, 220});
        GameObject* e = cell->gameObject();
        Img("Back", e, {0, 0}, {244, 214}, kParchmentDark, 20);
        MaterialImage* icon = MatArt("Icon", e, {0, 40}, {190, 118});
        engine::Label* name = Text("Name", e, {0, -44}, {236, 34}, "", 22, kit::kInk, TextAnchor::MiddleCenter, true);
        name->autoSize = true;
        name->fontSizeMax = 22;
        name->fontSizeMin = 14;
        engine::Label* level = Text("Level", e, {-60, -78}, {100, 28}, "", 20, kInkSoft, TextAnchor::MiddleLeft, true);
        engine::Image* barBack = Img("XpBack", e, {40, -78}, {120, 14}, Color(0.35f, 0.25f, 0.15f, 0.2f), 7);
        engine::Image* bar = Img("XpFill", barBack->gameObject(), {0, 0}, {120, 14}, kit::kTeal, 7);
        bar->type = engine::ImageType::Filled;
        auto* entry = e->AddComponent<MapFishEntry>();
        entry->iconImage = engine::Ref<MaterialImage>(icon);
        entry->nameText = engine::Ref<engine::Label>(name);
        entry->levelText = engine::Ref<engine::Label>(level);
        entry->xpBarFill = engine::Ref<engine::Image>(bar);
        entry->xpBarContainer = engine::Ref<GameObject>(barBack->gameObject());
        entry->silhouetteMaterial = silhouette;
        entry->silhouetteColor = Color(1, 1, 1, 1);
        entry->Setup(f, log && log->GetTotalCatchCountForSpecies(f->speciesName) > 0);
    }
}

void BuildAchievements(GameObject* panel) {
    engine::Image* sheet = Parchment("AchievementBoard", panel, {0, -20}, {1500, 880});
    GameObject* s = sheet->gameObject();
    AchievementManager* achievements = AchievementManager::Instance();
    std::vector<const Achievement*> list;
    if (achievements)
        for (const Achievement& a : achievements->allAchievements)
            if (!a.isHidden || achievements->IsAchievementCompleted(a.ID)) list.push_back(&a);
    std::stable_sort(list.begin(), list.end(), [](const Achievement* a, const Achievement* b) { return a->displayOrder < b->displayOrder; });
    int done = 0;
    for (const Achievement* a : list)
        if (achievements->IsAchievementCompleted(a->ID)) ++done;
    Text("Title", s, {0, 390}, {1200, 64}, T("#ui.hub.achievements.title", "Achievements"), 48, kit::kInk,
         TextAnchor::MiddleCenter, true);
    Text("Progress", s, {0, 336}, {1200, 40},
         engine::Format(T("#ui.hub.achievements.progress", "{0} of {1} completed"), done, list.size()), 28, kInkSoft,
         TextAnchor::MiddleCenter, true);
    engine::Image* viewImage = Img("Viewport", s, {0, -60}, {1420, 720}, Color(1, 1, 1, 0.0f));
    viewImage->raycastTarget = true;
    GameObject* v = viewImage->gameObject();
    v->AddComponent<engine::RectMask>();
    engine::RectTransform* content = Rect("Rows", v, {0, 0}, {1420, 0}, {0.5f, 1.0f});
    content->pivot = {0.5f, 1.0f};
    auto* rows = content->gameObject()->AddComponent<engine::VerticalLayout>();
    rows->spacing = 14;
    rows->childControlWidth = rows->childControlHeight = false;
    rows->childForceExpandWidth = rows->childForceExpandHeight = false;
    rows->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* scroll = v->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollMovement::Clamped;
    for (const Achievement* a : list) {
        bool completed = achievements->IsAchievementCompleted(a->ID);
        bool claimed = achievements->IsAchievementClaimed(a->ID);
        engine::RectTransform* row = Rect("Row", content->gameObject(), {0, 0}, {1380, 110});
        GameObject* r = row->gameObject();
        Img("Back", r, {0, 0}, {1380, 104}, completed ? Color::FromHex(0xf6e7b0) : kParchmentDark, 20);
        Art("Icon", r, {-620, 0}, {76, 76}, FindArt(completed ? "icon/star" : "icon/lock"),
            completed ? Color::White() : Color(1, 1, 1, 0.55f));
        Text("Name", r, {-130, 20}, {900, 40}, a->achievementName, 30, kit::kInk, TextAnchor::MiddleLeft, true);
        Text("Description", r, {-130, -22}, {900, 36}, a->description, 22, kInkSoft, TextAnchor::MiddleLeft);
        std::string state = claimed ? T("#ui.hub.achievements.done", "Claimed")
                            : completed ? T("#ui.hub.achievements.claimable", "Ready to claim")
                                        : T("#ui.hub.achievements.open", "In progress");
        Text("State", r, {560, 0}, {240, 40}, state, 24, completed ? kit::kGreen : kInkSoft, TextAnchor::MiddleRight, true);
    }
}

engine::CanvasGroup* TabPanel(const std::string& name, GameObject* canvas) {
    engine::RectTransform* rt = Fill(name, canvas);
    rt->sizeDelta = {0, -kTopBarHeight};
    rt->SetAnchoredPosition({0, -kTopBarHeight * 0.5f});
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

void EnsureHubManagers() {
    if (!PlayerStats::Instance()) kit::Create("PlayerStats")->AddComponent<PlayerStats>();
}

}  // namespace

void BuildMenuSceneContents(engine::Scene&) {
    EnsureHubManagers();
    GameManager* gm = GameManager::Instance();
    std::vector<ZoneData*> zones = gm ? gm->allZones : std::vector<ZoneData*>{};

    GameObject* root = kit::Create("MenuScene");
    engine::Canvas* canvas = engine::Widgets::CreateCanvas("HubCanvas");
    canvas->gameObject()->SetParent(root);
    GameObject* c = canvas->gameObject();
    BuildBackground(c);

    engine::CanvasGroup* zonesPanel = TabPanel("ZonesPanel", c);
    BuildMap(zonesPanel->gameObject(), zones);
    engine::CanvasGroup* grid = BuildGrid(zonesPanel->gameObject(), zones);
    engine::CanvasGroup* upgradesPanel = TabPanel("UpgradesPanel", c);
    BuildSkillTree(upgradesPanel->gameObject());
    engine::CanvasGroup* fishLogPanel = TabPanel("FishLogPanel", c);
    BuildFishLog(fishLogPanel->gameObject());
    engine::CanvasGroup* achievementsPanel = TabPanel("AchievementsPanel", c);
    BuildAchievements(achievementsPanel->gameObject());

    // The map and the grid of cards share the zones tab; one button swaps them.
    grid->SetAlpha(0.0f);
    grid->interactable = grid->blocksRaycasts = false;
    engine::Button* swap = kit::Button("ViewSwitch", zonesPanel->gameObject(), {-60, -36}, {240, 64},
                                       T("#ui.hub.map.all", "All zones"), kit::kSlate, 28);
    engine::RectTransform::Of(swap->gameObject())->SetAnchors({1, 1}, {1, 1});
    engine::RectTransform::Of(swap->gameObject())->pivot = {1, 1};
    engine::RectTransform::Of(swap->gameObject())->SetAnchoredPosition({-60, -14});
    engine::Ref<engine::CanvasGroup> gridRef(grid);
    engine::Ref<engine::Button> swapRef(swap);
    std::string allText = T("#ui.hub.map.all", "All zones"), mapText = T("#ui.hub.map.back", "Map");
    OnClick(swap, [gridRef, swapRef, allText, mapText] {
        engine::CanvasGroup* g = gridRef.Get();
        if (!g) return;
        bool show = g->Alpha() < 0.5f;
        g->SetAlpha(show ? 1.0f : 0.0f);
        g->interactable = g->blocksRaycasts = show;
        if (engine::Button* b = swapRef.Get())
            if (engine::Label* label = kit::ButtonLabel(b)) label->SetText(show ? mapText : allText);
    });

    TopBar bar = BuildTopBar(c);
    if (bar.day && gm) bar.day->SetText(engine::Format(T("#ui.hub.day", "Day {0}"), std::max(1, gm->CurrentDay())));

    // The controller wakes once wired: its creation hook hides the highlights and badges.
    GameObject* controller = kit::Create("HubController", c);
    controller->SetActive(false);
    auto* hub = controller->AddComponent<MenuUIManager>();
    hub->zonesPanel = engine::Ref<engine::CanvasGroup>(zonesPanel);
    hub->upgradesPanel = engine::Ref<engine::CanvasGroup>(upgradesPanel);
    hub->fishLogPanel = engine::Ref<engine::CanvasGroup>(fishLogPanel);
    hub->achievementsPanel = engine::Ref<engine::CanvasGroup>(achievementsPanel);
    hub->skillTreePanel = engine::Ref<SkillTreePanel>(upgradesPanel->gameObject()->GetComponent<SkillTreePanel>());
    hub->moneyText = engine::Ref<engine::Label>(bar.money);
    hub->moneyTextShadow = engine::Ref<engine::Label>(bar.moneyShadow);
    hub->zonesButton = engine::Ref<engine::Button>(bar.tabs[0]);
    hub->upgradesButton = engine::Ref<engine::Button>(bar.tabs[1]);
    hub->fishLogButton = engine::Ref<engine::Button>(bar.tabs[2]);
    hub->achievementsButton = engine::Ref<engine::Button>(bar.tabs[3]);
    hub->zonesButtonText = engine::Ref<engine::Label>(bar.tabLabels[0]);
    hub->upgradesButtonText = engine::Ref<engine::Label>(bar.tabLabels[1]);
    hub->fishLogButtonText = engine::Ref<engine::Label>(bar.tabLabels[2]);
    hub->achievementsButtonText = engine::Ref<engine::Label>(bar.tabLabels[3]);
    hub->zonesButtonHighlight = engine::Ref<GameObject>(bar.highlights[0]);
    hub->upgradesButtonHighlight = engine::Ref<GameObject>(bar.highlights[1]);
    hub->fishLogButtonHighlight = engine::Ref<GameObject>(bar.highlights[2]);
    hub->achievementsButtonHighlight = engine::Ref<GameObject>(bar.highlights[3]);
    hub->zoneNotificationIndicator = engine::Ref<GameObject>(bar.badges[0]);
    hub->newIndicator = engine::Ref<GameObject>(bar.badges[2]);
    hub->achievementNotificationIndicator = engine::Ref<GameObject>(bar.badges[3]);
    if (bar.badges[1]) bar.badges[1]->SetActive(false);
    hub->introTutorial = "Dialogues/IntroTutorial";
    hub->skillTreeTutorial = "Dialogues/SkillTreeTutorial";
    hub->fishLogTutorial = "Dialogues/FishLogTutorial";
    hub->achievementsTutorial = "Dialogues/AchievementsTutorial";
    OnClick(bar.tabs[0], [hub] { hub->OnZonesButtonClicked(); });
    OnClick(bar.tabs[1], [hub] { hub->OnUpgradesButtonClicked(); });
    OnClick(bar.tabs[2], [hub] { hub->OnFishLogButtonClicked(); });
    OnClick(bar.tabs[3], [hub] { hub->OnAchievementsButtonClicked(); });
    controller->SetActive(true);
}

}  // namespace brindlecove

/*
 * Builds the whole upgrades tab inside the panel it is given. BuildSkillTree reads the records
 * from SkillManager, has the layout turn them into positions, and calls CreateSkillNode once per
 * record under a single content transform, which the view controller pans and zooms. Around that
 * moving part it sets fixed pieces: zoom buttons, hints, a click blocker and the tooltip card.
 * Parts are made first and handed to their components by reference afterwards; nodes and the panel
 * are switched off meanwhile, so their hooks run on finished wiring. The order of creation also
 * decides what lies over what.
 */
#include "app/hub/SkillTreeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "app/hub/TopBarBuilder.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/DailyCastsNodeUI.h"
#include "presentation/HubArt.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTooltip.h"
#include "ui/SkillTooltipManager.h"
#include "ui/SkillTreeLayout.h"
#include "ui/SkillTreePanel.h"
#include "ui/SkillTreeViewController.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace kit;

// Returns a factory instead of a line, so the tree panel can make as many as it needs. The image
// is stretched over its parent, so resizing or turning the root is enough to reshape the visible
// line; the length of 100 is only a starting value.
engine::Prefab LinePrefab() {
    return [](GameObject* parent) {
        engine::RectTransform* rt = Rect("Line", parent, {0, 0}, {100, SkillTreePanel::kLineThickness});
        engine::Image* image = Image("Image", rt->gameObject(), {0, 0}, {0, 0}, Color::White(), 4);
        image->rectTransform()->Stretch();
        return rt->gameObject();
    };
}

// Builds the card with blank texts, then adds SkillTooltip and hands it a reference to each part
// it fills in. A part added here stays out of the component's reach until it is assigned to one of
// its fields as well.
SkillTooltip* BuildTooltip(GameObject* panel) {
    engine::Image* card = Parchment("SkillTooltip", panel, {0, 0}, {600, 470}, 28);
    card->raycastTarget = true;  // clicks on the card stay on it
    auto* shadow = card->gameObject()->GetComponent<engine::Shadow>();
    // The shadow is looked up, not added, so the check covers a card that comes without one.
    if (shadow) shadow->effectColor = Color(0, 0, 0, 0.45f);
    GameObject* c = card->gameObject();
    engine::Image* disc = Disc("IconDisc", c, {-220, 160}, 110, kBlue);
    disc->panel.borderWidth = 4;
    disc->panel.borderColor = Color(0.1f, 0.08f, 0.05f, 0.4f);
    engine::Image* icon = Picture("Icon", disc->gameObject(), {0, 0}, {80, 80}, engine::Sprite{});
    engine::Label* title = Label("Title", c, {60, 178}, {420, 56}, "", 36, kInk, TextAnchor::MiddleLeft, Weight::Bold);
    // The size may move between the two limits, so a long skill name shrinks from 36 towards 22
    // before it runs out of its 420 units.
    title->autoSize = true;
    title->fontSizeMax = 36;
    title->fontSizeMin = 22;
    engine::Label* level = Label("Level", c, {60, 134}, {420, 36}, "", 24, kInkSoft, TextAnchor::MiddleLeft, Weight::Bold);
    engine::Image* statsBack = Image("StatsBack", c, {0, 52}, {550, 88}, kPaperDark, 16);
    engine::Label* stats = Label("Stats", statsBack->gameObject(), {0, 0}, {530, 84}, "", 24, kInk,
                                 TextAnchor::MiddleCenter, Weight::Bold);
    stats->autoSize = true;
    stats->fontSizeMax = 24;
    stats->fontSizeMin = 16;
    engine::Label* description = Label("Description", c, {0, -60}, {550, 130}, "", 24, kInkSoft, TextAnchor::UpperCenter);
    engine::Label* cost = Label("Cost", c, {-120, -180}, {320, 50}, "", 30, kInk, TextAnchor::MiddleLeft, Weight::Bold);
    engine::Button* buy = Button("Buy", c, {170, -180}, {220, 74}, Text("#ui.hub.tooltip.buy", "Buy"), kGreen, 34);

    auto* tooltip = c->AddComponent<SkillTooltip>();
    tooltip->buyButton = engine::Ref<engine::Button>(buy);
    tooltip->titleText = engine::Ref<engine::Label>(title);
    tooltip->descriptionText = engine::Ref<engine::Label>(description);
    tooltip->statsText = engine::Ref<engine::Label>(stats);
    tooltip->costText = engine::Ref<engine::Label>(cost);
    tooltip->levelText = engine::Ref<engine::Label>(level);
    tooltip->iconImage = engine::Ref<engine::Image>(icon);
    // With the bar at 132 this comes to 140 units. It follows kTopBarHeight, so a taller bar needs
    // no change here.
    tooltip->topInset = kTopBarHeight + 8.0f;  // the hub's top bar covers the tree's upper edge
    // Darker than the defaults: the card is parchment, not the night sky.
    tooltip->valueColor = Color::FromHex(0x2f9e44);
    tooltip->baseValueColor = Color::FromHex(0x8a7a6a);
    tooltip->maxedColor = kGoldDeep;
    tooltip->costColor = kInk;
    // Up and to the left of the node, or down and to the right when the top is too near:
    // beside the node either way, never over it.
    tooltip->positionOffset = {-410, 150};
    // A mirror image of the usual offset. With a centred pivot the 600 wide card reaches 300 to
    // each side, so at scale 1 an offset of 410 leaves its near edge 110 from the node's centre,
    // while the node's frame reaches only 70.
    tooltip->flippedPositionOffset = {410, -150};
    tooltip->maxLineCharacters = 38;
    // The raw pointer is enough here: the button is a child of the card that carries the tooltip,
    // so the handler goes when its target does.
    OnClick(buy, [tooltip] { tooltip->OnBuyButtonClicked(); });
    return tooltip;
}


}  // namespace

// Draws the node's parts from back to front, then adds the component with the object switched off,
// fills its references and wakes it. The root carries the button and the component, while the
// pictures are children. The skill is kept by address, so a temporary must not be passed in.
GameObject* CreateSkillNode(GameObject* parent, const Skill& skill, float x, float y) {
    engine::RectTransform* rt = Rect("Node", parent, {x, y}, {150, 150});
    GameObject* go = rt->gameObject();

    engine::Image* glow = Picture("Glow", go, {0, 0}, {250, 250}, "shape/soft", Color(1, 1, 1, 0.55f));
    engine::Image* frame = Disc("Frame", go, {0, 0}, 140, Color::White());
    frame->panel.borderWidth = 5.0f;
    frame->panel.borderColor = Color(0.1f, 0.08f, 0.05f, 0.45f);
    frame->panel.topTint = Color(1.2f, 1.2f, 1.15f, 1.0f);
    auto* shadow = frame->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.45f);
    shadow->effectDistance = {0, -6};
    shadow->softness = 10;
    // The disc is what the pointer hits, and also the graphic the root's button tints. At 110
    // across on a frame of 140 it leaves a rim 15 units wide.
    engine::Image* disc = Disc("bigButton", go, {0, 0}, 110, HubArt::SkillColor(skill));
    disc->raycastTarget = true;
    disc->panel.topTint = Color(1.25f, 1.25f, 1.2f, 1.0f);
    // The mask keeps the shine within the disc's square. With angles counted counter-clockwise,
    // the bar runs parallel to the sweep's edge: its centre is 141 from the middle along the
    // diagonal and its near side 123, while the clip's corner is at 78. So at its starting place
    // nothing of it would show, even when active.
    engine::RectTransform* clip = Rect("ShineClip", disc->gameObject(), {0, 0}, {110, 110});
    clip->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* shine = Image("Shine", clip->gameObject(), {-100, 100}, {36, 260}, Color(1, 1, 1, 0.55f), 18);
    shine->gameObject()->SetLocalRotation(-45.0f);
    shine->gameObject()->SetActive(false);
    engine::Image* icon = Picture("Icon", disc->gameObject(), {0, 0}, {80, 80}, HubArt::SkillGlyph(skill));
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = disc;
    go->AddComponent<UIHoverCursor>();

    engine::Image* ribbon = Image("TierBack", go, {0, 74}, {64, 34}, kInk.WithAlpha(0.9f), 12);
    engine::Label* tier = Label("Tier", ribbon->gameObject(), {0, 0}, {64, 34}, "", 22, kGold, TextAnchor::MiddleCenter, Weight::Bold);
    engine::Image* levelBack = Image("LevelBack", go, {50, -50}, {70, 36}, kInk.WithAlpha(0.9f), 14);
    engine::Label* level = Label("Level", levelBack->gameObject(), {0, 0}, {70, 36}, "", 22, kCream, TextAnchor::MiddleCenter, Weight::Bold);
    engine::Label* cost = Label("Cost", go, {0, -98}, {200, 40}, "", 30, kGold, TextAnchor::MiddleCenter, Weight::Bold);
    Outline(cost, 3.0f);

    engine::RectTransform* maxed = Rect("Maxed", go, {0, 0}, {150, 150});
    auto* maxedGroup = maxed->gameObject()->AddComponent<engine::CanvasGroup>();
    maxedGroup->alpha = 0.0f;
    // The overlay is as large as the node and lies above the disc, so it must let the pointer
    // through or the node could not be clicked, even with the overlay at alpha 0.
    maxedGroup->blocksRaycasts = false;
    Picture("Star", maxed->gameObject(), {-52, 52}, {54, 54}, "icon/star");

    // The counter of the daily casts node, built before the node wakes.
    engine::Image* lockedPanel = nullptr;
    // These stay null for an ordinary skill and are read only in the branches guarded by
    // dailyCasts. Any new use needs the same guard.
    engine::Image* counter = nullptr;
    engine::Button *minus = nullptr, *plus = nullptr;
    engine::Label* amount = nullptr;
    bool dailyCasts = skill.ID == kDailyCastsSkillID;
    if (dailyCasts) {
        lockedPanel = Image("CastsLocked", go, {0, -140}, {200, 36}, kInk.WithAlpha(0.75f), 14);
        Label("Text", lockedPanel->gameObject(), {0, 0}, {200, 36}, Text("#ui.hub.casts.locked", "Pick your casts"), 20,
              kCream, TextAnchor::MiddleCenter);
        // Narrow and low enough to stay clear of the level badges and price of the nodes beside it.
        counter = Image("CastsCounter", go, {0, -152}, {192, 62}, kInk.WithAlpha(0.9f), 24);
        counter->raycastTarget = true;
        GameObject* cp = counter->gameObject();
        minus = Button("Minus", cp, {-68, 0}, {46, 46}, "\u2212", kRust, 30);
        plus = Button("Plus", cp, {68, 0}, {46, 46}, "+", kGreen, 30);
        amount = Label("Amount", cp, {0, 8}, {86, 40}, "", 32, kGold, TextAnchor::MiddleCenter, Weight::Bold);
        Label("Caption", cp, {0, -18}, {86, 20}, Text("#ui.hub.casts.title", "Casts per day"), 12, kCream,
              TextAnchor::MiddleCenter);
    }

    // Woken only once its parts are wired: its creation hook looks for them.
    go->SetActive(false);
    // Either kind ends up in this one base pointer. The daily casts node gets its own extra fields
    // inside the branch, and the wiring after it serves both, so a field common to all nodes
    // belongs below.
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
    // The record is referred to, not copied: it has to stay at this address for as long as the
    // node lives.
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
    node->maxedCanvasGroup = engine::Ref<engine::CanvasGroup>(maxedGroup);
    node->hoverScaleAmount = 1.08f;
    OnClick(button, [node] { node->OnSkillNodeClicked(); });
    go->SetActive(true);
    // Set after the wake, so these two lines have the last word over anything the creation hook
    // does to the badges. A skill with a MaxLevel of 1 shows no level plate; one with 5 does.
    levelBack->gameObject()->SetActive(skill.MaxLevel > 1);
    // A tier that converts to an empty string would leave a blank ribbon, so the ribbon is hidden
    // instead.
    ribbon->gameObject()->SetActive(!SkillNodeUI::ConvertToRoman(skill.tier).empty());
    return go;
}

// Fills the panel from back to front and leaves it active, whatever its state on entry, so a
// caller that wants the tab hidden has to hide it afterwards. Without a SkillManager the record
// list is empty: there are no nodes and no rings, but the sky, stars, controls and tooltip are
// still built.
void BuildSkillTree(GameObject* panel) {
    // The tab panel already ends under the top bar: the sky fills it edge to edge.
    engine::Image* sky = Image("TreeView", panel, {0, 0}, {0, 0}, kNightSky);
    engine::RectTransform* viewRect = sky->rectTransform();
    viewRect->Stretch();
    sky->raycastTarget = true;
    sky->panel.topTint = Color(1.6f, 1.5f, 1.7f, 1.0f);
    GameObject* view = sky->gameObject();
    view->AddComponent<engine::RectMask>();

    // Everything that pans and zooms hangs under this one transform. It has no size of its own, so
    // node and ring positions are simply offsets from its origin, the centre of the tree.
    engine::RectTransform* content = Rect("Content", view, {0, 0}, {0, 0});
    GameObject* c = content->gameObject();
    // Rings and lines get their own parents ahead of the nodes, so whatever is added to them later
    // still lies beneath the nodes.
    engine::RectTransform* rings = Rect("Rings", c, {0, 0}, {0, 0});
    engine::RectTransform* lines = Rect("Lines", c, {0, 0}, {0, 0});

    SkillManager* skills = SkillManager::Instance();
    // Borrowed pointers: the manager's list owns the skills, and each node built below keeps the
    // address of its record. Replacing those records while the tree exists would leave the nodes
    // pointing at freed memory.
    std::vector<const Skill*> records;
    if (skills)
        for (const auto& s : skills->allSkills) records.push_back(s.get());
    SkillTreeLayout layout;
    auto positions = layout.Place(records);
    // Starting from 0 gives an empty list a usable value: the ring loop does not run, and maxTier
    // + 1 is still 1, so the star radius below is not taken modulo zero.
    int maxTier = 0;
    for (const Skill* s : records) maxTier = std::max(maxTier, s->tier);

    // Faint stars, and a dotted ring for each tier.
    for (int i = 0; i < 160; ++i) {
        // The scatter depends on i alone, so the same records give the same sky on each build. The
        // radius starts at 140 and wraps over the tree's width: with a spacing of 200 and a
        // highest tier of 2 the range is 600, so star 7 gets 140 + (679 mod 600) = 219. Its size
        // is 5 and its alpha 0.25.
        float a = i * 2.3999632f, r = 140.0f + std::fmod(i * 97.0f, static_cast<float>(maxTier + 1) * layout.ringSpacing);
        float size = 3.0f + static_cast<float>(i % 3) * 2.0f;
        Disc("Star", rings->gameObject(), {std::cos(a) * r, std::sin(a) * r}, size, Color(1, 1, 1, 0.10f + (i % 4) * 0.05f));
    }
    for (int tier = 1; tier <= maxTier; ++tier) {
        float radius = layout.RingRadius(tier);
        // One dot for about every 46 units of circumference, rounded down: a radius of 300 gives
        // 1885 / 46, so 40 dots. A very small radius gives 0, and then the loop does not run, so
        // the division by dots is not reached.
        int dots = static_cast<int>(radius * 6.2832f / 46.0f);
        for (int i = 0; i < dots; ++i) {
            float a = 6.2832f * static_cast<float>(i) / static_cast<float>(dots);
            Disc("RingDot", rings->gameObject(), {std::cos(a) * radius, std::sin(a) * radius}, 6, Color(0.7f, 0.85f, 1.0f, 0.12f));
        }
    }
    for (const Skill* s : records) {
        // Positions are looked up by ID, so IDs must be unique: two records with the same one
        // would be drawn on the same spot.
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
    engine::Button* zoomIn = Button("ZoomIn", zoomBar->gameObject(), {0, 50}, {80, 80}, "+", kSlate, 44);
    engine::Button* zoomOut = Button("ZoomOut", zoomBar->gameObject(), {0, -50}, {80, 80}, "\u2212", kSlate, 44);
    // The zoom buttons live outside the view, so their handlers hold references that are checked
    // at each click. Once the view or its rect is gone, a click does nothing.
    engine::Ref<SkillTreeViewController> viewRef(viewController);
    engine::Ref<engine::RectTransform> viewRectRef(viewRect);
    auto zoomBy = [viewRef, viewRectRef](float step) {
        SkillTreeViewController* v = viewRef.Get();
        engine::RectTransform* r = viewRectRef.Get();
        if (!v || !r) return;
        engine::Rect screen = r->ScreenRect();
        // Zooms about the middle of the view, since the pointer is on the button and not on the
        // tree. The limits are read at click time: a target of 1.5 plus 0.2 stops at 1.6, and 0.5
        // minus 0.2 stops at 0.45.
        v->ZoomAround(screen.Center(), std::clamp(v->targetScale.x + step, v->minZoom, v->maxZoom));
    };
    OnClick(zoomIn, [zoomBy] { zoomBy(0.2f); });
    OnClick(zoomOut, [zoomBy] { zoomBy(-0.2f); });

    // The hints, faded in after a few idle seconds.
    engine::RectTransform* hints = Rect("ControlHints", panel, {0, 64}, {1200, 60}, {0.5f, 0});
    engine::Label* controls = Label("Controls", hints->gameObject(), {0, 0}, {1200, 50},
                                    Text("#ui.hub.tree.hint.controls", "Drag to look around  \u2022  Scroll or pinch to zoom"), 28,
                                   kCream, TextAnchor::MiddleCenter, Weight::Bold);
    Outline(controls, 2.0f);
    engine::RectTransform* hintRect = Rect("SkillHint", panel, {0, 116}, {1200, 50}, {0.5f, 0});
    auto* hint = hintRect->gameObject()->AddComponent<engine::TypewriterText>();
    hint->fontSize = 30;
    hint->alignment = TextAnchor::MiddleCenter;
    hint->color = kGold;
    // The hint lies over the sky, and must not catch drags meant for the tree.
    hint->raycastTarget = false;
    // Has to be set before SetText below, so that assigning the text does not start the typing.
    hint->typeOnSetText = false;
    hint->SetText(Text("#ui.hub.tree.hint.skill", "Tap a glowing skill to see what it does."));

    // Clicks outside the open tooltip close it.
    engine::Image* blocker = Image("TooltipBlocker", panel, {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.06f, 0.25f));
    blocker->rectTransform()->Stretch();
    auto* blockerButton = blocker->gameObject()->AddComponent<engine::Button>();
    // The image fills the panel, so a hover or press tint would flash over the whole tab.
    blockerButton->transition = engine::SelectableTransition::None;
    SkillTooltip* tooltip = BuildTooltip(panel);

    // The panel wakes once wired: its first enable hides the hints it is given.
    panel->SetActive(false);
    auto* tooltips = panel->AddComponent<SkillTooltipManager>();
    tooltips->tooltip = engine::Ref<SkillTooltip>(tooltip);
    tooltips->tooltipBlocker = engine::Ref<engine::Image>(blocker);
    OnClick(blockerButton, [tooltips] { tooltips->CloseCurrentTooltip(); });

    auto* tree = panel->AddComponent<SkillTreePanel>();
    // No line is made here. The tree panel gets the factory and the empty parent reserved under
    // the nodes, along with a colour for each state of a line.
    tree->lineConnectorPrefab = LinePrefab();
    tree->lineParent = engine::Ref<engine::RectTransform>(lines);
    tree->unlockedLineColor = kGold;
    tree->availableLineColor = kCream;
    tree->lockedLineColor = Color(0.45f, 0.5f, 0.6f, 0.7f);
    tree->hoverLineColor = Color::FromHex(0x6ff2ff);
    tree->skillHintText = engine::Ref<engine::Graphic>(hint);
    tree->controlsHintParent = engine::Ref<GameObject>(hints->gameObject());
    tree->viewController = engine::Ref<SkillTreeViewController>(viewController);
    panel->SetActive(true);
}

}  // namespace brindlecove

/*
 * Builds the tracker panel from the top down, sizing it for the zone's species count, and hands
 * its live parts to a FishTrackerHUD on the panel itself. The header and scan bar are made once,
 * while the list is left empty: the tracker receives the container and a template that builds one
 * row per call. The panel starts at alpha 0. Row height and spacing serve both the panel's size
 * and the list's layout, so they must change together with the space left above the reel-in panel.
 */
#include "app/fishing/TrackerBuilder.h"

#include <algorithm>

#include "app/fishing/HudKit.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishTrackerRow.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The panel hangs under the gold card (its bottom 104 units down); six rows
// still end above the reel-in panel (379 units down), which shows while it does.
constexpr float kPanelWidth = 330;
// The panel is anchored to the canvas's top right corner, so down is negative; this leaves 10
// units below the gold card.
constexpr float kPanelTop = -114;
constexpr float kHeaderHeight = 56;
constexpr float kBottomPadding = 10;
constexpr float kInnerWidth = 306;
constexpr float kRowHeight = 30;
constexpr float kRowSpacing = 1.5f;

// The lambda captures nothing, so the tracker can keep it after the build. Within the row's 306
// units the position spans x from -151 to -129, the icon -125 to -83 and the name -76 to 150, so
// widening one means moving its neighbours.
engine::Prefab RowTemplate() {
    return [](GameObject* parent) -> GameObject* {
        engine::RectTransform* rect = kit::Rect("TrackerRow", parent, {0, 0}, {kInnerWidth, kRowHeight});
        GameObject* go = rect->gameObject();
        auto* size = go->AddComponent<engine::LayoutElement>();
        // Gives the column layout the same size as the rectangle, so that stacked rows match the
        // height computed in BuildTracker.
        size->preferredWidth = kInnerWidth;
        size->preferredHeight = kRowHeight;
        go->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        auto* row = go->AddComponent<FishTrackerRow>();
        engine::TypewriterText* position = kit::Typewriter("Position", go, {-140, 0}, {22, kRowHeight}, 18, kit::kCream);
        engine::Image* icon = kit::Image("Icon", go, {-104, 0}, {42, 26}, Color::White());
        icon->preserveAspect = true;
        engine::TypewriterText* name = kit::Typewriter("Name", go, {37, 0}, {226, kRowHeight}, 20, kit::kCream);
        name->alignment = engine::TextAnchor::MiddleLeft;
        name->wordWrap = false;
        row->positionText = engine::Ref<engine::TypewriterText>(position);
        row->fishIcon = engine::Ref<engine::Image>(icon);
        row->fishText = engine::Ref<engine::TypewriterText>(name);
        return go;
    };
}

}  // namespace

FishTrackerHUD* BuildTracker(GameObject* hud, int speciesCount) {
    // A count of 0 still leaves room for one row, and 9 is cut to 6. This limits only the panel's
    // size, not how many rows are later put into the list.
    const int rows = std::clamp(speciesCount, 1, kTrackerMaxRows);
    // There is one gap fewer than rows. Six rows need 6 * 30 + 5 * 1.5 = 187.5, the panel 56 +
    // 187.5 + 10 = 253.5, and its foot lies 114 + 253.5 = 367.5 down. A seventh row would add 31.5
    // and run into the reel-in panel.
    const float listHeight = static_cast<float>(rows) * kRowHeight + static_cast<float>(rows - 1) * kRowSpacing;
    const Vec2 panelSize{kPanelWidth, kHeaderHeight + listHeight + kBottomPadding};
    engine::Image* panel = kit::Panel("FishTrackerPanel", hud, {-190, kPanelTop - panelSize.y * 0.5f}, panelSize,
                                      kit::kPanel.WithAlpha(0.85f), kHudRadius);
    kit::Anchor(panel->rectTransform(), {1.0f, 1.0f});
    panel->raycastTarget = false;
    GameObject* p = panel->gameObject();
    p->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    auto* tracker = p->AddComponent<FishTrackerHUD>();

    // Children are placed from the panel's centre, so header offsets count down from this edge and
    // hold for any number of rows.
    const float top = panelSize.y * 0.5f;
    engine::Label* title = HudLabel("Title", p, {-38, top - 22}, {230, 32}, kit::Text("#ui.hud.tracker.title", "Fish tracker"),
                                    24, kit::kGold, engine::TextAnchor::MiddleLeft);
    title->bold = true;
    title->wordWrap = false;
    engine::Label* status = HudLabel("Status", p, {76, top - 22}, {150, 32}, "", 19, kit::kCream.WithAlpha(0.75f),
                                     engine::TextAnchor::MiddleRight);
    status->wordWrap = false;
    tracker->statusText.target = engine::Ref<GameObject>(status->gameObject());
    tracker->statusText.SetColor(kit::kCream.WithAlpha(0.75f));

    kit::Image("ScanTrack", p, {0, top - 46}, {kInnerWidth, 6}, Color(0, 0, 0, 0.35f), 3.0f);
    engine::Image* scan = kit::Image("ScanBar", p, {0, top - 46}, {kInnerWidth, 6}, kit::kTeal, 3.0f);
    // A filled image reveals part of itself instead of being resized, so its rectangle keeps
    // matching the dark track made before it.
    scan->type = engine::ImageType::Filled;
    scan->fillMethod = engine::FillMethod::Horizontal;
    scan->SetFillAmount(0.0f);
    tracker->scanningBarImage = engine::Ref<engine::Image>(scan);

    const float listTop = top - kHeaderHeight;
    engine::RectTransform* list = kit::Rect("List", p, {0, listTop - listHeight * 0.5f}, {kInnerWidth, listHeight});
    kit::ColumnLayout(list->gameObject(), kRowSpacing, engine::TextAnchor::UpperCenter);
    tracker->listContainer = engine::Ref<GameObject>(list->gameObject());
    tracker->rowTemplate = RowTemplate();
    return tracker;
}

}  // namespace brindlecove

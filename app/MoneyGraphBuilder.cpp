#include "app/MoneyGraphBuilder.h"

#include <filesystem>
#include <string>

#include "app/LoopUiKit.h"
#include "app/SharedTooltipBuilder.h"
#include "devtools/GraphDotInstance.h"
#include "devtools/GraphRenderer.h"
#include "devtools/MoneyGraphLaunch.h"
#include "engine/app/Engine.h"
#include "engine/object/Object.h"
#include "engine/render/Camera.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The card, and inside it the masked frame: the plot area plus the margins
// its axis labels stand in (labels sit outside the plot, left and below).
// Both stretch with the screen, so any window shape shows all of them; the
// strip below the card is left to the pause button and the version line.
constexpr float kCardSide = 40.0f, kCardTop = 20.0f, kCardBottom = 130.0f;
constexpr float kFrameSide = 40.0f, kFrameTop = 140.0f, kFrameBottom = 50.0f;
constexpr float kMarginLeft = 130.0f, kMarginRight = 60.0f, kMarginTop = 24.0f, kMarginBottom = 56.0f;
constexpr Color kPlotBack = Color::FromHex(0x0d1b2b);

GameObject* MakeDot(GameObject* parent) {
    engine::Image* dot = kit::Disc("Dot", parent, {0, 0}, 10.0f, Color::White());
    dot->raycastTarget = false;
    // A target a little larger than the dot, so a resting pointer finds it.
    engine::RectTransform* hit = kit::Fill("Hover", dot->gameObject(), -6.0f);
    auto* target = hit->gameObject()->AddComponent<engine::Image>();
    target->color = Color(1, 1, 1, 0.0f);
    hit->gameObject()->AddComponent<DefaultNamespace::Analytics::GraphDotInstance>();
    return dot->gameObject();
}

GameObject* MakeLine(GameObject* parent) {
    engine::Image* line = kit::Image("Line", parent, {0, 0}, {10, 2}, Color::White());
    line->raycastTarget = false;
    return line->gameObject();
}

GameObject* MakeLabel(GameObject* parent) {
    engine::Label* label = kit::Label("Label", parent, {0, 0}, {150, 30}, "", 22, kit::kCream);
    label->wordWrap = false;
    return label->gameObject();
}

// Stretched over its parent, `side` in from the left and right edges.
void Inset(engine::RectTransform* rect, float side, float top, float bottom) {
    rect->Stretch();
    rect->sizeDelta = {-2.0f * side, -(top + bottom)};
    rect->SetAnchoredPosition({0.0f, (bottom - top) * 0.5f});
}

// The log the scene charts, split as the graph looks it up: a folder and a name without ".csv".
void PointAtLog(GraphRenderer& graph) {
    std::string path = devtools::MoneyGraphLog();
    if (path.empty()) path = devtools::NewestMoneyLog(engine::Engine::Instance().DataDir());
    if (path.empty()) path = (std::filesystem::path(engine::Engine::Instance().DataDir()) / "money_log.csv").string();
    std::filesystem::path file(path);
    graph.folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    graph.fileName = file.extension() == ".csv" ? file.stem().string() : file.filename().string();
}

}  // namespace

void BuildMoneyGraphScene(engine::Scene&) {
    GameObject* cameraObject = kit::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = kit::kNightSky;

    GameObject* canvas = kit::CanvasRoot("MoneyGraph", 0);
    GameObject* screen = kit::Fill("Screen", canvas)->gameObject();
    screen->SetActive(false);
    engine::Image* card = kit::Panel("Card", screen, {0, 0}, {0, 0}, kit::kPanel, 24.0f);
    card->panel.borderColor = kit::kGold.WithAlpha(0.55f);
    card->panel.borderWidth = 3.0f;
    Inset(card->rectTransform(), kCardSide, kCardTop, kCardBottom);
    GameObject* body = card->gameObject();

    engine::Label* title = kit::Heading("Title", body, {0, -55}, {1200, 64}, "Money vs. Time Played", 44);
    kit::Anchor(title->rectTransform(), {0.5f, 1.0f});
    engine::Label* peak = kit::Label("PeakMoney", body, {40, -110}, {600, 40}, "", 28, kit::kGold,
                                     engine::TextAnchor::MiddleLeft);
    kit::Anchor(peak->rectTransform(), {0.0f, 1.0f}, {0.0f, 0.5f});
    engine::Label* span = kit::Label("TimeLogged", body, {-40, -110}, {600, 40}, "", 28, kit::kCream,
                                     engine::TextAnchor::MiddleRight);
    kit::Anchor(span->rectTransform(), {1.0f, 1.0f}, {1.0f, 0.5f});
    engine::Label* hint = kit::Label("Hint", body, {0, 22}, {1200, 30},
                                     "Mouse wheel: zoom about the pointer   |   Drag: pan   |   Hover a dot: details", 22,
                                     kit::kCream.WithAlpha(0.7f));
    kit::Anchor(hint->rectTransform(), {0.5f, 0.0f});

    // The frame takes the pointer (wheel and drag) and clips what zooming
    // pushes past it; zoomed in, the chart and its labels move as one picture
    // inside it.
    engine::Image* frameImage = kit::Image("Graph", body, {0, 0}, {0, 0}, kPlotBack, 12.0f);
    Inset(frameImage->rectTransform(), kFrameSide, kFrameTop, kFrameBottom);
    frameImage->raycastTarget = true;
    GameObject* frame = frameImage->gameObject();
    frame->AddComponent<engine::RectMask>();
    engine::RectTransform* viewport = kit::Fill("Viewport", frame);
    viewport->sizeDelta = {-(kMarginLeft + kMarginRight), -(kMarginTop + kMarginBottom)};
    viewport->SetAnchoredPosition({(kMarginLeft - kMarginRight) * 0.5f, (kMarginBottom - kMarginTop) * 0.5f});
    engine::RectTransform* content = kit::Rect("Content", viewport->gameObject(), {0, 0}, viewport->Size());
    // The axes: along the graph's bottom and left edges, at whatever size it is drawn.
    for (bool left : {true, false}) {
        engine::Image* axis = kit::Image(left ? "MoneyAxis" : "TimeAxis", content->gameObject(), {0, 0}, {2, 2},
                                         kit::kCream.WithAlpha(0.35f));
        axis->raycastTarget = false;
        engine::RectTransform* rect = axis->rectTransform();
        rect->SetAnchors({0, 0}, left ? Vec2{0, 1} : Vec2{1, 0});
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = left ? Vec2{2, 0} : Vec2{0, 2};
        rect->SetAnchoredPosition({0, 0});
    }
    engine::RectTransform* xs = kit::Fill("XAxisLabels", content->gameObject());
    engine::RectTransform* ys = kit::Fill("YAxisLabels", content->gameObject());

    auto* scroll = frame->AddComponent<engine::ScrollView>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->movementType = engine::ScrollMovement::Clamped;
    scroll->inertia = false;
    scroll->scrollSensitivity = 0.0f;  // the wheel zooms the graph instead

    auto* graph = frame->AddComponent<GraphRenderer>();
    graph->dotPrefab = MakeDot;
    graph->linePrefab = MakeLine;
    graph->labelPrefab = MakeLabel;
    graph->titleText = engine::Ref<engine::Label>(title);
    graph->maxMoneyText = engine::Ref<engine::Label>(peak);
    graph->timeDurationText = engine::Ref<engine::Label>(span);
    graph->xAxisLabelContainer = engine::Ref<engine::RectTransform>(xs);
    graph->yAxisLabelContainer = engine::Ref<engine::RectTransform>(ys);
    PointAtLog(*graph);
    screen->SetActive(true);

    BuildSharedTooltip(canvas);
}

}  // namespace brindlecove

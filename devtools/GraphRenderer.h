#pragma once
// A developer screen charting the player's money against play time from one
// economy log: one dot per logged moment joined by straight lines, inside a
// scroll view that the wheel zooms about the pointer and a drag pans, with
// time labels along the bottom and money labels up the left. The log is read
// when the screen opens and on RefreshGraph(); nothing is ever written.
//
// The scroll view's content holds the whole graph, measured from its
// bottom-left corner; it is this many viewports wide and high: currentZoom.
#include <string>
#include <vector>

#include "devtools/GraphDotInstance.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Label;
class RectTransform;
class ScrollView;
}  // namespace engine

class GraphRenderer : public engine::Behaviour, public engine::IScrollHandler {
public:
    // The log's name without ".csv", looked up in `folder` (empty: the data folder).
    std::string fileName;
    std::string folder;
    // One dot (an image whose first child carries a GraphDotInstance), one line segment, one axis label.
    engine::Prefab dotPrefab;
    engine::Prefab linePrefab;
    engine::Prefab labelPrefab;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> maxMoneyText;
    engine::Ref<engine::Label> timeDurationText;
    // Parents of the time and money labels; each must be a child of the graph container.
    engine::Ref<engine::RectTransform> xAxisLabelContainer;
    engine::Ref<engine::RectTransform> yAxisLabelContainer;
    engine::Color graphColor{0.0f, 1.0f, 0.0f, 1.0f};
    float dotSize = 10.0f;
    float lineWidth = 2.0f;
    bool useLogarithmicScale = true;
    // Intervals of each axis (one label more); counts below 1 draw as 1.
    int numberOfXLabels = 10;
    int numberOfYLabels = 5;
    float axisLabelOffset = 10.0f;
    float zoomSpeed = 0.1f;
    float minZoom = 0.5f;
    float maxZoom = 5.0f;

    void RefreshGraph();

    void Awake() override;
    void Start() override;
    void OnScroll(engine::PointerEventData& e) override;

    float CurrentZoom() const { return currentZoom; }
    const std::vector<GraphPoint>& GraphData() const { return graphData; }
    std::size_t SpawnedElementCount() const { return spawnedGraphElements.size(); }
    engine::RectTransform* GraphContainer() const { return graphContainer.Get(); }
    std::string LogPath() const;

    // The usable rows of a log's lines (header first), as the graph keeps them:
    // rows that go back in time are dropped, a malformed one is skipped with a warning.
    static std::vector<GraphPoint> ParseLogLines(const std::vector<std::string>& lines);
    // The largest money of the rows, whole, and at least 1.
    static double PeakMoney(const std::vector<GraphPoint>& points);
    // The money axis's label values from the bottom.
    static std::vector<double> MoneyLabelValues(double maxMoney, int labels, bool logarithmic);
    static std::string FormatMoney(double amount);
    static std::string FormatTime(float totalSeconds);

private:
    void LoadAndDrawGraph();
    void DrawGraph();
    void DrawAxisLabels(float minTime, float maxTime, double maxMoney, float currentGraphWidth,
                        float currentGraphHeight);
    void CreateLineConnector(engine::Vec2 pointA, engine::Vec2 pointB);
    void ClearGraphElements();
    void ClampContentPosition();
    void SetTitle(const std::string& text);
    engine::RectTransform* Viewport() const;

    float currentZoom = 1.0f;
    std::vector<GraphPoint> graphData;
    std::vector<engine::Ref<engine::GameObject>> spawnedGraphElements;
    engine::Ref<engine::ScrollView> scrollRect;
    engine::Ref<engine::RectTransform> graphContainer;
};

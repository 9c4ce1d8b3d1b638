/*
 * Reads a CSV money log and draws it as dots, connecting lines and axis labels inside a scroll
 * view. Awake wires up the content rectangle, Start and RefreshGraph load the file through
 * LoadAndDrawGraph, and ParseLogLines turns its lines into the time-ordered graphData that
 * DrawGraph places. Zooming in OnScroll draws again from graphData without reading the file, then
 * shifts and clamps the content. What is spawned goes into spawnedGraphElements, so that the next
 * draw or a failed load can remove it. Dots and axis labels must use the same peak and the same
 * logarithmic fallback, or the labels would not match the curve.
 */
#include "devtools/GraphRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {

using DefaultNamespace::Analytics::GraphDotInstance;

// A number as a cell may write it in the invariant culture with every style
// allowed: surrounding white space, a leading or trailing sign, parentheses
// for a negative, thousands separators, a decimal point, an exponent and the
// invariant currency sign. Only finite values chart.
std::optional<double> ParseAnyNumber(std::string_view cell) {
    static constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant currency sign
    // The wrappers come off from the outside in: currency sign, parentheses, trailing sign, then a
    // currency sign that stood inside them. "(1,234.50)" sets the negative flag, leaves
    // "1,234.50", loses its comma and returns -1234.5.
    std::string_view text = engine::Trim(cell);
    if (text.starts_with(kCurrency)) text = engine::Trim(text.substr(kCurrency.size()));
    if (text.ends_with(kCurrency)) text = engine::Trim(text.substr(0, text.size() - kCurrency.size()));
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = engine::Trim(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        // A trailing minus flips the flag instead of setting it, so "(5-)" comes out as 5.
        if (text.back() == '-') negative = !negative;
        text = engine::Trim(text.substr(0, text.size() - 1));
        // A sign at both ends, as in "-5-", is rejected rather than combined.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.starts_with(kCurrency)) text = engine::Trim(text.substr(kCurrency.size()));
    // Group separators may stand anywhere among the whole digits.
    std::string plain;
    // Commas are dropped up to the first point or exponent; later ones stay in the text that goes
    // to the parser.
    bool inWhole = true;
    for (char c : text) {
        if (c == '.' || c == 'e' || c == 'E') inWhole = false;
        if (c == ',' && inWhole) continue;
        plain += c;
    }
    if (plain.empty() || plain.front() == ',') return std::nullopt;
    std::optional<double> value = engine::ParseDoubleInvariant(plain);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return negative ? -*value : *value;
}

// Cut at every comma outside double quotes; each cell loses its leading and
// trailing quote characters, doubled quotes inside it stay as they are.
std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (char c : line) {
        // Quotes toggle the state and are still copied into the cell; the loop below strips them
        // from the ends. A doubled quote toggles twice and so changes nothing.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    for (std::string& cell : cells) {
        std::size_t first = cell.find_first_not_of('"');
        // A cell of nothing but quotes has no character to keep and becomes empty; without this
        // branch the substr below would get an invalid start.
        if (first == std::string::npos) {
            cell.clear();
            continue;
        }
        cell = cell.substr(first, cell.find_last_not_of('"') - first + 1);
    }
    return cells;
}

// Callers divide by this or scale with it, so a log whose rows all share one instant gets a span
// of 1 second instead of 0.
float Span(float minTime, float maxTime) {
    float span = maxTime - minTime;
    return span > 0.0f ? span : 1.0f;
}

}  // namespace

void GraphRenderer::Awake() {
    engine::ScrollView* scroll = gameObject()->GetComponent<engine::ScrollView>();
    // The other methods reach the content through the references set below, so without a scroll
    // view or content the component switches itself off.
    if (!scroll || !scroll->content) {
        engine::Log::Error("GraphRenderer needs a ScrollView on its object with its content set.");
        SetEnabled(false);
        return;
    }
    scrollRect = engine::Ref<engine::ScrollView>(scroll);
    engine::RectTransform* content = scroll->content;
    graphContainer = engine::Ref<engine::RectTransform>(content);
    // Pivot and anchors at the bottom left make the content's position the offset of its lower
    // left corner, which the pointer arithmetic in OnScroll and the limits in ClampContentPosition
    // rely on.
    content->pivot = {0.0f, 0.0f};
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    struct Container {
        const char* name;
        engine::RectTransform* rect;
    };
    for (Container c : {Container{"xAxisLabelContainer", xAxisLabelContainer.Get()},
                        Container{"yAxisLabelContainer", yAxisLabelContainer.Get()}})
        if (c.rect && c.rect->ParentRect() != content)
            engine::Log::Error(std::string(c.name) + " must be a child of the graph container (the scroll view's content).");
}

void GraphRenderer::Start() { LoadAndDrawGraph(); }

void GraphRenderer::RefreshGraph() { LoadAndDrawGraph(); }

std::string GraphRenderer::LogPath() const {
    std::filesystem::path dir = folder.empty() ? std::filesystem::path(engine::Engine::Instance().DataDir())
                                               : std::filesystem::path(folder);
    // The extension is added here, so fileName must come without it.
    return (dir / (fileName + ".csv")).string();
}

void GraphRenderer::SetTitle(const std::string& text) {
    if (engine::Label* title = titleText.Get()) title->SetText(text);
}

std::vector<GraphPoint> GraphRenderer::ParseLogLines(const std::vector<std::string>& lines) {
    std::vector<GraphPoint> points;
    // Index 0 is the header row and is never parsed.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = engine::Trim(lines[i]);
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitCells(line);
        // A row needs at least 13 cells, with time in the first and money in the second. Shorter
        // rows leave both values empty and end up in the warning below.
        std::optional<double> time = cells.size() > 12 ? ParseAnyNumber(cells[0]) : std::nullopt;
        std::optional<double> money = cells.size() > 12 ? ParseAnyNumber(cells[1]) : std::nullopt;
        // The time is stored as a float, so one beyond the float range is refused before the cast,
        // whose result would be undefined.
        if (!time || !money || std::fabs(*time) > std::numeric_limits<float>::max()) {
            engine::Log::Warning("Skipping malformed line: " + std::string(line));
            continue;
        }
        GraphPoint point(cells);
        // Time and money are overwritten with the values parsed here, which accept more ways of
        // writing a number than the plain parse behind GraphPoint's money cells.
        point.entry.Timestamp = static_cast<float>(*time);
        point.totalMoney = *money;
        // Moments logged in the same instant (a day's last catch and its
        // sale) all chart; only a row that goes back in time is dropped.
        if (!points.empty() && point.entry.Timestamp < points.back().entry.Timestamp) continue;
        points.push_back(std::move(point));
    }
    return points;
}

void GraphRenderer::LoadAndDrawGraph() {
    // Emptied before any check, so after a failed load a zoom cannot bring the old graph back.
    graphData.clear();
    std::string path = LogPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Error("Money log file not found at: " + path);
        SetTitle("Error: Log file not found!");
        ClearGraphElements();
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    // A complete read ends with the end-of-file flag set. A file that could not be opened never
    // sets it, so this test covers a failed open as well as a read error.
    if (file.bad() || !file.eof()) {
        engine::Log::Error("Failed to load/parse log: cannot read " + path);
        SetTitle("Error loading log!");
        ClearGraphElements();
        return;
    }
    graphData = ParseLogLines(lines);
    engine::Log::Info(engine::Format("Loaded {0} data points.", graphData.size()));
    DrawGraph();
}

void GraphRenderer::ClearGraphElements() {
    for (const engine::Ref<engine::GameObject>& element : spawnedGraphElements)
        if (element) engine::Object::Destroy(element.Get());
    spawnedGraphElements.clear();
    // Everything under the two label containers is destroyed, tracked or not, so they must not
    // hold permanent children.
    for (engine::RectTransform* container : {xAxisLabelContainer.Get(), yAxisLabelContainer.Get()})
        if (container)
            for (const auto& child : container->gameObject()->Children()) engine::Object::Destroy(child.get());
}

// The result is a whole number of at least 1, so it can be divided by and has a usable logarithm.
// An empty list, a debt or a peak that rounds below 2 gives 1.
double GraphRenderer::PeakMoney(const std::vector<GraphPoint>& points) {
    double peak = -std::numeric_limits<double>::infinity();
    for (const GraphPoint& point : points) peak = std::max(peak, point.totalMoney);
    peak = engine::RoundHalfToEven(peak);
    return peak < 2.0 ? 1.0 : peak;
}

engine::RectTransform* GraphRenderer::Viewport() const {
    engine::ScrollView* scroll = scrollRect.Get();
    if (!scroll) return nullptr;
    // A scroll view without a separate viewport is measured by its own rectangle.
    return scroll->viewport ? scroll->viewport : engine::RectTransform::Of(scroll->gameObject());
}

void GraphRenderer::DrawGraph() {
    ClearGraphElements();
    engine::RectTransform* container = graphContainer.Get();
    engine::RectTransform* viewport = Viewport();
    if (!container || !viewport) return;
    // A line needs two points. The old elements are already gone by now, so the title is what
    // remains to explain the empty graph.
    if (graphData.size() < 2) {
        engine::Log::Warning("Not enough data points for graph.");
        SetTitle("Not enough data.");
        return;
    }
    // The size is taken from the viewport, not from the content's current size, so repeated draws
    // do not multiply the zoom.
    const float W = viewport->Width() * currentZoom;
    const float H = viewport->Height() * currentZoom;
    container->sizeDelta = {W, H};

    const float minTime = graphData.front().entry.Timestamp;
    const float maxTime = graphData.back().entry.Timestamp;
    const float span = Span(minTime, maxTime);
    const double peak = PeakMoney(graphData);
    double logPeak = std::log10(peak);
    // A peak of 1 has logarithm 0, which cannot be a divisor; MoneyLabelValues falls back to 1 in
    // the same way.
    if (!(logPeak > 0.0)) logPeak = 1.0;

    std::optional<engine::Vec2> previous;
    for (const GraphPoint& point : graphData) {
        // Time counts from the first row: with W = 800 and times from 10 to 50, a point at 20
        // lands at x = 200.
        float x = W * (point.entry.Timestamp - minTime) / span;
        // With a peak of 10000, a balance of 100 sits at 2 / 4 = half the height on the
        // logarithmic scale and at 1 / 100 on the linear one. Raising money to at least 1 keeps
        // zero and debts out of the logarithm.
        double f = useLogarithmicScale ? std::log10(std::max(1.0, point.totalMoney)) / logPeak : point.totalMoney / peak;
        // The clamp puts debts on the bottom edge and catches a peak that was rounded down: 2.5
        // rounds to 2, and 2.5 / 2 would rise above the graph.
        float y = H * static_cast<float>(std::clamp(f, 0.0, 1.0));
        if (dotPrefab) {
            if (engine::GameObject* dot = engine::Instantiate(dotPrefab, container->gameObject())) {
                engine::RectTransform* rect = engine::RectTransform::Of(dot);
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                rect->pivot = {0.5f, 0.5f};
                rect->SetAnchoredPosition({x, y});
                rect->sizeDelta = {dotSize, dotSize};
                if (engine::Image* image = dot->GetComponent<engine::Image>()) image->color = graphColor;
                spawnedGraphElements.emplace_back(dot);
                // The tooltip component is looked for on the prefab's first child, not on the dot
                // itself; a prefab without it still draws, just with no tooltip text.
                if (!dot->Children().empty())
                    if (auto* instance = dot->Children().front()->GetComponent<GraphDotInstance>())
                        instance->ConstructEventData(point);
            }
        }
        if (previous && linePrefab) CreateLineConnector(*previous, {x, y});
        previous = engine::Vec2{x, y};
    }
    DrawAxisLabels(minTime, maxTime, peak, W, H);
    SetTitle(std::string("Money vs. Time Played (") + (useLogarithmicScale ? "Log Scale" : "Linear Scale") + ")");
    if (engine::Label* text = maxMoneyText.Get()) text->SetText("Peak Money: " + FormatMoney(peak) + "g");
    if (engine::Label* text = timeDurationText.Get()) text->SetText("Time Logged: " + FormatTime(span));
    engine::Log::Info(engine::Format("Graph drawn. Zoom: {0:F2}, Max Money: {1}, Time: {2:F1}s", currentZoom,
                                     engine::FormatNumber(peak, "R"), span));
}

// Stretches one image from pointA to pointB. The pivot in the middle of the left edge makes it
// turn about pointA: from (0, 0) to (30, 40) it gets length 50 and an angle of about 53.1 degrees.
// The caller must have checked linePrefab and graphContainer.
void GraphRenderer::CreateLineConnector(engine::Vec2 pointA, engine::Vec2 pointB) {
    engine::GameObject* line = engine::Instantiate(linePrefab, graphContainer->gameObject());
    if (!line) return;
    engine::RectTransform* rect = engine::RectTransform::Of(line);
    if (engine::Image* image = line->GetComponent<engine::Image>()) image->color = graphColor;
    rect->pivot = {0.0f, 0.5f};
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition(pointA);
    engine::Vec2 d = pointB - pointA;
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Two rows with the same time and money give a length of 0, which must not be divided by.
    float angle = distance > 0.0f ? std::atan2(d.y / distance, d.x / distance) * 180.0f / 3.14159265358979f : 0.0f;
    line->SetLocalRotation(angle);
    rect->sizeDelta = {distance, lineWidth};
    spawnedGraphElements.emplace_back(line);
}

// Returns labels + 1 values, both ends included. For a peak of 10000 and 4 labels the logarithmic
// scale gives 1, 10, 100, 1000, 10000 and the linear one 0, 2500, 5000, 7500, 10000.
std::vector<double> GraphRenderer::MoneyLabelValues(double maxMoney, int labels, bool logarithmic) {
    labels = std::max(1, labels);
    double a = std::log10(std::max(1.0, maxMoney));
    if (!(a > 0.0)) a = 1.0;
    std::vector<double> values;
    for (int i = 0; i <= labels; ++i) {
        double t = static_cast<double>(i) / labels;
        values.push_back(engine::RoundHalfToEven(logarithmic ? std::pow(10.0, a * t) : t * maxMoney));
    }
    return values;
}

void GraphRenderer::DrawAxisLabels(float minTime, float maxTime, double maxMoney, float W, float H) {
    if (!labelPrefab) return;
    // Spawns one label, anchored at its container's bottom left corner and tracked for the next
    // clear. The pivot decides which side of the point the text lies on.
    auto place = [&](engine::RectTransform* parent, engine::Vec2 pivot, engine::Vec2 at, const std::string& text) {
        engine::GameObject* go = engine::Instantiate(labelPrefab, parent->gameObject());
        if (!go) return;
        engine::RectTransform* rect = engine::RectTransform::Of(go);
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->pivot = pivot;
        rect->SetAnchoredPosition(at);
        if (engine::Label* label = go->GetComponent<engine::Label>()) label->SetText(text);
        spawnedGraphElements.emplace_back(go);
    };
    if (engine::RectTransform* xs = xAxisLabelContainer.Get()) {
        const int count = std::max(1, numberOfXLabels);
        const float span = Span(minTime, maxTime);
        for (int i = 0; i <= count; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(count);
            // The top centre pivot hangs the text below the axis. Labels show time since the first
            // row, not the logged timestamps.
            place(xs, {0.5f, 1.0f}, {t * W, -axisLabelOffset}, FormatTime(span * t));
        }
    }
    if (engine::RectTransform* ys = yAxisLabelContainer.Get()) {
        std::vector<double> values = MoneyLabelValues(maxMoney, numberOfYLabels, useLogarithmicScale);
        const float last = static_cast<float>(values.size() - 1);
        // Even spacing by index fits both scales, because the logarithmic values are even steps of
        // the exponent. At least two values come back, so the divisor is never 0.
        for (std::size_t i = 0; i < values.size(); ++i)
            place(ys, {1.0f, 0.5f}, {-axisLabelOffset, static_cast<float>(i) / last * H}, FormatMoney(values[i]));
    }
}

std::string GraphRenderer::FormatMoney(double amount) {
    // Written as a negation so that NaN, too, prints as 0 along with zero and debts.
    if (!(amount > 0.0)) return "0";
    if (amount < 1000.0) return engine::FormatNumber(amount, "0");
    struct Unit {
        double upTo;
        float divisor;
        const char* suffix;
    };
    // The first unit whose limit covers the amount wins: 1500 gives "1.5k" and 2500000 gives
    // "2.5M".
    for (Unit unit : {Unit{999999.0, 1000.0f, "k"}, Unit{999999999.0, 1000000.0f, "M"}})
        if (amount <= unit.upTo) return engine::FormatNumber(static_cast<float>(amount) / unit.divisor, "0.#") + unit.suffix;
    // Beyond what a float holds to the unit: a float quotient would print its rounding error.
    return engine::FormatNumber(amount / 1e9, "0.#") + "B";
}

// Both parts are rounded down and the seconds padded to two digits, so 125.7 gives "2m05s"; a
// negative time gives "0m00s".
std::string GraphRenderer::FormatTime(float totalSeconds) {
    float seconds = std::max(0.0f, totalSeconds);
    auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    return engine::Format("{0}m{1:00}s", minutes, rest);
}

// Zooms by one wheel step, redraws, and moves the content so that the spot under the pointer stays
// in place.
void GraphRenderer::OnScroll(engine::PointerEventData& e) {
    const float d = e.scrollDelta;
    if (std::fabs(d) <= 0.1f) return;
    engine::RectTransform* container = graphContainer.Get();
    if (!container) return;
    const float factor = 1.0f + d * zoomSpeed;
    const float oldZoom = currentZoom;
    const float newZoom = std::clamp(oldZoom * factor, minZoom, maxZoom);
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(oldZoom), std::fabs(newZoom)), 8.0f * std::numeric_limits<float>::denorm_min());
    currentZoom = newZoom;
    // At a zoom limit the clamped value does not change, so neither a redraw nor a shift is due.
    if (std::fabs(newZoom - oldZoom) <= tolerance) return;

    engine::Vec2 p{};
    container->ScreenPointToLocalPoint(e.position, p);
    // Size and position must be read before DrawGraph, which resizes the content. With a width of
    // 1000, the pointer at 300 and a factor of 1.1, that spot moves to 330, so the content shifts
    // 30 to the left.
    const float w = container->Width();
    const float h = container->Height();
    const engine::Vec2 s = container->sizeDelta;
    const engine::Vec2 q = container->AnchoredPosition();
    DrawGraph();
    // Keeps the point under the pointer where it was (the unclamped factor, as the wheel asked).
    container->SetAnchoredPosition({w > 0.0f ? q.x - p.x / w * (factor - 1.0f) * s.x : q.x,
                                    h > 0.0f ? q.y - p.y / h * (factor - 1.0f) * s.y : q.y});
    ClampContentPosition();
}

void GraphRenderer::ClampContentPosition() {
    engine::RectTransform* container = graphContainer.Get();
    engine::RectTransform* viewport = Viewport();
    if (!container || !viewport) return;
    engine::Vec2 v = viewport->Size();
    engine::Vec2 c = container->Size();
    engine::Vec2 q = container->AnchoredPosition();
    // Content of 1000 in a viewport of 800 may move between -200 and 0, which leaves no gap at
    // either edge. Smaller content is pinned at 0; the inner minimum also keeps the lower bound
    // from passing the upper one, which std::clamp requires.
    q.x = std::clamp(q.x, std::min(v.x - c.x, 0.0f), 0.0f);
    q.y = std::clamp(q.y, std::min(v.y - c.y, 0.0f), 0.0f);
    container->SetAnchoredPosition(q);
}

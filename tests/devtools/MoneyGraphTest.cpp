// The money graph: reading an economy log, the axes' numbers, and the
// assembled "MoneyGraph" scene (drawing, zoom about the pointer, the dots'
// tooltip and the developer command that opens it).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/GraphDotInstance.h"
#include "devtools/GraphRenderer.h"
#include "devtools/MoneyGraphLaunch.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/SimpleTooltip.h"

namespace {

namespace fs = std::filesystem;
using DefaultNamespace::Analytics::GraphDotInstance;

// Tests the graph from the bottom up: parsing and number texts as static calls on GraphRenderer
// without a scene, then the assembled scene on logs written to disk. In the scene tests Row builds
// a line, WriteLog puts the lines under this header in the fixture's data folder, and Open names
// the path and loads the scene, in that order, because the scene takes its log from the path set
// beforehand. That path outlives the scene, so TearDown resets it. The header's 21 columns must
// stay in step with the cells Row fills by index.
const std::string kHeader =
    "Timestamp,TotalMoney,ChangeAmount,EventType,FishName,FishRarity,FishValue,FishXP,SkillID,SkillCost,SkillLevel,"
    "AreaID,ExpeditionCount,FishCaughtSummary,MoneyGained,PondLevel,CatchDuration,MoneyPerSec,ClickDamage,ZoneLevel,"
    "ZoneXP";

// One row of 21 cells, as the game writes it.
std::string Row(const std::string& time, const std::string& money, const std::string& type,
                const std::string& fish = "", const std::string& rarity = "") {
    // Cells that are not set stay empty but still count, which keeps the row long enough for the
    // parser.
    std::vector<std::string> cells(21);
    cells[0] = time;
    cells[1] = money;
    cells[2] = "0";
    cells[3] = type;
    cells[4] = fish;
    cells[5] = rarity;
    std::string line;
    // Puts a comma before each cell but the first and adds no quotes, so a value that contains a
    // comma must bring its own, as the "(1,250)" row does.
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
    return line;
}

TEST(MoneyGraphReader, KeepsUsableRowsInTimeOrderAndMoneyAtFullSize) {
    // Has to exist before the parser runs, so that its warnings are captured and can be counted.
    engine::LogCapture log;
    std::vector<std::string> lines = {
        kHeader,
        Row("0.00", "0", "Initial"),
        Row("5.00", "1234.5", "CaughtFish", "Minnow", "Common"),
        // A day's last catch and its sale share their moment: both chart.
        Row("5.00", "1300", "EndOfDay"),
        "   ",
        Row("4.00", "50", "CaughtFish"),        // back in time: dropped without a word
        Row("6.00", "lots", "CaughtFish"),      // a text for money
        Row("oops", "10", "CaughtFish"),        // a text for time
        Row("7.00", "NaN", "CaughtFish"),       // no number to chart
        "8.00,10,0,CaughtFish",                 // too few cells
        Row("9.00", "3E+19", "StatusSnapshot"), // beyond the 64-bit range
        Row("10.00", "1.5E+300", "StatusSnapshot"),
        Row("11.00", "\"(1,250)\"", "StatusSnapshot"),
    };
    // Six rows survive. A row goes when its time is earlier than the last one kept, as 4.00 is
    // after 5.00, while an equal time stays.
    std::vector<GraphPoint> points = GraphRenderer::ParseLogLines(lines);
    struct Expected {
        float time;
        double money;
        const char* type;
    };
    // The quoted "(1,250)" reads as -1250: the parentheses make it negative and the comma
    // separates thousands.
    const std::vector<Expected> expected = {{0, 0, "Initial"},         {5, 1234.5, "CaughtFish"},
                                            {5, 1300, "EndOfDay"},     {9, 3e19, "StatusSnapshot"},
                                            {10, 1.5e300, "StatusSnapshot"}, {11, -1250, "StatusSnapshot"}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(points[i].entry.Timestamp, expected[i].time);
        // Money is compared as a double, because 1.5E+300 is far beyond what a float can hold.
        EXPECT_DOUBLE_EQ(points[i].totalMoney, expected[i].money);
        EXPECT_EQ(points[i].entry.EventType, expected[i].type);
    }
    EXPECT_EQ(points[1].entry.FishName, "Minnow");
    // The four are the two texts, the NaN and the short row. The blank line and the row that goes
    // back in time add no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    for (const char* bad : {"6.00,lots", "oops,10", "7.00,NaN", "8.00,10,0,CaughtFish"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("Skipping malformed line: ") + bad)) << bad;
}

TEST(MoneyGraphAxes, PeakMoneyAndTheMoneyLabels) {
    struct PeakCase {
        double top;
        double peak;
    };
    // The peak is at least 1 and is rounded to a whole number, with halves going to the even
    // neighbour: 1.5 and 2.5 both give 2. An amount beyond the 64-bit range, such as 3e20, comes
    // through unchanged.
    for (PeakCase c : std::vector<PeakCase>{{0, 1}, {1, 1}, {1.5, 2}, {2.5, 2}, {1500.4, 1500}, {3e20, 3e20}}) {
        std::vector<GraphPoint> points{GraphPoint({"0", "0"}), GraphPoint({"1", std::to_string(c.top)})};
        // Set directly, so the case does not depend on how to_string writes the number.
        points[1].totalMoney = c.top;
        EXPECT_DOUBLE_EQ(GraphRenderer::PeakMoney(points), c.peak) << c.top;
    }
    struct LabelCase {
        double peak;
        int count;
        bool log;
        std::vector<std::string> texts;
    };
    // Linear labels are equal steps of money: 1500 in 5 intervals gives steps of 300. Logarithmic
    // labels are equal steps of the exponent. With a peak of 1 the axis still spans a whole
    // decade, and its fifths, about 1.58, 2.51, 3.98 and 6.31, print as 2, 3, 4 and 6.
    const std::vector<LabelCase> cases = {
        {1500, 5, false, {"0", "300", "600", "900", "1.2k", "1.5k"}},
        {1, 5, true, {"1", "2", "3", "4", "6", "10"}},
        {1e6, 2, true, {"1", "1k", "1M"}},
        // Fewer than one interval draws one: the bottom and the top.
        {1500, 0, false, {"0", "1.5k"}},
        {1500, -3, true, {"1", "1.5k"}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.peak) + " / " + std::to_string(c.count));
        std::vector<std::string> texts;
        // The values go through FormatMoney, so each case checks the spacing and the printed text
        // together.
        for (double v : GraphRenderer::MoneyLabelValues(c.peak, c.count, c.log)) texts.push_back(GraphRenderer::FormatMoney(v));
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(MoneyGraphAxes, MoneyAndTimeTexts) {
    struct MoneyCase {
        double amount;
        const char* text;
    };
    // Negative money prints as 0. Amounts keep one decimal and lose a trailing .0, so 1250 gives
    // 1.3k and 1000 gives 1k. The unit is chosen before rounding, which is why 999999 is 1000k and
    // not 1M. B is the largest unit, so 1e20 becomes a long number of B.
    for (MoneyCase c : std::vector<MoneyCase>{{-5, "0"}, {0, "0"}, {999, "999"}, {1000, "1k"}, {1250, "1.3k"},
                                              {999999, "1000k"}, {2500000, "2.5M"}, {2.5e9, "2.5B"}, {1e20, "100000000000B"}})
        EXPECT_EQ(GraphRenderer::FormatMoney(c.amount), c.text) << c.amount;
    struct TimeCase {
        float seconds;
        const char* text;
    };
    // Part seconds are cut off, so 125.7 gives 2m05s. Minutes do not turn into hours: 3600 seconds
    // stay 60m00s. Negative time prints as zero.
    for (TimeCase c : std::vector<TimeCase>{{-3, "0m00s"}, {0, "0m00s"}, {125.7f, "2m05s"}, {360, "6m00s"}, {3600, "60m00s"}})
        EXPECT_EQ(GraphRenderer::FormatTime(c.seconds), c.text) << c.seconds;
}

class MoneyGraphScene : public SceneFixture {
protected:
    void TearDown() override {
        devtools::SetMoneyGraphLog("");
        SceneFixture::TearDown();
    }
    std::string WriteLog(const std::string& name, const std::vector<std::string>& rows) {
        std::string path = (fs::path(dataDir) / name).string();
        // Binary mode keeps the line ends the same on each platform. The stream closes when the
        // function returns, so the file is complete before Open reads it.
        std::ofstream out(path, std::ios::binary);
        out << kHeader << "\n";
        for (const std::string& row : rows) out << row << "\n";
        return path;
    }
    // May be called several times in one test. Each call loads the scene anew, so the graph is
    // looked up again and an earlier pointer must not be kept.
    void Open(const std::string& path) {
        devtools::SetMoneyGraphLog(path);
        LoadScene(devtools::kMoneyGraphScene);
        Step();
        graph = engine::World::Instance().FindObjectOfType<GraphRenderer>();
        ASSERT_NE(graph, nullptr);
    }
    // The highest amount, 1500, lies in the middle and not at the end, so a peak taken from the
    // last row would show up as 1200.
    std::vector<std::string> Session() const {
        return {Row("0.00", "0", "Initial"), Row("60.00", "40", "CaughtFish", "Minnow", "Common"),
                Row("120.00", "1500", "EndOfDay"), Row("240.00", "900", "BoughtUpgrade"),
                Row("300.00", "1200", "CaughtFish", "Perch", "Rare")};
    }
    std::vector<GraphDotInstance*> Dots() const {
        std::vector<GraphDotInstance*> dots;
        engine::World::Instance().FindObjectsOfType<GraphDotInstance>(dots);
        return dots;
    }
    engine::Vec2 ScreenCentre(const GraphDotInstance* dot) const {
        return engine::RectTransform::Of(dot->gameObject())->ScreenRect().Center();
    }
    // Finds the graph at each call and does not use the stored pointer, so it reads the scene that
    // is open now.
    std::string Title() const { return engine::World::Instance().FindObjectOfType<GraphRenderer>()->titleText->Text(); }
    void PointAt(engine::Vec2 screen) {
        E().Input().Injector().MovePointer(screen);
        // Two frames let the pointer's move reach the dots and the graph.
        Step(2);
    }

    GraphRenderer* graph = nullptr;
};

TEST_F(MoneyGraphScene, DrawsOneDotPerMomentWithLinesLabelsAndTexts) {
    Open(WriteLog("money_log_20260102_030405.csv", Session()));
    EXPECT_TRUE(log.Contains("Loaded 5 data points."));
    // 5 dots, 4 lines, 11 time labels, 6 money labels.
    EXPECT_EQ(graph->SpawnedElementCount(), 5u + 4u + 11u + 6u);
    EXPECT_EQ(Dots().size(), 5u);
    EXPECT_EQ(Title(), "Money vs. Time Played (Log Scale)");
    // This is FormatMoney's text for 1500, which is 1.5k, followed by the unit g.
    EXPECT_EQ(graph->maxMoneyText->Text(), "Peak Money: 1.5kg");
    EXPECT_EQ(graph->timeDurationText->Text(), "Time Logged: 5m00s");

    std::vector<engine::Label*> moneyLabels;
    graph->yAxisLabelContainer->gameObject()->GetComponentsInChildren<engine::Label>(moneyLabels);
    graph->useLogarithmicScale = false;
    graph->RefreshGraph();
    Step();
    EXPECT_EQ(Title(), "Money vs. Time Played (Linear Scale)");
    // The count is the same 26 as before: changing the scale changes the number of neither dots
    // nor labels.
    EXPECT_EQ(graph->SpawnedElementCount(), 26u) << "a redraw replaces, never adds";
    std::vector<std::string> texts;
    // Labels from the first drawing may still be listed as destroyed children, so just the live
    // ones are read.
    for (const auto& child : graph->yAxisLabelContainer->gameObject()->Children())
        if (child->IsAlive()) texts.push_back(child->GetComponent<engine::Label>()->Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "300", "600", "900", "1.2k", "1.5k"}));
    // The highest moment reaches the top of the plot on the linear scale.
    float top = 0.0f;
    for (GraphDotInstance* dot : Dots())
        top = std::max(top, engine::RectTransform::Of(dot->gameObject()->Parent())->AnchoredPosition().y);
    // The session's top amount equals the rounded peak of 1500, so its dot sits at the full height
    // of the container.
    EXPECT_NEAR(top, graph->GraphContainer()->Height(), 0.5f);
}

TEST_F(MoneyGraphScene, AMissingOrEmptyLogLeavesAnEmptyGraphThatSaysWhy) {
    struct Case {
        std::vector<std::string> rows;
        bool write;
        const char* logged;
        const char* title;
    };
    // No file, a file with the header alone, and a file with one usable row out of two. One point
    // is not enough to draw, so the last case ends like the second.
    const std::vector<Case> cases = {
        {{}, false, "Money log file not found at: ", "Error: Log file not found!"},
        {{}, true, "Not enough data points for graph.", "Not enough data."},
        {{Row("1.00", "5", "Initial"), Row("2.00", "gold", "CaughtFish")}, true, "Skipping malformed line: ", "Not enough data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Clears the messages of the case before, which could otherwise satisfy this one.
        log.Clear();
        std::string path = (fs::path(dataDir) / "money_log_x.csv").string();
        // The cases share one file name, so a file left by an earlier case is removed first.
        fs::remove(path);
        if (c.write) WriteLog("money_log_x.csv", c.rows);
        Open(path);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Title(), c.title);
        // Zero covers the axis labels too, not just dots and lines.
        EXPECT_EQ(graph->SpawnedElementCount(), 0u);
        EXPECT_TRUE(Dots().empty());
    }
}

TEST_F(MoneyGraphScene, TheWheelZoomsAboutThePointer) {
    Open(WriteLog("money_log_20260102_030405.csv", Session()));
    engine::RectTransform* content = graph->GraphContainer();
    // Away from the centre on both axes, so a zoom about the middle of the plot would fail the
    // test.
    const engine::Vec2 pointer = content->ScreenRect().Center() + engine::Vec2{180.0f, -90.0f};
    auto fractionUnder = [&] {
        engine::Vec2 local;
        EXPECT_TRUE(content->ScreenPointToLocalPoint(pointer, local));
        // The content grows with the zoom, so a local point changes even when the picture under
        // the pointer does not. Its share of the width and height stays the same.
        return engine::Vec2{local.x / content->Width(), local.y / content->Height()};
    };
    PointAt(pointer);
    // Measured after the pointer is in place and before the first notch, as the reference for all
    // three.
    const engine::Vec2 before = fractionUnder();
    for (int notch = 1; notch <= 3; ++notch) {
        E().Input().Injector().Scroll(1.0f);
        Step(2);
        // Each notch multiplies the zoom by 1.1, giving 1.1, 1.21 and 1.331.
        EXPECT_NEAR(graph->CurrentZoom(), std::pow(1.1f, static_cast<float>(notch)), 1e-4f);
        engine::Vec2 after = fractionUnder();
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
    }
    // Zoomed in, the graph stays over the whole plot: no gap at any edge.
    EXPECT_LE(content->AnchoredPosition().x, 0.0f);
    EXPECT_LE(content->AnchoredPosition().y, 0.0f);

    // Out to the smallest zoom; one more notch changes and redraws nothing.
    for (int i = 0; i < 20; ++i) {
        E().Input().Injector().Scroll(-1.0f);
        Step(2);
    }
    // Twenty notches are more than the way down from 1.331 needs, so the later ones run against
    // the limit of 0.5.
    EXPECT_FLOAT_EQ(graph->CurrentZoom(), 0.5f);
    // Earlier redraws have already written "Graph drawn.", so the log is emptied to judge the last
    // notch alone.
    log.Clear();
    E().Input().Injector().Scroll(-1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(graph->CurrentZoom(), 0.5f);
    EXPECT_FALSE(log.Contains("Graph drawn."));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
}

TEST_F(MoneyGraphScene, HoveringADotShowsItsMomentInTheSharedTooltip) {
    std::vector<std::string> rows = Session();
    // An amount beyond the 64-bit range, added as the latest moment. Its dot is the rightmost one,
    // where the tooltip has the least room.
    rows.push_back(Row("360.00", "4E+19", "EndOfDay"));
    Open(WriteLog("money_log_20260102_030405.csv", rows));
    SimpleTooltip* tooltip = SimpleTooltip::Instance();
    ASSERT_NE(tooltip, nullptr) << "the scene has the shared tooltip";
    std::vector<GraphDotInstance*> dots = Dots();
    ASSERT_EQ(dots.size(), 6u);
    // Matches the whole title, which holds the event type and the time with one decimal, so events
    // of the same type stay apart.
    auto dotOf = [&](const char* header) -> GraphDotInstance* {
        for (GraphDotInstance* dot : dots)
            if (dot->eventTitle == header) return dot;
        return nullptr;
    };
    struct Case {
        const char* header;
        std::vector<std::string> lines;
    };
    // The tooltip's money text is not the axis format: 4E+19 shows as 40.0Qn, that is 40 times 10
    // to the 18th. Row leaves the skill and pond cells empty, and they read as an empty name and
    // as 0.
    const std::vector<Case> cases = {
        {"Initial @ 0.0s", {"Money: <b>0</b>", "<b>Session Started</b>"}},
        {"CaughtFish @ 60.0s", {"Money: <b>40</b>", "<b>Common Minnow</b>"}},
        {"BoughtUpgrade @ 240.0s", {"<b>Skill: </b>", "Cost: 0"}},
        {"EndOfDay @ 360.0s", {"Money: <b>40.0Qn</b>", "<b>End of Day: </b>", "Pond Lvl: 0", "--- Fish ---", "No Fish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        GraphDotInstance* dot = dotOf(c.header);
        ASSERT_NE(dot, nullptr);
        PointAt(ScreenCentre(dot));
        // Gives the tooltip time to fade in, so that its alpha can be checked near 1.
        StepSeconds(0.4);
        EXPECT_TRUE(tooltip->gameObject()->ActiveInHierarchy());
        EXPECT_GT(tooltip->canvasGroup->alpha, 0.99f);
        EXPECT_EQ(tooltip->headerText->Text(), c.header);
        // The line break is part of the search, so the expected text must reach the end of its
        // line. "Cost: 0" would not match "Cost: 05".
        for (const std::string& line : c.lines)
            EXPECT_NE(tooltip->tooltipText->Text().find(line + "\n"), std::string::npos) << line << " in " << tooltip->tooltipText->Text();
        // The whole box stays on the screen, also beside the rightmost dot.
        engine::Rect box = engine::RectTransform::Of(tooltip->gameObject())->ScreenRect();
        EXPECT_GE(box.x, -1.0f);
        EXPECT_LE(box.x + box.w, static_cast<float>(engine::Screen::Width()) + 1.0f);
    }
    // Off the dots, the tooltip fades away.
    PointAt({5.0f, 5.0f});
    StepSeconds(0.4);
    EXPECT_FALSE(tooltip->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(log.Contains("OnPointerExit: "));
}

TEST_F(MoneyGraphScene, TheDeveloperCommandOpensTheNewestLogOfTheDataFolder) {
    // The named file does not exist and the data folder holds no log yet, so the command has
    // nothing to open and must report failure.
    Open((fs::path(dataDir) / "none.csv").string());
    EXPECT_FALSE(devtools::OpenMoneyGraphOnNewestLog());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No money log"));

    // The log with the later date in its name is written first. The date in the name must
    // therefore decide, since the file's age would pick the other one.
    WriteLog("money_log_20261231_235959.csv", Session());
    WriteLog("money_log_20260101_000000.csv", {Row("0.00", "0", "Initial"), Row("1.00", "3", "CaughtFish")});
    // Shares the prefix but is not a csv file. Its name would also sort after the dated ones if it
    // were let in.
    WriteLog("money_log_notes.txt", {});
    EXPECT_EQ(devtools::NewestMoneyLog(dataDir), (fs::path(dataDir) / "money_log_20261231_235959.csv").string());
    // Drops the path set by Open, so the path in use afterwards comes from the command itself.
    devtools::SetMoneyGraphLog("");
    ASSERT_TRUE(devtools::OpenMoneyGraphOnNewestLog());
    // The command starts a load that may take several frames. The loop ends as soon as loading
    // does, and after ten frames at the latest.
    for (int i = 0; i < 10 && E().Scenes().IsLoading(); ++i) Step();
    Step(2);
    EXPECT_EQ(E().Scenes().ActiveSceneName(), devtools::kMoneyGraphScene);
    graph = engine::World::Instance().FindObjectOfType<GraphRenderer>();
    ASSERT_NE(graph, nullptr);
    // The name is kept without folder or extension.
    EXPECT_EQ(graph->fileName, "money_log_20261231_235959");
    // Five points identify the log written by Session; the older file has two.
    EXPECT_EQ(graph->GraphData().size(), 5u);
}

}  // namespace

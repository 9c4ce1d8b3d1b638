// The money graph as drawn, at the two common window sizes, on the economy
// log of a session played here: a few fishing days cast, hooked and reeled
// through the real fishing scene. Every axis label lies on screen, clear of
// its neighbours, and a dot's tooltip stays on screen. With
// BRINDLECOVE_SHOT_DIR set, the pictures (log and linear scale, a tooltip,
// zoomed in) and the session's log are left there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/FishingSceneBuilder.h"
#include "app/Scenes.h"
#include "core/PlayerManager.h"
#include "devtools/GraphDotInstance.h"
#include "devtools/GraphRenderer.h"
#include "devtools/MoneyGraphLaunch.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "services/AnalyticsLogger.h"
#include "story/CutsceneManager.h"
#include "tests/support/LookFixture.h"
#include "ui/EndOfDayPanel.h"
#include "ui/SimpleTooltip.h"

namespace {

namespace fs = std::filesystem;
using DefaultNamespace::Analytics::GraphDotInstance;

// Plays three days through the fishing scene, saves the log they produced, then opens the graph
// scene on that file and measures its labels and tooltip in screen coordinates. PlayADay acts as
// the player frame by frame, and ExpectClearLabels measures whichever axis container it is given.
// The start zone and the graph's log path are set before their scenes load and outlive them, so
// TearDown resets both.
class MoneyGraphLook : public LookFixture {
protected:
    void SetUp() override {
        LookFixture::SetUp();
        UseOffscreenRenderer();
    }
    void TearDown() override {
        devtools::SetMoneyGraphLog("");
        brindlecove::SetFishingStartZone("");
        LookFixture::TearDown();
    }
    // Goes into the copied log's file name, so the runs at the two sizes do not overwrite each
    // other.
    std::string Size() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
    // The starter pond for a player past the first days' story: the fishing loop alone.
    void OpenFishing() {
        // Must run before the scene loads. Days 1 to 3 are marked as seen, both for the day and
        // for the zone, which covers the three days the test plays.
        for (int d = 1; d <= 3; ++d) {
            engine::Prefs::SetInt(CutsceneManager::DaySeenKey(d), 1);
            engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey("Starter Pond", d), 1);
        }
        brindlecove::SetFishingStartZone("Starter Pond");
        LoadScene(brindlecove::kFishingScene);
        day = PlayerManager::Instance();
        ASSERT_NE(day, nullptr);
    }
    // Tests the condition before stepping, so it returns at once if that already holds. The limit
    // runs on unscaled time, so a changed time scale does not stretch or shorten the wait.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (double until = engine::Time::UnscaledTime() + seconds; !done(); Step())
            if (engine::Time::UnscaledTime() > until) return false;
        return true;
    }
    // Plays one day as a quick player would, then lets the end-of-day panel sell the catch.
    void PlayADay(int& cast) {
        FishingManager* fishing = FishingManager::Instance();
        BiteIndicatorMinigame* bite = BiteIndicatorMinigame::Instance();
        ReelInMinigame* reel = ReelInMinigame::Instance();
        const auto& tiles = GameGrid::Instance()->AllTiles();
        // 36000 frames are ten minutes at 60 frames a second. The limit keeps a day that does not
        // end from hanging the test; the check after the loop then fails.
        for (int frame = 0; frame < 60 * 600 && !day->dayEnded; ++frame) {
            // Casts when idle and at least 0.6 seconds after the last cast. The tile index moves
            // on by 7 and wraps: with 20 tiles, casts 0 to 3 go to tiles 0, 7, 14 and 1. The
            // counter is the caller's, so the next day carries on from there.
            if (fishing->IsIdle() && engine::Time::TimeSinceStart() - fishing->lastCastTime > 0.6)
                tiles[static_cast<std::size_t>(cast++ * 7) % tiles.size()]->PointerPressed();
            if (bite->IsMinigameActive() && bite->CurrentProgress() >= 0.45f) bite->SimulateClick();
            if (reel->IsActive()) reel->OnClick();
            Step();
        }
        ASSERT_TRUE(day->dayEnded);
        // The return button becoming active is taken as the sign that the end-of-day panel has
        // finished.
        ASSERT_TRUE(StepUntil(
            [] {
                auto* panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
                return panel && panel->returnToMenuButton && panel->returnToMenuButton->gameObject()->ActiveInHierarchy();
            },
            60.0));
        StepSeconds(2.0);
        // Begins the next day here, because the loop above would not run at all on a day that has
        // already ended.
        day->StartNewDay();
        Step();
    }
    std::vector<engine::Label*> Labels(engine::RectTransform* container) const {
        std::vector<engine::Label*> labels;
        // Looks at direct children and skips destroyed ones, which may still be listed after a
        // redraw has replaced the labels.
        for (const auto& child : container->gameObject()->Children())
            if (child->IsAlive())
                if (auto* label = child->GetComponent<engine::Label>()) labels.push_back(label);
        return labels;
    }
    // Each label's text fits its rectangle, on screen and clear of its neighbours.
    void ExpectClearLabels(engine::RectTransform* container) {
        engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        std::vector<engine::Label*> labels = Labels(container);
        ASSERT_FALSE(labels.empty());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            engine::Rect r = labels[i]->rectTransform()->ScreenRect();
            SCOPED_TRACE(labels[i]->Text());
            EXPECT_LE(labels[i]->PreferredWidth(), labels[i]->rectTransform()->Width());
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.w && r.y + r.h <= screen.h);
            // Each label is compared with the one before it, so the check relies on the children
            // being listed in order along the axis.
            if (i == 0) continue;
            engine::Rect prev = labels[i - 1]->rectTransform()->ScreenRect();
            // Turns the text's width from layout units into screen pixels. A preferred width of 60
            // in a rectangle 120 wide, drawn 80 pixels wide, gives 40 pixels.
            float textW = labels[i]->PreferredWidth() * r.w / labels[i]->rectTransform()->Width();
            float prevW = labels[i - 1]->PreferredWidth() * prev.w / labels[i - 1]->rectTransform()->Width();
            // Centred texts are apart when their centres are farther apart than half their widths
            // together: for 40 and 60 pixels, more than 50.
            bool apartX = std::abs(r.Center().x - prev.Center().x) > (textW + prevW) * 0.5f;
            bool apartY = std::abs(r.Center().y - prev.Center().y) > r.h * 0.6f;
            // Being apart in one direction is enough, so the same check serves the horizontal and
            // the vertical axis.
            EXPECT_TRUE(apartX || apartY);
        }
    }

    PlayerManager* day = nullptr;
};

TEST_P(MoneyGraphLook, APlayedSessionChartsReadably) {
    OpenFishing();
    int cast = 0;
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        PlayADay(cast);
    }
    AnalyticsLogger* logger = AnalyticsLogger::Instance();
    ASSERT_NE(logger, nullptr);
    // Writes the session out before the file is copied or charted.
    logger->SaveLog();
    std::string logPath = logger->FilePath();
    // copy_file throws if the copy fails, for example when the named folder does not exist, and
    // the test fails with it.
    if (const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR"))
        fs::copy_file(logPath, fs::path(dir) / ("money_log_session_" + Size() + ".csv"),
                      fs::copy_options::overwrite_existing);

    devtools::SetMoneyGraphLog(logPath);
    LoadScene(devtools::kMoneyGraphScene);
    StepSeconds(0.5);
    auto* graph = engine::World::Instance().FindObjectOfType<GraphRenderer>();
    ASSERT_NE(graph, nullptr);
    ASSERT_GT(graph->GraphData().size(), 20u) << "the session logged its catches and days";
    ExpectClearLabels(graph->xAxisLabelContainer.Get());
    ExpectClearLabels(graph->yAxisLabelContainer.Get());
    Shot("moneygraph_log");

    graph->useLogarithmicScale = false;
    // Changing the flag is followed by an explicit redraw. The scale concerns money alone, so the
    // time labels are not measured again.
    graph->RefreshGraph();
    StepSeconds(0.2);
    ExpectClearLabels(graph->yAxisLabelContainer.Get());
    Shot("moneygraph_linear");

    // The last day's sale: the rightmost dot of the chart.
    std::vector<GraphDotInstance*> dots;
    engine::World::Instance().FindObjectsOfType(dots);
    GraphDotInstance* last = nullptr;
    // There is no break, so the last matching dot in the list is the one kept.
    for (GraphDotInstance* dot : dots)
        if (dot->eventTitle.rfind("EndOfDay", 0) == 0) last = dot;
    ASSERT_NE(last, nullptr);
    E().Input().Injector().MovePointer(engine::RectTransform::Of(last->gameObject())->ScreenRect().Center());
    StepSeconds(0.5);
    SimpleTooltip* tooltip = SimpleTooltip::Instance();
    ASSERT_TRUE(tooltip && tooltip->gameObject()->ActiveInHierarchy());
    engine::Rect box = engine::RectTransform::Of(tooltip->gameObject())->ScreenRect();
    // One pixel of slack on each side allows for rounding.
    EXPECT_TRUE(box.x >= -1 && box.y >= -1 && box.x + box.w <= GetParam().width + 1 && box.y + box.h <= GetParam().height + 1);
    Shot("moneygraph_tooltip");

    E().Input().Injector().MovePointer({GetParam().width * 0.55f, GetParam().height * 0.5f});
    for (int notch = 0; notch < 8; ++notch) E().Input().Injector().Scroll(1.0f);
    StepSeconds(0.5);
    // At a factor of 1.1 a notch, eight notches come to about 2.14.
    EXPECT_GT(graph->CurrentZoom(), 2.0f);
    Shot("moneygraph_zoomed");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MoneyGraphLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}),
                         [](const auto& info) {
                             // Names the runs by size, such as 1920x1080, instead of by index.
                             // Test names may not contain punctuation, so the parts are joined
                             // with a plain x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

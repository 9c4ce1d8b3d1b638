/*
 * Feeds the frame-rate reporter hand-made frame times and reads the fps_report events it sends
 * through the analytics manager. A period ends on a scene change or after a minute, and a report
 * needs at least 30 samples. The reporter sits on the manager's object, so the fixture creates the
 * manager, takes the reporter from it and switches off its own updates. The last test instead
 * leaves it running and lets a loaded game drive it.
 */
#include "services/FpsAnalyticsReporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/render/QualityLevels.h"
#include "tests/services/ServiceFakes.h"

namespace {

// Frame times that are exact in binary, so each sample is an exact rate.
constexpr float k64 = 1.0f / 64.0f, k32 = 1.0f / 32.0f, k8 = 1.0f / 8.0f;

class FpsAnalyticsReporterTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The backend must be set before the manager is created, since start-up already sends
        // events to it.
        FirebaseAnalyticsManager::SetBackend(backend);
        manager = engine::World::Instance().CreateObject("Analytics")->AddComponent<FirebaseAnalyticsManager>();
        reporter = manager->gameObject()->GetComponent<FpsAnalyticsReporter>();
        ASSERT_NE(reporter, nullptr);
        // Only what the test feeds counts.
        reporter->SetEnabled(false);
        backend->events.clear();
    }
    // Samples go straight to the reporter, so dt is the whole clock here: 32 calls with k32 make
    // one second.
    void Feed(float dt, int frames, bool focused = true) {
        for (int i = 0; i < frames; ++i) reporter->Sample(dt, focused);
    }
    // The reports sent so far: scene, quality, avg, p5.
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t>> Reports() const {
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t>> out;
        for (const auto& e : backend->events) {
            if (e.name != "fps_report") continue;
            EXPECT_EQ(e.parameters.size(), 5u);
            // Only the parameter's name is checked, as the device model differs from machine to
            // machine.
            EXPECT_EQ(e.parameters[4].Name, "device_model");
            // std::get throws when a value holds another kind, so this also checks that the three
            // numbers are sent as integers.
            out.emplace_back(std::get<std::string>(e.parameters[0].Value), std::get<std::int64_t>(e.parameters[1].Value),
                             std::get<std::int64_t>(e.parameters[2].Value), std::get<std::int64_t>(e.parameters[3].Value));
        }
        return out;
    }
    std::shared_ptr<FakeAnalyticsBackend> backend = std::make_shared<FakeAnalyticsBackend>();
    FirebaseAnalyticsManager* manager = nullptr;
    FpsAnalyticsReporter* reporter = nullptr;
};

TEST_F(FpsAnalyticsReporterTest, AveragesRoundHalfToEvenAndTheFifthPercentileIsAnIndex) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, int>> frames;  // frame time, count
        std::int64_t avg, p5;
    };
    // The average is the mean of the frames' rates, not frames over elapsed time. 29 x 64 + 32 + 2
    // x 8 = 1904, over 32 samples 59.5, which goes to the even 60; 30 x 64 + 2 x 8 = 1936 gives
    // 60.5, also 60. The last case is 6120 / 100 = 61.2, so 61. Rates are ranked from the slowest
    // up: five slow frames fill indices 0 to 4, and index 5 already holds 64.
    const std::vector<Case> cases = {
        // 32 samples: the 5th percentile is the sample at index 1.
        {"59.5 rounds to 60", {{k64, 29}, {k32, 1}, {k8, 2}}, 60, 8},
        {"60.5 rounds to 60", {{k64, 30}, {k8, 2}}, 60, 8},
        {"a steady rate", {{k32, 40}}, 32, 32},
        // 100 samples: index 5.
        {"five slow frames in a hundred", {{k8, 5}, {k64, 95}}, 61, 64},
    };
    engine::QualityLevels::SetCurrent(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend->events.clear();
        for (const auto& [dt, n] : c.frames) Feed(dt, n);
        reporter->OnSceneChanged("FishingScene", "MenuScene");
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], std::make_tuple(std::string(""), std::int64_t{3}, c.avg, c.p5));
        EXPECT_EQ(reporter->SampleCount(), 0u);
        reporter->OnSceneChanged("MenuScene", "");  // too few samples: nothing
        EXPECT_EQ(Reports().size(), 1u);
    }
}

TEST_F(FpsAnalyticsReporterTest, PeriodsEndAfterAMinuteWithEnoughSamples) {
    struct Case {
        const char* what;
        std::function<void()> play;
        std::size_t reports;
        std::size_t samplesLeft;
        float timerLeft;
    };
    // The sums are exact: 1920 frames of 1/32 s make 60 s without rounding, so the last frame ends
    // the period and nothing is left over. In the waiting case 29 such frames and 31 of 2 s make
    // 62.90625 s, and one more sample releases the report. A frame time of 0 has no rate and adds
    // neither time nor a sample.
    const std::vector<Case> cases = {
        {"a minute at 32 fps reports once and starts over",
         [this] { Feed(k32, 60 * 32); }, 1, 0, 0.0f},
        {"time without focus neither samples nor counts",
         [this] { Feed(k32, 60 * 32, /*focused=*/false); }, 0, 0, 0.0f},
        {"hitches of a second or more advance the timer without samples",
         [this] { Feed(1.0f, 70); Feed(0.0f, 5); }, 0, 0, 70.0f},
        {"past a minute with 29 samples the report waits for the 30th",
         [this] {
             Feed(k32, 29);
             Feed(2.0f, 31);
             EXPECT_TRUE(Reports().empty());
             Feed(k32, 1);
         }, 1, 0, 0.0f},
        {"a scene change with too few samples discards them",
         [this] {
             Feed(k32, 29);
             reporter->OnSceneChanged("A", "B");
         }, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends whatever the previous case left behind, such as 70 s on the timer after the
        // hitches, and sets the scene named in the log line checked at the end. Events are cleared
        // afterwards, in case this change sends a report itself.
        reporter->OnSceneChanged("", "FishingScene");
        backend->events.clear();
        c.play();
        EXPECT_EQ(Reports().size(), c.reports);
        EXPECT_EQ(reporter->SampleCount(), c.samplesLeft);
        EXPECT_FLOAT_EQ(reporter->Timer(), c.timerLeft);
    }
    EXPECT_TRUE(log.Contains("[FpsAnalytics] FishingScene Q"));
}

TEST_F(FpsAnalyticsReporterTest, WithoutAnAnalyticsManagerPeriodsStillEnd) {
    // Only the manager component goes; its object and the reporter live on. Samples must still be
    // dropped at the end of a period, or they would pile up for as long as there is no manager.
    engine::Object::Destroy(manager);
    Step();
    ASSERT_EQ(FirebaseAnalyticsManager::Instance(), nullptr);
    Feed(k32, 60 * 32);
    EXPECT_EQ(reporter->SampleCount(), 0u);
    EXPECT_FLOAT_EQ(reporter->Timer(), 0.0f);
    EXPECT_TRUE(backend->events.empty());
}

// In the running game the reporter follows the host's scene changes and its frames.
TEST_F(FpsAnalyticsReporterTest, TheAssembledGameReportsTheSceneItLeaves) {
    // This time the whole object goes, reporter included, to make room for the game's own manager.
    // The fixture's manager and reporter pointers must not be used from here on.
    engine::Object::Destroy(manager->gameObject());
    Step();
    ResetServices();
    FirebaseAnalyticsManager::SetBackend(backend);
    LoadScene("MenuScene");
    FpsAnalyticsReporter* live = FirebaseAnalyticsManager::Instance()->gameObject()->GetComponent<FpsAnalyticsReporter>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->CurrentScene(), "MenuScene");
    // One second has to yield the 30 samples a report needs, or leaving the scene would send
    // nothing.
    StepSeconds(1.0);
    EXPECT_GE(live->SampleCount(), 30u);
    backend->events.clear();
    LoadScene("FishingScene");
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(std::get<0>(Reports()[0]), "MenuScene");
    EXPECT_EQ(live->CurrentScene(), "FishingScene");
}

}  // namespace

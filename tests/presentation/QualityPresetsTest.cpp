/*
 * Checks how the quality manager turns presets and plain quality levels into a render size, an
 * engine quality level, a stored preference and an announcement. A fixed 2400 by 1080 display
 * stands behind the screen, so each scale gives a size that can be worked out by hand. Create
 * builds a manager that applies its starting preset as it wakes, and the tests then move it by
 * index, by level or by stepping. Only one manager may live at a time, so a test that needs
 * another must first destroy the old one or restart.
 */
#include "presentation/QuavRuntimeQualityManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Screen.h"
#include "tests/support/SceneFixture.h"

namespace {

using Manager = Quav::QuavRuntimeQualityManager;
using engine::Prefs;

// A phone-shaped display, as the preset scales are worked out against it.
class FixedDisplay : public engine::Screen::Backend {
public:
    engine::Resolution CurrentResolution() const override { return display; }
    std::vector<engine::Resolution> Resolutions() const override { return {display}; }
    // Records the request and leaves the display as it is, so a test can tell whether a resize was
    // ever asked for.
    void SetResolution(int width, int height, engine::FullScreenMode) override { windowSetTo = {width, height, 60}; }
    engine::FullScreenMode GetFullScreenMode() const override { return engine::FullScreenMode::FullScreenWindow; }
    engine::Resolution display{2400, 1080, 60};
    engine::Resolution windowSetTo{};
};

class QualityPresetsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The backend is a pointer to the fixture's own member, installed before any manager is
        // created, because sizes are worked out from it at creation.
        engine::Screen::SetBackend(&display);
    }
    void TearDown() override {
        // The base tear-down goes first, while the display is still installed. The pointer is
        // cleared afterwards, before the member it refers to is destroyed.
        SceneFixture::TearDown();
        engine::Screen::SetBackend(nullptr);
    }
    // A manager woken after `configure` has set its fields.
    Manager* Create(const std::function<void(Manager&)>& configure = {}) {
        engine::GameObject* go = engine::World::Instance().CreateObject("Quality");
        // Adding the component to an inactive object holds back its start. Without this the
        // manager would apply its default presets before the configure callback could replace
        // them.
        go->SetActive(false);
        auto* m = go->AddComponent<Manager>();
        if (configure) configure(*m);
        go->SetActive(true);
        return m;
    }
    FixedDisplay display;
};

TEST_F(QualityPresetsTest, EachPresetRendersAtItsShareOfTheNativeSize) {
    struct Case {
        const char* name;
        float scale;
        engine::TextureSize rendered;
    };
    // The scale is held between 0.1 and 1: 0.05 renders 240 by 108, a tenth of native, and 1.5
    // renders the native size. Fractions are not kept: 0.48 of 1080 is 518.4 and gives 518.
    const std::vector<Case> cases{
        {"Medium", 0.7f, {1680, 756}},
        {"Very Low", 0.48f, {1152, 518}},
        {"below the floor", 0.05f, {240, 108}},
        {"above native", 1.5f, {2400, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager* m = Create([&](Manager& m) { m.m_presets = {{c.name, 3, c.scale}}; });
        m->ApplyPresetIndex(0);
        EXPECT_EQ(m->RenderResolution(), c.rendered);
        EXPECT_EQ(engine::Screen::RenderResolution(), c.rendered);
        // The window is never resized for it.
        EXPECT_EQ(display.windowSetTo, engine::Resolution{});
        // The step lets the destruction finish before the next row. Otherwise the next manager
        // would be a second one and remove itself.
        engine::Object::Destroy(m->gameObject());
        Step();
    }
}

TEST_F(QualityPresetsTest, NothingStoredAppliesMediumAtCreationWithoutWritingIt) {
    Manager* m = Create();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(m->CurrentPresetIndex(), 2);
    EXPECT_EQ(m->GetCurrentDisplayName(), "Medium");
    EXPECT_EQ(engine::QualityLevels::Current(), 2);
    EXPECT_EQ(m->RenderResolution(), (engine::TextureSize{1680, 756}));
    // The default is applied but not stored, so a missing key still means that no level was ever
    // chosen.
    EXPECT_FALSE(Prefs::HasKey("Quav.QualityLevel"));
    EXPECT_TRUE(log.Contains("[QuavQuality] Applied Medium quality=2 scale=0.7"));
}

TEST_F(QualityPresetsTest, TheStoredLevelIsAppliedAtTheNextStart) {
    // Applying by index also stores the level, which is what the manager created after the restart
    // picks up.
    Create()->ApplyPresetIndex(4);
    EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 4);
    Restart();
    // Installed again after the restart, so the new manager works with the same display.
    engine::Screen::SetBackend(&display);
    Manager* m = Create();
    EXPECT_EQ(m->GetCurrentDisplayName(), "Very High");
    EXPECT_EQ(engine::QualityLevels::Current(), 4);
}

TEST_F(QualityPresetsTest, ALevelWithoutAPresetIsAppliedClampedThroughATemporaryPreset) {
    Manager* m = Create();
    std::vector<std::pair<int, std::string>> announced;
    auto sub = m->OnQualityApplied.Add([&](int level, std::string name) { announced.emplace_back(level, name); });
    // The presets end at level 5, so 9 is clamped for the engine, the store and the announced
    // number. The name is still built from the requested number, hence "Quality 9" beside level 5.
    // The temporary preset has scale 1 and no place in the list, so the index becomes -1 and the
    // display name is empty.
    m->ApplyQualityLevel(9);
    EXPECT_EQ(engine::QualityLevels::Current(), 5);
    EXPECT_EQ(m->CurrentPresetIndex(), -1);
    EXPECT_EQ(m->GetCurrentDisplayName(), "");
    EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 5);
    EXPECT_EQ(m->RenderResolution(), (engine::TextureSize{2400, 1080}));
    // One apply makes exactly one announcement.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (std::pair<int, std::string>{5, "Quality 9"}));
    EXPECT_TRUE(log.Contains("[QuavQuality] Applied Quality 9 quality=5 scale=1"));

    // A level the host has but no preset names takes the host's name.
    m->m_presets = {{"Fast", 0, 0.5f}};
    m->ApplyQualityLevel(3);
    EXPECT_EQ(announced.back(), (std::pair<int, std::string>{3, "High"}));
}

TEST_F(QualityPresetsTest, StepsWrapAtBothEndsAndStartFromTheEndsWithNoPreset) {
    struct Case {
        const char* name;
        int from;  // preset index applied first; -1: a level without a preset
        bool next;
        const char* applied;
    };
    // The six presets have indices 0 to 5. Next from 5 wraps to 0 and previous from 0 wraps to 5;
    // with index -1, next takes the first and previous the last.
    const std::vector<Case> cases{
        {"next from Ultra", 5, true, "Very Low"},
        {"previous from Very Low", 0, false, "Ultra"},
        {"next from Low", 1, true, "Medium"},
        {"next with none applied", -1, true, "Very Low"},
        {"previous with none applied", -1, false, "Ultra"},
    };
    Manager* m = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same manager serves all rows, so each row sets its own starting point. Level 7
        // matches no preset and leaves the index at -1.
        if (c.from >= 0)
            m->ApplyPresetIndex(c.from);
        else
            m->ApplyQualityLevel(7);
        if (c.next)
            m->ApplyNextPreset();
        else
            m->ApplyPreviousPreset();
        EXPECT_EQ(m->GetCurrentDisplayName(), c.applied);
    }
}

TEST_F(QualityPresetsTest, IndicesAreClampedAndAnEmptyListWarns) {
    Manager* m = Create();
    m->ApplyPresetIndex(-1);
    EXPECT_EQ(m->GetCurrentDisplayName(), "Very Low");
    m->ApplyPresetIndex(42);
    EXPECT_EQ(m->GetCurrentDisplayName(), "Ultra");
    // Looking up a preset does not clamp as applying does: an index outside 0 to 5 gives null.
    EXPECT_EQ(m->GetPreset(6), nullptr);
    EXPECT_EQ(m->GetPreset(-1), nullptr);

    m->m_presets.clear();
    // Cleared so that the count below covers just the three calls on the empty list, which
    // together may warn only once.
    log.Clear();
    m->ApplyPresetIndex(1);
    m->ApplyNextPreset();
    m->ApplyPreviousPreset();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[QuavQuality] No quality presets configured."));
    EXPECT_EQ(m->PresetCount(), 0);
    // A plain level needs no preset list, so it is still applied and stored.
    m->ApplyQualityLevel(1);
    EXPECT_EQ(engine::QualityLevels::Current(), 1);
    EXPECT_EQ(Prefs::GetInt("Quav.QualityLevel", -1), 1);
}

TEST_F(QualityPresetsTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    Manager* first = Create();
    first->ApplyPresetIndex(3);
    // The second manager is gone after the step, so a plain pointer to it would dangle; the Ref
    // can still be tested and turns false.
    engine::Ref<Manager> second(Create());
    Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_FALSE(second);
    // The copy changed nothing as it went.
    EXPECT_EQ(first->GetCurrentDisplayName(), "High");
    EXPECT_EQ(engine::QualityLevels::Current(), 3);
}

}  // namespace

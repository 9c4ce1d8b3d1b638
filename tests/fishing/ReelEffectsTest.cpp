// The reel-in panel's heat and click effects in the assembled fishing scene:
// the heat table (steam, smoke, fire), the bass click and the panel punch,
// the crit and heat feedbacks, the crit texts and the click marks.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/PlayerStats.h"
#include "engine/anim/FeedbackPlayer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/InputState.h"
#include "engine/render/Material.h"
#include "engine/object/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "fishing/AutoClickVFX.h"
#include "fishing/CameraController.h"
#include "fishing/FishingManager.h"
#include "fishing/NotificationManager.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/SoundManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Each test starts in the loaded fishing scene and starts its reels directly, without a cast or a
// bite. The usual order is StartReel, then changes to the reel or its heat, then clicks, then
// EndReel, so that the next case finds no reel running.
class ReelEffectsTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        species.speciesName = "Test Perch";
    }
    void TearDown() override {
        // One test switches the effects off. They are switched back before the base class tears
        // down, while the controller can still be looked up.
        if (CameraController* camera = CameraController::Instance()) camera->SetVFXEnabled(true);
        FishingSceneTest::TearDown();
    }
    // `clicks` is what the reel requires. Tests that must not finish by clicking pass a large
    // number, and the reel then ends through EndReel.
    void StartReel(int clicks) {
        species.availableRarities = {RarityData{FishRarity::Common, "", 5.0, 5, clicks}};
        fishing->StartRoutine(reel->StartMinigame(CaughtFish(species, species.availableRarities.front()), nullptr, {0, 0}, false));
        ASSERT_TRUE(StepUntil([this] { return reel->IsActive(); }, 2.0));
    }
    // Ends the running reel by its clock and waits for it to be gone.
    void EndReel() {
        reel->timeLimit = 0.0f;
        // Waits for HasGameStarted rather than IsActive, so the closing stage is over too before
        // another reel starts.
        ASSERT_TRUE(StepUntil([this] { return !reel->HasGameStarted(); }, 5.0));
    }
    // Every manual click makes this heat for the next second (whole hundredths).
    void HeatEveryClickTo(float heat) {
        // Heat is the click power of the last second over dpsForMaxHeat. With 100 as the maximum,
        // a click power of 75 gives heat 0.75. Adding 0.5 before the cast rounds to the nearest
        // whole, as a product just under 75 would otherwise become 74. The recalculation carries
        // the base value into the stats in use.
        reel->dpsForMaxHeat = 100.0f;
        stats->baseReelInClickPower = static_cast<int>(heat * 100.0f + 0.5f);
        stats->RecalculateAllStats();
    }
    // The object's name is all that tells the two kinds apart: with `passive` false, each mark not
    // named "PassiveClickMark" is counted.
    int ClickMarks(bool passive) {
        int n = 0;
        std::vector<AutoClickVFX*> marks;
        reel->panelRectTransform->gameObject()->GetComponentsInChildren<AutoClickVFX>(marks);
        for (AutoClickVFX* mark : marks)
            if ((mark->gameObject()->Name() == "PassiveClickMark") == passive) ++n;
        return n;
    }
    // The cast is unchecked, so the fixture has to run on the null audio device.
    engine::NullAudioDevice& Audio() { return static_cast<engine::NullAudioDevice&>(E().Audio()); }

    Fish species;
};

TEST_F(ReelEffectsTest, HeatLightsSteamSmokeAndFireByTheTable) {
    ASSERT_TRUE(reel->steamParticles && reel->smokeParticles && reel->fireCanvasGroup && reel->fireMaterial);
    ASSERT_GE(reel->fireRects.size(), 2u);
    // The lean of each piece is recorded before the first reel heats up, because the expected tilt
    // is added to it.
    std::vector<float> rest;
    bool mirrored = false;
    for (const auto& piece : reel->fireRects) {
        rest.push_back(piece->gameObject()->LocalRotation());
        mirrored = mirrored || piece->gameObject()->LocalScale().x < 0.0f;
    }
    ASSERT_TRUE(mirrored) << "the table needs a mirrored piece";
    // The rates run straight between the ends of their ranges and stop there. At heat 0.75 steam
    // stays at its top of 15, smoke is 5 + 25 x 0.35 / 0.6, about 19.6 a second, and fire is (0.75
    // - 0.6) / 0.3 = 0.5. The tilt follows the fire: 25 x 0.5 is 12.5.
    struct Case {
        float heat;
        bool steam;
        float steamRate;
        bool smoke;
        float smokeRate;
        float fireAlpha;
        float tilt;  // added to the recorded lean of an unmirrored piece
    };
    // Steam 0.15..0.5 for 2..15 a second, smoke 0.4..1 for 5..30, fire 0.6..0.9.
    for (Case c : {Case{0.1f, false, 0.0f, false, 0.0f, 0.0f, 0.0f}, Case{0.15f, true, 2.0f, false, 0.0f, 0.0f, 0.0f},
                   Case{0.5f, true, 15.0f, true, 5.0f + 25.0f / 6.0f, 0.0f, 0.0f},
                   Case{0.75f, true, 15.0f, true, 5.0f + 25.0f * 0.35f / 0.6f, 0.5f, 12.5f},
                   Case{1.0f, true, 15.0f, true, 30.0f, 1.0f, 25.0f}}) {
        SCOPED_TRACE(c.heat);
        StartReel(1000);
        HeatEveryClickTo(c.heat);
        reel->OnClick();
        // 56 frames are 0.93 s. At a full second the click would leave the window and the heat
        // would drop.
        Step(56);  // the click stays in the one-second window; the fire has faded most of the way
        EXPECT_NEAR(reel->HeatFraction(), c.heat, 1e-4f);
        EXPECT_EQ(reel->steamParticles->IsPlaying(), c.steam);
        if (c.steam) {
            EXPECT_NEAR(reel->steamParticles->rate, c.steamRate, 1e-3f);
        }
        EXPECT_EQ(reel->smokeParticles->IsPlaying(), c.smoke);
        if (c.smoke) {
            EXPECT_NEAR(reel->smokeParticles->rate, c.smokeRate, 1e-3f);
        }
        EXPECT_NEAR(reel->fireCanvasGroup->Alpha(), c.fireAlpha, 0.01f);
        if (c.fireAlpha > 0.0f) {
            // The flames' speed rises with the heat, from 2.5 at 0.75 to 3 at full heat.
            EXPECT_NEAR(reel->fireMaterial->GetFloat(engine::Material::kSpeed), c.heat * 2.0f + 1.0f, 1e-4f);
        }
        // Pieces tilt outwards: a mirrored piece turns the other way.
        for (std::size_t i = 0; i < reel->fireRects.size(); ++i) {
            engine::GameObject* go = reel->fireRects[i]->gameObject();
            float tilt = go->LocalScale().x < 0.0f ? -c.tilt : c.tilt;
            EXPECT_NEAR(go->LocalRotation(), rest[i] + tilt, 1e-3f) << go->Name() << " " << i;
        }
        EndReel();
        EXPECT_FALSE(reel->steamParticles->IsPlaying()) << "a hidden panel stops its heat";
        EXPECT_EQ(reel->smokeParticles->ParticleCount(), 0u) << "no puffs left to drift on next time";
        EXPECT_EQ(reel->fireCanvasGroup->Alpha(), 0.0f);
    }
}

// Volume and pitch both rise in a straight line with progress: half way between 0.02 and 0.15 is
// 0.085, and half way between 0.85 and 1.15 is 1.0.
TEST_F(ReelEffectsTest, TheBassClickRisesWithProgress) {
    const SoundAudioClip* bass = nullptr;
    for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
        if (entry.soundID == "BassClick") bass = &entry;
    ASSERT_NE(bass, nullptr);
    struct Case {
        float progress;  // of the requirement, before the click
        float volume;
        float pitch;
    };
    for (Case c : {Case{0.0f, 0.02f, 0.85f}, Case{0.5f, 0.085f, 1.0f}, Case{1.0f, 0.15f, 1.15f}}) {
        SCOPED_TRACE(c.progress);
        StartReel(10);
        // Progress is set directly, 5 of 10 clicks for 0.5, and the sound is expected to use the
        // value from before this click is added.
        reel->currentClicks = c.progress * 10.0f;
        // Cleared right before the click, so a record found afterwards can only come from it.
        Audio().ClearHistory();
        reel->OnClick();
        const engine::PlayRecord* played = nullptr;
        for (const engine::PlayRecord& r : Audio().History())
            if (r.kind == engine::PlayKind::OneShot && r.clip == bass->audioClip) played = &r;
        ASSERT_NE(played, nullptr);
        // The played volume also carries the global effects volume, so the table's value is scaled
        // by it.
        EXPECT_NEAR(played->volume, c.volume * SoundManager::Instance()->globalSfxVolume, 1e-4f);
        EXPECT_NEAR(played->pitch, c.pitch, 1e-4f);
        // At progress 1.0 the click meets the requirement and the reel may already be ending. Only
        // a reel still running needs its clock stopped; the wait below covers both cases.
        if (!reel->IsEnding()) EndReel();
        ASSERT_TRUE(StepUntil([this] { return !reel->HasGameStarted(); }, 5.0));
    }
}

TEST_F(ReelEffectsTest, APunchShrinksThePanelHalfWayAndRestoresItAtTheEnd) {
    // Half of the 0.15 s punch is 0.075 s, which is 4.5 frames at 60 a second but exactly 9 at
    // 120. The finer step puts a frame on the turning point.
    E().GetFixedStepClock()->SetStep(1.0 / 120.0);
    StartReel(1000);
    // Equal ends fix the punch at 0.1 and 0.15 s, whatever chooses a value between them.
    reel->minPunchScale = reel->maxPunchScale = 0.1f;
    reel->slowPunchDuration = reel->fastPunchDuration = 0.15f;
    engine::GameObject* panel = reel->panelRectTransform->gameObject();
    engine::Vec2 rest = panel->LocalScale();
    reel->OnClick();
    Step(9);  // 0.075 s
    EXPECT_NEAR(panel->LocalScale().x, rest.x * 0.9f, 2e-3f);
    EXPECT_NEAR(panel->LocalScale().y, rest.y * 0.9f, 2e-3f);
    Step(9);  // 0.15 s
    EXPECT_FLOAT_EQ(panel->LocalScale().x, rest.x);
    EXPECT_FLOAT_EQ(panel->LocalScale().y, rest.y);
    // The usual step comes back before the reel is played out.
    E().GetFixedStepClock()->SetStep(1.0 / 60.0);
    EndReel();
}

// The feedbacks add up instead of replacing each other: at heat 0.95 warm, hot and overload all
// play. The four heats sit between the thresholds rather than on them, so small changes to a
// threshold do not show here.
TEST_F(ReelEffectsTest, ManualClicksPlayTheHeatFeedbacksThatApply) {
    ASSERT_TRUE(reel->feedbackWarm && reel->feedbackHot && reel->feedbackOverload && reel->critPlayer);
    struct Case {
        float heat;
        bool warm, hot, overload;
    };
    for (Case c : {Case{0.2f, false, false, false}, Case{0.45f, true, false, false}, Case{0.7f, true, true, false},
                   Case{0.95f, true, true, true}}) {
        SCOPED_TRACE(c.heat);
        StartReel(100000);
        HeatEveryClickTo(c.heat);
        reel->OnClick();  // heats the reel; its own feedback reads the cold frame before
        // 20 frames are a third of a second: enough for feedback from the first click to finish,
        // while that click still counts towards the heat that the next one reads.
        Step(20);
        ASSERT_FALSE(reel->feedbackWarm->IsPlaying() || reel->feedbackHot->IsPlaying());
        // The sound is counted before and after, as the audio history also holds the sounds of
        // earlier cases.
        std::size_t sizzles = Audio().Count(engine::PlayKind::OneShot, "heat_sizzle");
        E().Input().Injector().Click({960, 540});
        Step(2);
        EXPECT_EQ(Audio().Count(engine::PlayKind::OneShot, "heat_sizzle") - sizzles, c.overload ? 1u : 0u)
            << "the overload feedback's own sound";
        EXPECT_EQ(reel->feedbackWarm->IsPlaying(), c.warm);
        EXPECT_EQ(reel->feedbackHot->IsPlaying(), c.hot);
        EXPECT_EQ(reel->feedbackOverload->IsPlaying(), c.overload);
        EXPECT_FALSE(reel->critPlayer->IsPlaying()) << "no crit chance";
        EndReel();
    }
}

TEST_F(ReelEffectsTest, CritsShowTheirTextAndManualCritsPlayTheCritFeedback) {
    // A chance of 100 makes each click a crit, so the result does not depend on luck.
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);
    struct Case {
        const char* name;
        bool passive;
        std::string text;
        engine::Color color;
        bool feedback;
    };
    for (const Case& c : {Case{"a manual crit", false, "CRIT!", engine::Color{1.0f, 0.9215686f, 0.0156863f, 1.0f}, true},
                          Case{"a passive crit", true, "Auto crit!", engine::Color{0, 1, 1, 1}, false}}) {
        SCOPED_TRACE(c.name);
        // Without passive clicks in the manual case, the first notification can only come from the
        // manual click.
        stats->basePassiveClicks = c.passive ? 1 : 0;
        stats->RecalculateAllStats();
        std::vector<NotificationManager::NotificationRequest> shown;
        // Subscribed before the reel starts, because a passive burst comes at the start of play.
        // `sub` is declared after `shown` and so is destroyed first, which keeps the handler's
        // reference valid.
        engine::Subscription sub = NotificationManager::Instance()->OnNotificationShown.Add(
            [&](const NotificationManager::NotificationRequest& r) { shown.push_back(r); });
        StartReel(1000);
        if (!c.passive) {
            E().Input().Injector().Click({960, 540});
            Step(2);
            EXPECT_TRUE(reel->critPlayer->IsPlaying());
        }
        Step(2);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().text, c.text);
        EXPECT_EQ(shown.front().color, c.color);
        if (c.passive) {
            EXPECT_FALSE(reel->critPlayer->IsPlaying()) << "a passive crit plays no feedback";
        }
        EndReel();
    }
}

// The effects setting governs manual marks only: with it off a manual click leaves no mark, while
// a passive one still does.
TEST_F(ReelEffectsTest, ClickMarksFollowTheEffectsSettingOnlyForManualClicks) {
    struct Case {
        const char* name;
        bool effects;
        bool passive;
        int marks;
    };
    for (Case c : {Case{"manual, effects on", true, false, 1}, Case{"manual, effects off", false, false, 0},
                   Case{"passive, effects on", true, true, 1}, Case{"passive, effects off", false, true, 1}}) {
        SCOPED_TRACE(c.name);
        CameraController::Instance()->SetVFXEnabled(c.effects);
        stats->basePassiveClicks = c.passive ? 1 : 0;
        stats->basePassiveClickSpeed = 0.25f;  // one burst in the time looked at
        stats->RecalculateAllStats();
        StartReel(1000);  // a passive burst comes at the start of play
        if (!c.passive) {
            E().Input().Injector().Click({960, 540});
            Step(2);
        }
        EXPECT_EQ(ClickMarks(c.passive), c.marks);
        // The other kind must be absent, so a mark made under the wrong name fails the test.
        EXPECT_EQ(ClickMarks(!c.passive), 0);
        // A mark plays out and removes itself.
        StepSeconds(1.2);
        EXPECT_EQ(ClickMarks(c.passive), 0);
        EndReel();
    }
}

// The reel at overload as drawn, at the two common window sizes: the fire
// stays on screen and clear of the HUD's other cards. With
// BRINDLECOVE_SHOT_DIR set to a folder, each size leaves a screenshot there.
class ReelOverloadLayoutTest : public ReelEffectsTest, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    // The renderer has to be installed before the scene is loaded, so that the scene is laid out
    // at the tested size.
    void SetUp() override {
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
        engine::Renderer::Install(renderer.get());
        ReelEffectsTest::SetUp();
    }
    void TearDown() override {
        // The reverse order of SetUp: the scene goes while its renderer is still installed, and
        // the renderer is uninstalled before the fixture destroys it.
        ReelEffectsTest::TearDown();
        engine::Renderer::Install(nullptr);
    }
    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(ReelOverloadLayoutTest, FireSteamAndSmokeShowOnScreenAndClearOfTheOtherCards) {
    GiveBonus(SkillBonusType::add_crit_click_chance, 100.0f);  // the crit feedback on top of the heat
    stats->baseReelInClickPower = 750;  // 12,000 a second at eight double-power clicks a second: full heat
    stats->basePassiveClicks = 3;
    stats->baseMaxReelInDuration = 60.0f;
    stats->RecalculateAllStats();
    // Far more than the clicks below can reach: 14 clicks at 750 and double power make 21,000.
    StartReel(1000000);
    reel->timeLimit = 60.0f;
    // A click every 7 frames is about 8.6 a second. The loop lasts 98 frames, or 1.6 s, longer
    // than the one-second heat window, so the heat has levelled off when it is read.
    for (int i = 0; i < 14; ++i) {
        E().Input().Injector().Click({960, 540});
        Step(7);
    }
    EXPECT_GT(reel->HeatFraction(), 0.9f);
    EXPECT_GT(reel->fireCanvasGroup->Alpha(), 0.9f);
    EXPECT_GT(reel->steamParticles->ParticleCount(), 0u);
    EXPECT_GT(reel->smokeParticles->ParticleCount(), 0u);
    EXPECT_GT(ClickMarks(false), 0);
    EXPECT_TRUE(reel->critPlayer->IsPlaying());
    engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    // Half a pixel of slack on each side keeps rounding in the layout from failing the test.
    auto inside = [](engine::Rect a, engine::Rect b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
    };
    // Strict comparisons: two rectangles that only share an edge do not overlap.
    auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::vector<engine::Rect> cards;
    for (const char* name : {"CastsPanel", "MoneyPanel", "TrackerPanel", "BitePanel"}) {
        engine::GameObject* card = engine::World::Instance().Find(name);  // active ones only
        if (!card) continue;
        cards.push_back(engine::RectTransform::Of(card)->ScreenRect());
    }
    // Every flame and the glow behind the card.
    for (const auto& part : reel->fireCanvasGroup->gameObject()->Children()) {
        engine::Rect r = engine::RectTransform::Of(part.get())->ScreenRect();
        EXPECT_TRUE(inside(r, screen)) << part->Name();
        for (engine::Rect card : cards) EXPECT_FALSE(overlap(r, card)) << part->Name();
    }
    // Drawn before the reel ends, while the fire is still up. The size is part of the name, as in
    // reel_overload_1280x720.png, so the two runs do not overwrite each other.
    if (const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR")) {
        engine::RenderSystem::Instance().RenderFrame(false);
        renderer->SaveScreenshot(std::string(dir) + "/reel_overload_" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png");
    }
    EndReel();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReelOverloadLayoutTest,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}),
                         [](const auto& info) {
                             // Googletest allows only letters, digits and underscores in these
                             // names, hence the plain "x" in 1920x1080.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

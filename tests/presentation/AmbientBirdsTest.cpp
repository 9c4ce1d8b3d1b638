// Birds crossing the view: the spawner's presets, its scene roll and timing,
// the flock's V, the flight patterns, the shadow, leaving the view and the
// kingfisher's one report.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Noise.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "presentation/AmbientBirdSpawner.h"
#include "presentation/BirdFlyby.h"
#include "tests/support/FixedStep.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using Frequency = AmbientBirdSpawner::SpawnFrequency;

// Sets up an engine with a fixed time step and one main camera, whose view decides where birds
// enter and when they are gone. Spawner tests hand Counting templates to an AmbientBirdSpawner and
// read made and madeAt afterwards; flight tests build a single BirdFlyby with Bird and step the
// engine. Settings must be in place before the code that reads them runs: before activation for a
// spawner's preset, before the first step for a bird.
class AmbientBirdsTest : public ::testing::Test {
protected:
    explicit AmbientBirdsTest(double step = 1.0 / 60.0) : engine(FixedStep(step, 77)) {
        GameObject* cam = engine.GetWorld().CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainCameraTag);
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
    }

    // A template that counts what it makes and remembers where.
    engine::Prefab Counting(bool withFlyby = true) {
        // The template captures this, so it must not be called after the fixture is gone.
        return [this, withFlyby](GameObject* parent) {
            GameObject* go = engine.GetWorld().CreateObject("Bird", parent);
            go->AddComponent<engine::SpriteRenderer>();
            // Without a BirdFlyby the object neither moves nor removes itself, which suits tests
            // that just count.
            if (withFlyby) go->AddComponent<BirdFlyby>();
            made.emplace_back(go);
            madeAt.push_back(engine::Time::TimeSinceStart());
            return go;
        };
    }

    // Start runs on the first step, so callers can still change speed, dive or kingfisher settings
    // on the returned bird.
    BirdFlyby* Bird(FlyPattern pattern, FlyDirection dir, Vec2 at = {0, 0}, bool shadow = false) {
        GameObject* go = engine.GetWorld().CreateObject("Bird");
        go->SetPosition(at);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sortingOrder = 40;
        auto* b = go->AddComponent<BirdFlyby>();
        b->pattern = pattern;
        b->SetDirection(dir);
        if (shadow) {
            GameObject* s = engine.GetWorld().CreateObject("Shadow", go);
            // Different scales on the two axes let a test see that each is shrunk from its own
            // starting value.
            s->SetLocalScale({2.0f, 0.5f});
            b->shadowSprite = engine::Ref<engine::SpriteRenderer>(s->AddComponent<engine::SpriteRenderer>());
        }
        return b;
    }

    engine::Engine engine;
    engine::LogCapture log;
    engine::Camera* camera = nullptr;
    // A Ref turns empty when its object is destroyed, while madeAt keeps the time of every bird
    // made since it was last cleared.
    std::vector<engine::Ref<GameObject>> made;
    std::vector<double> madeAt;
};

TEST_F(AmbientBirdsTest, EachPresetSetsItsTimingAndFlocksNeedPermission) {
    struct Case {
        Frequency frequency;
        float chance, delayMin, delayMax, repeatMin, repeatMax;
        int maxSpawns;
        float flockChance;
    };
    // Rare, for example: a 0.3 chance, the first bird after 5 to 45 s, repeats after 60 to 120 s,
    // one crossing at most, and 0.15 for a flock if flocks are allowed.
    const Case cases[] = {
        {Frequency::Rare, 0.3f, 5, 45, 60, 120, 1, 0.15f},
        {Frequency::Occasional, 0.5f, 3, 30, 25, 60, 3, 0.25f},
        {Frequency::Frequent, 0.8f, 1, 10, 10, 35, 6, 0.35f},
        {Frequency::DebugSpam, 1.0f, 0.5f, 1, 2, 4, 999, 0.5f},
    };
    for (const Case& c : cases)
        for (bool flocks : {false, true}) {
            GameObject* go = engine.GetWorld().CreateObject("Spawner");
            // Kept inactive while the fields are set, because the preset is applied on activation;
            // a frequency set later would miss it.
            go->SetActive(false);
            auto* s = go->AddComponent<AmbientBirdSpawner>();
            s->frequency = c.frequency;
            s->allowFlocks = flocks;
            go->SetActive(true);
            SCOPED_TRACE(static_cast<int>(c.frequency));
            // No step has run, so the preset must be complete as soon as SetActive returns.
            EXPECT_FLOAT_EQ(s->spawnChance, c.chance);
            EXPECT_FLOAT_EQ(s->initialDelayMin, c.delayMin);
            EXPECT_FLOAT_EQ(s->initialDelayMax, c.delayMax);
            EXPECT_FLOAT_EQ(s->repeatMin, c.repeatMin);
            EXPECT_FLOAT_EQ(s->repeatMax, c.repeatMax);
            EXPECT_EQ(s->maxSpawns, c.maxSpawns);
            EXPECT_FLOAT_EQ(s->flockChance, flocks ? c.flockChance : 0.0f);
        }
}

// Long runs in quarter-second frames.
class CoarseBirdsTest : public AmbientBirdsTest {
protected:
    // 200 loads of 50 s are 10,000 s: 40,000 frames at this step against 600,000 at 60 a second.
    CoarseBirdsTest() : AmbientBirdsTest(0.25) {}
};

// Many scene loads of a rare spawner: about 30% get a bird, none gets two,
// and it comes 5 to 45 s after the load.
TEST_F(CoarseBirdsTest, ARareSpawnerSendsAtMostOneBirdInAboutThirtyPercentOfLoads) {
    GameObject* go = engine.GetWorld().CreateObject("Spawner");
    go->SetActive(false);
    auto* s = go->AddComponent<AmbientBirdSpawner>();
    s->frequency = Frequency::Rare;
    s->birds.push_back({Counting(false), 1.0f});
    const int loads = 200;
    int withBirds = 0;
    for (int i = 0; i < loads; ++i) {
        made.clear();
        madeAt.clear();
        double loadedAt = engine::Time::TimeSinceStart();
        // Each activation stands for one scene load and must roll the chance and the delay afresh,
        // though the spawner object is the same.
        go->SetActive(true);
        // 50 s covers the longest first delay of 45 s, so a bird that is going to come has come.
        engine.StepSeconds(50.0);
        go->SetActive(false);
        ASSERT_LE(made.size(), 1u);
        if (made.empty()) continue;
        ++withBirds;
        // The 0.3 s of slack covers one 0.25 s frame.
        EXPECT_GE(madeAt[0] - loadedAt, 5.0 - 0.3);
        EXPECT_LE(madeAt[0] - loadedAt, 45.0 + 0.3);
        // These birds have no BirdFlyby and would otherwise pile up over the loads.
        for (auto& bird : made) engine::Object::Destroy(bird.Get());
    }
    // 60 of 200 loads are expected, with a standard deviation of about 6.5; the bounds of 40 and
    // 80 lie three deviations away.
    EXPECT_GT(withBirds, loads * 0.2);
    EXPECT_LT(withBirds, loads * 0.4);
}

TEST_F(AmbientBirdsTest, DebugSpamWithFlocksCrossesEveryTwoToFourSecondsHalfOfThemFlocks) {
    GameObject* go = engine.GetWorld().CreateObject("Spawner");
    go->SetActive(false);
    auto* s = go->AddComponent<AmbientBirdSpawner>();
    s->frequency = Frequency::DebugSpam;
    s->allowFlocks = true;
    s->flockSize = 3;
    s->birds.push_back({Counting(false), 1.0f});
    go->SetActive(true);
    // With a first delay of at most 1 s and gaps of at most 4 s, 301 s hold about 75 crossings or
    // more. Gaps of at least 2 s keep them near 150, far below the preset's maximum of 999.
    engine.StepSeconds(301.0);
    // Crossings are told apart by their time: a flock's birds share a frame.
    std::vector<int> sizes;
    std::vector<double> times;
    for (double t : madeAt) {
        if (!times.empty() && std::abs(t - times.back()) < 1e-9) ++sizes.back();
        else {
            times.push_back(t);
            sizes.push_back(1);
        }
    }
    ASSERT_GT(times.size(), 60u);
    // spawnCount counts crossings, not birds: a flock of three adds one.
    EXPECT_EQ(s->spawnCount, static_cast<int>(times.size()));
    EXPECT_LE(times.front(), 1.05);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 2.0 - 0.05);
        EXPECT_LE(times[i] - times[i - 1], 4.0 + 0.05);
    }
    int flocks = 0;
    for (int n : sizes) {
        EXPECT_TRUE(n == 1 || n == 3) << n;
        flocks += n == 3;
    }
    double share = static_cast<double>(flocks) / static_cast<double>(sizes.size());
    EXPECT_GT(share, 0.3);
    EXPECT_LT(share, 0.7);
}

TEST_F(AmbientBirdsTest, AFlockIsAVTrailingBehindTheLeaderAlternatingSides) {
    GameObject* go = engine.GetWorld().CreateObject("Spawner");
    auto* s = go->AddComponent<AmbientBirdSpawner>();
    s->birds.push_back({Counting(), 1.0f});
    s->fromLeft = false;  // every flight leftward: "back" is to the right
    s->flockSize = 5;
    s->SpawnFlock();
    ASSERT_EQ(made.size(), 5u);
    Vec2 leader = made[0]->Position();
    // Row k sits 0.8k behind the leader and 0.48k to either side. Birds 1 and 2 form the first
    // row, 3 and 4 the second, upper side first.
    const Vec2 expected[] = {{0.8f, 0.48f}, {0.8f, -0.48f}, {1.6f, 0.96f}, {1.6f, -0.96f}};
    for (int i = 0; i < 4; ++i) {
        Vec2 off = made[static_cast<std::size_t>(i) + 1]->Position() - leader;
        // Each bird may be shifted by up to 0.15 on each axis; the extra 1e-4 is for float
        // rounding.
        EXPECT_NEAR(off.x, expected[i].x, 0.15f + 1e-4f) << i;
        EXPECT_NEAR(off.y, expected[i].y, 0.15f + 1e-4f) << i;
        EXPECT_EQ(made[static_cast<std::size_t>(i) + 1]->GetComponent<BirdFlyby>()->direction, FlyDirection::Leftward);
    }
    // Entering at the right edge, in the upper part of the view.
    engine::Rect view = camera->WorldBounds();
    // view.x is the left edge, so 1.25 widths is a quarter of the view beyond the right edge,
    // still short of the 40% at which a bird counts as gone.
    EXPECT_NEAR(leader.x, view.x + 1.25f * view.w, 1e-3f);
    EXPECT_GE(leader.y, view.y + 0.55f * view.h - 1e-3f);
    EXPECT_LE(leader.y, view.y + 0.92f * view.h + 1e-3f);

    made.clear();
    // A flock of one is the leader alone.
    s->flockSize = 1;
    s->SpawnFlock();
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(AmbientBirdsTest, CrossingsCountEvenWhenNothingCanBeSent) {
    struct Case {
        const char* name;
        bool camera;
        std::vector<float> weights;  // a negative weight: an entry without a template
    };
    const Case cases[] = {
        {"all weights zero", true, {0.0f, 0.0f}},
        {"no templates", true, {-1.0f}},
        {"no main camera", false, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        camera->gameObject()->SetActive(c.camera);
        GameObject* go = engine.GetWorld().CreateObject("Spawner");
        go->SetActive(false);
        auto* s = go->AddComponent<AmbientBirdSpawner>();
        s->frequency = Frequency::DebugSpam;
        // The marker -1 becomes an empty template with weight 0, so no negative weight reaches the
        // spawner.
        for (float w : c.weights) s->birds.push_back({w < 0 ? engine::Prefab{} : Counting(), std::max(w, 0.0f)});
        go->SetActive(true);
        engine.StepSeconds(10.0);
        EXPECT_TRUE(made.empty());
        // The first crossing is due within 1 s and the second at most 4 s later, so two fit well
        // inside 10 s even though no bird appears.
        EXPECT_GE(s->spawnCount, 2);
        engine::Object::Destroy(go);
        engine.Step();
    }
}

TEST_F(AmbientBirdsTest, WeightsPickBirdsInProportion) {
    GameObject* go = engine.GetWorld().CreateObject("Spawner");
    auto* s = go->AddComponent<AmbientBirdSpawner>();
    engine::Prefab a = Counting(), b = Counting();
    // The entry of weight 50 has no template and must not take part: 3 / (3 + 1) = 0.75. If it
    // were counted, the first bird's share would be 3 / 54, about 0.06.
    s->birds = {{a, 3.0f}, {{}, 50.0f}, {b, 1.0f}};
    int first = 0;
    for (int i = 0; i < 2000; ++i)
        if (s->PickWeightedBird() == &s->birds[0].prefab) ++first;
        else EXPECT_EQ(s->PickWeightedBird() == &s->birds[1].prefab, false);
    // Over 2000 picks the standard deviation is about 0.01, so 0.05 leaves ample room.
    EXPECT_NEAR(first / 2000.0, 0.75, 0.05);
}

TEST_F(AmbientBirdsTest, EachPatternOffsetsTheFlightLineAsDrawn) {
    struct Case {
        FlyPattern pattern;
        FlyDirection direction;
    };
    const Case cases[] = {
        {FlyPattern::Sine, FlyDirection::Leftward},  {FlyPattern::Sine, FlyDirection::Upward},
        {FlyPattern::Dive, FlyDirection::Rightward}, {FlyPattern::Dive, FlyDirection::Downward},
        {FlyPattern::Erratic, FlyDirection::Leftward},
    };
    for (const Case& c : cases) {
        // The tens digit is the pattern and the units digit the direction, so 12 means pattern 1,
        // direction 2.
        SCOPED_TRACE(static_cast<int>(c.pattern) * 10 + static_cast<int>(c.direction));
        BirdFlyby* b = Bird(c.pattern, c.direction, {0.5f, 1.0f});
        b->flySpeed = 1.0f;  // stays in view for the whole test
        engine.StepFrames(30);  // Start comes just before the first move
        // Taken from the bird and not from the frame count, so the expected point uses the very
        // time the bird moved by.
        float t = b->flyTime;
        ASSERT_GT(t, 0.4f);
        Vec2 line = Vec2{0.5f, 1.0f} + b->moveDir * t;
        Vec2 p = b->gameObject()->Position();
        switch (c.pattern) {
            case FlyPattern::Sine: {
                // The sway is across the flight line: at t = 0.5 it is 1.5 x sin(1), about 1.26.
                Vec2 want = line + b->perpDir * (1.5f * std::sin(t * 2.0f));
                EXPECT_NEAR(p.x, want.x, 1e-4f);
                EXPECT_NEAR(p.y, want.y, 1e-4f);
                break;
            }
            case FlyPattern::Dive: {
                // A parabola that is zero at both ends of the 1.5 s dive and deepest, -3, in the
                // middle. At t = 0.5, u is 1/3 and the offset -4 x 1/3 x 2/3 x 3, about -2.67.
                // Sideways flights dip in y, vertical ones shift in x.
                float u = t / 1.5f, o = -4.0f * u * (1.0f - u) * 3.0f;
                bool horizontal = c.direction == FlyDirection::Rightward;
                EXPECT_NEAR(p.x, line.x + (horizontal ? 0.0f : o), 1e-4f);
                EXPECT_NEAR(p.y, line.y + (horizontal ? o : 0.0f), 1e-4f);
                break;
            }
            default: {
                // A steady sine plus noise centred on zero by the -0.5. The bird's own
                // erraticTargetOffset picks its noise track, so it has to be read from the bird.
                float off = 0.6f * std::sin(t * 3.5f) + 1.2f * (engine::PerlinNoise(t * 2.5f, b->erraticTargetOffset) - 0.5f);
                EXPECT_NEAR(p.x, line.x, 1e-4f);
                EXPECT_NEAR(p.y, line.y + off, 1e-4f);
            }
        }
        engine::Object::Destroy(b->gameObject());
    }
}

TEST_F(AmbientBirdsTest, RightwardBirdsMirrorSidewaysUpwardBirdsUpsideDown) {
    BirdFlyby* right = Bird(FlyPattern::Dive, FlyDirection::Rightward);
    BirdFlyby* up = Bird(FlyPattern::Dive, FlyDirection::Upward);
    BirdFlyby* left = Bird(FlyPattern::Dive, FlyDirection::Leftward);
    engine.Step();
    EXPECT_LT(right->gameObject()->LocalScale().x, 0.0f);
    EXPECT_GT(right->gameObject()->LocalScale().y, 0.0f);
    EXPECT_LT(up->gameObject()->LocalScale().y, 0.0f);
    EXPECT_GT(up->gameObject()->LocalScale().x, 0.0f);
    // The art faces left, so a leftward bird keeps its scale untouched.
    EXPECT_EQ(left->gameObject()->LocalScale(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(left->moveDir, Vec2(-1.0f, 0.0f));
}

TEST_F(AmbientBirdsTest, TheShadowLiesOnTheGroundSmallerAndFainterTheHigherTheBird) {
    BirdFlyby* b = Bird(FlyPattern::Dive, FlyDirection::Leftward, {2.0f, 1.0f}, true);
    b->flySpeed = 0.0f;
    // With so long a dive u stays near 0, and so does the dive offset.
    b->diveDuration = 1e9f;  // the bird keeps its start height
    engine.Step();
    engine.Step();
    GameObject* shadow = b->shadowTransform.Get();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->Parent(), nullptr);  // detached: it no longer follows the bird's transform
    EXPECT_NEAR(shadow->Position().y, 1.0f - 3.0f, 1e-4f);
    EXPECT_NEAR(shadow->LocalScale().x, 2.0f * 0.7f, 1e-3f);
    EXPECT_NEAR(shadow->LocalScale().y, 0.5f * 0.7f, 1e-3f);
    EXPECT_NEAR(b->shadowSprite->color.a, 0.3f * 0.65f, 1e-3f);
    // One below the bird's order of 40, so the shadow is drawn beneath its bird.
    EXPECT_EQ(b->shadowSprite->sortingOrder, 39);
}

TEST_F(AmbientBirdsTest, ABirdLeavingTheViewTakesItsShadowAndItsTimersFindNothingLater) {
    BirdFlyby* b = Bird(FlyPattern::Dive, FlyDirection::Leftward, {0.0f, 2.0f}, true);
    b->diveDepth = 0.0f;
    b->flySpeed = 20.0f;
    // b dangles once the bird is destroyed, so the later checks go through a Ref.
    engine::Ref<GameObject> bird(b->gameObject());
    engine.Step();
    // Read after the first step, when Start has set it. The shadow is detached by then, so it
    // doesn't go with its parent and the bird must remove it itself.
    engine::Ref<GameObject> shadow = b->shadowTransform;
    ASSERT_TRUE(shadow);
    engine.StepSeconds(1.5);  // 30 units: far past 40% of the view's width
    EXPECT_FALSE(bird);
    EXPECT_FALSE(shadow);
    engine.StepSeconds(20.0);  // the 20 s removals fire on objects already gone
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AmbientBirdsTest, WithoutACameraABirdGoesAfterTwentySeconds) {
    // Without a main camera there is no view to leave, so only the 20 s timers can remove the bird
    // and its shadow.
    camera->gameObject()->SetActive(false);
    BirdFlyby* b = Bird(FlyPattern::Dive, FlyDirection::Leftward, {}, true);
    engine::Ref<GameObject> bird(b->gameObject());
    engine.Step();
    engine::Ref<GameObject> shadow = b->shadowTransform;
    engine.StepSeconds(19.5);
    EXPECT_TRUE(bird);
    EXPECT_TRUE(shadow);
    engine.StepSeconds(1.0);
    EXPECT_FALSE(bird);
    EXPECT_FALSE(shadow);
}

TEST_F(AmbientBirdsTest, AKingfisherReportsOnceAfterASecondInFlightUnlessItLeftBefore) {
    const char* key = "MobileAchDidYouSeeThatUnlocked";
    struct Case {
        float speed;
        bool reports;
    };
    // At speed 40 the bird has gone 36 units by 0.9 s and is out of view before its report is due;
    // at speed 2 it has gone about 2 units after a second and is still in sight.
    for (Case c : {Case{40.0f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.speed);
        // Cleared for each case, so neither an earlier unlock nor earlier log lines can stand in
        // for this bird's report.
        engine::Prefs::DeleteKey(key);
        log.Clear();
        BirdFlyby* b = Bird(FlyPattern::Dive, FlyDirection::Leftward);
        b->isKingfisher = true;
        b->diveDepth = 0.0f;
        b->flySpeed = c.speed;
        engine.StepSeconds(0.9);
        EXPECT_EQ(engine::Prefs::GetInt(key, 0), 0);
        engine.StepSeconds(2.0);
        EXPECT_EQ(engine::Prefs::GetInt(key, 0), c.reports ? 1 : 0);
        int lines = 0;
        for (const engine::LogLine& line : log.Lines())
            lines += line.text == "[BirdFlyby] Kingfisher spotted! Triggering achievement.";
        EXPECT_EQ(lines, c.reports ? 1 : 0);
    }
}

}  // namespace

#include "ui/MenuFishSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AmbientFish.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The title scene as the game builds it, its spawner and the fish it keeps.
class MenuFishSpawnerTest : public SceneFixture {
protected:
    void OpenTitle() {
        LoadScene("MainMenu");
        spawner = engine::World::Instance().FindObjectOfType<MenuFishSpawner>();
        ASSERT_NE(spawner, nullptr);
    }
    static engine::SpriteRenderer* SpriteOf(const Ref<GameObject>& fish) {
        return fish ? fish->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    bool IsFront(const Ref<GameObject>& fish) const {
        const auto& front = spawner->FrontFish();
        return std::find(front.begin(), front.end(), fish) != front.end();
    }
    // Swimmers that were not there at the last call, in spawn order.
    std::vector<Ref<GameObject>> NewFish() {
        std::vector<Ref<GameObject>> fresh;
        for (const Ref<GameObject>& f : spawner->AllFish())
            if (std::find(seen.begin(), seen.end(), f) == seen.end()) {
                fresh.push_back(f);
                seen.push_back(f);
            }
        return fresh;
    }
    void LogACatch(const std::string& species) {
        FishLogManager* log = FishLogManager::Instance();
        Fish* fish = log->FindSpecies(species);
        ASSERT_NE(fish, nullptr);
        log->LogFish(CaughtFish(*fish, fish->availableRarities.front()));
    }

    MenuFishSpawner* spawner = nullptr;
    std::vector<Ref<GameObject>> seen;
};

// The water fills at once to 60 % of the limit, then never holds more than the
// limits; a catch (logged before the title opens, or while it shows) switches
// to the busier limits and the shorter intervals.
TEST_F(MenuFishSpawnerTest, LimitsAndIntervalsFollowWhetherAnythingWasCaught) {
    enum class Catch { None, BeforeOpening, WhileOpen };
    struct Case {
        const char* name;
        Catch caught;
        std::size_t prewarmed;
        int maxTotal, maxFront;
        float minInterval, maxInterval;
    };
    const Case cases[] = {
        {"nothing caught", Catch::None, 6, 10, 3, 1.0f, 3.0f},
        {"caught in an earlier session", Catch::BeforeOpening, 12, 20, 6, 0.4f, 1.2f},
        {"caught while the title shows", Catch::WhileOpen, 6, 20, 6, 0.4f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        if (c.caught == Catch::BeforeOpening) engine::Prefs::SetInt("FishLog_Pebble Minnow_Common", 2);
        engine::Prefs::Save();
        Restart();
        OpenTitle();
        EXPECT_EQ(spawner->AllFish().size(), c.prewarmed);
        // New swimmers barely move, so the water fills up to its limit.
        spawner->minSpeed = spawner->maxSpeed = 0.05f;
        if (c.caught == Catch::WhileOpen) {
            EXPECT_FALSE(spawner->HasCaughtFish());
            LogACatch("Pebble Minnow");
        }
        EXPECT_EQ(spawner->HasCaughtFish(), c.caught != Catch::None);
        EXPECT_EQ(spawner->MaxTotal(), c.maxTotal);
        EXPECT_EQ(spawner->MaxFront(), c.maxFront);

        std::size_t most = 0, mostFront = 0;
        float lastTimer = spawner->Timer();
        int resets = 0;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            Step();
            most = std::max(most, spawner->AllFish().size());
            mostFront = std::max(mostFront, spawner->FrontFish().size());
            if (spawner->Timer() > lastTimer) {
                ++resets;
                EXPECT_GE(spawner->Timer() + 1.0f / 60.0f, c.minInterval);
                EXPECT_LE(spawner->Timer(), c.maxInterval);
            }
            lastTimer = spawner->Timer();
        }
        EXPECT_EQ(most, static_cast<std::size_t>(c.maxTotal));
        EXPECT_LE(mostFront, static_cast<std::size_t>(c.maxFront));
        EXPECT_GT(resets, 20);
    }
}

// With every draw asking for the near band, the band fills to its limit and
// every later swimmer goes far all the same.
TEST_F(MenuFishSpawnerTest, AFullNearBandSendsNewSwimmersFar) {
    OpenTitle();
    spawner->chanceForFarFish = 0.0f;
    spawner->maxTotalFish = 40;
    NewFish();
    int far = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // Swimmers only leave during a frame, so a far one means the band was still full.
        std::size_t frontBefore = spawner->FrontFish().size();
        Step();
        for (const Ref<GameObject>& fish : NewFish()) {
            if (IsFront(fish)) continue;
            ++far;
            EXPECT_EQ(frontBefore, 3u);
            EXPECT_LT(SpriteOf(fish)->sortingOrder, spawner->frontSortingOrder);
            EXPECT_LE(std::abs(fish->LocalScale().x), 0.5f + 0.7f * 0.4f + 1e-4f);
        }
        EXPECT_LE(spawner->FrontFish().size(), 3u);
    }
    EXPECT_GT(far, 5);
}

// Regular swimmers come in from the left first, then from each side in turn,
// each facing and swimming the way it goes.
TEST_F(MenuFishSpawnerTest, RegularSwimmersAlternateSidesStartingFromTheLeft) {
    OpenTitle();
    NewFish();  // the prewarmed ones start anywhere
    std::vector<int> sides;
    for (int frame = 0; frame < 60 * 30 && sides.size() < 6; ++frame) {
        Step();
        for (const Ref<GameObject>& fish : NewFish()) {
            float x = fish->Position().x;
            EXPECT_GT(std::abs(x), 10.5f);
            int direction = fish->GetComponent<AmbientFish>()->Direction();
            sides.push_back(x < 0 ? -1 : 1);
            EXPECT_EQ(direction, x < 0 ? 1 : -1);
            // Mirrored exactly when it swims right: the template faces left.
            EXPECT_EQ(fish->LocalScale().x < 0, direction > 0);
        }
    }
    EXPECT_EQ(sides, (std::vector<int>{-1, 1, -1, 1, -1, 1}));
}

// Before a catch every swimmer wears the template's artwork; after one, only
// caught species and rarities, and never a boss while bosses are excluded.
TEST_F(MenuFishSpawnerTest, SwimmersWearCaughtArtworkButNeverABoss) {
    OpenTitle();
    for (const Ref<GameObject>& fish : spawner->AllFish())
        EXPECT_EQ(SpriteOf(fish)->ArtId(), "fish/pebble_minnow/common");

    FishLogManager::Instance()->Debug_UnlockAllFishAllRarities();
    const std::vector<std::string>& cache = spawner->CaughtSpriteCache();
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(std::count(cache.begin(), cache.end(), "kraken/portrait"), 0);
    EXPECT_EQ(std::count(cache.begin(), cache.end(), "fish/lamplight_angler/legendary"), 1);

    NewFish();
    int dressed = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        for (const Ref<GameObject>& fish : NewFish()) {
            ++dressed;
            const std::string& art = SpriteOf(fish)->ArtId();
            EXPECT_NE(std::find(cache.begin(), cache.end(), art), cache.end()) << art;
        }
    }
    EXPECT_GT(dressed, 10);

    spawner->excludeBossFish = false;
    spawner->BuildCaughtSpriteCache();
    EXPECT_EQ(std::count(cache.begin(), cache.end(), "kraken/portrait"), 1);
}

// Without the fish log the preferences answer which rarities were caught.
TEST_F(MenuFishSpawnerTest, WithoutAFishLogThePreferencesTellWhatWasCaught) {
    OpenTitle();
    std::vector<Fish*> pool = FishLogManager::Instance()->allFish;
    engine::Object::Destroy(FishLogManager::Instance()->gameObject());
    spawner->fishSpeciesPool = pool;
    spawner->BuildCaughtSpriteCache();
    EXPECT_FALSE(spawner->HasCaughtFish());
    engine::Prefs::SetInt("FishLog_Lilypad Perch_Rare", 1);
    spawner->BuildCaughtSpriteCache();
    EXPECT_EQ(spawner->CaughtSpriteCache(), (std::vector<std::string>{"fish/lilypad_perch/rare"}));
}

// Each band hands out its 64 draw orders in turn and every swimmer gets the
// next of 256 depth steps, so no two recent swimmers share a place in the
// drawing order.
TEST_F(MenuFishSpawnerTest, DrawOrdersCycleWithinEachBandAndDepthsThroughTheirSteps) {
    OpenTitle();
    // Every swimmer stays, so the list holds them all in spawn order.
    for (const Ref<GameObject>& fish : spawner->AllFish()) fish->GetComponent<AmbientFish>()->destroyX = 1e9f;
    // One swimmer a frame, and room for all of them.
    spawner->maxTotalFish = spawner->maxFrontFish = 2000;
    spawner->minSpawnInterval = spawner->maxSpawnInterval = 0.0f;
    StepSeconds(5.5);
    const auto& all = spawner->AllFish();
    ASSERT_GT(all.size(), 300u);
    int far = 0, near = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        engine::SpriteRenderer* sprite = SpriteOf(all[i]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->depth, 0.001f * static_cast<float>(i % 256)) << i;
        if (IsFront(all[i])) {
            EXPECT_EQ(sprite->sortingOrder, 64 + near++ % 64) << i;
        } else {
            EXPECT_EQ(sprite->sortingOrder, far++ % 64) << i;
        }
    }
    EXPECT_GT(far, 64);
    EXPECT_GT(near, 64);
    EXPECT_TRUE(engine::Camera::Main()->sortByDepth);
}

// The two bands overlap when the near base is less than a band's run above the
// far one; the title's own values keep them apart.
TEST_F(MenuFishSpawnerTest, OverlappingBandsAreReportedOnce) {
    OpenTitle();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[MenuFishSpawner]"));
    auto* overlapping = engine::World::Instance().CreateObject("Spawner")->AddComponent<MenuFishSpawner>();
    overlapping->frontSortingOrder = 10;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[MenuFishSpawner] frontSortingOrder (10) must be at least 64 above farSortingOrder (0) "
                             "so the two bands don't overlap. Increase frontSortingOrder, decrease "
                             "sortingOrderSlotsPerBand, or front fish may be drawn behind far fish."));
    // Without a template nothing spawns.
    EXPECT_TRUE(overlapping->AllFish().empty());
}

}  // namespace

// Every zone's ambient cast in the assembled fishing scene: each zone has its
// own, every picture exists, and nothing of it ever stands or roams over the
// pond or under the interface's corners while the scene plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/FishingSceneBuilder.h"
#include "app/fishing/AmbientCastBuilder.h"
#include "app/fishing/ZoneSceneries.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AmbientBirdSpawner.h"
#include "presentation/AmbientCritter.h"
#include "presentation/AmbientFish.h"
#include "presentation/BirdFlyby.h"
#include "presentation/ButterflyMovement.h"
#include "presentation/GhostEffect.h"
#include "presentation/RailCartMover.h"
#include "presentation/SceneryAnimators.h"
#include "story/CutsceneManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// The drawn rectangle of a sprite: its size, pivot, flips, scale and rotation.
Rect DrawnBounds(const engine::SpriteRenderer& sr) {
    // Works out the four corners around the pivot, turns and moves them into the world, and
    // returns the upright box around them. For a turned sprite that box is larger than the
    // picture: a unit square at 45 degrees gives about 1.41 each way.
    const GameObject* go = sr.gameObject();
    engine::Sprite art = engine::ProceduralArt::Instance().Find(sr.ArtId());
    Vec2 scale = go->LossyScale(), size = sr.LocalSize();
    float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    Vec2 pivot = art.pivot;
    // The sizes above use absolute scales, so mirroring shows up only in the pivot. A flip and a
    // negative scale cancel each other: a pivot of 0.25 becomes 0.75 with one of them and stays
    // 0.25 with both.
    if (sr.flipX != (scale.x < 0)) pivot.x = 1.0f - pivot.x;
    if (sr.flipY != (scale.y < 0)) pivot.y = 1.0f - pivot.y;
    // Corners relative to the pivot: a width of 2 with a pivot of 0.25 runs from -0.5 to 1.5.
    Vec2 lo{-pivot.x * w, -pivot.y * h}, hi{(1 - pivot.x) * w, (1 - pivot.y) * h};
    Vec2 corners[] = {lo, hi, {lo.x, hi.y}, {hi.x, lo.y}};
    Vec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
    for (Vec2 c : corners) {
        Vec2 p = go->Position() + engine::Rotate(c, go->Rotation());
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Inside one of the open stretches the zone's scenery publishes.
bool InsideLand(const Rect& r, const ZoneData* zone) {
    // The rectangle must fit within a single stretch, give or take 0.02 units a side; one lying
    // across two neighbouring stretches counts as outside. A zone with no stretches contains
    // nothing.
    const float slack = 0.02f;
    for (const Rect& land : brindlecove::LandAreas(zone))
        if (r.x >= land.x - slack && r.y >= land.y - slack && r.x + r.w <= land.x + land.w + slack &&
            r.y + r.h <= land.y + land.h + slack)
            return true;
    return false;
}

// Strict comparisons, so rectangles that only share an edge do not overlap: spans 0 to 2 and 2 to
// 3 fail on 2 < 2.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Birds, their shadows and the faint shapes under the surface cross the pond by design.
bool UnderBird(const GameObject* go) {
    // A shadow is known by its own name. For the rest the walk starts at the object and climbs
    // through its parents, so any part of a bird is excused along with it.
    if (go->Name() == "Shadow") return true;
    for (; go; go = go->Parent())
        if (go->GetComponent<BirdFlyby>() || go->Name() == "PondShadow") return true;
    return false;
}

class AmbientCastTest : public SceneFixture {
protected:
    // Marks the day and zone cutscenes of days 1 to 3 as seen, so none holds up the scene. The
    // start zone has to be set before the load, which builds the scene for it.
    void OpenZone(const std::string& zone) {
        for (int day = 1; day <= 3; ++day) {
            engine::Prefs::SetInt(CutsceneManager::DaySeenKey(day), 1);
            engine::Prefs::SetInt(CutsceneManager::ZoneSeenKey(zone, day), 1);
        }
        brindlecove::SetFishingStartZone(zone);
        LoadScene("FishingScene");
    }
    // Looked up by name at each call, because every scene load builds another cast.
    GameObject* Cast() const { return engine::World::Instance().Find("AmbientCast"); }
};

TEST_F(AmbientCastTest, EveryZonesLandKeepsClearOfThePondAndItsShore) {
    LoadScene("MenuScene");
    // The pond is centred on the origin and widened by 0.6 on every side: the corner moves out by
    // 0.6 and each size grows by 1.2.
    const Rect pond{-brindlecove::kPondWidth * 0.5f - 0.6f, -brindlecove::kPondHeight * 0.5f - 0.6f,
                    brindlecove::kPondWidth + 1.2f, brindlecove::kPondHeight + 1.2f};
    // Pins the number of zones, so an empty or shortened list cannot let the loop pass unchecked.
    ASSERT_EQ(GameManager::Instance()->allZones.size(), 14u);
    for (const ZoneData* zone : GameManager::Instance()->allZones) {
        SCOPED_TRACE(zone->zoneName);
        for (const Rect& land : brindlecove::LandAreas(zone)) EXPECT_FALSE(Overlaps(land, pond)) << land.x << "," << land.y;
    }
}

// Each zone is played for a while; every sprite of the cast is sampled as it
// moves, spins, pops and paces.
TEST_F(AmbientCastTest, EveryZonesCastHasItsPicturesAndStaysOnLand) {
    LoadScene("MenuScene");
    std::vector<std::string> zones;
    // Names are kept rather than zone pointers, since the loop below loads a new scene for each
    // one.
    for (const ZoneData* zone : GameManager::Instance()->allZones) zones.push_back(zone->zoneName);
    ASSERT_EQ(zones.size(), 14u);
    // These sets and flags gather over all zones. No single zone needs every kind; the totals are
    // checked after the loop. Sharing checkedArt also means each picture is rendered once, however
    // many zones use it.
    std::set<std::string> birdKinds, checkedArt, kinds;
    bool kingfisher = false, cart = false, ghost = false, spin = false;
    for (const std::string& zone : zones) {
        SCOPED_TRACE(zone);
        // Cleared before the zone opens, so an [AmbientLife] message found afterwards belongs to
        // this zone.
        log.Clear();
        OpenZone(zone);
        GameObject* cast = Cast();
        ASSERT_TRUE(cast);
        EXPECT_FALSE(log.Contains("[AmbientLife]")) << "the zone's cast is missing or damaged";
        auto* spawner = cast->GetComponentInChildren<AmbientBirdSpawner>();
        ASSERT_TRUE(spawner) << "every zone has birds";
        EXPECT_FALSE(spawner->birds.empty());
        for (auto& entry : spawner->birds) {
            // Builds each kind of bird straight from its factory instead of waiting for the
            // spawner to choose it. The bird is destroyed again at the end of the pass so it does
            // not linger in the cast.
            GameObject* bird = entry.prefab(cast);
            auto* flyby = bird->GetComponent<BirdFlyby>();
            ASSERT_TRUE(flyby);
            EXPECT_TRUE(flyby->shadowSprite);
            kingfisher |= flyby->isKingfisher;
            const std::string& art = bird->GetComponent<engine::SpriteRenderer>()->ArtId();
            birdKinds.insert(art);
            if (checkedArt.insert(art).second) {
                EXPECT_TRUE(engine::ProceduralArt::Instance().Render(art)) << art;
            }
            engine::Object::Destroy(bird);
        }
        ghost |= cast->GetComponentInChildren<GhostEffect>() != nullptr;
        cart |= cast->GetComponentInChildren<RailCartMover>() != nullptr;
        spin |= cast->GetComponentInChildren<LightHouseSpin>() != nullptr;
        auto seen = [&](const char* kind, bool present) {
            if (present) kinds.insert(kind);
        };
        seen("ReactiveProp", cast->GetComponentInChildren<ReactiveProp>());
        seen("ScalePop", cast->GetComponentInChildren<ScalePop>());
        seen("SpriteParallax", cast->GetComponentInChildren<SpriteParallax>());
        seen("ReflectionUpdater", cast->GetComponentInChildren<ReflectionUpdater>());
        seen("RotatingFan", cast->GetComponentInChildren<RotatingFan>());
        seen("MoveTween", cast->GetComponentInChildren<MoveTween>());
        seen("RotateTween", cast->GetComponentInChildren<RotateTween>());
        seen("ScaleTween", cast->GetComponentInChildren<ScaleTween>());
        seen("ButterflyMovement", cast->GetComponentInChildren<ButterflyMovement>());
        seen("AmbientCritter", cast->GetComponentInChildren<AmbientCritter>());
        int sprites = 0;
        const ZoneData* here = GameManager::Instance()->currentZone;
        std::set<const GameObject*> strayed;  // each stray reported once
        // 48 samples a quarter of a second apart cover 12 seconds of play per zone.
        for (int sample = 0; sample < 48; ++sample) {
            StepSeconds(0.25);
            // Collected anew for each sample, as sprites can come and go while the scene runs.
            std::vector<engine::SpriteRenderer*> all;
            cast->GetComponentsInChildren(all);
            for (engine::SpriteRenderer* sr : all) {
                if (UnderBird(sr->gameObject())) continue;
                ++sprites;
                if (checkedArt.insert(sr->ArtId()).second) {
                    EXPECT_TRUE(engine::ProceduralArt::Instance().Render(sr->ArtId())) << sr->ArtId();
                }
                Rect r = DrawnBounds(*sr);
                // The insert is reached only for a sprite that is off the land, and succeeds only
                // the first time, so the message gives the earliest sample at which it strayed.
                // The failure does not stop the test, and other strays are still reported.
                if (!InsideLand(r, here) && strayed.insert(sr->gameObject()).second)
                    ADD_FAILURE() << sr->gameObject()->Name() << " " << sr->ArtId() << " at " << r.x << "," << r.y << " "
                                  << r.w << "x" << r.h << " after " << (sample + 1) * 0.25 << " s is off the zone's land";
            }
        }
        // Without this, a cast made of nothing but birds and shadows would pass with no sprite
        // checked.
        EXPECT_GT(sprites, 0);
        std::vector<AmbientFish*> fish;
        cast->GetComponentsInChildren(fish);
        seen("AmbientFish", !fish.empty());
    }
    // Ten kinds are noted before the sampling and AmbientFish after it, which makes the eleven.
    EXPECT_EQ(kinds.size(), 11u) << "every animator and kind of life is placed somewhere";
    EXPECT_TRUE(kingfisher);
    EXPECT_TRUE(cart);
    EXPECT_TRUE(ghost);
    EXPECT_TRUE(spin);
    EXPECT_GE(birdKinds.size(), 5u);
}

// A flower by the starter pond pops in, then grows under the pointer and settles when it leaves.
TEST_F(AmbientCastTest, AReactivePropByThePondAnswersThePointerOverItsPicture) {
    OpenZone("Starter Pond");
    StepSeconds(2.0);
    std::vector<ReactiveProp*> props;
    Cast()->GetComponentsInChildren(props);
    ASSERT_FALSE(props.empty());
    GameObject* flower = props.front()->gameObject();
    // Taken after two seconds, when the pop-in should be over; both later checks compare with this
    // scale.
    Vec2 rest = flower->LocalScale();
    EXPECT_GT(rest.x, 0.5f);  // popped in
    // Measured before the pointer arrives, so the aim is at the flower's resting size.
    Rect drawn = DrawnBounds(*flower->GetComponent<engine::SpriteRenderer>());
    engine::Camera* camera = engine::Camera::Main();
    // The top of the picture, well above the object's own origin at its foot.
    engine::Input::Injector().MovePointer(camera->WorldToScreenPoint({drawn.x + drawn.w * 0.5f, drawn.y + drawn.h * 0.8f}));
    StepSeconds(0.5);
    EXPECT_NEAR(flower->LocalScale().x, rest.x * 1.1f, 1e-3f);
    // The world origin is the middle of the pond, where no land lies, so the pointer is certainly
    // off the flower.
    engine::Input::Injector().MovePointer(camera->WorldToScreenPoint({0.0f, 0.0f}));
    StepSeconds(0.5);
    EXPECT_NEAR(flower->LocalScale().x, rest.x, 1e-3f);
}

// The title scene names its cast as the fishing scene does, so the same lookup finds it.
TEST_F(AmbientCastTest, BirdsAndButterfliesLiveOverTheTitlesLake) {
    LoadScene("MainMenu");
    GameObject* cast = Cast();
    ASSERT_TRUE(cast);
    auto* spawner = cast->GetComponentInChildren<AmbientBirdSpawner>();
    ASSERT_TRUE(spawner);
    EXPECT_FALSE(spawner->birds.empty());
    std::vector<ButterflyMovement*> butterflies;
    cast->GetComponentsInChildren(butterflies);
    EXPECT_FALSE(butterflies.empty());
    EXPECT_FALSE(log.Contains("[AmbientLife]"));
}

// A damaged cast file: a clear error naming the file and the field, the
// field's default in its place, and the rest of the cast still placed.
class DamagedAmbientLifeTest : public AmbientCastTest {
protected:
    // The content is copied to a temporary folder before contentDir is pointed there, so the
    // damage never reaches the real files. The base fixture's run is shut down here; each case
    // restarts on the copy.
    void SetUp() override {
        AmbientCastTest::SetUp();
        std::filesystem::copy(contentDir, pack.Path(), std::filesystem::copy_options::recursive);
        Shutdown();
        contentDir = pack.Path();
    }
    void Write(const std::string& text) {
        // Replaces the whole cast file. The stream is a temporary that closes at the end of the
        // statement, so the text is on disk before the restart.
        std::ofstream(pack.Path() + "/Scenery/AmbientLife.json", std::ios::trunc) << text;
    }
    TempDir pack;
};

TEST_F(DamagedAmbientLifeTest, BadFieldsAreNamedAndTheirDefaultsUsed) {
    struct Case {
        const char* name;
        std::string file;
        std::string error;  // a fragment of the logged error
        int butterflies;    // placed despite the damage
        int spawners;
    };
    const std::string zone = "\"zones/starter_pond/scenery\"";
    // Each case pairs a damaged file with what must survive it. In the first, the bad 'min' falls
    // back to its default and the butterfly is still placed, while an empty list of kinds still
    // yields a spawner. In the second, both butterflies appear, but there is no 'birds' entry and
    // so no spawner.
    const Case cases[] = {
        {"a field of the wrong type", "{" + zone + ": {\"butterflies\": [{\"min\": \"low\"}], \"birds\": {\"kinds\": []}}}",
         "butterflies[0]: 'min' should be two numbers", 1, 1},
        {"an unknown picture", "{" + zone + ": {\"butterflies\": [{\"tint\": \"plaid\"}, {}]}}",
         "no picture 'butterfly/plaid'", 2, 0},
        {"an unknown flight pattern", "{" + zone + ": {\"birds\": {\"kinds\": [{\"pattern\": \"Loop\"}]}}}",
         "'pattern' should be one of", 0, 1},
        {"a list that is not one", "{" + zone + ": {\"butterflies\": 3, \"birds\": {}}}", "'butterflies' should be a list", 0, 1},
        {"a zone that is not an object", "{" + zone + ": []}", "should be an object; nothing placed", 0, 0},
        {"a file that is not a map", "[1, 2]", "should map zonePrefab ids to casts", 0, 0},
        {"broken JSON", "{" + zone + ": {", "AmbientLife", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        // The restart follows the write so that the new run reads this case's file.
        Restart();
        OpenZone("Starter Pond");
        GameObject* cast = Cast();
        ASSERT_TRUE(cast);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        std::vector<ButterflyMovement*> butterflies;
        cast->GetComponentsInChildren(butterflies);
        EXPECT_EQ(static_cast<int>(butterflies.size()), c.butterflies);
        std::vector<AmbientBirdSpawner*> spawners;
        cast->GetComponentsInChildren(spawners);
        EXPECT_EQ(static_cast<int>(spawners.size()), c.spawners);
        // Even the butterfly with the unknown tint must end up with a picture that can be drawn.
        for (ButterflyMovement* b : butterflies)
            EXPECT_TRUE(engine::ProceduralArt::Instance().Render(b->gameObject()->GetComponent<engine::SpriteRenderer>()->ArtId()));
        // Keeps one case's error from satisfying the next case's check.
        log.Clear();
    }
}

}  // namespace

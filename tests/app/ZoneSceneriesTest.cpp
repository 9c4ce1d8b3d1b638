/*
 * Checks that each zone of the content has scenery of its own and that the fishing scene built
 * from it leaves the pond clear. The lookup tests call SceneryFor directly and read its warnings
 * from the log. The scene tests choose a zone with SetFishingStartZone, load FishingScene and
 * inspect the objects they find in the world, so the zone has to be chosen before the load. The
 * water tests follow one image from the water camera through its texture to the material of the
 * tiles.
 */
#include "app/fishing/ZoneSceneries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/FishingSceneBuilder.h"
#include "app/fishing/WaterLayerBuilder.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "presentation/WaterCameraTextureScaler.h"
#include "presentation/WaterSurface.h"
#include "tests/support/SceneFixture.h"

namespace {

using brindlecove::SceneryFor;

class ZoneSceneriesTest : public SceneFixture {};

// A zone record added to the content without a scenery row would fish in the default pond.
TEST_F(ZoneSceneriesTest, EveryContentZoneHasItsOwnScenery) {
    LoadScene("MenuScene");
    // With no zones the loop would pass without having checked anything.
    ASSERT_FALSE(GameManager::Instance()->allZones.empty());
    for (const ZoneData* zone : GameManager::Instance()->allZones) {
        // Cleared for each zone, so that the count belongs to this lookup and not to the scene
        // load or the zone before. The returned scenery is not needed: the warning is the sign of
        // a fallback.
        log.Clear();
        SceneryFor(zone);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << zone->zonePrefab;
    }
}

TEST_F(ZoneSceneriesTest, AnUnknownIdFallsBackToTheDefaultPondAndSaysWhich) {
    ZoneData zone;
    zone.zoneName = "Nowhere";
    zone.zonePrefab = "zones/nowhere/scenery";
    // No zone at all is a normal request for the default pond and logs nothing; an id that is not
    // known gives the same pond with a warning.
    const brindlecove::ZoneScenery& quiet = SceneryFor(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // Compares addresses: both calls must return the same lasting object, not two equal ones.
    EXPECT_EQ(&SceneryFor(&zone), &quiet);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zones/nowhere/scenery"));
}

}  // namespace

// ---------------------------------------------------------------- each zone's own place, in its scene


namespace {

using engine::Rect;

// Rects that merely touch do not overlap: one spanning x 0 to 2 and one starting at 2 fail the
// test 2 < 2.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
// Edges may coincide here, so a rect counts as inside itself.
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The resting view at 16:9: 10.8 units high.
constexpr Rect kView{-9.6f, -5.4f, 19.2f, 10.8f};

// The parameter is a zone's enum name, as GameLevelName gives it.
class ZoneSceneryScene : public SceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        // The start zone is kept outside the scene. Setting it back in TearDown also covers tests
        // that stop at a fatal assertion.
        brindlecove::SetFishingStartZone("");
        SceneFixture::TearDown();
    }
};

TEST_P(ZoneSceneryScene, TheZoneStandsInItsOwnSurroundingsAroundAClearPond) {
    brindlecove::SetFishingStartZone(GetParam());
    LoadScene("FishingScene");
    const ZoneData* zone = GameManager::Instance()->currentZone;
    ASSERT_TRUE(zone);
    // Proves that the requested zone was really taken, so a misspelt parameter fails here instead
    // of testing another place. The std::string makes this a comparison of text.
    ASSERT_EQ(GameLevelName(zone->level), std::string(GetParam()));
    const brindlecove::ZoneScenery& scenery = SceneryFor(zone);
    const brindlecove::ZoneScenery& plain = SceneryFor(nullptr);
    EXPECT_NE(&scenery, &plain);
    EXPECT_NE(scenery.key, plain.key);

    // The scene shows this zone's picture under the water, covering the view.
    engine::GameObject* surroundings = engine::World::Instance().Find("Surroundings");
    ASSERT_TRUE(surroundings);
    auto* picture = surroundings->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite.Valid());
    EXPECT_EQ(picture->sprite.name, "scenery#" + scenery.key);
    ASSERT_TRUE(picture->WorldBounds());
    // The view is the inner rect: the picture must reach at least from -9.6 to 9.6 across and from
    // -5.4 to 5.4 up.
    EXPECT_TRUE(Inside(kView, *picture->WorldBounds()));
    // The lower sorting order is drawn first, which puts the picture beneath the water tiles.
    EXPECT_LT(picture->sortingOrder, engine::World::Instance().Find("Water")->GetComponent<engine::Tilemap>()->sortingOrder);

    const Rect pond = brindlecove::PondRect();
    ASSERT_GE(scenery.props.size(), 8u) << "a bare bank";
    for (const PropPlacement& prop : scenery.props)
        EXPECT_FALSE(Overlap(SceneryArt::Footprint(prop), pond))
            << SceneryArt::Name(prop.kind) << " at " << prop.at.x << "," << prop.at.y << " stands over the water";
    ASSERT_FALSE(scenery.landAreas.empty());
    for (const Rect& land : brindlecove::LandAreas(zone)) {
        EXPECT_FALSE(Overlap(land, pond)) << land.x << "," << land.y;
        EXPECT_TRUE(Inside(land, kView)) << land.x << "," << land.y << " " << land.w << "x" << land.h;
        // Keeps slivers out of the land list: a strip of 1 x 0.5 units has an area of exactly 0.5
        // and already fails.
        EXPECT_GT(land.w * land.h, 0.5f);
    }

    // Lit props glow as flickering sprites of their own, each off the water.
    std::vector<engine::SpriteRenderer*> sprites;
    engine::World::Instance().FindObjectsOfType(sprites);
    // Two separate counts: lit comes from the scenery's props, glows from sprites in the scene
    // whose object name ends in "Glow". They must match at the end, so that ending is reserved for
    // the glow of a prop.
    int glows = 0, lit = 0;
    for (const PropPlacement& prop : scenery.props) lit += SceneryArt::GlowOf(prop) ? 1 : 0;
    for (engine::SpriteRenderer* s : sprites)
        if (s->gameObject()->Name().ends_with("Glow")) {
            ++glows;
            ASSERT_TRUE(s->SharedMaterial());
            EXPECT_EQ(s->SharedMaterial()->Shader(), engine::MaterialShader::Flicker);
            // The position is the sprite's centre, so the corner lies half a size away: a 2 x 2
            // glow at (3, 1) covers the rect from (2, 0) to (4, 2).
            engine::Vec2 at = s->gameObject()->Position(), half = s->LocalSize() * 0.5f;
            EXPECT_FALSE(Overlap({at.x - half.x, at.y - half.y, half.x * 2, half.y * 2}, pond))
                << s->gameObject()->Name() << " at " << at.x << "," << at.y << " lights up the water";
        }
    EXPECT_EQ(glows, lit);
}

TEST_P(ZoneSceneryScene, TheWaterSamplesTheWaterCamerasImage) {
    brindlecove::SetFishingStartZone(GetParam());
    LoadScene("FishingScene");
    Step(2);
    auto* scaler = engine::World::Instance().FindObjectOfType<WaterCameraTextureScaler>();
    ASSERT_TRUE(scaler && scaler->RuntimeTexture());
    engine::Renderer& renderer = engine::Renderer::Instance();
    // The expected size comes from the scaler's own SizeFor, so this checks that the right scale
    // and output size reach it, not the formula.
    EXPECT_EQ(renderer.GetTextureSize(scaler->RuntimeTexture()->Id()),
              WaterCameraTextureScaler::SizeFor(brindlecove::kWaterTextureScale,
                                                engine::Screen::WorldRenderSize(renderer.OutputSize())));
    auto* waterCamera = scaler->gameObject()->GetComponent<engine::Camera>();
    ASSERT_TRUE(waterCamera);
    EXPECT_EQ(waterCamera->targetTexture, scaler->RuntimeTexture());
    // Exactly one bit may be set: for a layer number of 4 the mask would be 16. The main camera
    // must have that same bit clear.
    EXPECT_EQ(waterCamera->cullingMask, 1u << brindlecove::kWaterLayer);
    engine::Camera* main = engine::Camera::Main();
    ASSERT_TRUE(main && main != waterCamera);
    EXPECT_EQ(main->cullingMask & (1u << brindlecove::kWaterLayer), 0u) << "the main camera would draw the water layer twice";
    // The water camera has to draw first, because the tiles seen by the main camera sample its
    // image in the same frame.
    EXPECT_LT(waterCamera->depth, main->depth);
    // Both cameras need the same height of view, or the sampled image would not line up with the
    // tiles it is laid over.
    EXPECT_FLOAT_EQ(waterCamera->orthographicSize, main->orthographicSize);

    auto* tiles = engine::World::Instance().Find("Water")->GetComponent<engine::Tilemap>();
    ASSERT_TRUE(tiles->material);
    // Closes the chain: the texture the water camera draws into is the one the tiles read.
    EXPECT_EQ(tiles->material->GetTexture(engine::Material::kCameraTex), scaler->RuntimeTexture()->Id());
    auto* surface = engine::World::Instance().FindObjectOfType<WaterSurface>();
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->renderLayer, brindlecove::kWaterLayer);
    EXPECT_TRUE(Inside(brindlecove::PondRect(), surface->area));
}

// The lowest quality level draws flat water: no camera pass, no image over the
// tiles; a higher one brings both back.
TEST_F(ZoneSceneriesTest, TheLowestWaterDetailSkipsTheWaterCamerasPasses) {
    brindlecove::SetFishingStartZone("StarterPond");
    LoadScene("FishingScene");
    Step(1);
    auto* scaler = engine::World::Instance().FindObjectOfType<WaterCameraTextureScaler>();
    ASSERT_TRUE(scaler);
    auto* camera = scaler->gameObject()->GetComponent<engine::Camera>();
    auto material = engine::World::Instance().Find("Water")->GetComponent<engine::Tilemap>()->material;
    ASSERT_TRUE(camera && material);
    // Remembered before the level changes; the higher level must bring back exactly this opacity.
    const float drawn = material->GetFloat(engine::Material::kOpacity);
    EXPECT_GT(drawn, 0.0f);
    // The change is picked up during a frame, hence the step after each SetCurrent.
    engine::QualityLevels::SetCurrent(0);
    Step(1);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(material->GetFloat(engine::Material::kOpacity), 0.0f);
    engine::QualityLevels::SetCurrent(1);
    Step(1);
    EXPECT_TRUE(camera->Enabled());
    EXPECT_EQ(material->GetFloat(engine::Material::kOpacity), drawn);
    // The level is static state, so it is left at the highest preset, index Count() - 1, for
    // whatever runs next.
    engine::QualityLevels::SetCurrent(engine::QualityLevels::Count() - 1);
    brindlecove::SetFishingStartZone("");
}

// A new zone needs its name added here too; the tests that walk allZones pick it up by themselves.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneSceneryScene,
                         ::testing::Values("StarterPond", "ForestLake", "MurkyWaters", "RapidStreams", "BeachLevel",
                                           "SaltwaterCreek", "CaveLevel", "IcePond", "IceRiver", "SpookyLevel",
                                           "LighthouseLevel", "IslandLevel", "OpenOcean", "OceanTrench"));

// Fourteen zones, fourteen places: no two share a picture or a layout.
TEST_F(ZoneSceneriesTest, NoTwoZonesShareTheirSurroundings) {
    LoadScene("MenuScene");
    std::set<std::string> keys;
    // A layout is the ordered list of prop kinds and x positions in tenths, cut to whole numbers:
    // x = 1.26 becomes 12. Height is left out, so moving props up or down does not make two zones
    // different.
    std::set<std::vector<std::pair<int, int>>> layouts;
    for (const ZoneData* zone : GameManager::Instance()->allZones) {
        const brindlecove::ZoneScenery& s = SceneryFor(zone);
        EXPECT_TRUE(keys.insert(s.key).second) << zone->zoneName << " shares " << s.key;
        std::vector<std::pair<int, int>> layout;
        for (const PropPlacement& p : s.props) layout.push_back({static_cast<int>(p.kind), static_cast<int>(p.at.x * 10)});
        EXPECT_TRUE(layouts.insert(layout).second) << zone->zoneName;
    }
    EXPECT_EQ(keys.size(), GameManager::Instance()->allZones.size());
}

}  // namespace

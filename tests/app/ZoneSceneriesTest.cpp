#include "app/fishing/ZoneSceneries.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "tests/support/SceneFixture.h"

namespace {

using brindlecove::SceneryFor;

class ZoneSceneriesTest : public SceneFixture {};

// A zone record added to the content without a scenery row would fish in the default pond.
TEST_F(ZoneSceneriesTest, EveryContentZoneHasItsOwnScenery) {
    LoadScene("MenuScene");
    ASSERT_FALSE(GameManager::Instance()->allZones.empty());
    for (const ZoneData* zone : GameManager::Instance()->allZones) {
        log.Clear();
        SceneryFor(zone);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << zone->zonePrefab;
    }
}

TEST_F(ZoneSceneriesTest, AnUnknownIdFallsBackToTheDefaultPondAndSaysWhich) {
    ZoneData zone;
    zone.zoneName = "Nowhere";
    zone.zonePrefab = "zones/nowhere/scenery";
    const brindlecove::ZoneScenery& quiet = SceneryFor(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(&SceneryFor(&zone), &quiet);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "zones/nowhere/scenery"));
}

}  // namespace

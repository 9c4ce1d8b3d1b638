// The zones' critter casts as content: the real pack names only real zones,
// and a damaged record is reported with its field and left out while the
// rest of the cast is still placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PersistentManagers.h"
#include "app/fishing/CritterCastBuilder.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/content/ContentStore.h"
#include "tests/support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;

// Adds nothing to the scene fixture and only gives these tests a suite name of their own.
class CritterCastContentTest : public SceneFixture {};

TEST_F(CritterCastContentTest, TheRealPackGivesEveryZoneACastAndNamesNoOtherZone) {
    brindlecove::EnsurePersistentManagers();
    std::set<std::string> prefabs;
    for (ZoneData* z : GameManager::Instance()->allZones) {
        prefabs.insert(z->zonePrefab);
        // Two placed critters is the floor for a zone; the zone's name is printed with a failure
        // so the thin cast can be found.
        EXPECT_GE(brindlecove::CritterCastFor(z).size(), 2u) << z->zoneName;
    }
    auto record = E().Content().Load(brindlecove::kCrittersContentPath);
    ASSERT_TRUE(record);
    for (const auto& zone : (*record)["zones"]) EXPECT_TRUE(prefabs.count(zone["zonePrefab"].get<std::string>()));
    // The builder reports a record it leaves out as an error, so a count of zero also shows that
    // the real cast was placed whole.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CritterCastContentTest, ADamagedRecordIsNamedAndLeftOutOfTheCast) {
    TempDir pack;
    fs::copy(contentDir, pack.Path(), fs::copy_options::recursive);
    // The running game was booted from the real pack, so it is shut down before contentDir moves
    // to the copy that the next Boot reads.
    Shutdown();
    contentDir = pack.Path();
    const std::string file = pack.Path() + "/Scenery/Critters.json";
    // Four critters carry one fault each: an unknown preset, a center with one number, a negative
    // width and a spawnChance given as text. Only the Crab is whole, so it alone may be placed.
    nlohmann::json cast = {{"zones",
                            {{{"zonePrefab", "zones/starter_pond/scenery"},
                              {"critters",
                               {{{"preset", "Dragon"}, {"center", {-8, 0}}},
                                {{"preset", "Frog"}, {"center", {-8}}},
                                {{"preset", "Duck"}, {"center", {8, 0}}, {"size", {-1, 2}}},
                                {{"preset", "Bunny"}, {"center", {8, 0}}, {"spawnChance", "Often"}},
                                {{"preset", "Crab"}, {"center", {8, 1}}, {"size", {2, 3}}}}}}}}};
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before Boot.
    std::ofstream(file) << cast.dump();
    Boot();
    brindlecove::EnsurePersistentManagers();
    ZoneData* pond = nullptr;
    for (ZoneData* z : GameManager::Instance()->allZones)
        if (z->zonePrefab == "zones/starter_pond/scenery") pond = z;
    // Stops here if no zone has the prefab, since the call below is given this pointer.
    ASSERT_TRUE(pond);
    auto placed = brindlecove::CritterCastFor(pond);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].preset, "Crab");
    EXPECT_EQ(placed[0].size, (engine::Vec2{2, 3}));
    for (const char* error : {"field 'preset' must be one of", "field 'center' must be an array of two numbers",
                              "field 'size' must be positive", "field 'spawnChance' has the unknown value 'Often'"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
    EXPECT_TRUE(log.Contains("Scenery/Critters.json"));
}

}  // namespace

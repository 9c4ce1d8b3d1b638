// The lowest graphics quality really draws less in the fishing scene: far
// fewer particles over the same cast, and flat water.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Tilemap.h"
#include "fishing/GameGrid.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

std::size_t LiveParticles() {
    std::vector<engine::ParticleEmitter*> emitters;
    engine::World::Instance().FindObjectsOfType<engine::ParticleEmitter>(emitters);
    std::size_t n = 0;
    for (auto* e : emitters) n += e->ParticleCount();
    return n;
}

class QualityParticlesTest : public FishingSceneTest {
protected:
    // The most particles alive at once over a cast and the seconds after it.
    std::size_t PeakAt(int level) {
        engine::Prefs::SetInt("Quav.QualityLevel", level);
        engine::Prefs::Save();
        Restart();
        OpenFishing();
        EXPECT_EQ(engine::QualityLevels::Current(), level);
        std::size_t peak = 0;
        ClickTile(TileAt(4, 2));
        StepUntil([&] {
            peak = std::max(peak, LiveParticles());
            return false;
        }, 4.0);
        return peak;
    }
};

TEST_F(QualityParticlesTest, TheLowestLevelShowsFarFewerParticlesOverTheSameCast) {
    std::size_t ultra = PeakAt(5);
    std::size_t veryLow = PeakAt(0);
    EXPECT_GT(ultra, 20u);
    EXPECT_LT(veryLow * 2, ultra);
    auto* water = engine::World::Instance().Find("Water")->GetComponent<engine::Tilemap>();
    EXPECT_TRUE(water->followsWaterDetail);
}

}  // namespace

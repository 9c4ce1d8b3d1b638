#include "presentation/WaterSurface.h"

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualityLevels.h"

namespace {

using engine::Color;

// Counts the shapes the surface draws.
class CountingRenderer : public engine::NullRenderer {
public:
    bool DrawsPixels() const override { return true; }
    void FillRectGradient(engine::Rect, Color, Color) override { ++tints; }
    void FillEllipse(engine::Vec2, engine::Vec2, Color) override { ++ellipses; }
    void DrawCircle(engine::Vec2, float, Color, float) override { ++rings; }
    int tints = 0, ellipses = 0, rings = 0;
};

struct DetailCase {
    int level;
    int tints, ellipses, rings;
};

// The host's quality level really changes what the water camera draws: a flat
// tint at the lowest, a few single ripples in between, reflections and double
// rings at the top.
TEST(WaterSurface, TheWaterDetailOfTheQualityLevelDecidesWhatIsDrawn) {
    engine::Engine engine;
    const int oneReflection = 3;  // drawn as three nested ellipses
    const DetailCase cases[] = {
        {0, 1, 0, 0},
        {1, 1, 0, WaterSurface::RipplesAt(1)},
        {5, 1, oneReflection, WaterSurface::RipplesAt(2) * 2},
    };
    ASSERT_EQ(engine::QualityLevels::Get(0).waterDetail, 0);
    ASSERT_EQ(engine::QualityLevels::Get(1).waterDetail, 1);
    ASSERT_EQ(engine::QualityLevels::Get(5).waterDetail, 2);
    EXPECT_GT(WaterSurface::RipplesAt(2), WaterSurface::RipplesAt(1));
    auto* surface = engine.GetWorld().CreateObject("Water Surface")->AddComponent<WaterSurface>();
    surface->area = {-6, -3, 12, 6};
    surface->reflections.push_back({{0, 2}, {2, 1}, Color(0, 0, 0, 0.3f)});
    engine::CameraView view;
    view.orthographicSize = 5.4f;
    for (const DetailCase& c : cases) {
        engine::QualityLevels::SetCurrent(c.level);
        CountingRenderer r;
        surface->Draw(r, view);
        EXPECT_EQ(r.tints, c.tints) << "level " << c.level;
        EXPECT_EQ(r.ellipses, c.ellipses) << "level " << c.level;
        EXPECT_EQ(r.rings, c.rings) << "level " << c.level;
    }
    engine::QualityLevels::SetCurrent(5);
}

}  // namespace

// The zones' critters as drawn, at the two common window sizes: each picture,
// and the golden critter's glow and prompt, lies on screen and clear of the
// HUD's cards. With BRINDLECOVE_SHOT_DIR set to a folder, a golden critter's
// scene leaves a few frames there (the glow pulsing, a walker's idle wobble).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/PersistentManagers.h"
#include "core/GameManager.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "presentation/RoamingCritter.h"
#include "services/AdGateController.h"
#include "services/AdsManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Runs the fishing scene on a software renderer, once for each window size, and checks where the
// critter sprites really are on screen over several moments. SetUp puts the renderer in place
// before the scene fixture starts, and the test then reloads each zone until a golden critter
// turns up. OnScreen turns each sprite into a pixel rectangle for comparison with the window and
// the HUD's cards. Shoot can save what was checked as pictures.
class CritterLookTest : public FishingSceneTest, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    void SetUp() override {
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
        // Installed through a raw pointer while the fixture keeps ownership, and before the base
        // SetUp, so whatever that sets up finds this renderer.
        engine::Renderer::Install(renderer.get());
        FishingSceneTest::SetUp();
    }
    void TearDown() override {
        FishingSceneTest::TearDown();
        // Comes after the base TearDown, so the scene ends with its renderer still present, and
        // before the fixture frees it, so no dangling pointer stays installed.
        engine::Renderer::Install(nullptr);
    }
    // A critter picture's screen rectangle (y down): critters stand on their
    // feet (pivot a tenth up the picture), the glow and prompt are centred.
    static engine::Rect OnScreen(const engine::SpriteRenderer& sprite) {
        // Includes the scale of the parents, so a pulsing glow is measured at its size in this
        // frame.
        engine::Vec2 size = sprite.size.Scaled(sprite.gameObject()->LossyScale());
        bool centred = sprite.ArtId() == "roamer/halo" || sprite.ArtId() == "roamer/prompt";
        engine::Vec2 p = sprite.gameObject()->Position();
        // A picture 2 units high at y = 0 spans -0.2 to 1.8 when it stands on its feet, and -1 to
        // 1 when centred.
        engine::Vec2 lo{p.x - size.x * 0.5f, p.y - size.y * (centred ? 0.5f : 0.1f)};
        engine::Vec2 hi = lo + size;
        engine::Camera* cam = engine::Camera::Main();
        engine::Vec2 a = cam->WorldToScreenPoint(lo), b = cam->WorldToScreenPoint(hi);
        // The conversion flips y, so the smaller coordinate is picked afresh for each axis.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    void Shoot(const std::string& name) {
        // Without the variable nothing is drawn or written, and the checks are the same either
        // way.
        if (const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR")) {
            // Draws the present state first, so the picture matches the rectangles just checked.
            engine::RenderSystem::Instance().RenderFrame(false);
            renderer->SaveScreenshot(std::string(dir) + "/critters_" + name + "_" + std::to_string(GetParam().width) +
                                     "x" + std::to_string(GetParam().height) + ".png");
        }
    }
    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(CritterLookTest, CrittersAndTheGoldenPromptShowOnScreenClearOfTheHud) {
    brindlecove::EnsurePersistentManagers();
    GameManager::Instance()->totalPlayTime = AdGateController::GracePeriodSeconds + 60.0;
    ASSERT_TRUE(StepUntil([] { return AdsManager::Instance()->IsRewardedReady(); }, 5.0));
    const char* zones[] = {"Starter Pond", "Beach Level", "Ice Pond", "Spooky Level"};
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        RoamingCritter* golden = nullptr;
        // A golden critter does not come with every load, so each zone gets up to thirty tries;
        // the pointer found belongs to the last load.
        for (int load = 0; load < 30 && !golden; ++load) {
            OpenFishing(zone);
            std::vector<RoamingCritter*> all;
            engine::World::Instance().FindObjectsOfType(all);
            for (RoamingCritter* c : all)
                if (c->IsAdBonusCritter()) golden = c;
        }
        ASSERT_TRUE(golden);
        engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        auto inside = [&](engine::Rect a) {
            // Half a pixel of tolerance absorbs rounding at the window's edges.
            return a.x >= -0.5f && a.y >= -0.5f && a.x + a.w <= screen.w + 0.5f && a.y + a.h <= screen.h + 0.5f;
        };
        auto overlap = [](engine::Rect a, engine::Rect b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        std::vector<engine::Rect> cards;
        for (const char* name : {"CastsPanel", "MoneyPanel", "InventoryUI", "IdleHint", "AnomalyMeter"})
            if (engine::GameObject* card = engine::World::Instance().Find(name))
                if (engine::RectTransform* rect = engine::RectTransform::Of(card)) cards.push_back(rect->ScreenRect());
        // Names that are not found are skipped above, so this keeps the card check from passing on
        // an empty list.
        EXPECT_GE(cards.size(), 3u);
        // Samples at 0, 0.6, 1.2 and 1.8 seconds catch the glow and the walkers in different
        // phases, where a single frame could miss the widest one.
        for (int shot = 0; shot < 4; ++shot) {
            std::vector<engine::SpriteRenderer*> sprites;
            engine::World::Instance().FindObjectsOfType(sprites);
            for (engine::SpriteRenderer* s : sprites) {
                if (s->ArtId().rfind("roamer/", 0) != 0) continue;
                engine::Rect r = OnScreen(*s);
                EXPECT_TRUE(inside(r)) << s->ArtId();
                for (engine::Rect card : cards) EXPECT_FALSE(overlap(r, card)) << s->ArtId();
            }
            // Uses the zone's first word, so "Beach Level" at 1280x720 gives
            // critters_Beach_0_1280x720.png for its first shot. Zones sharing a first word would
            // overwrite each other's pictures.
            Shoot(std::string(zone).substr(0, std::string(zone).find(' ')) + "_" + std::to_string(shot));
            StepSeconds(0.6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CritterLookTest,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so the size is written as 1920x1080.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

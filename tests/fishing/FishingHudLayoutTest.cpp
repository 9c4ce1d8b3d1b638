// Where the fishing HUD's catch strip and its tooltip sit among the HUD's
// other cards, drawn offscreen at the two common screen sizes: a full strip
// with a slot's tooltip up and the counter in its warning state never covers
// the casts, gold, day, fish tracker, anomaly meter, reel, alert or bite cards.
//
// With BRINDLECOVE_SHOT_DIR set to a folder, the frame is also written there as
// a PNG, to look at.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/fishing/CatchStripBuilder.h"
#include "core/CaughtFish.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/ZoneData.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/RectTransform.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishingManager.h"
#include "fishing/ReelInMinigame.h"
#include "tests/fishing/FishingSceneTest.h"
#include "ui/InventoryUI.h"
#include "ui/SimpleTooltip.h"
#include "ui/SimpleTooltipTrigger.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class FishingHudLayoutTest : public FishingSceneTest, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
        engine::Renderer::Install(renderer.get());
    }
    void TearDown() override {
        FishingSceneTest::TearDown();
        engine::Renderer::Install(nullptr);
    }
    // The card's rectangle on the screen as it is now.
    void Take(const std::string& name) { Take(name, engine::RectTransform::Of(engine::World::Instance().Find(name))); }
    void Take(const std::string& name, const engine::RectTransform* card) {
        ASSERT_TRUE(card && card->gameObject()->ActiveInHierarchy()) << name;
        cards[name] = card->ScreenRect();
    }
    std::unique_ptr<engine::SoftwareRenderer> renderer;
    std::map<std::string, engine::Rect> cards;
};

TEST_P(FishingHudLayoutTest, AFullStripAndItsTooltipKeepClearOfTheOtherCards) {
    OpenFishing();
    StepSeconds(1.6);  // both slide-ins are over
    for (const char* name : {"CastsPanel", "MoneyPanel", "Day", "FishTrackerPanel", "AnomalyMeter"}) Take(name);
    InventoryUI* strip = engine::World::Instance().FindObjectOfType<InventoryUI>();
    ASSERT_TRUE(strip);

    // A real cast shows the bite bar, the reel panel and, once landed, the catch alert.
    Step(31);
    ClickTile(TileAt(4, 2));
    ASSERT_TRUE(PressInBiteWindow(PerfectFrame()));
    Take("BitePanel");
    ASSERT_TRUE(StepUntil([this] { return reel->IsActive(); }, 10.0));
    StepSeconds(0.5);
    Take("ReelPanel", reel->panelRectTransform.Get());
    ASSERT_TRUE(ClickThroughReel());
    const engine::RectTransform* alert = FishCaughtAlert::Instance()->mainPanel.Get();
    ASSERT_TRUE(StepUntil([&] { return strip->NextFreeSlot() == 1 && alert->gameObject()->ActiveInHierarchy(); }, 15.0))
        << "the landed fish is on the strip and its alert is up";
    StepSeconds(0.8);
    Take("AlertCard", alert);
    Inventory* inventory = fishing->inventory.Get();
    Fish* species = GameManager::Instance()->currentZone->possibleCatches.front().fishSpecies;
    ASSERT_TRUE(species);
    while (strip->NextFreeSlot() < brindlecove::kCatchStripSlots) {
        CaughtFish fish(*species, species->availableRarities.back());
        fish.isPerfectCatch = true;
        inventory->AddFish(fish);
    }
    while (day->currentEnergy > 2) day->UseEnergy();

    // The last slot's tooltip reaches furthest into the screen.
    engine::RectTransform* last = engine::RectTransform::Of(strip->inventorySlots.back()->gameObject());
    E().Input().Injector().MovePointer(last->ScreenRect().Center());
    StepSeconds(0.4);
    SimpleTooltip* tooltip = SimpleTooltip::Instance();
    ASSERT_TRUE(tooltip && tooltip->gameObject()->ActiveSelf());

    std::map<std::string, engine::Rect> ours;
    for (std::size_t i = 0; i < strip->inventorySlots.size(); ++i)
        ours["slot " + std::to_string(i + 1)] =
            engine::RectTransform::Of(strip->inventorySlots[i]->gameObject())->ScreenRect();
    ours["tooltip"] = engine::RectTransform::Of(tooltip->gameObject())->ScreenRect();
    const engine::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (const auto& [mine, rect] : ours) {
        EXPECT_GE(rect.x, screen.x) << mine;
        EXPECT_GE(rect.y, screen.y) << mine;
        EXPECT_LE(rect.Max().x, screen.Max().x) << mine;
        EXPECT_LE(rect.Max().y, screen.Max().y) << mine;
        for (const auto& [card, other] : cards) EXPECT_FALSE(Overlap(rect, other)) << mine << " covers " << card;
    }

    if (const char* folder = std::getenv("BRINDLECOVE_SHOT_DIR")) {
        engine::RenderSystem::Instance().RenderFrame(false);
        std::string path = std::string(folder) + "/fishing_hud_" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FishingHudLayoutTest,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720}),
                         [](const ::testing::TestParamInfo<engine::TextureSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

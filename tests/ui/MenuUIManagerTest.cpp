#include "ui/MenuUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "core/CurrencyFormatter.h"
#include "core/PlayerManager.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/ui/HubFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/RectTransform.h"
#include "story/DialogueManager.h"
#include "ui/EndOfDayPanel.h"
#include "ui/PauseMenuManager.h"
#include "ui/SkillTooltip.h"
#include "ui/SkillTooltipManager.h"
#include "ui/WelcomeBackPanel.h"
#include "ui/ZoneSelectionPanel.h"
#include "ui/SkillTreePanel.h"
#include "ui/ZoneMapController.h"

namespace {

class MenuUIManagerTest : public HubFixture {
protected:
    // The cheapest zone still locked, by its effective price.
    double CheapestLockedPrice() {
        double cheapest = std::numeric_limits<double>::max();
        for (ZoneData* zone : Game().allZones)
            if (!zone->isUnlocked) cheapest = std::min(cheapest, Game().GetEffectiveZoneUnlockCost(zone));
        return cheapest;
    }
    engine::GameObject* ZonesBadge() { return Hub().Parts(MenuUIManager::Tab::Zones).badge.Get(); }
};

TEST_F(MenuUIManagerTest, FirstTabFollowsTheDayAndTheRequest) {
    using M = GameManager::MenuToOpen;
    using Tab = MenuUIManager::Tab;
    struct Case {
        int day;
        M request;
        Tab opened;
        M requestAfter;  // a new player's request waits for day 2
        bool tabSound;
    };
    // Days only grow, so the rows run in day order.
    const std::vector<Case> cases{
        {0, M::Upgrades, Tab::Zones, M::Upgrades, false}, {1, M::Upgrades, Tab::Zones, M::Upgrades, false},
        {2, M::None, Tab::Zones, M::None, true},          {2, M::Zones, Tab::Zones, M::None, true},
        {2, M::Upgrades, Tab::Upgrades, M::None, true},   {7, M::Upgrades, Tab::Upgrades, M::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", request " + std::to_string(static_cast<int>(c.request)));
        SetDay(c.day);
        Game().menuToOpenOnSceneLoad = c.request;
        std::size_t tabSounds = Played("WoodUI_Change"), storeSounds = Played("Enter_Store");
        LoadScene("MenuScene");
        EXPECT_EQ(Hub().OpenTab(), c.opened);
        EXPECT_EQ(Game().menuToOpenOnSceneLoad, c.requestAfter);
        EXPECT_EQ(Played("WoodUI_Change") > tabSounds, c.tabSound);
        EXPECT_EQ(Played("Enter_Store") > storeSounds, c.opened == Tab::Upgrades);
        // Exactly one panel shows and takes the pointer.
        engine::CanvasGroup* shown = Hub().Parts(c.opened).panel.Get();
        for (const auto& ref : Hub().allPanels) {
            engine::CanvasGroup* panel = ref.Get();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->Alpha(), panel == shown ? 1.0f : 0.0f);
            EXPECT_EQ(panel->blocksRaycasts, panel == shown);
        }
    }
}

// A click on a tab's own button opens that tab alone, lights its highlight
// only, and asks for the tab's first-visit tutorial once the day allows it.
TEST_F(MenuUIManagerTest, EachTabButtonOpensItsOwnTab) {
    using Tab = MenuUIManager::Tab;
    struct Case {
        int day;
        Tab tab;
        std::string tutorial;  // the dialogue asked for; empty: none
    };
    // Days only grow, so the rows run in day order.
    const std::vector<Case> cases{
        {1, Tab::FishLog, "FishLogTutorial"},
        {1, Tab::Achievements, ""},
        {2, Tab::Zones, ""},
        {2, Tab::Upgrades, "SkillTreeTutorial"},
        {2, Tab::Achievements, "AchievementsTutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", tab " + std::to_string(static_cast<int>(c.tab)));
        SetDay(c.day);
        LoadScene("MenuScene");
        // Start on another tab, so the click has something to switch away from.
        Hub().OnTabClicked(c.tab == Tab::Zones ? Tab::FishLog : Tab::Zones);
        StepSeconds(1.0);  // past the welcome dialogue a new player is asked for
        std::size_t asked = Hub().TutorialRequests().size();
        Hub().Parts(c.tab).button->onClick.Invoke();
        StepSeconds(0.5);
        EXPECT_EQ(Hub().OpenTab(), c.tab);
        for (std::size_t i = 0; i < MenuUIManager::kTabCount; ++i) {
            const MenuUIManager::TabParts& parts = Hub().tabs[i];
            bool open = static_cast<Tab>(i) == c.tab;
            EXPECT_EQ(parts.panel->Alpha(), open ? 1.0f : 0.0f) << i;
            EXPECT_EQ(parts.highlight->ActiveSelf(), open) << i;
        }
        const auto& requests = Hub().TutorialRequests();
        if (c.tutorial.empty()) {
            EXPECT_EQ(requests.size(), asked);
        } else {
            ASSERT_EQ(requests.size(), asked + 1);
            EXPECT_EQ(requests.back().sequence, c.tutorial);
        }
    }
}

TEST_F(MenuUIManagerTest, UpgradesRequestRebuildsTheTreeBeforeItShows) {
    SetDay(3);
    Game().menuToOpenOnSceneLoad = GameManager::MenuToOpen::Upgrades;
    SetLevel("first_cast", 1);
    LoadScene("MenuScene");
    // The rebuild ran with the bought root: its children are on show with their prices.
    SkillNodeUI* child = Node("sturdy_reel");
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->gameObject()->ActiveSelf());
    EXPECT_FALSE(child->shownCost.empty());
}

TEST_F(MenuUIManagerTest, PendingNewGameIsFinishedOnTheFirstFrame) {
    Game().totalMoney = 750.0;
    Game().isNewGamePending = true;
    LoadScene("MenuScene");
    EXPECT_FALSE(Game().isNewGamePending);
    EXPECT_EQ(Game().totalMoney, 0.0);
    EXPECT_EQ(Hub().moneyText->Text(), "0 G");
}

TEST_F(MenuUIManagerTest, ZonesBadgeFollowsTheMoney) {
    double price = CheapestLockedPrice();
    ASSERT_GT(price, 1.0);
    SetMoney(price - 1.0);
    StepSeconds(0.5);
    EXPECT_FALSE(MenuUIManager::CanAffordAnyLockedZone());
    EXPECT_FALSE(ZonesBadge()->ActiveSelf());

    // Exactly the price is enough; the badge shows whole at once.
    SetMoney(price);
    EXPECT_TRUE(MenuUIManager::CanAffordAnyLockedZone());
    EXPECT_TRUE(ZonesBadge()->ActiveSelf());
    EXPECT_EQ(ZonesBadge()->LocalScale().x, 1.0f);

    // Spending below it shrinks the badge away on game time, then it is gone at scale 1.
    SetMoney(price - 1.0);
    StepSeconds(0.25);
    EXPECT_TRUE(ZonesBadge()->ActiveSelf());
    EXPECT_LT(ZonesBadge()->LocalScale().x, 0.9f);
    StepSeconds(0.15);
    EXPECT_FALSE(ZonesBadge()->ActiveSelf());
    EXPECT_EQ(ZonesBadge()->LocalScale().x, 1.0f);
}

TEST_F(MenuUIManagerTest, NoLockedZoneOrNoGameManagerMeansNothingToAfford) {
    for (ZoneData* zone : Game().allZones) zone->isUnlocked = true;
    SetMoney(1e15);
    EXPECT_FALSE(MenuUIManager::CanAffordAnyLockedZone());
    EXPECT_FALSE(ZonesBadge()->ActiveSelf());
}

TEST_F(MenuUIManagerTest, RevisitedHubListensOnce) {
    std::size_t listeners = GameManager::OnMoneyChanged.Count();
    for (int i = 0; i < 3; ++i) LoadScene("MenuScene");
    EXPECT_EQ(GameManager::OnMoneyChanged.Count(), listeners);
    SetMoney(1234.0);
    EXPECT_EQ(Hub().moneyText->Text(), Hub().moneyTextShadow->Text());
    EXPECT_EQ(Hub().moneyText->Text(), CurrencyFormatter::FormatMoneyPrecise(1234.0) + " G");
}

TEST_F(MenuUIManagerTest, TabSwitchClosesAnOpenSkillTooltip) {
    Hub().OnUpgradesButtonClicked();
    Step();
    SkillNodeUI* root = Node("first_cast");
    ASSERT_NE(root, nullptr);
    root->OnSkillNodeClicked();
    EXPECT_EQ(Tree().hoveredNode.Get(), root);
    Hub().OnZonesButtonClicked();
    EXPECT_EQ(Tree().hoveredNode.Get(), nullptr);
    EXPECT_EQ(Hub().OpenTab(), MenuUIManager::Tab::Zones);
}

// The loop as the hub sees it: a new game opens on the zones tab, the map's
// button fishes the first zone, and from day 2 the return from a day opens the
// skill tree, where a bought level shows in the next day's numbers.
// The hub as drawn, with the persistent interface over it, on a small offscreen
// target: what covers what, and what stays clear of what.
class HubLayoutTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(engine::TextureSize{640, 360});
        engine::Renderer::Install(renderer.get());
        brindlecove::EnsurePersistentInterface();
        LoadScene("MenuScene");
        StepSeconds(1.5);  // the curtain's first reveal
    }
    void TearDown() override {
        engine::Renderer::Install(nullptr);
        SceneFixture::TearDown();
    }
    static engine::Rect RectOf(engine::GameObject* go) { return engine::RectTransform::Of(go)->ScreenRect(); }
    static bool Overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // The mean brightness of a part of the frame as drawn now.
    float Brightness(engine::Rect r) {
        engine::RenderSystem::Instance().RenderFrame(false);
        std::vector<std::uint8_t> px;
        engine::TextureSize size;
        EXPECT_TRUE(renderer->ReadPixels(px, size));
        double sum = 0.0;
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(size.height, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(size.width, int(r.x + r.w)); ++x, ++n) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size.width + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    SkillNodeUI* Node(const std::string& id) {
        for (const auto& ref : SkillTreePanel::Instance()->allSkillNodes)
            if (SkillNodeUI* n = ref.Get(); n && n->skillData && n->skillData->ID == id) return n;
        return nullptr;
    }
    engine::GameObject* PauseButton() { return engine::World::Instance().Find("PauseButton"); }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_F(HubLayoutTest, TabLabelsShareOneSize) {
    MenuUIManager* hub = MenuUIManager::Instance();
    ASSERT_NE(hub, nullptr);
    float size = hub->Parts(MenuUIManager::Tab::Zones).label->FontSizeUsed();
    for (const MenuUIManager::TabParts& tab : hub->tabs)
        EXPECT_FLOAT_EQ(tab.label->FontSizeUsed(), size) << tab.label->Text();
}

TEST_F(HubLayoutTest, ThePauseButtonStaysClearOfTheZonesTab) {
    engine::GameObject* pause = PauseButton();
    ASSERT_NE(pause, nullptr);
    ZoneMapController* map = ZoneMapController::Instance();
    engine::GameObject* card = map->zoneNameText->gameObject()->Parent();
    auto* grid = engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(Overlap(RectOf(pause), RectOf(card)));
    EXPECT_FALSE(Overlap(RectOf(pause), RectOf(grid->gameObject())));
}

// The tooltip opens beside the node that was pressed, never over it.
TEST_F(HubLayoutTest, TheSkillTooltipLeavesItsNodeInView) {
    MenuUIManager::Instance()->OnUpgradesButtonClicked();
    Step();
    ASSERT_TRUE(SkillTreePanel::Instance()->AttemptUnlockSkill(Node("first_cast")));  // the root is free
    StepSeconds(1.1);  // the reveal of the first ring
    SkillTooltip* tooltip = SkillTooltipManager::Instance()->tooltip.Get();
    for (const char* id : {"first_cast", "sturdy_reel", "keen_eyes", "market_smarts"}) {
        SCOPED_TRACE(id);
        SkillNodeUI* node = Node(id);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->gameObject()->ActiveInHierarchy());
        node->OnSkillNodeClicked();
        StepSeconds(0.35);  // the pop-in
        EXPECT_FALSE(Overlap(RectOf(tooltip->gameObject()), RectOf(node->gameObject())));
        SkillTooltipManager::Instance()->CloseCurrentTooltip();
        StepSeconds(0.25);
    }
}

// The pause menu's dim lies over every popup of the hub: the skill tooltip and the welcome-back panel.
TEST_F(HubLayoutTest, ThePauseDimCoversTheHubsPopups) {
    MenuUIManager::Instance()->OnUpgradesButtonClicked();
    Step();
    SkillNodeUI* root = Node("first_cast");
    ASSERT_NE(root, nullptr);
    root->OnSkillNodeClicked();
    StepSeconds(0.6);
    engine::Rect tip = RectOf(SkillTooltipManager::Instance()->tooltip->gameObject());
    // The tooltip's left part, away from the pause menu's card in the middle of the screen.
    engine::Rect tipStrip{tip.x + tip.w * 0.05f, tip.y, tip.w * 0.2f, tip.h};
    GameManager::Instance()->Cheat_ShowWelcomeBackPanel();
    Step();
    WelcomeBackPanel* panel = WelcomeBackPanel::Of(*GameManager::Instance());
    ASSERT_NE(panel, nullptr);
    // The left end of its collect button, also outside the pause menu's card.
    engine::Rect button = RectOf(panel->collectButton->gameObject());
    engine::Rect plate{button.x, button.y, button.w * 0.15f, button.h};
    float tipLit = Brightness(tipStrip), plateLit = Brightness(plate);

    PauseMenuManager::Instance()->PauseGame();
    StepSeconds(0.6);  // the dim fades in on unscaled time
    EXPECT_LT(Brightness(tipStrip), tipLit * 0.7f);
    EXPECT_LT(Brightness(plate), plateLit * 0.7f);
}

class HubLoopTest : public FishingSceneTest {
protected:
    // Plays every cast of the day, then takes the end-of-day panel's way back to the hub.
    void FishTheDayAndReturn() {
        ASSERT_TRUE(ArriveIn("FishingScene"));
        TakeTheFishingScene();
        auto* panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
        ASSERT_NE(panel, nullptr);
        for (int cast = 0; day->currentEnergy >= stats->EnergyCostPerCast(); ++cast)
            ASSERT_TRUE(PlayCast(TileAt(4 + (cast % 4) * 2, 1 + (cast / 4) % 3))) << "cast " << cast;
        ASSERT_TRUE(StepUntil([panel] { return panel->buttonsShown; }, 15.0));
        panel->returnToMenuButton->onClick.Invoke();
        ASSERT_TRUE(ArriveIn("MenuScene"));
    }
    static MenuUIManager::Tab OpenTab() { return MenuUIManager::Instance()->OpenTab(); }
};

TEST_F(HubLoopTest, NewGameToZonesThenTheTreeFromDayTwo) {
    brindlecove::EnsurePersistentInterface();
    LoadScene("MenuScene");  // a fresh save, as New Game leaves it
    ASSERT_TRUE(ArriveIn("MenuScene"));
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->CurrentDay(), 0);
    EXPECT_EQ(OpenTab(), MenuUIManager::Tab::Zones);

    // The map opens on the first zone; its button goes fishing there.
    ZoneMapController* map = ZoneMapController::Instance();
    ASSERT_EQ(map->CurrentIndex(), 0);
    map->actionButton->onClick.Invoke();
    FishTheDayAndReturn();
    EXPECT_EQ(game->CurrentDay(), 1);
    EXPECT_EQ(OpenTab(), MenuUIManager::Tab::Zones);  // a new player's first return

    ZoneMapController::Instance()->actionButton->onClick.Invoke();
    FishTheDayAndReturn();
    EXPECT_EQ(game->CurrentDay(), 2);
    ASSERT_EQ(OpenTab(), MenuUIManager::Tab::Upgrades);

    // The free root, then the cheapest skill it opens that the day's money pays for.
    SkillTreePanel* tree = SkillTreePanel::Instance();
    SkillManager* skills = SkillManager::Instance();
    auto node = [tree](const std::string& id) -> SkillNodeUI* {
        for (const auto& ref : tree->allSkillNodes)
            if (SkillNodeUI* n = ref.Get(); n && n->skillData->ID == id) return n;
        return nullptr;
    };
    ASSERT_TRUE(tree->AttemptUnlockSkill(node("first_cast")));
    struct Pick {
        const char* id;
        float (PlayerStats::*stat)() const;
    };
    const Pick* best = nullptr;
    const std::vector<Pick> picks{{"keen_eyes", &PlayerStats::ReactionTime},
                                  {"sturdy_reel", &PlayerStats::ReelInClickPower},
                                  {"market_smarts", &PlayerStats::FishValueMultiplier}};
    for (const Pick& p : picks) {
        double cost = skills->CalculateUpgradeCost(*skills->FindSkill(p.id));
        if (cost <= game->totalMoney &&
            (!best || cost < skills->CalculateUpgradeCost(*skills->FindSkill(best->id))))
            best = &p;
    }
    ASSERT_NE(best, nullptr) << "two days of fish pay for no first-ring skill (money " << game->totalMoney << ")";
    EXPECT_EQ(node(best->id)->state, SkillNodeUI::NodeState::Available);
    float before = (PlayerStats::Instance()->*best->stat)();
    double money = game->totalMoney, cost = skills->CalculateUpgradeCost(*skills->FindSkill(best->id));
    ASSERT_TRUE(tree->AttemptUnlockSkill(node(best->id)));
    EXPECT_DOUBLE_EQ(game->totalMoney, money - cost);

    // The next day's fresh stats carry the level.
    game->SelectZone(game->allZones.front());
    ASSERT_TRUE(ArriveIn("FishingScene"));
    EXPECT_GT((PlayerStats::Instance()->*best->stat)(), before) << best->id;
}

}  // namespace

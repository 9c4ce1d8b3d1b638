// The upgrades tab of the hub: node states, buying through the node and the
// tooltip (with the refusals), the reveal of the fog of war, the daily casts
// counter, pan and zoom, and what a bought level does to the next day.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/HubFixture.h"
#include "services/AnalyticsLogger.h"
#include "ui/DailyCastsNodeUI.h"
#include "ui/SkillTooltip.h"
#include "ui/SkillTooltipManager.h"
#include "ui/SkillTreeViewController.h"
#include "ui/ZoneSelectionPanel.h"

namespace {

using State = SkillNodeUI::NodeState;

class SkillTreeTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Hub().OnUpgradesButtonClicked();
        Step();
    }
    double Cost(const std::string& id) { return Skills().CalculateUpgradeCost(SkillRecord(id)); }
    SkillTooltip& Tooltip() { return *SkillTooltipManager::Instance()->tooltip.Get(); }
    SkillTreeViewController& View() { return *Tree().viewController.Get(); }
    engine::Vec2 ViewCentre() { return View().viewport->ScreenRect().Center(); }
    float CanvasScale() {
        engine::Canvas* canvas = View().viewport->GetCanvas();
        return canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    }
    // Drags the mouse from `from` by `by` screen pixels in `steps` moves.
    void MouseDrag(engine::Vec2 from, engine::Vec2 by, int steps = 10) {
        auto& input = E().Input().Injector();
        input.Hold(from);
        for (int i = 1; i <= steps; ++i) input.MovePointer(from + by * (static_cast<float>(i) / steps));
        input.Release();
        Step(steps + 4);
    }
    // The allowed range of the target position on one axis, as the clamp works it out.
    float MaxTargetY() {
        const SkillTreeViewController& v = View();
        float z = v.targetScale.x;
        float h = v.viewport->Size().y, content = v.childBounds.extents.y * 2.0f * z;
        float allowed = h >= content ? v.panMargin : (content - h) * 0.5f + v.panMargin;
        return -v.childBounds.center.y * z + allowed;
    }
};

TEST_F(SkillTreeTest, NodeStatesAsATable) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> levels;
        bool fog;
        std::optional<double> moneyMinusCost;  // none: no money at all
        State state;
        bool active, interactable, costShown;
    };
    const std::vector<Case> cases{
        {"hidden by fog", {}, true, std::nullopt, State::Hidden, false, false, false},
        {"locked without fog", {}, false, 1000.0, State::Locked, true, false, false},
        {"affordable, new (exact money)", {{"first_cast", 1}}, true, 0.0, State::Available, true, true, true},
        {"affordable, owned", {{"first_cast", 1}, {"sturdy_reel", 2}}, true, 5.0, State::Owned, true, true, true},
        {"one short", {{"first_cast", 1}, {"sturdy_reel", 2}}, true, -1.0, State::Unaffordable, true, true, true},
        {"maxed", {{"first_cast", 1}, {"sturdy_reel", 10}}, true, 0.0, State::Maxed, true, false, true},
    };
    SkillNodeUI* node = Node("sturdy_reel");
    ASSERT_NE(node, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& skill : Skills().allSkills) Skills().skillLevels[skill->ID] = 0;
        for (const auto& [id, level] : c.levels) SetLevel(id, level);
        Tree().enableFogOfWar = c.fog;
        double cost = Cost("sturdy_reel");
        Game().totalMoney = c.moneyMinusCost && c.state != State::Maxed ? cost + *c.moneyMinusCost : 0.0;
        Tree().UpdateTreeVisuals();

        EXPECT_EQ(node->state, c.state);
        EXPECT_EQ(node->gameObject()->ActiveSelf(), c.active);
        if (!c.active) continue;
        EXPECT_EQ(node->interactable, c.interactable);
        EXPECT_EQ(node->skillButton->Interactable(), c.interactable);
        EXPECT_EQ(!node->shownCost.empty(), c.costShown);
        EXPECT_EQ(node->costText->gameObject()->ActiveSelf(), c.costShown);
        switch (c.state) {
            case State::Available: EXPECT_EQ(node->frameColor, node->availableColor); break;
            case State::Owned: EXPECT_EQ(node->frameColor, node->upgradedColor); break;
            case State::Unaffordable: EXPECT_EQ(node->frameColor, node->unaffordableColor); break;
            case State::Locked:
                EXPECT_EQ(node->frameColor, node->lockedColor);
                EXPECT_EQ(node->iconTint, node->lockedColor);
                break;
            case State::Maxed:
                EXPECT_EQ(node->frameColor, node->maxedColor);
                EXPECT_EQ(node->shownCost, "MAX");
                EXPECT_FALSE(node->IsSubscribedToTick());  // nothing left to follow
                break;
            case State::Hidden: break;
        }
    }
}

// The node prints the price with every digit, then "g".
TEST_F(SkillTreeTest, CostTextShowsThePriceInFull) {
    struct Case {
        const char* formula;
        const char* text;
    };
    SetLevel("first_cast", 1);
    Skill* skill = nullptr;
    for (const auto& s : Skills().allSkills)
        if (s->ID == "sturdy_reel") skill = s.get();
    ASSERT_NE(skill, nullptr);
    for (const Case& c : std::vector<Case>{{"2599", "2599g"}, {"12345678", "12345678g"}, {"7", "7g"}, {"", "0g"}}) {
        skill->CostFormula = c.formula;
        Tree().UpdateTreeVisuals();
        EXPECT_EQ(Node("sturdy_reel")->shownCost, c.text) << c.formula;
    }
}

// A bought level leaves its row in the economy log; a refused one none.
TEST_F(SkillTreeTest, APurchaseWritesItsEconomyLogRow) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    SkillNodeUI* node = Node("sturdy_reel");
    auto cost = static_cast<long long>(Cost("sturdy_reel"));
    AnalyticsLogger* logger = AnalyticsLogger::Instance();
    ASSERT_NE(logger, nullptr);
    SetMoney(static_cast<double>(cost) - 1.0);
    EXPECT_FALSE(Tree().AttemptUnlockSkill(node));
    SetMoney(static_cast<double>(cost) + 5.0);
    ASSERT_TRUE(Tree().AttemptUnlockSkill(node));
    logger->SaveLog();

    std::ifstream in(logger->FilePath());
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (line.find(",BoughtUpgrade,") != std::string::npos) rows.push_back(line);
    ASSERT_EQ(rows.size(), 1u);
    // Money after the purchase, minus the cost, then the skill's cells: ID, price paid, new level.
    std::string cells = ",5,-" + std::to_string(cost) + ",BoughtUpgrade,\"\",\"\",\"\",\"\",sturdy_reel," +
                        std::to_string(cost) + ",1,";
    EXPECT_NE(rows[0].find(cells), std::string::npos) << rows[0];
}

// Each line sits centred between its two nodes, as long as the gap and turned to face from
// the prerequisite to the skill that needs it.
TEST_F(SkillTreeTest, LinesLieCentredBetweenTheirNodes) {
    ASSERT_FALSE(Tree().LineConnections().empty());
    engine::GameObject* parent = Tree().lineParent->gameObject();
    for (const SkillTreePanel::LineConnection& c : Tree().LineConnections()) {
        engine::Vec2 s = parent->InverseTransformPoint(c.startNode->gameObject()->Position());
        engine::Vec2 e = parent->InverseTransformPoint(c.endNode->gameObject()->Position());
        engine::RectTransform* rt = engine::RectTransform::Of(c.line.Get());
        ASSERT_NE(rt, nullptr);
        engine::Vec2 middle = (s + e) * 0.5f, at = rt->AnchoredPosition();
        EXPECT_NEAR(at.x, middle.x, 0.01f) << c.endNode->skillData->ID;
        EXPECT_NEAR(at.y, middle.y, 0.01f) << c.endNode->skillData->ID;
        EXPECT_EQ(rt->pivot, (engine::Vec2{0.5f, 0.5f}));
        EXPECT_NEAR(rt->sizeDelta.x, engine::Vec2::Distance(s, e), 0.01f);
        EXPECT_EQ(rt->sizeDelta.y, SkillTreePanel::kLineThickness);
    }
}

TEST_F(SkillTreeTest, RedrawLinesOnlyRedrawsOneLinePerPrerequisite) {
    std::size_t links = 0;
    for (const auto& skill : Skills().allSkills) links += skill->prerequisites.size();
    log.Clear();
    Tree().RedrawLinesOnly();
    EXPECT_EQ(Tree().LineConnections().size(), links);
    EXPECT_TRUE(log.Contains("[SkillTreePanel] Redrew " + std::to_string(links) + " connection lines."));
}

// Nodes go to the nearest grid point; a node whose point is taken goes round the rings
// of cells about it, in the order (-1,-1), (-1,0), (-1,1), (0,-1), ...
TEST_F(SkillTreeTest, SnapToGridResolvesTakenCells) {
    const char* ids[] = {"first_cast", "sturdy_reel", "steady_hands", "keen_eyes"};
    struct Case {
        engine::Vec2 before, after;
    };
    // In the tree's own order of nodes, which is the order they claim cells in.
    std::vector<Case> cases{{{10.0f, 10.0f}, {10.0f, 10.0f}},
                            {{11.0f, 9.0f}, {5.0f, 5.0f}},      // cell (2,2) is taken: (1,1)
                            {{12.4f, 8.0f}, {5.0f, 10.0f}},     // (2,2), (1,1) taken: (1,2)
                            {{-12.5f, 17.5f}, {-10.0f, 20.0f}}};  // halves to even: (-2, 4)
    std::vector<SkillNodeUI*> nodes;
    for (const char* id : ids) nodes.push_back(Node(id));
    std::stable_sort(nodes.begin(), nodes.end(), [&](SkillNodeUI* a, SkillNodeUI* b) {
        auto index = [&](SkillNodeUI* n) {
            for (std::size_t i = 0; i < Tree().allSkillNodes.size(); ++i)
                if (Tree().allSkillNodes[i].Get() == n) return i;
            return std::size_t(0);
        };
        return index(a) < index(b);
    });
    // Every other node far away, on grid points of its own.
    float far = 1000.0f;
    for (const auto& ref : Tree().allSkillNodes) {
        engine::RectTransform::Of(ref->gameObject())->SetAnchoredPosition({far, far});
        far += 100.0f;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        engine::RectTransform::Of(nodes[i]->gameObject())->SetAnchoredPosition(cases[i].before);

    Tree().gridSnapValue = 0.0f;
    Tree().SnapAllNodesToGrid();
    EXPECT_TRUE(log.Contains("[SkillTreePanel] Grid Snap Value must be greater than 0."));
    EXPECT_EQ(nodes[1]->gameObject()->LocalPosition(), cases[1].before);

    Tree().gridSnapValue = 5.0f;
    Tree().SnapAllNodesToGrid();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        engine::Vec2 at = nodes[i]->gameObject()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, cases[i].after.x) << i;
        EXPECT_FLOAT_EQ(at.y, cases[i].after.y) << i;
    }
}

// A reset of the skill tree (the title's new game) redraws the open tree and zone grid.
TEST_F(SkillTreeTest, AResetRedrawsTheOpenTreeAndZoneGrid) {
    SetLevel("first_cast", 1);
    SetLevel("sturdy_reel", 3);
    Tree().UpdateTreeVisuals();
    ASSERT_EQ(Node("sturdy_reel")->shownLevel, "3/10");
    auto* grid = engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>();
    ASSERT_NE(grid, nullptr);
    int refreshes = grid->RefreshCount();

    Skills().ResetSkillTree();
    EXPECT_FALSE(Node("sturdy_reel")->gameObject()->ActiveSelf());  // its prerequisite is gone again
    EXPECT_EQ(Node("first_cast")->state, State::Available);
    EXPECT_EQ(grid->RefreshCount(), refreshes + 1);
}

TEST_F(SkillTreeTest, TierAndLevelTexts) {
    struct Roman {
        int tier;
        const char* text;
    };
    for (const Roman& r : std::vector<Roman>{{0, ""}, {1, "I"}, {4, "IV"}, {9, "IX"}, {10, "X"}, {11, ""}, {-3, ""}})
        EXPECT_EQ(SkillNodeUI::ConvertToRoman(r.tier), r.text) << r.tier;
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    EXPECT_EQ(Node("sturdy_reel")->shownLevel, "0/10");
    EXPECT_EQ(Node("sturdy_reel")->shownTier, "I");
    EXPECT_EQ(Node("tide_tables")->shownLevel, "");  // one level only: no level text
}

TEST_F(SkillTreeTest, RebuildsKeepOneTickSubscriptionPerNode) {
    std::size_t subscribed = Tree().UpdateVisualsEvent.Count();
    EXPECT_GT(subscribed, 0u);
    for (int i = 0; i < 3; ++i) Hub().OnUpgradesButtonClicked();
    EXPECT_EQ(Tree().UpdateVisualsEvent.Count(), subscribed);
}

TEST_F(SkillTreeTest, TheTickFollowsTheMoney) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    SkillNodeUI* node = Node("sturdy_reel");
    Game().totalMoney = Cost("sturdy_reel") - 1.0;
    StepSeconds(1.1);
    EXPECT_EQ(node->state, State::Unaffordable);
    Game().totalMoney += 1.0;
    StepSeconds(1.1);
    EXPECT_EQ(node->state, State::Available);
}

TEST_F(SkillTreeTest, BuyingThroughTheTooltip) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    SkillNodeUI* node = Node("sturdy_reel");
    double cost = Cost("sturdy_reel");
    float clickPower = Stats().ReelInClickPower();
    SetMoney(cost - 1.0);
    node->OnSkillNodeClicked();
    Step();
    EXPECT_TRUE(Tooltip().IsShown());
    EXPECT_FALSE(Tooltip().buyButton->Interactable());
    // The money reaching the price enables the button within a frame.
    SetMoney(cost);
    Step();
    ASSERT_TRUE(Tooltip().buyButton->Interactable());

    std::size_t purchases = Played("Purchase");
    Tooltip().buyButton->onClick.Invoke();
    EXPECT_EQ(Skills().GetSkillLevel("sturdy_reel"), 1);
    EXPECT_EQ(Game().totalMoney, 0.0);
    EXPECT_EQ(Played("Purchase"), purchases + 1);
    EXPECT_EQ(Stats().ReelInClickPower(), clickPower + 1.0f);
    StepSeconds(0.1);
    EXPECT_NE(node->gameObject()->LocalRotation(), 0.0f);  // the node shakes
    // The level is saved at once: a relaunch still has it.
    Restart();
    LoadScene("MenuScene");
    EXPECT_EQ(Skills().GetSkillLevel("sturdy_reel"), 1);
}

TEST_F(SkillTreeTest, RefusedPurchasesChangeNothingAndReportFalse) {
    struct Case {
        const char* name;
        int level;        // of sturdy_reel
        double shortBy;   // money = cost - shortBy
        bool rootBought;  // first_cast
        const char* logged;
    };
    const std::vector<Case> cases{
        {"one gold short", 0, 1.0, true, "Not enough money for next level of Sturdy Reel"},
        {"already maxed", 10, 0.0, true, nullptr},
        {"prerequisite missing", 0, 0.0, false, "still needs its prerequisites"},
    };
    SkillNodeUI* node = Node("sturdy_reel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel("first_cast", c.rootBought ? 1 : 0);
        SetLevel("sturdy_reel", c.level);
        Tree().UpdateTreeVisuals();
        double money = c.level >= 10 ? 1e9 : Cost("sturdy_reel") - c.shortBy;
        SetMoney(money);
        StepSeconds(0.5);  // the tooltip and node animations settle
        std::size_t purchases = Played("Purchase");
        float power = Stats().ReelInClickPower();
        log.Clear();

        EXPECT_FALSE(Tree().AttemptUnlockSkill(node));
        // The tooltip's buy path, as a click that lands while the button is still enabled: no shake.
        node->OnSkillNodeClicked();
        ASSERT_EQ(SkillTooltipManager::Instance()->GetCurrentNode(), node);
        Tooltip().OnBuyButtonClicked();
        Step(3);
        EXPECT_EQ(Game().totalMoney, money);
        EXPECT_EQ(Skills().GetSkillLevel("sturdy_reel"), c.level);
        EXPECT_EQ(Stats().ReelInClickPower(), power);
        EXPECT_EQ(Played("Purchase"), purchases);
        EXPECT_EQ(node->gameObject()->LocalRotation(), 0.0f);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(SkillTreeTest, BuyingTheRootRevealsItsDependentsOnly) {
    SkillNodeUI* root = Node("first_cast");
    std::vector<std::string> children, stillHidden{"legend_of_the_cove", "steady_hands"};
    for (const auto& skill : Skills().allSkills)
        if (skill->prerequisites.size() == 1 && skill->prerequisites[0]->ID == "first_cast") children.push_back(skill->ID);
    ASSERT_FALSE(children.empty());
    for (const std::string& id : children) EXPECT_FALSE(Node(id)->gameObject()->ActiveSelf()) << id;

    ASSERT_TRUE(Tree().AttemptUnlockSkill(root));  // the root is free
    for (const std::string& id : children) {
        engine::GameObject* go = Node(id)->gameObject();
        EXPECT_TRUE(go->ActiveSelf()) << id;
        EXPECT_EQ(go->LocalScale().x, 0.0f) << id;  // pops in from nothing
    }
    for (const std::string& id : stillHidden) EXPECT_FALSE(Node(id)->gameObject()->ActiveSelf()) << id;
    StepSeconds(1.5);
    for (const std::string& id : children) EXPECT_FLOAT_EQ(Node(id)->gameObject()->LocalScale().x, 1.0f) << id;
    // Each revealed node's line from the root shows; lines to hidden nodes stay hidden.
    for (const SkillTreePanel::LineConnection& line : Tree().LineConnections()) {
        bool bothShown = line.startNode->gameObject()->ActiveSelf() && line.endNode->gameObject()->ActiveSelf();
        EXPECT_EQ(line.line->ActiveSelf(), bothShown) << line.endNode->skillData->ID;
    }
}

TEST_F(SkillTreeTest, DailyCastsCounterStepsByOne) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    auto* casts = dynamic_cast<DailyCastsNodeUI*>(Node("tide_tables"));
    ASSERT_NE(casts, nullptr);
    EXPECT_TRUE(casts->lockedPanel->ActiveSelf());
    EXPECT_FALSE(casts->unlockedPanel->ActiveSelf());

    SetMoney(Cost("tide_tables"));
    ASSERT_TRUE(Tree().AttemptUnlockSkill(casts));
    EXPECT_FALSE(casts->lockedPanel->ActiveSelf());
    EXPECT_TRUE(casts->unlockedPanel->ActiveSelf());
    int chosen = PlayerManager::GetChosenMaxEnergy();
    EXPECT_EQ(casts->castAmountText->Text(), std::to_string(chosen));

    // Reopening the tab sets the nodes up again; one press stays one step.
    for (int i = 0; i < 3; ++i) Hub().OnUpgradesButtonClicked();
    casts->minusButton->onClick.Invoke();
    // A stored choice above the cap comes down to the cap at most.
    EXPECT_EQ(PlayerManager::GetChosenMaxEnergy(), std::min(chosen - 1, DailyCastsNodeUI::Cap()));
    EXPECT_EQ(casts->castAmountText->Text(), std::to_string(PlayerManager::GetChosenMaxEnergy()));

    // Down to one: minus is disabled and does nothing; at the cap plus is disabled.
    while (PlayerManager::GetChosenMaxEnergy() > 1) casts->minusButton->onClick.Invoke();
    EXPECT_FALSE(casts->minusButton->Interactable());
    casts->MinusClicked();
    EXPECT_EQ(PlayerManager::GetChosenMaxEnergy(), 1);
    while (PlayerManager::GetChosenMaxEnergy() < DailyCastsNodeUI::Cap()) casts->PlusClicked();
    EXPECT_FALSE(casts->plusButton->Interactable());
}

TEST_F(SkillTreeTest, BoughtLevelsChangeTheNextDay) {
    SetLevel("first_cast", 1);
    SetLevel("keen_eyes", 1);
    SetLevel("tide_tables", 1);
    Tree().UpdateTreeVisuals();
    for (const char* id : {"sturdy_reel", "market_smarts", "steady_hands"}) {
        SetMoney(Cost(id));
        ASSERT_TRUE(Tree().AttemptUnlockSkill(Node(id))) << id;
    }
    PlayerManager::SetChosenMaxEnergy(4);
    float clickPower = Stats().ReelInClickPower();

    Game().SelectZone(Game().allZones.front());
    for (int i = 0; i < 10 && E().Scenes().IsLoading(); ++i) Step();
    Step(2);
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    // A fresh stats object in the fishing scene, rebuilt from the saved levels.
    EXPECT_EQ(Stats().ReelInClickPower(), clickPower);
    EXPECT_EQ(Stats().ReelInClickPower(), static_cast<float>(Stats().baseReelInClickPower + 1));
    EXPECT_FLOAT_EQ(Stats().FishValueMultiplier(), 1.05f);
    EXPECT_FLOAT_EQ(Stats().AutoHookChance(), 3.0f);
    EXPECT_EQ(PlayerManager::Instance()->currentEnergy, 4);
}

// ------------------------------------------------------------------ pan and zoom

TEST_F(SkillTreeTest, WheelZoomStopsAtTheLimits) {
    auto& input = E().Input().Injector();
    input.MovePointer(ViewCentre() + engine::Vec2{300, 200});
    input.Scroll(50.0f);
    Step(3);
    EXPECT_FLOAT_EQ(View().targetScale.x, View().maxZoom);
    engine::Vec2 target = View().targetPosition;
    input.Scroll(5.0f);
    Step(3);
    EXPECT_FLOAT_EQ(View().targetScale.x, View().maxZoom);
    EXPECT_EQ(View().targetPosition, target);
    input.Scroll(-50.0f);
    Step(3);
    EXPECT_FLOAT_EQ(View().targetScale.x, View().minZoom);
}

TEST_F(SkillTreeTest, WheelZoomKeepsThePointUnderThePointer) {
    SetLevel("first_cast", 1);
    Tree().UpdateTreeVisuals();
    engine::Vec2 pointer = ViewCentre() + engine::Vec2{60, -40};
    engine::RectTransform* content = View().contentPanel.Get();
    engine::Vec2 before{};
    ASSERT_TRUE(content->ScreenPointToLocalPoint(pointer, before));
    View().ZoomAround(pointer, 1.4f);
    StepSeconds(2.0);
    engine::Vec2 after{};
    ASSERT_TRUE(content->ScreenPointToLocalPoint(pointer, after));
    EXPECT_NEAR(after.x, before.x, 1.0f);
    EXPECT_NEAR(after.y, before.y, 1.0f);
}

TEST_F(SkillTreeTest, MouseDragPansWithinTheMargin) {
    // A small tree fits the view: it moves at most the margin around its centre.
    engine::Vec2 start = View().targetPosition;
    MouseDrag(ViewCentre() + engine::Vec2{-500, 250}, {80, -120});
    engine::Vec2 moved = View().targetPosition - start;
    EXPECT_NEAR(moved.x, 80.0f / CanvasScale(), 12.0f);
    EXPECT_NEAR(moved.y, 120.0f / CanvasScale(), 18.0f);  // screen down is canvas up
    MouseDrag(ViewCentre() + engine::Vec2{-500, 250}, {1500, 0}, 15);
    EXPECT_FLOAT_EQ(View().targetPosition.x, -View().childBounds.center.x * View().targetScale.x + View().panMargin);
}

TEST_F(SkillTreeTest, BoundsGrowWithNodesRevealedAfterOpening) {
    View().ZoomAround(ViewCentre(), View().maxZoom);
    MouseDrag(ViewCentre() + engine::Vec2{-500, 250}, {0, -1500}, 15);  // drag far up
    float reachBefore = View().targetPosition.y;
    EXPECT_FLOAT_EQ(reachBefore, MaxTargetY());

    ASSERT_TRUE(Tree().AttemptUnlockSkill(Node("first_cast")));
    for (const auto& ref : Tree().allSkillNodes) {
        SkillNodeUI* node = ref.Get();
        if (!node->gameObject()->ActiveSelf()) continue;
        engine::Vec2 p = engine::RectTransform::Of(node->gameObject())->AnchoredPosition();
        engine::Vec2 lo = View().childBounds.center - View().childBounds.extents;
        engine::Vec2 hi = View().childBounds.center + View().childBounds.extents;
        EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << node->skillData->ID;
    }
    MouseDrag(ViewCentre() + engine::Vec2{-500, 250}, {0, -1500}, 15);
    EXPECT_FLOAT_EQ(View().targetPosition.y, MaxTargetY());
    EXPECT_GT(View().targetPosition.y, reachBefore);
}

TEST_F(SkillTreeTest, OneFingerPansTwoFingersZoom) {
    auto& input = E().Input().Injector();
    engine::Vec2 a = ViewCentre() + engine::Vec2{-400, 200};
    engine::Vec2 start = View().targetPosition;
    input.SetTouch(0, a, engine::TouchPhase::Began);
    for (int i = 1; i <= 8; ++i) input.SetTouch(0, a + engine::Vec2{0, -10.0f * i}, engine::TouchPhase::Moved);
    input.SetTouch(0, a + engine::Vec2{0, -80}, engine::TouchPhase::Ended);
    Step(14);
    EXPECT_NEAR(View().targetPosition.y - start.y, 80.0f / CanvasScale(), 15.0f);
    EXPECT_FLOAT_EQ(View().targetScale.x, 1.0f);

    // Two fingers spreading 100 pixels apart zoom by a tenth and do not drag.
    engine::Vec2 b = a + engine::Vec2{300, 0};
    input.SetTouch(0, a, engine::TouchPhase::Began);
    input.SetTouch(1, b, engine::TouchPhase::Began);
    Step(4);
    engine::Vec2 before = View().targetPosition;
    for (int i = 1; i <= 5; ++i) input.SetTouch(1, b + engine::Vec2{20.0f * i, 0}, engine::TouchPhase::Moved);
    Step(8);
    EXPECT_NEAR(View().targetScale.x, 1.1f, 1e-3f);
    // Only the zoom's pivot moves the target: a pan would have followed the finger by 100 pixels.
    EXPECT_LT((View().targetPosition - before).Length(), 60.0f);
    input.SetTouch(0, a, engine::TouchPhase::Ended);
    input.SetTouch(1, b, engine::TouchPhase::Ended);
    Step(4);
}

}  // namespace

TEST_F(SkillTreeTest, TooltipStaysClearOfTheTopBar) {
    // The root sits mid-screen: its tooltip above it would reach under the hub's top bar.
    SkillNodeUI* root = Node("first_cast");
    ASSERT_NE(root, nullptr);
    root->OnSkillNodeClicked();
    StepSeconds(0.5);  // past the pop-in
    ASSERT_TRUE(Tooltip().IsShown());
    engine::GameObject* bar = engine::World::Instance().Find("TopBar");
    ASSERT_NE(bar, nullptr);
    engine::Rect barRect = engine::RectTransform::Of(bar)->ScreenRect();
    engine::Rect card = engine::RectTransform::Of(Tooltip().gameObject())->ScreenRect();
    EXPECT_GE(card.y, barRect.y + barRect.h - 0.5f);
    EXPECT_LE(card.y + card.h, static_cast<float>(engine::Renderer::Instance().OutputSize().height) + 0.5f);
}

// The hub's achievements tab as the player meets it: the order of the rows,
// what a hidden achievement keeps to itself, the reward texts, claiming once
// through the model (also across a relaunch), the tab badge; and the hub's
// passive-clicks switch and passive income tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Achievement.h"
#include "core/AchievementManager.h"
#include "core/CurrencyFormatter.h"
#include "engine/prefs/Prefs.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/ArtLookup.h"
#include "tests/fishing/FishingSceneTest.h"
#include "tests/ui/HubFixture.h"
#include "ui/AchievementEntryUI.h"
#include "ui/AchievementRewardText.h"
#include "ui/AchievementsPanel.h"
#include "ui/PassiveClickToggleUI.h"
#include "ui/PassiveIncomeTooltip.h"
#include "ui/SimpleTooltip.h"
#include "ui/SimpleTooltipTrigger.h"

namespace {

using Tab = MenuUIManager::Tab;

struct RewardCase {
    SkillBonusType type;
    float value;
    std::string amount, description;
};

void ExpectRewardTexts(const std::vector<RewardCase>& cases) {
    for (const RewardCase& c : cases) {
        Achievement a;
        a.ID = "reward";
        a.rewardBonusType = c.type;
        a.rewardValue = c.value;
        EXPECT_EQ(AchievementRewardText::Amount(a), c.amount) << SkillBonusTypeName(c.type);
        EXPECT_EQ(AchievementRewardText::Description(a), c.description) << SkillBonusTypeName(c.type);
    }
}

// Without a string table every label falls back to the stat's own name, made readable.
TEST(AchievementRewardTextFallbacks, StatNamesAreMadeReadable) {
    using T = SkillBonusType;
    ExpectRewardTexts({
        {T::None, 250.5f, "250", "Money"},  // half to even
        {T::None, 251.5f, "252", "Money"},
        {T::add_click_power, 5.0f, "+5", "Increases Click power"},
        {T::mult_fish_value_based_on_zone_level, 1.1f, "x1.1", "Multiplies Fish value based on zone level"},
        {T::enable_frenzy_mode, 1.0f, "+1", "Enables Frenzy mode"},
        {T::init_skill, 2.0f, "+2", "Init skill"},  // no prefix: the label alone
    });
    EXPECT_EQ(AchievementRewardText::MysteriousName(), "???");
    EXPECT_EQ(AchievementRewardText::MysteriousAmount(), "?");
    EXPECT_EQ(AchievementRewardText::HiddenTooltip("Some secret"), "Some secret");
}

class AchievementsScreenTest : public HubFixture {
protected:
    AchievementManager& Ach() { return *AchievementManager::Instance(); }
    AchievementsPanel& Screen() {
        AchievementsPanel* screen = Hub().achievementsPanelScript.Get();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void OpenAchievements() {
        Hub().Parts(Tab::Achievements).button->onClick.Invoke();
        Step(2);
    }
    std::vector<AchievementEntryUI*> Rows() {
        std::vector<AchievementEntryUI*> rows;
        for (const auto& ref : Screen().SpawnedEntries())
            if (AchievementEntryUI* row = ref.Get()) rows.push_back(row);
        return rows;
    }
    AchievementEntryUI* Row(const std::string& id) {
        for (AchievementEntryUI* row : Rows())
            if (row->GetAchievement()->ID == id) return row;
        ADD_FAILURE() << "no row for " << id;
        return nullptr;
    }
    // Flags as a save holds them, read back by the manager's own load.
    void StoreFlags(const std::string& id, bool completed, bool claimed) {
        engine::Prefs::SetInt("Ach_" + id + "_Completed", completed ? 1 : 0);
        engine::Prefs::SetInt("Ach_" + id + "_Claimed", claimed ? 1 : 0);
    }
    void UseRecords(const nlohmann::json& records) {
        Ach().LoadAchievements(records, "test records");
        Ach().LoadAchievementData();
    }
    static nlohmann::json Record(const std::string& id, int order, bool hidden, int target = 100,
                                 const std::string& bonus = "None", float reward = 10.0f) {
        return {{"ID", id},           {"achievementName", "Name " + id}, {"description", "About " + id},
                {"icon", "icon/fish"}, {"requirementType", "total_money_earned"}, {"requirementValue", target},
                {"rewardValue", reward}, {"rewardBonusType", bonus},      {"isHidden", hidden},
                {"displayOrder", order}};
    }
    engine::Vec2 Centre(engine::GameObject* go) { return engine::RectTransform::Of(go)->ScreenRect().Center(); }
    void PointAt(engine::Vec2 p) {
        E().Input().Injector().MovePointer(p);
        Step();
    }
};

// The string table's stat labels fill the templates of the reward's prefix.
TEST_F(AchievementsScreenTest, RewardTextsUseTheStatLabelsOfTheTable) {
    using T = SkillBonusType;
    ExpectRewardTexts({
        {T::mult_fish_value, 1.5f, "x1.5", "Multiplies Fish Value"},
        {T::add_click_power, 5.0f, "+5", "Increases Click Power"},
        {T::add_reaction_time, 0.03f, "+0.03", "Increases Reaction Time"},
        {T::add_perfect_catch_time, 0.125f, "+0.13", "Increases Perfect Window"},  // at most two decimals
        {T::mult_skill_cost, 0.98f, "x0.98", "Multiplies Skill Cost"},
        {T::mult_fish_value, 1.0000001f, "x1", "Multiplies Fish Value"},  // whole within a millionth
        {T::enable_frenzy_mode, 1.0f, "+1", "Enables Frenzy Mode"},
        // The three tracker kinds share one label.
        {T::enable_tracker_tier2, 1.0f, "+1", "Enables Fish Tracker"},
        {T::add_fish_tracker_tier, 1.0f, "+1", "Increases Fish Tracker"},
        {T::None, 0.0f, "0", "Money"},
    });
}

// Claimable first, then in progress (hidden or not), then claimed; display
// order inside a group, load order among equals. Hidden ones keep their
// secrets until completed.
TEST_F(AchievementsScreenTest, RowsComeByGroupThenOrderAndHiddenOnesStayMysterious) {
    StoreFlags("in_progress", false, false);
    StoreFlags("claimed", true, true);
    StoreFlags("claimable", true, false);
    StoreFlags("hidden_done", true, false);
    UseRecords(nlohmann::json::array({Record("in_progress", 5, false), Record("claimed", 1, false),
                                      Record("claimable", 3, false), Record("hidden_open", 1, true),
                                      Record("same_order", 1, false), Record("hidden_done", 0, true)}));
    Ach().totalMoneyEarned = 40;
    OpenAchievements();
    std::vector<std::string> order;
    for (AchievementEntryUI* row : Rows()) order.push_back(row->GetAchievement()->ID);
    EXPECT_EQ(order, (std::vector<std::string>{"hidden_done", "claimable", "hidden_open", "same_order", "in_progress",
                                               "claimed"}));

    struct Case {
        std::string id;
        std::string name, progress, amount;
        bool claimButton, claimedStamp, rewardBadge, cardReward;
        float iconAlpha, iconRed;  // black silhouette until completed
    };
    const Case cases[] = {
        {"hidden_open", "???", "???", "?", false, false, true, false, 1, 0},
        {"hidden_done", "Name hidden_done", "Total Money Earned - 100 / 100", "10", true, false, false, true, 1, 1},
        {"in_progress", "Name in_progress", "Total Money Earned - 40 / 100", "10", false, false, true, false, 1, 0},
        {"claimable", "Name claimable", "Total Money Earned - 100 / 100", "10", true, false, false, true, 1, 1},
        {"claimed", "Name claimed", "Claimed!", "10", false, true, false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AchievementEntryUI* row = Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nameText->Text(), c.name);
        EXPECT_EQ(row->progressText->Text(), c.progress);
        EXPECT_EQ(row->inProgressRewardText->Text(), c.amount);
        EXPECT_EQ(row->claimButton->gameObject()->ActiveSelf(), c.claimButton);
        EXPECT_EQ(row->claimedBadge->ActiveSelf(), c.claimedStamp);
        EXPECT_EQ(row->inProgressRewardBadge->ActiveSelf(), c.rewardBadge);
        EXPECT_EQ(row->claimableLeftBadge->ActiveSelf(), c.cardReward);
        EXPECT_EQ(row->iconImage->color.r, c.iconRed);
        bool claimable = c.claimButton;
        EXPECT_EQ(row->rowBackground->color, claimable ? row->claimableRowColor : row->defaultRowColor);
    }
    // The hidden one's reward: the hidden sprite and the hidden-reward tooltip.
    AchievementEntryUI* hidden = Row("hidden_open");
    EXPECT_EQ(hidden->inProgressRewardIcon->sprite.texture, FindArt("icon/lock").texture);
    auto* trigger = hidden->inProgressRewardBadge->GetComponent<SimpleTooltipTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->tooltipText, "A mysterious reward awaits...");
    EXPECT_TRUE(trigger->Enabled());
    EXPECT_EQ(Row("in_progress")->inProgressRewardBadge->GetComponent<SimpleTooltipTrigger>()->tooltipText, "Money");

    // The detail panel of each kind of row.
    const std::string kEarn = "Earn 100 gold in total.";
    struct Detail {
        std::string id, name, description, progress, reward;
        bool claim;
        float checkAlpha;
    };
    const Detail details[] = {
        {"hidden_open", "???", "Complete other achievements to reveal this one.", "???", "?", false, 0.2f},
        {"claimable", "Name claimable", kEarn, "Total Money Earned - 100 / 100 \u2014 Ready to claim!", "10", true,
         1.0f},
        {"in_progress", "Name in_progress", kEarn, "Total Money Earned - 40 / 100", "10", false, 0.2f},
        {"claimed", "Name claimed", kEarn, "Claimed!", "10", false, 1.0f},
    };
    for (const Detail& d : details) {
        SCOPED_TRACE("detail " + d.id);
        Row(d.id)->selectButton->onClick.Invoke();
        EXPECT_EQ(Screen().SelectedEntry(), Row(d.id));
        EXPECT_TRUE(Row(d.id)->selectionHighlight->ActiveSelf());
        EXPECT_EQ(Screen().detailNameText->Text(), d.name);
        EXPECT_EQ(Screen().detailDescriptionText->Text(), d.description);
        EXPECT_EQ(Screen().detailProgressText->Text(), d.progress);
        EXPECT_EQ(Screen().detailRewardBadgeText->Text(), d.reward);
        EXPECT_EQ(Screen().detailClaimButton->gameObject()->ActiveSelf(), d.claim);
        EXPECT_FLOAT_EQ(Screen().detailCheckmark->color.a, d.checkAlpha);
    }
    int highlighted = 0;
    for (AchievementEntryUI* row : Rows()) highlighted += row->selectionHighlight->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(highlighted, 1);
}

// The tab completes quietly what reached its threshold meanwhile, and lists it as claimable.
TEST_F(AchievementsScreenTest, OpeningTheTabCompletesWhatReachedItsThreshold) {
    int completions = 0;
    auto counted = AchievementManager::OnAchievementCompleted.Add([&](const Achievement&) { ++completions; });
    Ach().totalMoneyEarned = 1000;  // no hook ran, so nothing checked it yet
    ASSERT_FALSE(Ach().IsAchievementCompleted("money_1k"));
    OpenAchievements();
    EXPECT_TRUE(Ach().IsAchievementCompleted("money_1k"));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Rows().front()->GetAchievement()->ID, "money_1k");
    EXPECT_TRUE(Rows().front()->claimButton->gameObject()->ActiveSelf());
}

// A claim pays once through the model and is saved with what it paid: a second
// press, the detail panel's button, a direct claim and a relaunch pay nothing more.
TEST_F(AchievementsScreenTest, AClaimPaysOnceAcrossPressesAndARelaunch) {
    Ach().debugAchievementIDToComplete = "first_catch";  // 10 gold
    Ach().DebugCompleteSpecificAchievement();
    Ach().debugAchievementIDToComplete = "fish_500";  // x1.05 fish value
    Ach().DebugCompleteSpecificAchievement();
    OpenAchievements();
    EXPECT_TRUE(Hub().Parts(Tab::Achievements).badge->ActiveSelf());
    const double money = Game().totalMoney;
    const float fishValue = Stats().FishValueMultiplier();
    std::size_t coins = Played("Coins_Bag");

    AchievementEntryUI* row = Row("first_catch");
    ASSERT_NE(row, nullptr);
    engine::Button* claim = row->claimButton.Get();
    claim->onClick.Invoke();
    claim->onClick.Invoke();  // the row is gone: its handler no longer runs
    Ach().ClaimAchievement("first_catch");
    EXPECT_DOUBLE_EQ(Game().totalMoney, money + 10);
    EXPECT_EQ(Played("Coins_Bag"), coins + 1);
    EXPECT_TRUE(Ach().IsAchievementClaimed("first_catch"));
    // The claimed row went to the end, and the first row is selected again.
    EXPECT_EQ(Rows().back()->GetAchievement()->ID, "first_catch");
    EXPECT_EQ(Screen().SelectedEntry(), Rows().front());

    // The stat reward from the detail panel: no sound, the stat at once, no gold.
    Row("fish_500")->selectButton->onClick.Invoke();
    Screen().detailClaimButton->onClick.Invoke();
    Screen().detailClaimButton->onClick.Invoke();
    EXPECT_EQ(Played("Coins_Bag"), coins + 1);
    EXPECT_DOUBLE_EQ(Game().totalMoney, money + 10);
    EXPECT_FLOAT_EQ(Stats().FishValueMultiplier(), fishValue + 0.05f);
    StepSeconds(0.5);
    EXPECT_FALSE(Hub().Parts(Tab::Achievements).badge->ActiveSelf());

    Restart();
    LoadScene("MenuScene");
    EXPECT_DOUBLE_EQ(Game().totalMoney, money + 10);
    EXPECT_FLOAT_EQ(Stats().FishValueMultiplier(), fishValue + 0.05f);
    OpenAchievements();
    for (const char* id : {"first_catch", "fish_500"}) {
        AchievementEntryUI* claimed = Row(id);
        ASSERT_NE(claimed, nullptr);
        EXPECT_TRUE(claimed->IsClaimed()) << id;
        EXPECT_FALSE(claimed->claimButton->gameObject()->ActiveSelf()) << id;
        Ach().ClaimAchievement(id);
    }
    EXPECT_DOUBLE_EQ(Game().totalMoney, money + 10);
    EXPECT_FALSE(Hub().Parts(Tab::Achievements).badge->ActiveSelf());
}

// The rows rebuild on every completion while the tab is open, and stop
// listening once the panel is disabled.
TEST_F(AchievementsScreenTest, TheListRebuildsOnCompletionsWhileShown) {
    OpenAchievements();
    OpenAchievements();  // opened twice: still one rebuild per event
    AchievementEntryUI* first = Rows().front();
    Ach().debugAchievementIDToComplete = "xp_1k";
    Ach().DebugCompleteSpecificAchievement();
    EXPECT_NE(Rows().front(), first);
    EXPECT_EQ(Rows().front()->GetAchievement()->ID, "xp_1k");
    EXPECT_EQ(Rows().size(), Ach().allAchievements.size());

    Screen().gameObject()->SetActive(false);
    AchievementEntryUI* before = Rows().front();
    Ach().debugAchievementIDToComplete = "fish_50";
    Ach().DebugCompleteSpecificAchievement();
    EXPECT_EQ(Rows().front(), before);
}

// Hovering a reward shows its text in the hub's shared tooltip.
TEST_F(AchievementsScreenTest, HoveringARewardShowsItsTooltip) {
    OpenAchievements();
    StepSeconds(0.5);  // the tab's highlight settles
    AchievementEntryUI* open = Rows().front();
    ASSERT_FALSE(open->IsCompleted());
    PointAt(Centre(open->inProgressRewardBadge.Get()));
    StepSeconds(0.4);
    SimpleTooltip* tooltip = SimpleTooltip::Instance();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->gameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->tooltipText->Text(), AchievementRewardText::Description(*open->GetAchievement()));
    PointAt({5, 1075});
    StepSeconds(0.4);
    EXPECT_FALSE(tooltip->gameObject()->ActiveSelf());
}

// A row grows a little under the pointer and settles back when it leaves,
// also while the game is paused.
TEST_F(AchievementsScreenTest, ARowGrowsUnderThePointerAndSettlesBack) {
    OpenAchievements();
    StepSeconds(0.5);
    engine::Time::SetTimeScale(0.0f);
    AchievementEntryUI* row = Rows()[1];
    PointAt(Centre(row->nameText->gameObject()));
    StepSeconds(0.3);
    EXPECT_TRUE(row->IsHovered());
    EXPECT_FLOAT_EQ(row->gameObject()->LocalScale().x, row->hoverHoldScale);
    PointAt({5, 1075});
    StepSeconds(0.3);
    EXPECT_FALSE(row->IsHovered());
    EXPECT_FLOAT_EQ(row->gameObject()->LocalScale().x, 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

// ------------------------------------------------------------------ passive widgets

class PassiveWidgetsTest : public AchievementsScreenTest {
protected:
    PassiveClickToggleUI& Toggle() {
        auto* toggle = engine::World::Instance().FindObjectOfType<PassiveClickToggleUI>();
        EXPECT_NE(toggle, nullptr);
        return *toggle;
    }
    PassiveIncomeTooltip& Income() {
        auto* tooltip = engine::World::Instance().FindObjectOfType<PassiveIncomeTooltip>();
        EXPECT_NE(tooltip, nullptr);
        return *tooltip;
    }
    engine::RectTransform* IncomePanel() { return Income().tooltipPanel.Get(); }
};

// Only a stored 1 means on; a refresh from the store writes nothing and plays nothing.
TEST_F(PassiveWidgetsTest, TheSwitchShowsTheStoredChoiceWithoutWritingIt) {
    struct Case {
        int stored;  // -1: no key
        bool on;
    };
    const Case cases[] = {{-1, true}, {1, true}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            engine::Prefs::DeleteKey(PassiveClickToggleUI::PrefKey);
        else
            engine::Prefs::SetInt(PassiveClickToggleUI::PrefKey, c.stored);
        LoadScene("MenuScene");
        std::size_t pops = Played("Tooltip_Pop");
        Toggle().RefreshFromState();
        EXPECT_EQ(Toggle().toggle->IsOn(), c.on);
        EXPECT_EQ(Toggle().BgImage->color, c.on ? Toggle().enabledColor : Toggle().DesaturatedColor());
        EXPECT_FLOAT_EQ(Toggle().canvasGroup->Alpha(), c.on ? 1.0f : Toggle().desaturatedAlpha);
        EXPECT_EQ(engine::Prefs::HasKey(PassiveClickToggleUI::PrefKey), c.stored >= 0);
        if (c.stored >= 0) {
            EXPECT_EQ(engine::Prefs::GetInt(PassiveClickToggleUI::PrefKey, -1), c.stored);
        }
        EXPECT_EQ(Played("Tooltip_Pop"), pops);
        EXPECT_EQ(ReelInMinigame::ArePassiveClicksEnabled(), c.on);
    }
}

// A click stores the choice, plays its sound and fades to the new look on real time, also while paused.
TEST_F(PassiveWidgetsTest, AClickStoresTheChoiceAndFadesToItsLook) {
    Hub().OnUpgradesButtonClicked();
    StepSeconds(0.5);
    engine::GameObject* go = Toggle().gameObject();
    std::size_t pops = Played("Tooltip_Pop");
    engine::Time::SetTimeScale(0.0f);
    E().Input().Injector().Click(Centre(go));
    Step(4);
    EXPECT_EQ(engine::Prefs::GetInt(PassiveClickToggleUI::PrefKey, -1), 0);
    EXPECT_FALSE(ReelInMinigame::ArePassiveClicksEnabled());
    EXPECT_EQ(Played("Tooltip_Pop"), pops + 1);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Toggle().canvasGroup->Alpha(), Toggle().desaturatedAlpha);
    EXPECT_EQ(Toggle().BgImage->color, Toggle().DesaturatedColor());
    E().Input().Injector().Click(Centre(go));
    Step(4);
    StepSeconds(0.4);
    EXPECT_EQ(engine::Prefs::GetInt(PassiveClickToggleUI::PrefKey, -1), 1);
    EXPECT_FLOAT_EQ(Toggle().canvasGroup->Alpha(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
}

// The tooltip shows what the game manager pays: the zones' income, times the
// multiplier, plus the additive; a locked zone adds nothing whatever its level.
TEST_F(PassiveWidgetsTest, TheIncomeShownIsTheIncomePaid) {
    struct ZoneSetup {
        bool unlocked;
        int level;
        float perLevel;
    };
    struct Case {
        std::vector<ZoneSetup> zones;
        float multiplier, additive;
        double perSecond;
    };
    const std::vector<Case> cases{
        {{{true, 3, 0.5f}, {true, 3, 0.5f}}, 2.0f, 1.0f, 5.0},
        {{{true, 3, 0.5f}, {false, 9, 4.0f}}, 1.0f, 0.0f, 1.0},
        {{{true, 1, 3.0f}}, 1.0f, 0.0f, 0.0},
        {{{true, 5, 0.25f}}, 1.5f, 0.5f, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perSecond);
        for (ZoneData* zone : Game().allZones) {
            zone->isUnlocked = false;
            zone->currentLevel = 1;
        }
        for (std::size_t i = 0; i < c.zones.size(); ++i) {
            ZoneData* zone = Game().allZones[i];
            zone->isUnlocked = c.zones[i].unlocked;
            zone->currentLevel = c.zones[i].level;
            zone->passiveIncomePerLevel = c.zones[i].perLevel;
        }
        // The factor and the additive come from claimed stat rewards.
        StoreFlags("factor", true, true);
        StoreFlags("extra", true, true);
        UseRecords(nlohmann::json::array({Record("factor", 0, false, 1, "mult_passive_income", c.multiplier),
                                          Record("extra", 1, false, 1, "add_passive_income", c.additive)}));
        ASSERT_FLOAT_EQ(Stats().PassiveIncomeMultiplier(), c.multiplier);
        EXPECT_DOUBLE_EQ(PassiveIncomeTooltip::CurrentIncomePerSecond(), c.perSecond);

        PointAt(Centre(Income().gameObject()));
        Step();
        EXPECT_EQ(Income().incomeText->Text(), CurrencyFormatter::FormatMoneyPrecise(c.perSecond) + " G/s");
        EXPECT_EQ(Income().incomeTextShadow->Text(), Income().incomeText->Text());
        // Ten seconds of play pay ten seconds of the figure shown.
        Game().uncollectedPassiveIncome = 0.0;
        double before = Game().totalMoney;
        StepSeconds(10.0);
        EXPECT_NEAR(Game().totalMoney - before, 10.0 * c.perSecond, 1.0);
        PointAt({5, 1075});
        StepSeconds(0.5);
    }
}

TEST_F(PassiveWidgetsTest, TheIncomePanelSlidesOnRealTimeAndEndsHidden) {
    engine::RectTransform* panel = IncomePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Income().HiddenY(), Income().ShownY() + panel->Size().y);
    // It never takes the pointer from the plaque it shows for.
    for (engine::Graphic* g : std::vector<engine::Graphic*>{panel->gameObject()->GetComponent<engine::Graphic>()})
        EXPECT_FALSE(g->raycastTarget);

    engine::Time::SetTimeScale(0.0f);  // paused: the slides still run
    engine::Vec2 plaque = Centre(Income().gameObject());
    PointAt(plaque);
    StepSeconds(0.4);
    EXPECT_TRUE(Income().IsShowing());
    EXPECT_TRUE(panel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, Income().ShownY());

    PointAt({5, 1075});
    StepSeconds(0.4);
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, Income().HiddenY());

    // In and out quickly: the slide turns back from where it is and ends hidden.
    PointAt(plaque);
    Step(3);
    float midway = panel->AnchoredPosition().y;
    EXPECT_LT(midway, Income().HiddenY());
    PointAt({5, 1075});
    Step();
    EXPECT_LE(std::abs(panel->AnchoredPosition().y - midway), std::abs(Income().HiddenY() - Income().ShownY()));
    StepSeconds(0.4);
    EXPECT_FALSE(Income().IsShowing());
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, Income().HiddenY());
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

// ------------------------------------------------------------------ from a fishing day to a claim

namespace {

class AchievementsAfterFishingTest : public FishingSceneTest {
protected:
    void ClickOn(engine::GameObject* go) {
        E().Input().Injector().Click(engine::RectTransform::Of(go)->ScreenRect().Center());
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
        Step();
    }
    AchievementsPanel* Screen() { return MenuUIManager::Instance()->achievementsPanelScript.Get(); }
    AchievementEntryUI* Row(const std::string& id) {
        for (const auto& ref : Screen()->SpawnedEntries())
            if (AchievementEntryUI* row = ref.Get(); row && row->GetAchievement()->ID == id) return row;
        return nullptr;
    }
};

// A day's first catch and hundredth cast complete two goals; the hub's tab
// claims them with the pointer: the gold lands in the purse, the stat in the
// player's numbers at once.
TEST_F(AchievementsAfterFishingTest, GoalsMetInADayAreClaimedOnTheTab) {
    OpenFishing();
    AchievementManager* achievements = AchievementManager::Instance();
    achievements->energyExpended = 99;  // a player one cast short of a hundred
    ASSERT_TRUE(PlayCast(TileAt(5, 2)));
    EXPECT_TRUE(achievements->IsAchievementCompleted("first_catch"));
    EXPECT_TRUE(achievements->IsAchievementCompleted("energy_100"));

    MarkHubTutorialsSeen();
    LoadScene("MenuScene");
    StepSeconds(1.0);
    MenuUIManager* hub = MenuUIManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->Parts(MenuUIManager::Tab::Achievements).badge->ActiveSelf());
    ClickOn(hub->Parts(MenuUIManager::Tab::Achievements).button->gameObject());
    StepSeconds(0.5);
    ASSERT_EQ(hub->OpenTab(), MenuUIManager::Tab::Achievements);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(Screen()->SpawnedEntries().size(), achievements->allAchievements.size());

    GameManager* game = GameManager::Instance();
    PlayerStats* hubStats = PlayerStats::Instance();
    const double money = game->totalMoney;
    const float faster = hubStats->FasterCatchingBonus();
    ASSERT_NE(Row("first_catch"), nullptr);
    ClickOn(Row("first_catch")->claimButton->gameObject());
    EXPECT_TRUE(achievements->IsAchievementClaimed("first_catch"));
    EXPECT_DOUBLE_EQ(game->totalMoney, money + 10);
    StepSeconds(0.3);  // the money display follows on its next tick
    EXPECT_EQ(hub->moneyText->Text(), CurrencyFormatter::FormatMoneyPrecise(money + 10) + " G");

    StepSeconds(0.2);
    ASSERT_NE(Row("energy_100"), nullptr);
    ClickOn(Row("energy_100")->claimButton->gameObject());
    EXPECT_TRUE(achievements->IsAchievementClaimed("energy_100"));
    EXPECT_FLOAT_EQ(hubStats->FasterCatchingBonus(), faster + 0.1f);
    EXPECT_DOUBLE_EQ(game->totalMoney, money + 10);
    StepSeconds(0.5);
    EXPECT_FALSE(hub->Parts(MenuUIManager::Tab::Achievements).badge->ActiveSelf());
}

}  // namespace

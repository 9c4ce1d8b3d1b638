// The zones tab: the grid's cards and the map follow the model at once
// (prices, lock state, levels, income), purchases through either of them, and
// the badges that come and go with the money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CurrencyFormatter.h"
#include "engine/ui/RectMask.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "tests/ui/HubFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/MapSelectionManager.h"
#include "ui/MaterialImage.h"
#include "ui/ZoneButtonAnimator.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"
#include "ui/ZoneSelectionPanel.h"
#include "ui/ZoneUIItem.h"

namespace {

class ZoneCardsTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Step(3);  // the grid refreshes once stats and skills are ready, the map after its layout
    }
    ZoneSelectionPanel& Grid() { return *engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>(); }
    ZoneMapController& Map() { return *ZoneMapController::Instance(); }
    ZoneUIItem* Card(const std::string& zoneName) {
        for (const auto& ref : Grid().spawnedZoneItems)
            if (ZoneUIItem* card = ref.Get(); card && card->zoneData && card->zoneData->zoneName == zoneName) return card;
        ADD_FAILURE() << "no card for " << zoneName;
        return nullptr;
    }
    int MapIndex(const std::string& zoneName) {
        for (std::size_t i = 0; i < Map().allZones.size(); ++i)
            if (Map().allZones[i]->zoneName == zoneName) return static_cast<int>(i);
        return -1;
    }
    ZoneMapNode* MapNode(const std::string& zoneName) { return Map().SpawnedNodes()[MapIndex(zoneName)].Get(); }
    static bool Shown(const engine::Ref<engine::Label>& label) { return label->gameObject()->ActiveSelf(); }
};

TEST_F(ZoneCardsTest, CardStatesAndPrices) {
    ZoneData* pond = Zone("Starter Pond");
    ZoneData* lake = Zone("Forest Lake");
    ASSERT_TRUE(pond && lake);
    ASSERT_TRUE(pond->isUnlocked);
    ASSERT_FALSE(lake->isUnlocked);
    pond->currentLevel = 3;
    pond->currentXp = 40;
    pond->goldBonusPerLevel = 0.05f;
    pond->xpBonusPerLevel = 0.025f;
    pond->passiveIncomePerLevel = 2.5f;
    Grid().RefreshUI();

    struct Case {
        const char* zone;
        bool locked;
        const char* button;
        const char* cost;  // null: hidden
        const char* gold;  // null: hidden
        const char* xpBonus;
        const char* income;
        const char* level;
    };
    const std::vector<Case> cases{
        {"Starter Pond", false, "Go Fish!", nullptr, "+10.0% Gold", "+5.0% XP", "<color=yellow>5</color> G/s", "lvl 3"},
        {"Forest Lake", true, "Unlock", "150 G", nullptr, nullptr, nullptr, "lvl 1"},
        {"Murky Waters", true, "Unlock", "500 G", nullptr, nullptr, nullptr, "lvl 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ZoneUIItem* card = Card(c.zone);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->ButtonLabel(), c.button);
        EXPECT_EQ(card->lockedBackground->ActiveSelf(), c.locked);
        EXPECT_EQ(card->levelText->Text(), c.level);
        EXPECT_EQ(Shown(card->costText), c.cost != nullptr);
        if (c.cost) {
            EXPECT_EQ(card->costText->Text(), c.cost);
        }
        EXPECT_EQ(Shown(card->goldBonusText), c.gold != nullptr);
        if (c.gold) {
            EXPECT_EQ(card->goldBonusText->Text(), c.gold);
        }
        if (c.xpBonus) {
            EXPECT_EQ(card->xpBonusText->Text(), c.xpBonus);
        }
        if (c.income) {
            EXPECT_EQ(card->passiveIncomeText->Text(), c.income);
        }
        // Locked zones show their vignette in grey.
        EXPECT_EQ(card->zoneIcon->material != nullptr, c.locked);
    }
    EXPECT_EQ(Card("Starter Pond")->xpText->Text(), " 40 / " + std::to_string(pond->GetXpForNextLevel()) + " XP");
}

TEST_F(ZoneCardsTest, GridPurchaseWithExactMoneyOpensTheZoneEverywhere) {
    ZoneData* lake = Zone("Forest Lake");
    ZoneUIItem* card = Card("Forest Lake");
    SetMoney(150.0);
    int refreshes = Grid().RefreshCount();
    card->selectButton->onClick.Invoke();

    EXPECT_TRUE(lake->isUnlocked);
    EXPECT_EQ(Game().totalMoney, 0.0);
    EXPECT_EQ(Grid().RefreshCount(), refreshes + 1);
    EXPECT_EQ(card->ButtonLabel(), "Go Fish!");
    EXPECT_FALSE(card->lockedBackground->ActiveSelf());
    // The map's node has its title and colour, and no zone is affordable any more.
    ZoneMapNode* node = MapNode("Forest Lake");
    EXPECT_NE(node->nodeNameText->Text(), "????");
    EXPECT_EQ(node->nodeIconImage->material, Map().zoneMaterials.front());
    StepSeconds(0.4);
    EXPECT_FALSE(Hub().Parts(MenuUIManager::Tab::Zones).badge->ActiveSelf());
    EXPECT_FALSE(node->affordNotification->ActiveSelf());
}

// A refusal changes nothing but is heard and seen on the card, not only logged.
TEST_F(ZoneCardsTest, RefusedGridPurchaseChangesNothing) {
    ZoneUIItem* card = Card("Forest Lake");
    SetMoney(149.0);
    int refreshes = Grid().RefreshCount();
    std::size_t errors = Played("Error_Bloop");
    engine::Vec2 rest = card->costText->gameObject()->LocalPosition();
    card->selectButton->onClick.Invoke();
    EXPECT_EQ(Played("Error_Bloop"), errors + 1);
    StepSeconds(0.1);
    EXPECT_NE(card->costText->gameObject()->LocalPosition(), rest);  // the price shakes
    StepSeconds(0.5);
    EXPECT_EQ(card->costText->gameObject()->LocalPosition(), rest);  // and settles where it was
    EXPECT_FALSE(Zone("Forest Lake")->isUnlocked);
    EXPECT_EQ(Game().totalMoney, 149.0);
    EXPECT_EQ(Grid().RefreshCount(), refreshes);
    EXPECT_EQ(card->ButtonLabel(), "Unlock");
    EXPECT_TRUE(log.Contains("Not enough money to unlock Forest Lake"));
}

TEST_F(ZoneCardsTest, MapPurchaseAndRefusal) {
    Map().SelectZone(MapIndex("Forest Lake"), true);
    SetMoney(100.0);
    std::size_t errors = Played("Error_Bloop");
    Map().actionButton->onClick.Invoke();
    EXPECT_FALSE(Zone("Forest Lake")->isUnlocked);
    EXPECT_EQ(Game().totalMoney, 100.0);
    EXPECT_EQ(Played("Error_Bloop"), errors + 1);
    EXPECT_EQ(Map().zoneNameText->Text(), "????");

    SetMoney(150.0);
    EXPECT_EQ(Map().actionButtonText->color, Map().canAffordColor);
    Map().actionButton->onClick.Invoke();
    EXPECT_TRUE(Zone("Forest Lake")->isUnlocked);
    EXPECT_EQ(Game().totalMoney, 0.0);
    EXPECT_NE(Map().zoneNameText->Text(), "????");
    // The grid's card follows at once.
    EXPECT_EQ(Card("Forest Lake")->ButtonLabel(), "Go Fish!");
}

TEST_F(ZoneCardsTest, BadgesAndPriceColoursFollowTheMoney) {
    ZoneUIItem* card = Card("Forest Lake");
    ZoneMapNode* node = MapNode("Forest Lake");
    ZoneMapNode* murky = MapNode("Murky Waters");
    Map().SelectZone(MapIndex("Murky Waters"), true);

    // A locked zone is selected: the map's badges follow the money.
    SetMoney(150.0);
    EXPECT_TRUE(node->affordNotification->ActiveSelf());
    EXPECT_FALSE(murky->affordNotification->ActiveSelf());
    EXPECT_TRUE(Map().mapAffordNotification->ActiveSelf());
    EXPECT_FALSE(Map().cardAffordNotification->ActiveSelf());  // the selected zone costs 500
    EXPECT_EQ(Map().actionButtonText->color, Map().cannotAffordColor);
    EXPECT_EQ(card->costText->color, card->affordableCostColor);

    SetMoney(149.0);
    EXPECT_EQ(card->costText->color, card->unaffordableCostColor);
    StepSeconds(0.4);
    EXPECT_FALSE(node->affordNotification->ActiveSelf());
    EXPECT_FALSE(Map().mapAffordNotification->ActiveSelf());

    SetMoney(500.0);
    EXPECT_TRUE(Map().cardAffordNotification->ActiveSelf());
    EXPECT_EQ(Map().actionButtonText->color, Map().canAffordColor);
}

// With an unlocked zone selected, money that makes another zone affordable
// shows no badge on the map until the next selection.
TEST_F(ZoneCardsTest, MapBadgesWaitWhileAnOpenZoneIsSelected) {
    ZoneMapNode* node = MapNode("Forest Lake");
    Map().SelectZone(MapIndex("Starter Pond"), true);
    SetMoney(150.0);
    EXPECT_FALSE(node->affordNotification->ActiveSelf());
    EXPECT_FALSE(Map().mapAffordNotification->ActiveSelf());
    Map().SelectZone(MapIndex("Starter Pond"), false);
    EXPECT_TRUE(node->affordNotification->ActiveSelf());
    EXPECT_TRUE(Map().mapAffordNotification->ActiveSelf());
}

// The card's stats line is the zone's title entry (for a locked zone too, where
// the title reads "????"), then the income; the income line repeats it small.
TEST_F(ZoneCardsTest, MapCardStatsLine) {
    ZoneData* pond = Zone("Starter Pond");
    pond->currentLevel = 4;  // 3 levels of 0.01 G/s
    struct Case {
        const char* zone;
        const char* title;
        const char* stats;
        const char* income;
        bool progressShown;  // a zone the player does not own has no progress to show
    };
    const std::vector<Case> cases{
        {"Starter Pond", "Puddlewick Pond", "Puddlewick Pond\n Zone income: 0.03/s", "<size=75%>Zone income: 0.03/s</size>",
         true},
        {"Forest Lake", "????", "Fernhollow Lake\n Zone income: 0/s", "<size=75%>Zone income: 0/s</size>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Map().SelectZone(MapIndex(c.zone), true);
        EXPECT_EQ(Map().zoneNameText->Text(), c.title);
        EXPECT_EQ(Map().zoneStatsText->Text(), c.stats);
        EXPECT_EQ(Map().passiveIncomeText->Text(), c.income);
        EXPECT_EQ(Map().progressGroup->ActiveSelf(), c.progressShown);
    }
}

// The grid's cards and their hover panels name the zone as the save stores it.
TEST_F(ZoneCardsTest, CardsShowTheStoredZoneName) {
    for (const char* zone : {"Starter Pond", "Forest Lake"}) {
        ZoneUIItem* card = Card(zone);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->zoneNameText->Text(), zone);
        EXPECT_EQ(card->detailsPondNameText->Text(), zone);
    }
}

TEST_F(ZoneCardsTest, DiscountSkillRepricesCardsAndMapAtOnce) {
    Map().SelectZone(MapIndex("Forest Lake"), true);
    // The zone discount wants pond_keeper at level 5; its first level takes 5% off.
    for (const char* id : {"first_cast", "market_smarts", "angler_notes"}) SetLevel(id, 1);
    SetLevel("pond_keeper", 5);
    Hub().OnUpgradesButtonClicked();
    SkillNodeUI* surveyor = Node("land_surveyor");
    ASSERT_NE(surveyor, nullptr);
    SetMoney(Skills().CalculateUpgradeCost(SkillRecord("land_surveyor")));
    ASSERT_TRUE(Tree().AttemptUnlockSkill(surveyor));

    double price = Game().GetEffectiveZoneUnlockCost(Zone("Forest Lake"));
    EXPECT_EQ(price, 142.0);  // 150 x 0.95 = 142.5, to even
    EXPECT_EQ(Card("Forest Lake")->costText->Text(), "142 G");
    EXPECT_EQ(Map().actionButtonText->Text(), CurrencyFormatter::FormatMoneyPrecise(142.0) + " G");
}

TEST_F(ZoneCardsTest, StoredSelectionIsClampedAndKept) {
    struct Case {
        int stored, selected;
    };
    int last = static_cast<int>(Map().allZones.size()) - 1;
    for (const Case& c : std::vector<Case>{{7, 7}, {-2, 0}, {99, last}}) {
        engine::Prefs::SetInt(ZoneMapController::kLastSelectedZoneKey, c.stored);
        LoadScene("MenuScene");
        Step(2);
        EXPECT_EQ(Map().CurrentIndex(), c.selected) << c.stored;
        EXPECT_EQ(engine::Prefs::GetInt(ZoneMapController::kLastSelectedZoneKey, -5), c.selected);
    }
}

// The hover panel's species rows are built while the panel is closed (inactive);
// opening it must not collapse the parts of each row onto its centre.
TEST_F(ZoneCardsTest, HoverPanelRowsKeepTheirLayoutWhenOpened) {
    ZoneUIItem* card = Card("Starter Pond");
    ASSERT_NE(card, nullptr);
    engine::GameObject* list = card->fishInfoContainer->gameObject();
    ASSERT_GT(list->ChildCount(), 0u);
    auto spread = [&] {
        float lo = 0.0f, hi = 0.0f;
        engine::GameObject* row = list->Child(0);
        for (std::size_t i = 0; i < row->ChildCount(); ++i) {
            float x = engine::RectTransform::Of(row->Child(i))->AnchoredPosition().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    float built = spread();
    EXPECT_GT(built, 100.0f);
    card->OnInfoButtonEnter();
    StepSeconds(0.5);
    ASSERT_TRUE(card->detailsPanel->gameObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(spread(), built);
}

// The row centres the selected zone but never scrolls past its ends, so the
// first zones start the strip at its left edge and the last ones end it at the right.
TEST_F(ZoneCardsTest, MapRowScrollsWithinItsEnds) {
    engine::RectTransform* row = Map().nodesContainer.Get();
    float view = Map().viewportCenter->Width();
    ASSERT_GT(row->Width(), view);  // fourteen zones do not fit at once
    int last = static_cast<int>(Map().allZones.size()) - 1;
    auto centred = [&](int index) {
        return view * 0.5f - engine::RectTransform::Of(Map().SpawnedNodes()[index]->gameObject())->AnchoredPosition().x;
    };
    struct Case {
        int index;
        float targetX;
    };
    for (const Case& c : std::vector<Case>{{0, 0.0f}, {1, 0.0f}, {last / 2, centred(last / 2)}, {last, view - row->Width()}}) {
        SCOPED_TRACE(c.index);
        Map().SelectZone(c.index, true);
        EXPECT_FLOAT_EQ(Map().TargetPosition().x, c.targetX);
        EXPECT_FLOAT_EQ(row->AnchoredPosition().x, c.targetX);
    }
}

// The prototype picker opens a zone for free and saves nothing.
TEST_F(ZoneCardsTest, PrototypePickerFreesAZoneWithoutPaymentOrSaving) {
    engine::GameObject* root = engine::World::Instance().CreateObject("Picker");
    engine::RectTransform* row = engine::Widgets::CreateRect("Row", root, {0, 0}, {800, 200});
    engine::Button* action = engine::Widgets::CreateButton("Action", root, {0, -200}, {200, 60}, "");
    engine::Label* stats = engine::Widgets::CreateLabel("Stats", root, {0, 200}, {400, 40}, "");
    engine::Label* income = engine::Widgets::CreateLabel("Income", root, {0, 240}, {400, 40}, "");
    auto* picker = root->AddComponent<MapSelectionManager>();
    picker->zoneContainer = engine::Ref<engine::RectTransform>(row);
    picker->zoneButtonPrefab = [](engine::GameObject* parent) {
        engine::Button* button = engine::Widgets::CreateButton("Zone", parent, {0, 0}, {120, 120}, "");
        button->gameObject()->AddComponent<ZoneButtonAnimator>();
        return button->gameObject();
    };
    picker->allZonesData = {Zone("Starter Pond"), Zone("Forest Lake")};
    picker->actionButton = engine::Ref<engine::Button>(action);
    picker->zoneStatsText = engine::Ref<engine::Label>(stats);
    picker->passiveIncomeText = engine::Ref<engine::Label>(income);
    Step(2);
    EXPECT_EQ(picker->currentZoneIndex, 0);  // the last open zone of its list
    picker->SelectZone(1);
    EXPECT_EQ(stats->Text(), "Cost: 150 G");
    EXPECT_EQ(income->Text(), "Passive: ???");

    SetMoney(100.0);
    action->onClick.Invoke();
    EXPECT_TRUE(Zone("Forest Lake")->isUnlocked);
    EXPECT_EQ(Game().totalMoney, 100.0);
    EXPECT_FALSE(engine::Prefs::HasKey("Forest Lake_unlocked"));
    EXPECT_EQ(stats->Text(), "Level: 1");
    EXPECT_EQ(income->Text(), "Passive: 0/s");
}

}  // namespace

TEST_F(ZoneCardsTest, HoverPanelStaysInsideTheScrolledGrid) {
    // The first row scrolled half out of view: its panel, taller than the card,
    // would stand above the list's clip with its title cut off.
    engine::RectTransform* content = Grid().gridParent.Get();
    ASSERT_NE(content, nullptr);
    content->SetAnchoredPosition(content->AnchoredPosition() + engine::Vec2{0.0f, 160.0f});
    Step(2);
    ZoneUIItem* card = Card("Starter Pond");
    ASSERT_NE(card, nullptr);
    card->OnInfoButtonEnter();
    StepSeconds(0.5);
    engine::GameObject* panel = card->detailsPanel->gameObject();
    ASSERT_TRUE(panel->ActiveInHierarchy());
    engine::RectMask* mask = panel->GetComponentInParent<engine::RectMask>();
    ASSERT_NE(mask, nullptr);
    engine::Rect clip = engine::RectTransform::Of(mask->gameObject())->ScreenRect();
    engine::Rect shown = card->detailsPanel->ScreenRect();
    EXPECT_GE(shown.y, clip.y - 0.5f);
    EXPECT_LE(shown.y + shown.h, clip.y + clip.h + 0.5f);
}

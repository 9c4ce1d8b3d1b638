// The rules every roaming critter shares: appearance, rectangle, direction,
// poke and the golden bonus role, on critters built by hand in a bare scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "app/PersistentManagers.h"
#include "core/GameManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "presentation/CritterSpawnChance.h"
#include "presentation/GoldenCritterCoordinator.h"
#include "presentation/HoppingCritter.h"
#include "presentation/LandCritter.h"
#include "services/AdGateController.h"
#include "services/AdRewardPopup.h"
#include "services/AdsManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Vec2;

// Exposes the shared steps; it never moves by itself.
class StillCritter : public RoamingCritter {
public:
    using RoamingCritter::ClampToBounds;
    using RoamingCritter::PickDirection;
    int movementsStarted = 0;

protected:
    void ApplyPreset() override {}
    void StartMovement() override { ++movementsStarted; }
    void StopMovement() override {}
};

class CritterRulesTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        brindlecove::EnsurePersistentManagers();
        GoldenCritterCoordinator::ResetForNewScene();
    }
    // Past the ads' grace period with a rewarded ad ready: a golden critter may be offered.
    void MakeAdsOfferable() {
        GameManager::Instance()->totalPlayTime = AdGateController::GracePeriodSeconds + 1.0;
        // The game's local ad network loads its first ad after a moment.
        for (int i = 0; i < 600 && !AdsManager::Instance()->IsRewardedReady(); ++i) Step();
        EXPECT_TRUE(AdsManager::Instance()->IsRewardedReady());
    }
    StillCritter* Make(Vec2 at = {0, 0}, Vec2 size = {4, 2},
                       const std::function<void(StillCritter&)>& setup = {}) {
        engine::GameObject* area = engine::World::Instance().CreateObject("Area");
        area->SetPosition(at);
        engine::GameObject* go = engine::World::Instance().CreateObject("Critter");
        go->SetActive(false);
        go->SetPosition(at);
        go->AddComponent<engine::SpriteRenderer>();
        auto* c = go->AddComponent<StillCritter>();
        c->boundsCenter = engine::Ref<engine::GameObject>(area);
        c->boundsSize = size;
        c->randomizeStartPosition = false;
        engine::GameObject* prompt = engine::World::Instance().CreateObject("Prompt");
        prompt->SetActive(false);
        c->adPromptObject = engine::Ref<engine::GameObject>(prompt);
        if (setup) setup(*c);
        go->SetActive(true);
        Step();
        return c;
    }
    std::size_t Squeaks() {
        return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot, "critter_squeak");
    }
    // A critter that won the default 0.33 roll: each try is a new scene load's roll.
    StillCritter* MakeGolden() {
        for (int i = 0; i < 40; ++i) {
            GoldenCritterCoordinator::ResetForNewScene();
            StillCritter* c = Make();
            if (c->IsAdBonusCritter()) return c;
        }
        return nullptr;
    }
    AdRewardPopup* OpenPopup() { return engine::World::Instance().FindObjectOfType<AdRewardPopup>(); }
};

TEST(CritterSpawnChanceTest, EachChanceMapsToItsProbabilityAndUnknownValuesToAlways) {
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 0.8f}, {2, 0.6f}, {3, 0.4f}, {4, 0.2f}, {5, 0.1f}, {6, 1.0f}, {255, 1.0f}};
    for (auto [value, probability] : cases)
        EXPECT_FLOAT_EQ(CritterSpawnChanceHelper::GetValue(static_cast<CritterSpawnChance>(value)), probability) << value;
}

TEST_F(CritterRulesTest, TheFirstAskerRollsAndLaterAskersGetNothingWhateverTheirChance) {
    // Chance 1 always wins (a draw equal to the chance counts), so the first asker takes the role.
    EXPECT_TRUE(GoldenCritterCoordinator::ClaimGoldenCritter(1.0f));
    EXPECT_FALSE(GoldenCritterCoordinator::ClaimGoldenCritter(1.0f));
    GoldenCritterCoordinator::ResetForNewScene();
    // A lost first roll leaves the scene without a golden critter, even for a sure later asker.
    EXPECT_FALSE(GoldenCritterCoordinator::ClaimGoldenCritter(-1.0f));
    EXPECT_TRUE(GoldenCritterCoordinator::Rolled());
    EXPECT_FALSE(GoldenCritterCoordinator::ClaimGoldenCritter(1.0f));
}

TEST_F(CritterRulesTest, EverySceneLoadClearsTheRollReloadsIncluded) {
    LoadScene("MainMenu");
    EXPECT_TRUE(GoldenCritterCoordinator::ClaimGoldenCritter(1.0f));
    LoadScene("MainMenu");
    EXPECT_FALSE(GoldenCritterCoordinator::Rolled());
    EXPECT_TRUE(GoldenCritterCoordinator::ClaimGoldenCritter(1.0f));
}

TEST_F(CritterRulesTest, CrittersThatMayNotOfferLeaveTheRollOpen) {
    // Inside the grace period nothing can be offered: no roll is used up.
    auto sure = [](StillCritter& c) { c.adBonusChance = 1.0f; };
    Make({0, 0}, {4, 2}, sure);
    EXPECT_FALSE(GoldenCritterCoordinator::Rolled());
    MakeAdsOfferable();
    auto* barred = Make({0, 0}, {4, 2}, [](StillCritter& c) {
        c.adBonusChance = 1.0f;
        c.canBeAdBonusCritter = false;
    });
    EXPECT_FALSE(GoldenCritterCoordinator::Rolled());
    EXPECT_FALSE(barred->IsAdBonusCritter());
    // A later eligible critter of the same scene load still rolls, and with a sure chance wins.
    EXPECT_TRUE(Make({0, 0}, {4, 2}, sure)->IsAdBonusCritter());
}

TEST_F(CritterRulesTest, ACritterThatLosesItsAppearanceIsGoneAndNeverAsks) {
    MakeAdsOfferable();
    int absent = 0;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::World::Instance().CreateObject("Critter");
        go->SetActive(false);
        auto* c = go->AddComponent<StillCritter>();
        c->spawnChance = CritterSpawnChance::VeryRare;
        c->adBonusChance = 1.0f;
        go->SetActive(true);
        Step();
        if (go->ActiveSelf()) {
            EXPECT_EQ(c->movementsStarted, 1);
            continue;
        }
        ++absent;
        EXPECT_EQ(c->movementsStarted, 0);
        EXPECT_FALSE(c->IsAdBonusCritter());
        if (!GoldenCritterCoordinator::GoldenCritterClaimed()) {
            EXPECT_FALSE(GoldenCritterCoordinator::Rolled());
        }
    }
    EXPECT_GT(absent, 25);
}

TEST_F(CritterRulesTest, DirectionsBendHomeNearTheEdgeAndStayLeftOrRightWithoutTheYAxis) {
    auto* c = Make({0, 0}, {4, 2});
    struct Case {
        Vec2 at;
        bool yAxis;
        float minTowardCentre;  // lowest dot product with the way home
    };
    const Case cases[] = {
        {{1.9f, 0.0f}, false, 1.0f},   // near the right edge: straight left
        {{-1.9f, 0.5f}, false, 1.0f},  // near the left edge: straight right
        {{2.0f, 1.0f}, true, 0.99f},   // on the corner: all the way home
        {{0.0f, 0.95f}, true, 0.0f},   // near the top: never further out
    };
    for (const Case& k : cases) {
        c->moveOnYAxis = k.yAxis;
        c->gameObject()->SetPosition(k.at);
        // Without the y axis the way home is the centre's side.
        Vec2 home = k.yAxis ? (Vec2{0, 0} - k.at).Normalized() : Vec2{k.at.x > 0 ? -1.0f : 1.0f, 0.0f};
        for (int i = 0; i < 50; ++i) {
            Vec2 d = c->PickDirection();
            EXPECT_NEAR(d.Length(), 1.0f, 1e-4f);
            EXPECT_GE(d.x * home.x + d.y * home.y, k.minTowardCentre - 1e-4f) << k.at.x << "," << k.at.y;
            if (!k.yAxis) {
                EXPECT_EQ(d.y, 0.0f);
            }
        }
    }
    c->moveOnYAxis = false;
    c->gameObject()->SetPosition({0.2f, 0.0f});
    std::set<float> sides;
    for (int i = 0; i < 60; ++i) sides.insert(c->PickDirection().x);
    EXPECT_EQ(sides, (std::set<float>{-1.0f, 1.0f}));
    EXPECT_EQ(c->ClampToBounds({5.0f, -3.0f}), (Vec2{2.0f, -1.0f}));
}

TEST_F(CritterRulesTest, APokeSquashesAndSqueaksOnceUntilItsSquashEnds) {
    auto* c = Make({0, 0}, {4, 2}, [](StillCritter& k) { k.gameObject()->SetLocalScale({2.0f, 1.5f}); });
    EXPECT_EQ(c->OriginalScale(), (Vec2{2.0f, 1.5f}));
    c->Poke();
    StepSeconds(0.1);
    EXPECT_GT(c->gameObject()->LocalScale().x, 2.0f);
    EXPECT_EQ(Squeaks(), 1u);
    c->Poke();  // inside the 0.35 s squash: ignored
    EXPECT_EQ(Squeaks(), 1u);
    EXPECT_EQ(engine::Prefs::GetInt("MobileAchNotAFishUnlocked", 0), 1);
    StepSeconds(0.3);
    EXPECT_FALSE(c->IsPokeSquashing());
    EXPECT_EQ(c->gameObject()->LocalScale(), (Vec2{2.0f, 1.5f}));
    c->Poke();
    EXPECT_EQ(Squeaks(), 2u);
}

TEST_F(CritterRulesTest, AGoldenCritterOffersOnePopupAtATimeAndPaysOnceWhenWatched) {
    MakeAdsOfferable();
    AdGateController::Instance()->ResetInterstitialCooldown();
    StillCritter* golden = MakeGolden();
    ASSERT_TRUE(golden);
    EXPECT_TRUE(golden->IsGlowing());
    EXPECT_TRUE(golden->adPromptObject->ActiveSelf());

    golden->Poke();
    AdRewardPopup* popup = OpenPopup();
    ASSERT_TRUE(popup);
    double first = golden->BonusCashAmount();
    EXPECT_GE(first, 25.0);
    EXPECT_LE(first, 100.0);
    StepSeconds(0.4);
    golden->Poke();  // squashes and squeaks, but one popup is open already
    std::vector<AdRewardPopup*> popups;
    engine::World::Instance().FindObjectsOfType(popups);
    EXPECT_EQ(popups.size(), 1u);

    popup->OnDismissClicked();
    Step();
    EXPECT_FALSE(golden->RewardPending());
    EXPECT_TRUE(golden->IsGlowing());
    StepSeconds(0.4);
    golden->Poke();
    popup = OpenPopup();
    ASSERT_TRUE(popup);
    double money = GameManager::Instance()->totalMoney;
    double bonus = golden->BonusCashAmount();
    popup->OnWatchAdClicked();
    // The local ad plays its five seconds through; closing it then pays.
    ASSERT_TRUE(WatchLocalAdThrough());
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, money + bonus);
    EXPECT_FALSE(golden->gameObject()->ActiveSelf());
    EXPECT_FALSE(golden->adPromptObject->ActiveSelf());
    EXPECT_TRUE(AdGateController::Instance()->IsInterstitialOffCooldown());
    StepSeconds(2.0);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, money + bonus);
}

// When no offer can open any more the critter gives up the role, and its
// prompt goes too: left showing, it would promise a bonus no press can give.
TEST_F(CritterRulesTest, AGoldenCritterWhoseOfferCannotOpenDropsItsGlowAndPrompt) {
    MakeAdsOfferable();
    StillCritter* golden = MakeGolden();
    ASSERT_TRUE(golden);
    engine::Prefs::SetInt(AdsManager::PREF_ADS_ENABLED, 0);  // the player turns ads off: none is ready
    golden->Poke();
    EXPECT_FALSE(OpenPopup());
    EXPECT_FALSE(golden->IsAdBonusCritter());
    EXPECT_FALSE(golden->IsGlowing());
    EXPECT_EQ(golden->spriteRenderer->color, engine::Color::White());
    EXPECT_FALSE(golden->adPromptObject->ActiveSelf());
    EXPECT_TRUE(golden->gameObject()->ActiveSelf());
}

}  // namespace

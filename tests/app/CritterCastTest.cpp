// Every zone's critters, as the fishing scene places them: each has its
// picture, a rectangle on the scenery's land, in view, clear of the pond, the
// interface's cards and the ambient props, and the golden bonus can be
// clicked and paid from the assembled scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/PersistentManagers.h"
#include "app/fishing/ZoneSceneries.h"
#include "core/GameManager.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "presentation/AmbientCritter.h"
#include "presentation/BirdFlyby.h"
#include "presentation/ButterflyMovement.h"
#include "presentation/CritterArt.h"
#include "presentation/GhostEffect.h"
#include "presentation/RoamingCritter.h"
#include "services/AdGateController.h"
#include "services/AdRewardPopup.h"
#include "engine/text/Label.h"
#include "services/AdsManager.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Opens zones in the assembled fishing scene and checks their critters by comparing plain
// rectangles. Roaming bounds, land, pond and props are compared in world units with y up; the
// HUD's cards are in screen pixels, so a critter's rectangle is converted before it meets them.
// Each critter is judged by the whole area it can reach, not by where it happens to stand. The
// second test follows one golden critter from click to payment. Overlap uses strict comparisons,
// so rectangles that merely share an edge do not overlap.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
bool Inside(Rect inner, Rect outer) {
    // Allows for rounding and tiny overhangs: with land starting at x = 2, an inner edge at 1.99
    // still passes and one at 1.97 does not.
    const float slack = 0.02f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// The standing props of the zone's ambient cast (not its roaming life, birds or clouds drifting over).
std::vector<Rect> AmbientProps() {
    std::vector<Rect> props;
    engine::GameObject* cast = engine::World::Instance().Find("AmbientCast");
    // Without a cast there is nothing to cross, so the list stays empty and the prop check passes.
    if (!cast) return props;
    std::vector<engine::SpriteRenderer*> sprites;
    // Inactive sprites count too, since a prop that is hidden now may appear later on the same
    // ground.
    cast->GetComponentsInChildren(sprites, /*includeInactive=*/true);
    for (engine::SpriteRenderer* sr : sprites) {
        bool life = false;
        // Climbs from the sprite to just below the cast. A match on any object along the way
        // excludes the sprite, so the parts of a bird are skipped along with the bird.
        for (engine::GameObject* go = sr->gameObject(); go && go != cast; go = go->Parent())
            life |= go->GetComponent<BirdFlyby>() || go->GetComponent<ButterflyMovement>() ||
                    go->GetComponent<AmbientCritter>() || go->GetComponent<GhostEffect>() || go->Name() == "PondShadow" ||
                    go->Name() == "Cloud" || go->Name() == "Beam";
        if (life) continue;
        // Its full picture, unturned and ungrown: a prop spinning or popping in still takes its ground.
        Vec2 at = sr->gameObject()->Position(), size = sr->size;
        Vec2 pivot = engine::ProceduralArt::Instance().Find(sr->ArtId()).pivot;
        // The remainder folds the angle into -90 to 90: 90 and 270 degrees both count as upright,
        // while 170 becomes -10 and stays lying. A 4 by 1 prop on its side is then measured as 1
        // by 4.
        if (std::abs(std::remainder(sr->gameObject()->Rotation(), 180.0f)) > 45.0f) {  // a rail run standing upright
            std::swap(size.x, size.y);
            std::swap(pivot.x, pivot.y);
        }
        // The pivot is a fraction of the size, so subtracting it gives the lower left corner: at x
        // = 5, with pivot 0.5 and width 2, the rectangle starts at 4.
        props.push_back({at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y});
    }
    return props;
}

class CritterCastTest : public FishingSceneTest {
protected:
    // Includes inactive critters, so one that is hidden at the moment still has its place checked.
    std::vector<RoamingCritter*> Critters() {
        std::vector<RoamingCritter*> all;
        engine::World::Instance().FindObjectsOfType(all, /*includeInactive=*/true);
        return all;
    }
};

TEST_F(CritterCastTest, EveryZonePlacesPaintedCrittersOnLandInViewAndOffThePond) {
    // Creates the GameManager whose zone list is read next, so it has to come first.
    brindlecove::EnsurePersistentManagers();
    std::vector<std::string> zones;
    for (ZoneData* z : GameManager::Instance()->allZones) zones.push_back(z->zoneName);
    // Has to follow the zone list: a zone added or removed fails here until the count is updated.
    ASSERT_EQ(zones.size(), 14u);
    const float pondHalfW = brindlecove::kPondWidth * 0.5f, pondHalfH = brindlecove::kPondHeight * 0.5f;
    for (const std::string& zone : zones) {
        SCOPED_TRACE(zone);
        OpenFishing(zone);
        engine::Camera* cam = engine::Camera::Main();
        ASSERT_TRUE(cam);
        // orthographicSize is half the view's height; at 16:9 a value of 4.5 gives a half width of
        // 8. The checks below use these as limits on both sides of the origin.
        float viewHalfH = cam->orthographicSize, viewHalfW = viewHalfH * 16.0f / 9.0f;
        std::vector<RoamingCritter*> critters = Critters();
        EXPECT_GE(critters.size(), 2u);
        const ZoneData* here = GameManager::Instance()->currentZone;
        // Cards are measured after this wait, because a rectangle taken during a slide-in would
        // not be the one the player sees.
        StepSeconds(1.6);  // the cards' slide-ins are over
        std::vector<Rect> cards, props = AmbientProps();
        // A name that is not found is skipped, and the count below then demands at least five of
        // the six, so a renamed card cannot quietly empty the check.
        for (const char* name : {"CastsPanel", "CatchStrip", "MoneyPanel", "IdleHint", "AnomalyMeter", "PauseButton"})
            if (engine::GameObject* card = engine::World::Instance().Find(name))
                if (engine::RectTransform* rect = engine::RectTransform::Of(card)) cards.push_back(rect->ScreenRect());
        EXPECT_GE(cards.size(), 5u);
        for (RoamingCritter* c : critters) {
            auto* sprite = c->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(sprite);
            std::string art = sprite->ArtId();
            ASSERT_EQ(art.rfind(CritterArt::kPrefix, 0), 0u) << art;
            EXPECT_TRUE(CritterArt::Knows(art.substr(CritterArt::kPrefix.size()))) << art;
            ASSERT_TRUE(c->boundsCenter) << "a rectangle that follows its critter has no bound";
            ASSERT_TRUE(c->adPromptObject);
            Vec2 centre = c->BoundsCentre();
            float hx = c->boundsSize.x * 0.5f, hy = c->boundsSize.y * 0.5f;
            float height = sprite->size.y;
            // The whole golden variant: the glow around the picture and the prompt over its head.
            float left = centre.x - hx - height * 0.8f, right = centre.x + hx + height * 0.8f;
            // The margin is much larger above than below, 1.5 heights against 0.3, to leave room
            // for the prompt.
            float bottom = centre.y - hy - height * 0.3f, top = centre.y + hy + height * 1.5f;
            EXPECT_GE(left, -viewHalfW);
            EXPECT_LE(right, viewHalfW);
            EXPECT_GE(bottom, -viewHalfH);
            EXPECT_LE(top, viewHalfH);
            // Being past the pond on a single side is enough. The pond is taken as centred on the
            // origin.
            bool clearOfPond = right < -pondHalfW || left > pondHalfW || top < -pondHalfH || bottom > pondHalfH;
            EXPECT_TRUE(clearOfPond) << art << " at " << centre.x << "," << centre.y;
            // Its feet stay on one stretch of the scenery's land.
            Rect feet{centre.x - hx, centre.y - hy, hx * 2.0f, hy * 2.0f};
            bool onLand = false;
            // One area must hold the whole rectangle; bounds spread across two adjoining areas
            // fail, even if together they cover it.
            for (const Rect& land : brindlecove::LandAreas(here)) onLand |= Inside(feet, land);
            EXPECT_TRUE(onLand) << art << " roams off the land at " << centre.x << "," << centre.y;
            // The golden variant never hides under a card, at any 16:9 size.
            Vec2 a = cam->WorldToScreenPoint({left, bottom}), b = cam->WorldToScreenPoint({right, top});
            // World y points up and screen y down, so the corners swap order; min and abs give a
            // proper rectangle either way.
            Rect golden{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            for (Rect card : cards)
                EXPECT_FALSE(Overlap(golden, card)) << art << " at " << centre.x << "," << centre.y << " under a card at " << card.x
                                                    << "," << card.y << " " << card.w << "x" << card.h;
            // The picture never walks through the cast's standing props.
            Rect walked{centre.x - hx - height * 0.5f, centre.y - hy - height * 0.1f, hx * 2.0f + height, hy * 2.0f + height};
            for (Rect prop : props)
                EXPECT_FALSE(Overlap(walked, prop)) << art << " at " << centre.x << "," << centre.y << " crosses a prop at "
                                                    << prop.x << "," << prop.y << " " << prop.w << "x" << prop.h;
            // Only an active critter has its present position tested against its bounds; the area
            // checks above cover inactive ones as well.
            if (c->gameObject()->ActiveSelf()) {
                Vec2 p = c->gameObject()->Position();
                EXPECT_LE(std::abs(p.x - centre.x), hx + 1e-3f);
                EXPECT_LE(std::abs(p.y - centre.y), hy + 0.2f);  // a ghost's bob may lift it a little
            }
        }
    }
}

TEST_F(CritterCastTest, ClickingTheGoldenCritterOpensTheRewardAndWatchingPaysOnce) {
    brindlecove::EnsurePersistentManagers();
    // Puts the play time a minute past the grace period, so that period cannot hold the bonus
    // back.
    GameManager::Instance()->totalPlayTime = AdGateController::GracePeriodSeconds + 60.0;
    ASSERT_TRUE(StepUntil([] { return AdsManager::Instance()->IsRewardedReady(); }, 5.0));
    RoamingCritter* golden = nullptr;
    // Whether a load brings a golden critter varies, so up to thirty are tried. The loop stops at
    // the first hit, which keeps the pointer on a critter of the scene now open.
    for (int load = 0; load < 30 && !golden; ++load) {
        OpenFishing("Starter Pond");
        for (RoamingCritter* c : Critters())
            if (c->IsAdBonusCritter()) golden = c;
    }
    ASSERT_TRUE(golden) << "no scene load of thirty gave a golden critter";
    EXPECT_TRUE(golden->adPromptObject->ActiveInHierarchy());

    // Aims 0.35 units above the critter's position, onto the body instead of the feet.
    Vec2 at = golden->gameObject()->Position() + Vec2{0.0f, 0.35f};
    E().Input().Injector().Click(engine::Camera::Main()->WorldToScreenPoint(at));
    // Gives the injected click up to four frames to play out; the extra step after it lets the
    // scene respond.
    for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
    Step();
    auto* popup = engine::World::Instance().FindObjectOfType<AdRewardPopup>();
    ASSERT_TRUE(popup) << "the click did not open the bonus offer";
    EXPECT_EQ(popup->titleText->Text(), "A golden critter!");
    EXPECT_FLOAT_EQ(popup->reward, static_cast<float>(golden->BonusCashAmount()));

    // Read before the ad is watched, so the difference afterwards is the bonus alone.
    double before = GameManager::Instance()->totalMoney;
    popup->OnWatchAdClicked();
    // The local ad plays its five seconds through; closing it then pays.
    ASSERT_TRUE(WatchLocalAdThrough());
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, before + golden->BonusCashAmount());
    // The critter is switched off but not destroyed, which is why its bonus can still be read
    // below.
    EXPECT_FALSE(golden->gameObject()->ActiveSelf());
    // Two more seconds of frames would expose a payment made a second time.
    StepSeconds(2.0);
    EXPECT_DOUBLE_EQ(GameManager::Instance()->totalMoney, before + golden->BonusCashAmount());
}

}  // namespace

// The small widget effects: toggle icons, bobbing, reactive props and lifting
// zone nodes, each on a bare canvas so a fault shows on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/NullAudioDevice.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "presentation/SoundManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/CursorManager.h"
#include "ui/ToggleVisual.h"
#include "ui/UIFloatingEffect.h"
#include "ui/UIHoverCursor.h"
#include "ui/UIReactiveProp.h"
#include "ui/ZoneUIHoverEffect.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Each test attaches one widget effect to a bare element, calls its pointer handlers or flips its
// toggle directly, steps the clock and reads back scale, rotation, position or sprite. Elements
// start inactive so that a test can fill in the effect's fields first; switching the element on is
// what wakes the effect. Sounds are checked by counting plays on the null audio device. The time
// scale is global state that several tests set to zero, which separates effects running on real
// time from the zone card's lift, which waits for game time.
class WidgetEffectsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        canvas = engine::Widgets::CreateCanvas("Canvas")->gameObject();
        canvas->AddComponent<engine::RectTransform>();
    }
    void TearDown() override {
        // The scale outlives the test's objects, so a test that paused the game would leave the
        // next one paused without this reset.
        engine::Time::SetTimeScale(1.0f);
        SceneFixture::TearDown();
    }
    // A widget built asleep, so the effect added to it wakes with its fields set.
    GameObject* Element(const char* name, Vec2 at = {0, 0}) {
        GameObject* go = engine::Widgets::CreateRect(name, canvas, at, {200, 100})->gameObject();
        go->SetActive(false);
        return go;
    }
    float Y(GameObject* go) { return engine::RectTransform::Of(go)->AnchoredPosition().y; }
    // Finds the clip behind the sound ID and counts its one-shot plays so far. An ID missing from
    // the sound table also gives 0, so a zero alone does not prove that a known sound stayed
    // silent. The cast is unchecked and needs the fixture's audio device to be the null one.
    std::size_t Plays(const char* soundID) {
        for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
            if (entry.soundID == soundID)
                return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot,
                                                                                 entry.audioClip);
        return 0;
    }
    // A sprite that carries nothing but a name, enough to tell by comparison which picture an icon
    // was given.
    static engine::Sprite Named(const char* name) {
        engine::Sprite s;
        s.name = name;
        return s;
    }

    GameObject* canvas = nullptr;
    // Handed to the handlers as it was constructed; no test fills in a position or button, so only
    // the choice of handler matters.
    engine::PointerEventData pointer;
};

TEST_F(WidgetEffectsTest, AToggleIconShowsTheStateAndAToggleWithoutOneOnlySwitches) {
    struct Case {
        bool withIcon;
        bool startOn;
        const char* shownAtStart;
        const char* shownAfterFlip;
    };
    // The last case leaves the visual's icon unassigned: the toggle must still switch, and the
    // image beside it must keep its sprite in both states.
    const Case cases[] = {
        {true, true, "on", "off"},
        {true, false, "off", "on"},
        {false, true, "untouched", "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownAtStart);
        GameObject* row = Element("Row");
        engine::Image* icon = engine::Widgets::CreateImage("Icon", row, {0, 0}, {40, 40}, engine::Color::White());
        icon->sprite = Named("untouched");
        auto* toggle = row->AddComponent<engine::Toggle>();
        // The state is set while the row is asleep, so the first icon check shows what waking
        // picks, not a reaction to a change.
        toggle->SetIsOnWithoutNotify(c.startOn);
        auto* visual = row->AddComponent<ToggleVisual>();
        if (c.withIcon) visual->iconImage = engine::Ref<engine::Image>(icon);
        visual->onSprite = Named("on");
        visual->offSprite = Named("off");
        row->SetActive(true);
        EXPECT_EQ(icon->sprite.name, c.shownAtStart);
        toggle->SetIsOn(!c.startOn);
        EXPECT_EQ(toggle->IsOn(), !c.startOn);
        EXPECT_EQ(icon->sprite.name, c.shownAfterFlip);
        // A screen restoring a setting flips it silently; the picture follows at once.
        toggle->SetIsOnWithoutNotify(c.startOn);
        EXPECT_EQ(icon->sprite.name, c.shownAtStart);
    }
}

TEST_F(WidgetEffectsTest, AFloatingElementBobsOnRealTimeAndRestartsFromRestWhenShownAgain) {
    GameObject* badge = Element("Badge", {30, 40});
    auto* effect = badge->AddComponent<UIFloatingEffect>();
    badge->SetActive(true);
    engine::Time::SetTimeScale(0.0f);  // paused: the bob keeps going
    StepSeconds(effect->startDelay * 0.5);
    EXPECT_FLOAT_EQ(Y(badge), 40.0f);  // still waiting out the delay
    // Finishes the second half of the delay and then runs one whole float duration, which brings
    // the badge to its highest point.
    StepSeconds(effect->startDelay * 0.5 + effect->floatDuration);
    EXPECT_NEAR(Y(badge), 40.0f + effect->floatDistance, 0.2f);
    // Half a duration past the top the badge must be neither at rest nor fully raised. The bounds
    // 41 and 49 are plain numbers around the rest height of 40, so they need another look if the
    // default float distance changes.
    StepSeconds(effect->floatDuration * 0.5);
    float midway = Y(badge);
    EXPECT_GT(midway, 41.0f);
    EXPECT_LT(midway, 49.0f);

    // Hidden in mid-bob. No step runs before the check, so hiding itself has to restore the rest
    // position.
    badge->SetActive(false);
    EXPECT_FLOAT_EQ(Y(badge), 40.0f);
    badge->SetActive(true);
    EXPECT_FLOAT_EQ(Y(badge), 40.0f);
    StepSeconds(effect->startDelay * 0.5);
    EXPECT_FLOAT_EQ(Y(badge), 40.0f);  // the delay again, from the rest position
    StepSeconds(effect->startDelay * 0.5 + effect->floatDuration * 0.5);
    EXPECT_GT(Y(badge), 41.0f);
}

TEST_F(WidgetEffectsTest, AReactivePropGrowsWigglesAndSquashesWhileTheGameIsPaused) {
    GameObject* go = Element("Prop");
    // A tilt other than zero lets the last check tell a return to the prop's own rotation from a
    // reset to 0.
    go->SetLocalRotation(3.0f);
    auto* prop = go->AddComponent<UIReactiveProp>();
    go->SetActive(true);
    Step();
    engine::Time::SetTimeScale(0.0f);

    prop->OnPointerEnter(pointer);
    EXPECT_EQ(Plays("UI_Hover"), 1u);
    // The wiggle is sampled halfway because it is over by the end of the animation. The next wait
    // adds 0.02 s so that the growth has surely finished before the scale is read.
    StepSeconds(prop->animDuration * 0.5);
    EXPECT_NE(go->LocalRotation(), 3.0f);  // the wiggle
    StepSeconds(prop->animDuration * 0.5 + 0.02);
    EXPECT_NEAR(go->LocalScale().x, 1.1f, 1e-3f);

    prop->OnPointerDown(pointer);
    EXPECT_EQ(Plays("UI_Click"), 1u);
    StepSeconds(0.12);
    EXPECT_NEAR(go->LocalScale().x, 0.95f, 1e-3f);
    // The pointer is still over the prop when the press ends, so it springs from 0.95 back to the
    // hover size of 1.1, not to 1.0.
    prop->OnPointerUp(pointer);
    StepSeconds(0.22);
    EXPECT_NEAR(go->LocalScale().x, 1.1f, 1e-3f);

    prop->OnPointerExit(pointer);
    StepSeconds(prop->animDuration + 0.02);
    EXPECT_NEAR(go->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(go->LocalRotation(), 3.0f, 1e-3f);
}

TEST_F(WidgetEffectsTest, AReactivePropsOptionsHoldBackTheWiggleAndThePress) {
    struct Case {
        const char* name;
        float wiggle;
        bool click;
    };
    for (const Case c : {Case{"no wiggle", 0.0f, true}, Case{"no click animation", 5.0f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = Element(c.name);
        auto* prop = go->AddComponent<UIReactiveProp>();
        prop->wiggleStrength = c.wiggle;
        prop->enableClickAnimation = c.click;
        go->SetActive(true);
        Step();
        // Both cases count on the same audio device, and the first one plays a click, so the
        // second has to compare with a count taken here instead of with zero.
        std::size_t clicks = Plays("UI_Click");

        prop->OnPointerEnter(pointer);
        // Remembers a turn seen after any step, since a wiggle can pass through zero just when a
        // single sample is taken. The fourteen steps must also cover the whole growth, because the
        // scale is expected at 1.1 right after them.
        bool turned = false;
        for (int i = 0; i < 14; ++i) {
            Step();
            turned = turned || go->LocalRotation() != 0.0f;
        }
        EXPECT_EQ(turned, c.wiggle > 0.0f);
        EXPECT_NEAR(go->LocalScale().x, 1.1f, 1e-3f);

        prop->OnPointerDown(pointer);
        StepSeconds(0.12);
        prop->OnPointerUp(pointer);
        // Much shorter than the 0.22 s the paused test allows for the spring back, so a squash
        // that wrongly took place could still be seen in the scale.
        StepSeconds(0.05);
        if (!c.click) {
            EXPECT_EQ(Plays("UI_Click"), clicks);
            EXPECT_NEAR(go->LocalScale().x, 1.1f, 1e-3f);  // neither squashed nor sprung
        } else {
            EXPECT_EQ(Plays("UI_Click"), clicks + 1);
        }
        prop->OnPointerExit(pointer);
        StepSeconds(prop->animDuration + 0.02);
        EXPECT_NEAR(go->LocalRotation(), 0.0f, 1e-3f);
    }
}

TEST_F(WidgetEffectsTest, AReactivePropPopsInAfterItsEntranceDelay) {
    GameObject* go = Element("Pop");
    // With a scale of 2 the pop must end at the prop's own size; ending at a fixed 1 would fail.
    go->SetLocalScale({2.0f, 2.0f});
    auto* prop = go->AddComponent<UIReactiveProp>();
    prop->playEntranceOnStart = true;
    prop->entranceDelay = 0.3f;
    go->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(go->LocalScale().x, 0.0f);
    StepSeconds(0.25);
    EXPECT_EQ(go->LocalScale().x, 0.0f);
    // Together with the 0.25 s before it this makes 0.85 s, leaving about 0.55 s after the 0.3 s
    // delay for the pop to finish.
    StepSeconds(0.6);
    EXPECT_NEAR(go->LocalScale().x, 2.0f, 1e-3f);
    // The rest scale must be the 2 set before waking, not the zero that the entrance holds during
    // its delay.
    EXPECT_EQ(prop->RestScale().x, 2.0f);
}

TEST_F(WidgetEffectsTest, TheHoverCursorShowsOverAnElementAndGoesWhenItLeavesOrHides) {
    GameObject* go = Element("Clickable");
    auto* hover = go->AddComponent<UIHoverCursor>();
    go->SetActive(true);
    hover->OnPointerEnter(pointer);  // no cursor manager yet: nothing to tell
    auto* cursor = engine::World::Instance().CreateObject("Cursor")->AddComponent<CursorManager>();
    // The first enter reached no manager, so the event is sent again now that one exists.
    hover->OnPointerEnter(pointer);
    EXPECT_TRUE(cursor->IsOverUI());
    hover->OnPointerExit(pointer);
    EXPECT_FALSE(cursor->IsOverUI());
    hover->OnPointerEnter(pointer);
    // No exit event is sent here, so the effect has to release the cursor when it is disabled.
    go->SetActive(false);  // hidden under a still pointer
    EXPECT_FALSE(cursor->IsOverUI());
}

// Gives the effect a separate lifting part and an info box, both children of the card. The card
// itself stays put and serves as the reference for the height.
class ZoneHoverTest : public WidgetEffectsTest {
protected:
    // Must run first in each test, as the pointers are null until then. The references are
    // assigned before the card wakes.
    void Build() {
        card = Element("Card", {0, 0});
        lift = engine::Widgets::CreateRect("Lift", card, {0, 0}, {200, 100})->gameObject();
        box = engine::Widgets::CreateRect("Box", card, {150, 20}, {120, 60})->gameObject();
        hover = card->AddComponent<ZoneUIHoverEffect>();
        hover->zoneCardTransform = engine::Ref<GameObject>(lift);
        hover->secondaryInfoBox = engine::Ref<GameObject>(box);
        card->SetActive(true);
        Step();
    }
    // Height of the lifting part above the card: 0 at rest, positive when raised.
    float Lift() { return lift->Position().y - card->Position().y; }

    GameObject* card = nullptr;
    GameObject* lift = nullptr;
    GameObject* box = nullptr;
    ZoneUIHoverEffect* hover = nullptr;
};

TEST_F(ZoneHoverTest, TheCardRisesTheBoxPopsAndBothSettleWhenThePointerLeaves) {
    Build();
    EXPECT_FALSE(box->ActiveSelf());
    hover->OnPointerEnter(pointer);
    ASSERT_TRUE(box->ActiveSelf());
    // Set on entering, before any step: x is the rest 150 plus 25, while y stays at 20.
    EXPECT_EQ(engine::RectTransform::Of(box)->AnchoredPosition(), (Vec2{175, 20}));  // half the offset
    StepSeconds(0.25);
    EXPECT_NEAR(Lift(), 20.0f, 1e-3f);
    EXPECT_NEAR(box->LocalScale().x, 1.0f, 1e-3f);
    hover->OnPointerExit(pointer);
    StepSeconds(0.25);
    EXPECT_NEAR(Lift(), 0.0f, 1e-3f);
    EXPECT_FALSE(box->ActiveSelf());
}

TEST_F(ZoneHoverTest, EnteringAgainMidwayRisesFromTheCurrentHeightAndRegrowsTheBoxFromItsSize) {
    Build();
    hover->OnPointerEnter(pointer);
    StepSeconds(0.3);
    hover->OnPointerExit(pointer);
    StepSeconds(0.04);  // sinking back, the box shrinking
    float height = Lift();
    float boxScale = box->LocalScale().x;
    // These four limits make sure the sample was taken in mid-movement; at either end the checks
    // below would prove little.
    ASSERT_GT(height, 1.0f);
    ASSERT_LT(height, 19.0f);
    ASSERT_LT(boxScale, 0.99f);
    ASSERT_GT(boxScale, 0.11f);

    hover->OnPointerEnter(pointer);
    // Entering takes the current height as the new rest position, and the full lift is added to
    // it. Caught at 12, for example, the part would climb to 32, which is what the last check
    // expects as height + 20.
    EXPECT_NEAR(hover->CardRestPosition().y - card->Position().y, height, 1e-3f);
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_NEAR(box->LocalScale().x, boxScale, 1e-3f);  // not reset to the start scale
    Step();
    EXPECT_GT(box->LocalScale().x, boxScale);
    StepSeconds(0.25);
    EXPECT_NEAR(Lift(), height + 20.0f, 1e-3f);
}

TEST_F(ZoneHoverTest, HidingPutsTheCardAndTheBoxBackAndTheTweensStopWithTheGame) {
    Build();
    engine::Time::SetTimeScale(0.0f);
    hover->OnPointerEnter(pointer);
    StepSeconds(0.3);
    EXPECT_EQ(Lift(), 0.0f);  // game time: a paused game holds it
    // The pointer does not enter again: the lift that was held during the pause has to carry on by
    // itself.
    engine::Time::SetTimeScale(1.0f);
    StepSeconds(0.3);
    EXPECT_NEAR(Lift(), 20.0f, 1e-3f);
    // Hidden while fully raised. Everything must snap back without a step, and the box must return
    // to x 150, not to the 175 where its pop began.
    card->SetActive(false);
    EXPECT_NEAR(Lift(), 0.0f, 1e-3f);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(box->LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(engine::RectTransform::Of(box)->AnchoredPosition(), (Vec2{150, 20}));
}

// The card transform is left unassigned as well, so the effect has to lift its own object. The
// error is expected as soon as the card wakes, before the first step.
TEST_F(WidgetEffectsTest, AZoneCardWithoutAnInfoBoxSaysSoAndStillLifts) {
    GameObject* card = Element("Card");
    auto* hover = card->AddComponent<ZoneUIHoverEffect>();
    card->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "secondary info box is not assigned"));
    Step();
    float rest = card->Position().y;
    hover->OnPointerEnter(pointer);
    StepSeconds(0.25);
    EXPECT_NEAR(card->Position().y, rest + 20.0f, 1e-3f);
    hover->OnPointerExit(pointer);
    StepSeconds(0.25);
    EXPECT_NEAR(card->Position().y, rest, 1e-3f);
}

}  // namespace

// The widget effects where the game's screens wear them: the title's and the
// hub's buttons react, the hub's badges bob, the map's zones lift with their
// info box, the settings toggles show their state in pictures and the title
// shows the build line.
#include <gtest/gtest.h>

#include <string>

#include "app/PersistentInterface.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "presentation/VersionHandler.h"
#include "tests/ui/HubFixture.h"
#include "ui/ButtonEffects.h"
#include "ui/CursorManager.h"
#include "ui/PauseMenuManager.h"
#include "ui/SettingsMenu.h"
#include "ui/ToggleVisual.h"
#include "ui/UIFloatingEffect.h"
#include "ui/UIReactiveProp.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneMapNode.h"
#include "ui/ZoneUIHoverEffect.h"

namespace {

using engine::GameObject;

// Loads the title and the hub as the game builds them and checks that the right effects sit on the
// right widgets and respond. Hover tests inject a pointer position at a widget's centre on screen
// and then step, so input has to travel through the scene to reach the effect instead of a handler
// being called directly. Scale, height and the info box are read once the animations have had time
// to end, then the pointer is moved away and the return to rest is checked. Each fixture loads its
// scene before the test body runs, and lookups are by object name, so renaming an object in a
// scene breaks these tests.
engine::Vec2 CentreOf(GameObject* go) { return engine::RectTransform::Of(go)->ScreenRect().Center(); }

class TitleWidgetsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        brindlecove::EnsurePersistentInterface();
        LoadScene("MainMenu");
        StepSeconds(1.5);  // the curtain's first reveal
    }
    // Gives null when either the panel or the button is missing, so callers must check the result
    // before using it.
    GameObject* MenuButton(const char* name) {
        GameObject* panel = engine::World::Instance().Find("MenuPanel");
        return panel ? panel->FindChild(name) : nullptr;
    }
};

TEST_F(TitleWidgetsTest, TheMenuButtonsReactToThePointerInsteadOfThePlainHover) {
    for (const char* name : {"Settings", "Credits", "Exit"}) {
        SCOPED_TRACE(name);
        GameObject* button = MenuButton(name);
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<UIReactiveProp>(), nullptr);
        EXPECT_EQ(button->GetComponent<ButtonEffects>(), nullptr);  // two effects would fight for the scale
    }
    // Needs no null check of its own: the loop above has already ended the test if this button is
    // missing.
    GameObject* settings = MenuButton("Settings");
    // Only sets the pointer's position; the hover takes effect during the steps that follow.
    E().Input().Injector().MovePointer(CentreOf(settings));
    StepSeconds(0.3);
    EXPECT_NEAR(settings->LocalScale().x, 1.1f, 1e-3f);
    EXPECT_TRUE(CursorManager::Instance()->IsOverUI());
    E().Input().Injector().MovePointer({5, 5});
    StepSeconds(0.3);
    EXPECT_NEAR(settings->LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(TitleWidgetsTest, TheCornerShowsTheBuildLine) {
    GameObject* corner = engine::World::Instance().Find("Version");
    ASSERT_NE(corner, nullptr);
    auto* handler = corner->GetComponent<Quav::VersionHandler>();
    ASSERT_NE(handler, nullptr);
    // Without this check the test would also pass when the handler and the label agree on the
    // fallback text.
    EXPECT_NE(handler->Line(), "Version info missing");
    EXPECT_EQ(corner->GetComponent<engine::Label>()->Text(), handler->Line());
}

TEST_F(TitleWidgetsTest, TheSettingsTogglesShowATickOrACross) {
    SettingsMenu* settings = PauseMenuManager::Instance()->settingsMenu.Get();
    ASSERT_NE(settings, nullptr);
    for (engine::Toggle* toggle : {settings->shakeToggle.Get(), settings->vfxToggle.Get(), settings->zoomToggle.Get(),
                                   settings->autoReelToggle.Get()}) {
        ASSERT_NE(toggle, nullptr);
        SCOPED_TRACE(toggle->gameObject()->Name());
        auto* visual = toggle->gameObject()->GetComponent<ToggleVisual>();
        ASSERT_NE(visual, nullptr);
        engine::Image* icon = visual->iconImage.Get();
        ASSERT_NE(icon, nullptr);
        // Two passes cover both pictures whatever the starting state: a toggle that starts on is
        // checked for the tick, flipped, checked for the cross and flipped back. The even number
        // of flips leaves each setting as it was found.
        for (int flip = 0; flip < 2; ++flip) {
            EXPECT_EQ(icon->sprite.name, toggle->IsOn() ? "icon/check" : "icon/close");
            EXPECT_TRUE(icon->gameObject()->ActiveInHierarchy());  // a cross, not an empty box, while off
            toggle->SetIsOn(!toggle->IsOn());
        }
    }
}

// Adds nothing to the hub fixture; it only gives these tests a suite name of their own.
class HubWidgetsTest : public HubFixture {};

TEST_F(HubWidgetsTest, TheTabsReactAndTheirBadgesBob) {
    for (const MenuUIManager::TabParts& tab : Hub().tabs) {
        engine::Button* button = tab.button.Get();
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->gameObject()->Name());
        EXPECT_NE(button->gameObject()->GetComponent<UIReactiveProp>(), nullptr);
        // A tab may have no badge, and then there is nothing to check; one that exists must bob.
        if (GameObject* badge = tab.badge.Get()) {
            EXPECT_NE(badge->GetComponent<UIFloatingEffect>(), nullptr);
        }
    }
    // Looked up by name because it is checked apart from the tabs list walked above.
    GameObject* swap = engine::World::Instance().Find("ViewSwitch");
    ASSERT_NE(swap, nullptr);
    EXPECT_NE(swap->GetComponent<UIReactiveProp>(), nullptr);
}

TEST_F(HubWidgetsTest, AMapZoneUnderThePointerRisesAndShowsItsLevelBesideIt) {
    auto* map = engine::World::Instance().FindObjectOfType<ZoneMapController>();
    ASSERT_NE(map, nullptr);
    StepSeconds(1.0);
    ASSERT_FALSE(map->SpawnedNodes().empty());
    ZoneMapNode* node = map->SpawnedNodes().front().Get();
    GameObject* go = node->gameObject();
    auto* hover = go->GetComponent<ZoneUIHoverEffect>();
    ASSERT_NE(hover, nullptr);
    GameObject* lift = hover->zoneCardTransform.Get();
    GameObject* box = hover->secondaryInfoBox.Get();
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(lift, go);  // the vignette rises, the node's place in the row stays
    EXPECT_FALSE(box->ActiveSelf());
    // Read only after the one-second wait, since both later height checks are measured from it and
    // a map still moving into place would spoil them.
    float rest = lift->Position().y;

    E().Input().Injector().MovePointer(CentreOf(go->FindChild("Hit")));
    StepSeconds(0.3);
    // The distance comes from the effect's own field, so tuning the lift does not break this test.
    EXPECT_NEAR(lift->Position().y, rest + hover->hoverMoveUpAmount, 1e-2f);
    ASSERT_TRUE(box->ActiveSelf());
    EXPECT_NEAR(box->LocalScale().x, 1.0f, 1e-3f);
    GameObject* heading = box->FindChild("Heading");
    ASSERT_NE(heading, nullptr);
    // The expected text is built from the zone's current level, so level 1 must read "Level 1"
    // whatever the model started with.
    EXPECT_EQ(heading->GetComponent<engine::Label>()->Text(), "Level " + std::to_string(node->Zone()->currentLevel));

    E().Input().Injector().MovePointer({5, 1075});
    // The box is switched off only after it has shrunk, so the wait has to outlast that animation
    // as well as the card's descent.
    StepSeconds(0.4);
    EXPECT_NEAR(lift->Position().y, rest, 1e-2f);
    EXPECT_FALSE(box->ActiveSelf());
}

}  // namespace

// The fishing camera's moves and snap, the floating notifications' queue and
// the bobber's bite timing, on the fishing scene.
#include <vector>

#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "fishing/Bobber.h"
#include "fishing/CameraController.h"
#include "fishing/FishingManager.h"
#include "fishing/NotificationManager.h"
#include "fishing/PopupNotification.h"
#include "tests/fishing/FishingSceneTest.h"

namespace {

// Opens the fishing scene for each test and works on the live camera, notification queue and
// bobbers. The tests change public settings directly and then step game time, so the times they
// expect are measured on the engine's clock.
class CameraAndPopupsTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        camera = CameraController::Instance();
        // Without a camera there is nothing to test. A fatal failure in SetUp keeps the test body
        // from running and using a null pointer.
        ASSERT_TRUE(camera);
    }
    CameraController* camera = nullptr;
};

TEST_F(CameraAndPopupsTest, PansPartWayFromRestAndZoomsOntoACast) {
    // Snapping would round the positions to whole pixels and hide the exact values compared below.
    camera->enablePixelSnap = false;
    camera->initialPosition = {0, 0};
    camera->PanTowards({10, 5});
    StepSeconds(1.1);
    // A pan covers only 4 percent of the way from the resting position: 10 becomes 0.4 and 5
    // becomes 0.2. ZoomToTarget below goes all the way to its target instead.
    EXPECT_NEAR(camera->CurrentPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(camera->CurrentPosition().y, 0.2f, 1e-4f);

    camera->ZoomToTarget({2, 1});
    StepSeconds(0.6);
    EXPECT_NEAR(camera->CurrentPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera->CurrentSize(), camera->zoomInSize, 1e-4f);
    // More steps than are needed to reach the floor, each with a few frames to play out, so the
    // last ones press against minZoomSize.
    for (int i = 0; i < 40; ++i) {
        camera->IncrementalZoomIn();
        Step(7);
    }
    EXPECT_NEAR(camera->CurrentSize(), camera->minZoomSize, 1e-4f);  // never below the floor

    camera->SetZoomEnabled(false);
    StepSeconds(0.3);
    camera->ZoomToTarget({3, 0});
    StepSeconds(0.6);
    EXPECT_NEAR(camera->CurrentSize(), camera->initialSize, 1e-4f);  // centred but not zoomed
    EXPECT_NEAR(camera->CurrentPosition().x, 3.0f, 1e-4f);
    // Goes back to initialPosition, which was set to the origin above.
    camera->ResetZoom();
    StepSeconds(0.6);
    EXPECT_NEAR(camera->CurrentPosition().x, 0.0f, 1e-4f);
}

TEST_F(CameraAndPopupsTest, SnapsToWholePixelsHalvesToEven) {
    camera->pixelsPerUnit = 32.0f;
    engine::GameObject* cam = camera->cam->gameObject();
    struct Case {
        float x, snapped;
    };
    // At 32 pixels per unit these are 16.5, 17.5 and -16.5 pixels. Halves go to the even
    // neighbour, giving 16, 18 and -16, or 0.5, 0.5625 and -0.5 units. Rounding halves away from
    // zero would turn the first into 17 pixels, 0.53125.
    for (Case c : {Case{0.515625f, 0.5f}, Case{0.546875f, 0.5625f}, Case{-0.515625f, -0.5f}}) {
        cam->SetPosition({c.x, 0.0f});
        // Called directly instead of stepping a frame, so nothing else can move the camera between
        // setting the position and reading it.
        camera->LateUpdate();
        EXPECT_FLOAT_EQ(cam->Position().x, c.snapped) << c.x;
    }
}

TEST_F(CameraAndPopupsTest, TurningEffectsOffPutsTheIntensitiesBackAtOnce) {
    camera->TriggerVisualPulse();
    Step(3);
    ASSERT_GT(camera->postProcessVolume->vignetteIntensity, camera->initialVignetteIntensity);
    camera->SetVFXEnabled(false);
    // Compared before any frame is stepped: the values must be put back inside the call, not faded
    // out.
    EXPECT_EQ(camera->postProcessVolume->vignetteIntensity, camera->initialVignetteIntensity);
    EXPECT_EQ(camera->postProcessVolume->chromaticAberration, camera->initialChromaticIntensity);
    // Lets more frames pass to show that the pulse already under way does not write its values
    // again.
    Step(20);
    EXPECT_EQ(camera->postProcessVolume->vignetteIntensity, camera->initialVignetteIntensity);
}

TEST_F(CameraAndPopupsTest, AStoppedQueueRoutineDoesNotLeaveLaterNotificationsWaiting) {
    auto* notes = NotificationManager::Instance();
    int shown = 0;
    engine::Subscription s = notes->OnNotificationShown.Add([&](const NotificationManager::NotificationRequest&) { ++shown; });
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"its routines stopped", [notes] { notes->StopAllRoutines(); }},
        {"its object switched off and on", [notes] {
             notes->gameObject()->SetActive(false);
             notes->gameObject()->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = 0;
        notes->ShowNotification("first", {}, {1, 1, 1, 1});
        // The first text shows at once and this one waits behind it, so the queue's routine is in
        // the middle of its pause when it is stopped.
        notes->ShowNotification("waiting", {}, {1, 1, 1, 1});
        ASSERT_TRUE(notes->IsProcessing());
        c.stop();
        // The busy state must end with the routine. If it stayed set, the next request would join
        // a queue that nobody empties.
        EXPECT_FALSE(notes->IsProcessing());
        notes->ClearQueue();
        notes->ShowNotification("later", {}, {1, 1, 1, 1});
        StepSeconds(0.1);
        // The two are "first" and "later". "waiting" was dropped by ClearQueue before it could
        // show.
        EXPECT_EQ(shown, 2) << "the later text shows at once";
        // Lets the queue finish its pause after "later", so the next case starts with an idle
        // queue.
        StepSeconds(0.5);
    }
}

TEST_F(CameraAndPopupsTest, NotificationsShowAQuarterSecondApartAndLiveOneAndAHalf) {
    auto* notes = NotificationManager::Instance();
    std::vector<double> shownAt;
    std::vector<float> xs;
    engine::Subscription shown = notes->OnNotificationShown.Add([&](const NotificationManager::NotificationRequest& r) {
        shownAt.push_back(engine::Time::TimeSinceStart());
        xs.push_back(r.position.x);
    });
    double start = engine::Time::TimeSinceStart();
    for (const char* text : {"one", "two", "three"}) notes->ShowNotification(text, {42.0f, 3.0f}, {1, 1, 1, 1});
    StepSeconds(0.6);
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_NEAR(shownAt[0] - start, 0.0, 1e-6);
    EXPECT_NEAR(shownAt[1] - start, 0.25, 0.02);
    EXPECT_NEAR(shownAt[2] - start, 0.5, 0.02);
    // The requested x was 42, which lies in neither range. The manager picks its own x, 50 to 150
    // to the left or right of the middle.
    for (float x : xs) EXPECT_TRUE((x >= 50 && x <= 150) || (x >= -150 && x <= -50)) << x;

    std::vector<PopupNotification*> popups;
    engine::World::Instance().FindObjectsOfType(popups);
    EXPECT_EQ(popups.size(), 3u);
    StepSeconds(1.0);
    popups.clear();
    engine::World::Instance().FindObjectsOfType(popups);
    // About 1.6 s have passed since the first popup appeared. The second came at 0.25 s and lasts
    // until 1.75 s, so it is still there.
    EXPECT_EQ(popups.size(), 2u);  // the first has lived its 1.5 s

    // Cleared requests never show; popups already up run on.
    notes->ShowNotification("a", {}, {1, 1, 1, 1});
    notes->ShowNotification("b", {}, {1, 1, 1, 1});
    notes->ShowNotification("c", {}, {1, 1, 1, 1});
    notes->ClearQueue();
    StepSeconds(1.0);
    // Three from before plus "a", which showed at once. "b" and "c" were still queued when the
    // queue was cleared.
    EXPECT_EQ(shownAt.size(), 4u);

    // At time scale 0 the queue and the popups stand still.
    notes->ShowNotification("d", {}, {1, 1, 1, 1});
    notes->ShowNotification("e", {}, {1, 1, 1, 1});
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(3.0);
    // "d" showed at once as the fifth. "e" needs the quarter second to pass, and at scale 0 it
    // never does, however long the test steps.
    EXPECT_EQ(shownAt.size(), 5u);
    popups.clear();
    engine::World::Instance().FindObjectsOfType(popups);
    ASSERT_FALSE(popups.empty());
    // The time scale is shared by the whole engine, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

// A copy without its popup behaviour would neither fade nor leave: texts
// raised all day would pile up on the HUD for good.
TEST_F(CameraAndPopupsTest, APopupTemplateWithoutItsBehaviourLeavesAfterAPopupsLife) {
    auto* notes = NotificationManager::Instance();
    // Replaces the template with a bare object that has a RectTransform but no PopupNotification,
    // so nothing on it would end its life.
    notes->notificationPrefab = [](engine::GameObject* parent) {
        engine::GameObject* go = engine::World::Instance().CreateObject("Bare", parent);
        go->AddComponent<engine::RectTransform>();
        return go;
    };
    notes->ShowNotification("plain", {}, {1, 1, 1, 1});
    Step();
    // A Ref turns false once its object is destroyed, so it can still be asked after the copy is
    // gone. A plain pointer could not.
    engine::Ref<engine::GameObject> copy(engine::World::Instance().Find("Bare"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no PopupNotification"));
    // The copy is still there after 1.4 s and gone after 1.6 s, which brackets the 1.5 s that a
    // normal popup lives.
    StepSeconds(1.4);
    EXPECT_TRUE(copy);
    StepSeconds(0.2);
    EXPECT_FALSE(copy);
}

TEST_F(CameraAndPopupsTest, TheBiteComesAfterTheFlightAndTheWaitMinusTheBonus) {
    struct Case {
        float fasterCatching;
        double earliest, latest;  // seconds from the landing to the bite
    };
    // The wait is 1 to 2 s minus the bonus. A bonus of 1.95 leaves at most 0.05 s, so the wait is
    // held at its minimum of 0.1 s. Without a bonus the full range remains.
    for (Case c : {Case{1.95f, 0.1, 0.1}, Case{0.0f, 1.0, 2.0}}) {
        stats->baseFasterCatching = c.fasterCatching;
        stats->RecalculateAllStats();
        engine::GameObject* go = engine::Instantiate(fishing->bobberTemplate, engine::Vec2{1, 1});
        auto* bobber = go->GetComponent<Bobber>();
        int bites = 0;
        engine::Subscription bite = bobber->onFishBite.Add([&] { ++bites; });
        ASSERT_TRUE(StepUntil([bobber] { return bobber->HasLanded(); }, 2.0));
        // The clock starts at the landing, so the time of the flight does not count towards the
        // wait.
        double landed = engine::Time::TimeSinceStart();
        ASSERT_TRUE(StepUntil([&] { return bites > 0; }, 3.0));
        double waited = engine::Time::TimeSinceStart() - landed;
        EXPECT_GE(waited, c.earliest - 0.02) << c.fasterCatching;
        EXPECT_LE(waited, c.latest + 0.02) << c.fasterCatching;
        StepSeconds(1.0);
        EXPECT_EQ(bites, 1);  // a bite does not repeat
        bobber->AnimateReelOut({0, 0}, 0.4f);
        bobber->AnimateReelOut({5, 5}, 0.4f);  // the second call is ignored
        engine::Ref<engine::GameObject> ref(go);
        StepSeconds(0.6);
        // The reel-out takes 0.4 s and ends with the bobber destroying its object.
        EXPECT_FALSE(ref);
    }
    engine::GameObject* extra = engine::Instantiate(fishing->bobberTemplate, engine::Vec2{2, 1});
    auto* visual = extra->GetComponent<Bobber>();
    visual->SetAsVisualOnly();
    int bites = 0;
    engine::Subscription bite = visual->onFishBite.Add([&] { ++bites; });
    // Longer than the flight and the longest wait together, so a bite would have come by now. A
    // visual-only bobber still flies and lands but never bites.
    StepSeconds(5.0);
    EXPECT_EQ(bites, 0);
    EXPECT_TRUE(visual->HasLanded());
}

TEST_F(CameraAndPopupsTest, TheCastsReadoutFitsItsPanelAtAFullAllowance) {
    OpenFishing();
    StepSeconds(1.0);  // past the counter's slide-in
    engine::GameObject* panel = engine::World::Instance().Find("CastsPanel");
    ASSERT_TRUE(panel);
    // Left to right: the word, the casts left, the allowance.
    std::vector<engine::GameObject*> texts;
    for (const char* name : {"CastsWord", "CurrentCasts", "MaxCasts"}) {
        texts.push_back(panel->FindChild(name));
        ASSERT_TRUE(texts.back() && texts.back()->GetComponent<engine::Label>()) << name;
    }
    for (int casts : {11, 99}) {
        day->currentEnergy = casts;
        // The event is raised by hand with the same number twice, which stands for a full
        // allowance, so the readout is tested with two digits on both sides.
        day->OnCastsChanged.Invoke(casts, casts);
        StepSeconds(0.5);
        engine::Rect outer = engine::RectTransform::Of(panel)->ScreenRect();
        // Carries the right edge of the previous text along, starting from the panel's left edge.
        // Each text must begin no further left than that, give or take half a pixel, so the three
        // can neither overlap nor swap places.
        float previousRight = outer.x;
        for (engine::GameObject* text : texts) {
            auto* label = text->GetComponent<engine::Label>();
            engine::Rect inner = engine::RectTransform::Of(text)->ScreenRect();
            // The rects can be in order while the words inside them spill over, so the width the
            // text needs is checked against its own rect too.
            EXPECT_LE(label->PreferredWidth(), engine::RectTransform::Of(text)->Width()) << text->Name() << " " << casts;
            EXPECT_GE(inner.x, previousRight - 0.5f) << text->Name() << " " << casts;
            EXPECT_LE(inner.Max().x, outer.Max().x) << text->Name() << " " << casts;
            previousRight = inner.Max().x;
        }
    }
}

TEST_F(CameraAndPopupsTest, PopupsDrawOverTheNewSpeciesRevealButUnderTheEndOfDay) {
    // The reveal's dim covers the screen at the moment a first catch says "caught".
    OpenFishing();
    engine::GameObject* popups = NotificationManager::Instance()->parentCanvas.Get();
    ASSERT_TRUE(popups);
    engine::GameObject* hud = popups->Parent();
    ASSERT_TRUE(hud);
    // Minus one means not found, and the checks after the loop fail on it before any order is
    // compared.
    int reveal = -1, endOfDay = -1;
    for (std::size_t i = 0; i < hud->ChildCount(); ++i) {
        const std::string& name = hud->Child(i)->Name();
        if (name == "DiscoveryPanel") reveal = static_cast<int>(i);
        // Matches by prefix and keeps the first hit, the lowest of the children whose names begin
        // this way. Being under that one puts the popups under all of them.
        if (name.rfind("EndOfDay", 0) == 0 && endOfDay < 0) endOfDay = static_cast<int>(i);
    }
    ASSERT_GE(reveal, 0);
    ASSERT_GE(endOfDay, 0);
    // Later siblings draw on top, so a higher index than the reveal and a lower one than the end
    // of day is exactly the wanted layering.
    EXPECT_GT(popups->SiblingIndex(), reveal);
    EXPECT_LT(popups->SiblingIndex(), endOfDay);
}

}  // namespace

// The event system: hover pairing, clicks through groups, drags, scrolling,
// the selectables and the drop-down, as a player's pointer meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/physics/WorldPointer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Writes "name:event" for every pointer event it hears.
class Probe : public Behaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    // Has to be set before the first event arrives, because Write uses the pointer without a null
    // check. Box does this right after adding the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

private:
    void Write(const char* what) { log->push_back(gameObject()->Name() + ":" + what); }
};

// Each test injects input, steps the engine so the event system handles it, then compares what the
// probes wrote. The probes made by Box share one log, so the order of events between different
// widgets can be checked as well as the events themselves.
class UIPointer : public ::testing::Test {
protected:
    // Screen centre: a 1920x1080 null screen with the canvas at scale 1.
    static constexpr Vec2 kCentre{960, 540};

    // A null parent puts the box straight on the canvas. Positions are offsets from the parent's
    // centre with y pointing up, while screen points count y downwards from the top: a box at {0,
    // 200} is met at kCentre - {0, 200}.
    Image* Box(const std::string& name, GameObject* parent, Vec2 pos = {0, 0}, Vec2 size = {200, 100}) {
        Image* img = Widgets::CreateImage(name, parent ? parent : canvas->gameObject(), pos, size, Color::White());
        auto* probe = img->gameObject()->AddComponent<Probe>();
        probe->log = &log;
        return img;
    }
    InputInjector& In() { return engine.Input().Injector(); }
    // Steps three frames after injecting, so the enter, down, up and click events are in the log,
    // and the callbacks have run, by the time this returns.
    void Click(Vec2 p) {
        In().Click(p);
        engine.StepFrames(3);
    }
    // Hands over the log and leaves it empty, so each comparison covers just the events since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // Members are built in the order they are declared. The engine has to stay above the canvas,
    // whose initialiser already creates objects in the engine's world.
    Engine engine;
    Canvas* canvas = Widgets::CreateCanvas("Canvas");
    std::vector<std::string> log;
};

TEST_F(UIPointer, EnterAndExitPairUpAsWidgetsAppearAndVanishUnderAStillPointer) {
    In().MovePointer(kCentre);
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());

    // From here on the pointer never moves again. The events below come from widgets changing
    // under it, so hover has to be worked out again on each frame and not just on movement.
    Image* a = Box("A", nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:enter"}));

    Image* b = Box("B", nullptr);  // a later sibling draws on top
    engine.StepFrames(1);
    // The old widget hears its exit before the new one hears its enter, and the exact order is
    // compared.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:exit", "B:enter"}));

    b->gameObject()->SetActive(false);
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B:exit", "A:enter"}));

    // A child entering keeps its parent entered; leaving the child exits only the child.
    Image* child = Box("Child", a->gameObject(), {0, 0}, {50, 50});
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Child:enter"}));
    child->gameObject()->SetActive(false);
    engine.StepFrames(1);
    // A stayed entered all along as the child's parent, so it hears neither an exit nor a second
    // enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Child:exit"}));

    // Destroying an entered widget calls nothing more on it.
    Object::Destroy(a->gameObject());
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(UIPointer, AMouseThatNeverReportedIsOverNothing) {
    // The box covers the whole screen, so a pointer at any position would be over it, the default
    // one included. Silence therefore shows that the pointer counts as absent, not that it sits
    // beside the widget.
    Box("Screen", nullptr, {0, 0}, {1920, 1080});
    engine.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::Instance()->Hovered(), nullptr);

    In().MovePointer({0, 0});  // the default position, now reported
    engine.StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Screen:enter"}));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(UIPointer, AGroupAtAlphaZeroWithoutBlockingLetsClicksThrough) {
    Button* back = Widgets::CreateButton("Back", canvas->gameObject(), {0, 0}, {300, 120}, "Back");
    int clicks = 0;
    auto sub = back->onClick.Add([&] { ++clicks; });
    // Made after the button, so it lies on top of it and meets the pointer first unless its group
    // steps aside.
    Image* overlay = Box("Overlay", nullptr, {0, 0}, {600, 400});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;

    Click(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "the button below still blocks";

    // Alpha is still zero here. Only blocksRaycasts changes, and the click count stays at 1, so
    // being invisible does not by itself let a click through.
    group->blocksRaycasts = true;  // invisible, but catching the pointer
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // The click is the last event a widget hears for a press, after its own up. The first click
    // left nothing in this log, since the overlay was skipped and the button has no Probe.
    EXPECT_EQ(Take().back(), "Overlay:click");
}

TEST_F(UIPointer, AClickNeedsPressAndReleaseOverTheSameWidget) {
    Box("Left", nullptr, {-300, 0});
    Box("Right", nullptr, {300, 0});
    // The boxes are 200 wide and centred at x 660 and 1260, so they cover 560 to 760 and 1160 to
    // 1360. The press lands on Left, and the release after the move lands on Right.
    In().Hold(kCentre + Vec2{-300, 0});
    engine.StepFrames(1);
    In().MovePointer(kCentre + Vec2{300, 0});
    In().Release();
    engine.StepFrames(3);
    auto events = Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Left:click") + std::count(events.begin(), events.end(), "Right:click"), 0);
    // Up goes to the widget that was pressed, even though the pointer is elsewhere by then. A
    // widget that changes its look on down can rely on it to change back.
    EXPECT_NE(std::find(events.begin(), events.end(), "Left:up"), events.end()) << "the pressed widget hears the release";

    // A plain click on Right must work straight afterwards, which shows that the abandoned press
    // left nothing behind.
    Click(kCentre + Vec2{300, 0});
    events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "Right:click"), events.end());
}

TEST_F(UIPointer, ANonInteractableGroupDisablesItsButtons) {
    Image* panel = Box("Panel", nullptr, {0, 0}, {800, 600});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* ok = Widgets::CreateButton("OK", panel->gameObject(), {0, 0}, {200, 80}, "OK");
    int clicks = 0;
    auto sub = ok->onClick.Add([&] { ++clicks; });
    // The flag sits on the panel's group, not on the button, so the button has to ask the groups
    // above it. Setting it back to true is enough for the next click to count.
    group->interactable = false;
    Click(kCentre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

// A button made while its group forbids interaction takes the disabled tint;
// the group opening again, even before the button's first frame, clears it.
TEST_F(UIPointer, AButtonMadeUnderAClosedGroupLosesItsDisabledTintWhenTheGroupOpens) {
    Image* panel = Box("Panel", nullptr, {0, 0}, {800, 600});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Button* ok = Widgets::CreateButton("OK", panel->gameObject(), {0, 0}, {200, 80}, "OK");
    // No frame has run since the button was created, so the disabled tint must already be applied
    // during creation.
    EXPECT_EQ(ok->targetGraphic->Tint(), ok->colors.disabledColor);
    group->interactable = true;
    // The tint is compared exactly, so half a second is allowed for the change of colour to
    // finish.
    engine.StepSeconds(0.5);
    EXPECT_EQ(ok->targetGraphic->Tint(), ok->colors.normalColor);
}

TEST_F(UIPointer, NestedCanvasesOverridingSortOrderAreHitAboveLaterCanvases) {
    Canvas* top = Widgets::CreateCanvas("Top", 5);
    Box("OnTop", top->gameObject());
    // A nested canvas inside the lower canvas, sorted above the top one.
    RectTransform* holder = Widgets::CreateRect("Holder", canvas->gameObject(), {0, 0}, {400, 400});
    auto* nested = holder->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting = true;
    // Ten beats the 5 of "Top", so the nested canvas is hit first although its parent canvas lies
    // below "Top".
    nested->sortingOrder = 10;
    Box("Nested", holder->gameObject());
    Click(kCentre);
    auto events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "Nested:click"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "OnTop:click"), events.end());

    // sortingOrder is still 10, but it counts only while overrideSorting is on. Without it the box
    // falls back to its parent's place, and "OnTop" takes the click.
    nested->overrideSorting = false;  // now it draws with its parent canvas, below "Top"
    Click(kCentre);
    events = Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "OnTop:click"), events.end());
}

TEST_F(UIPointer, ScreenPointsUseTheTopLeftOrigin) {
    RectTransform* corner = Widgets::CreateRect("Corner", canvas->gameObject(), {0, 0}, {100, 100}, {0, 1});
    // Anchor and pivot are both at the top left, since canvas y points up and 1 means the top
    // edge. The rect therefore covers screen points 0 to 100 on both axes.
    corner->pivot = {0, 1};
    corner->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(corner->ContainsScreenPoint({50, 50}));
    // 1030 is 1080 - 50, the same point counted from the bottom edge. It would be inside if the y
    // axis were not flipped.
    EXPECT_FALSE(corner->ContainsScreenPoint({50, 1030}));
    Rect r = corner->ScreenRect();
    EXPECT_NEAR(r.x, 0, 0.01f);
    EXPECT_NEAR(r.y, 0, 0.01f);
    EXPECT_NEAR(r.w, 100, 0.01f);
}

TEST_F(UIPointer, WorldPicksAreBlockedOverBlockingWidgets) {
    Image* panel = Box("Panel", nullptr);
    In().MovePointer(kCentre);
    engine.StepFrames(1);
    EXPECT_TRUE(WorldPointer::IsBlocked());
    panel->raycastTarget = false;
    // No frame is stepped after the flag changes, so IsBlocked has to look at the widgets as they
    // are now and not at the hover result of the last frame.
    EXPECT_FALSE(WorldPointer::IsBlocked());
}

// Sets up a vertical list: content 900 tall inside a view 300 tall, leaving 600 to scroll. The
// content hangs from the view's top edge, so its anchored y is 0 at the top and grows to 600 at
// the bottom.
class UIScroll : public UIPointer {
protected:
    void SetUp() override {
        Image* view = Widgets::CreateImage("View", canvas->gameObject(), {0, 0}, {400, 300}, Color::FromHex(0x223344));
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollView>();
        scroll->horizontal = false;
        content = Widgets::CreateRect("Content", view->gameObject(), {0, 0}, {0, 900}, {0.5f, 1.0f});
        // The anchors span the full width of the view's top edge, so the content's width of 0
        // means no difference from the view's width.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        engine.StepFrames(1);
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIScroll, ClampedStopsAtTheEdges) {
    scroll->movementType = ScrollMovement::Clamped;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
    In().MovePointer(kCentre);
    In().Scroll(3.0f);  // wheel up: already at the top
    engine.StepFrames(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Forty notches ask for more than the list can scroll, and the frames that follow leave time
    // for them all. The position must stop exactly at the end and not overshoot.
    for (int i = 0; i < 40; ++i) In().Scroll(-1.0f);
    engine.StepFrames(45);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f) << "900 tall in a 300 view";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(UIScroll, ElasticPullsPastTheEdgeAndSpringsBack) {
    scroll->movementType = ScrollMovement::Elastic;
    In().Hold(kCentre);
    engine.StepFrames(1);
    // The pointer travels 200 pixels down the screen, which is negative in canvas y. A free drag
    // would put the content at -200, so a value between -200 and -10 shows that it gave way, but
    // with resistance.
    for (int i = 1; i <= 10; ++i) {
        In().MovePointer(kCentre + Vec2{0, 20.0f * i});  // dragging down past the top
        engine.StepFrames(1);
    }
    float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, -10.0f) << "moved past the top";
    EXPECT_GT(pulled, -200.0f) << "with resistance";
    In().Release();
    engine.StepSeconds(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(UIScroll, ADragOverAButtonScrollsInsteadOfClicking) {
    Button* item = Widgets::CreateButton("Item", content->gameObject(), {0, 0}, {300, 80}, "Item");
    RectTransform* irt = RectTransform::Of(item->gameObject());
    irt->anchorMin = irt->anchorMax = {0.5f, 1.0f};
    // Hangs the item 100 below the top of the content, which keeps it inside the visible part of
    // the list before the drag.
    irt->SetAnchoredPosition({0, -100});
    int clicks = 0;
    auto sub = item->onClick.Add([&] { ++clicks; });
    engine.StepFrames(1);
    Vec2 p = item->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    In().Hold(p);
    engine.StepFrames(1);
    // Five steps of 12 pixels move the pointer 60 up. The content follows and carries the button
    // along, so the release is still over the pressed widget. Only the drag keeps this from
    // counting as a click.
    for (int i = 1; i <= 5; ++i) {
        In().MovePointer(p - Vec2{0, 12.0f * i});
        engine.StepFrames(1);
    }
    In().Release();
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->AnchoredPosition().y, 20.0f);
}

TEST_F(UIPointer, SlidersFollowThePressAndCanBeSetQuietly) {
    RectTransform* rt = Widgets::CreateRect("Slider", canvas->gameObject(), {0, 0}, {400, 40});
    rt->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    std::vector<float> values;
    auto sub = slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    // The slider is 400 wide and centred, so it starts 200 left of the centre. A press 100 right
    // of the centre is 300 along, and 300 / 400 gives 0.75. Press and release together report a
    // single change.
    Click(kCentre + Vec2{100, 0});  // three quarters along
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.75f, 1e-3f);
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    slider->wholeNumbers = true;
    slider->maxValue = 10;
    // With whole numbers on and the range widened to 10, 6.6 is rounded to 7.
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    // One entry comes from the press and one from SetValue. The quiet set and the changes to
    // wholeNumbers and maxValue added none.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(UIPointer, TogglesFlipOnClickAndCanBeSetQuietly) {
    Image* box = Box("Toggle", nullptr);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    std::vector<bool> values;
    auto sub = toggle->onValueChanged.Add([&](bool v) { values.push_back(v); });
    Click(kCentre);
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->IsOn());
    // Only the click is recorded. The quiet set back to false changed the state without a second
    // entry.
    EXPECT_EQ(values, (std::vector<bool>{true}));
}

TEST_F(UIPointer, DropdownsOpenChooseAndSetQuietly) {
    Image* bg = Box("Quality", nullptr, {0, 200}, {300, 60});
    auto* dropdown = bg->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = Widgets::CreateLabel("Caption", bg->gameObject(), {0, 0}, {280, 60}, "");
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> values;
    auto sub = dropdown->onValueChanged.Add([&](int v) { values.push_back(v); });
    Vec2 at = kCentre - Vec2{0, 200};

    Click(at);
    ASSERT_TRUE(dropdown->IsExpanded());
    // List items are named by index and text, and the index is what the listener receives: "High"
    // is the third option, so the value is 2.
    GameObject* high = dropdown->ListObject()->FindChild("Item 2: High");
    ASSERT_NE(high, nullptr);
    Click(RectTransform::Of(high)->ScreenRect().Center());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText->Text(), "High");

    // A quiet set still updates the caption. Only the listener is left out, so the count stays at
    // 1.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(dropdown->captionText->Text(), "Low");
    EXPECT_EQ(values.size(), 1u);

    Click(at);
    ASSERT_TRUE(dropdown->IsExpanded());
    // The closed box covers x 810 to 1110 and y 310 to 370, so this point is well away from it.
    Click({100, 100});  // beside the list: closes it unchanged
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 0);

    Click(at);
    In().PressKey(Key::Escape);
    engine.StepFrames(2);
    EXPECT_FALSE(dropdown->IsExpanded()) << "Escape cancels the open list";
}

class PinchProbe : public Behaviour, public IPinchHandler {
public:
    float scale = 1.0f;
    // scaleDelta is relative to the previous pinch event, so the deltas are multiplied together to
    // get the total zoom.
    void OnPinch(PinchEventData& e) override { scale *= e.scaleDelta; }
};

TEST_F(UIPointer, TwoTouchesPinchTheWidgetBetweenThem) {
    Image* map = Box("Map", nullptr, {0, 0}, {1200, 800});
    auto* probe = map->gameObject()->AddComponent<PinchProbe>();
    In().SetTouch(0, kCentre - Vec2{100, 0}, TouchPhase::Began);
    In().SetTouch(1, kCentre + Vec2{100, 0}, TouchPhase::Began);
    // The fingers start 200 pixels apart and end 400 apart, so the deltas must multiply to 2
    // however many events they are split into.
    In().SetTouch(0, kCentre - Vec2{200, 0}, TouchPhase::Moved);
    In().SetTouch(1, kCentre + Vec2{200, 0}, TouchPhase::Moved);
    engine.StepFrames(5);
    EXPECT_NEAR(probe->scale, 2.0f, 1e-3f);
    auto events = Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Map:click"), 0);
}

TEST_F(UIPointer, EscapeAndSpaceReachListeners) {
    std::vector<Key> keys;
    auto sub = EventSystem::Instance()->keyPressed.Add([&](Key k) { keys.push_back(k); });
    In().PressKey(Key::Escape);
    In().PressKey(Key::Space);
    In().PressKey(Key::A);
    engine.StepFrames(6);
    // Key::A is pressed too but must not show up: keyPressed passes on Escape and Space here, in
    // the order they were pressed.
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape, Key::Space}));
}

TEST_F(UIPointer, ARelayRaisesTheWidgetsEvents) {
    Image* slot = Box("Slot", nullptr);
    auto* relay = slot->gameObject()->AddComponent<PointerEventRelay>();
    int enters = 0, clicks = 0;
    auto a = relay->onPointerEnter.Add([&](PointerEventData&) { ++enters; });
    auto b = relay->onPointerClick.Add([&](PointerEventData&) { ++clicks; });
    Click(kCentre);
    // The pointer rests on the slot for several frames, yet enter is raised once and not once per
    // frame.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

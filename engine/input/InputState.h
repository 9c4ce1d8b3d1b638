#pragma once
// The per-frame input model. The backend feeds events (OnPointerMove,
// OnButton, OnKey, OnWheel, OnTouch, OnTextInput) after BeginFrame; the game
// reads the held state and the edges, which last exactly one frame: a press
// seen this frame is "pressed this frame" until the next BeginFrame.
//
// Tests and the headless runner inject input through Injector(); injected
// events are queued and applied at the next BeginFrame, so they reach the
// game in the same phase of the frame as real events.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr std::size_t kMouseButtonCount = 3;

enum class Key {
    Unknown = 0,
    Escape, Space, Enter, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

// "Escape", "A", "Digit5", "F12", ...; "Unknown" for anything else.
std::string_view KeyName(Key key);
// The inverse of KeyName, ignoring ASCII case; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

struct ButtonState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;     // screen pixels, top-left origin
    Vec2 delta;        // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

class InputState;

// Queues input for the coming frames. Each kind of device keeps its own
// timeline: a click after a click starts once the first has released, while a
// key press and a click queued together happen in the same frames.
class InputInjector {
public:
    void MovePointer(Vec2 position);
    // Moves there and presses on the next frame, releases on the one after.
    void Click(Vec2 position, MouseButton button = MouseButton::Left);
    // Moves there and presses; stays held until Release.
    void Hold(Vec2 position, MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    void Scroll(float delta);
    // Down on the next frame, up on the one after.
    void PressKey(Key key);
    void HoldKey(Key key);
    void ReleaseKey(Key key);
    void TypeText(std::string_view utf8);
    void SetTouch(int id, Vec2 position, TouchPhase phase);

    bool Idle() const { return frames_.empty(); }
    std::size_t PendingFrames() const { return frames_.size(); }
    void Clear() { frames_.clear(); }

    // Applies the events due this frame; InputState::BeginFrame calls it.
    void ApplyNextFrame(InputState& input);

private:
    enum class Device { Pointer, Keyboard, Touch };
    struct Injected {
        Device device;
        std::function<void(InputState&)> apply;
    };
    // Appends `steps` (one list of events per frame) after the last frame
    // that already holds an event of `device`.
    void Schedule(Device device, std::vector<std::vector<std::function<void(InputState&)>>> steps);

    std::deque<std::vector<Injected>> frames_;
};

class InputState {
public:
    // Clears this frame's edges, wheel, pointer delta and text, retires ended
    // touches, then applies the injected events due now.
    void BeginFrame();

    void OnPointerMove(Vec2 position);
    void OnButton(MouseButton button, bool down);  // repeated downs are ignored
    void OnKey(Key key, bool down);                // so key repeat gives one press
    void OnWheel(float delta);                     // positive scrolls up / away from the user
    void OnTouch(int id, Vec2 position, TouchPhase phase);
    void OnTextInput(std::string_view utf8);
    // The window lost focus: it will never see the ups, so everything held is released now.
    void OnFocusLost();

    Vec2 PointerPosition() const { return pointer_; }
    Vec2 PointerDelta() const { return pointerDelta_; }
    // Whether a mouse has reported at all (a move, a button or the wheel).
    // Until then the position is only a default: nothing lies under it.
    bool PointerKnown() const { return pointerKnown_; }
    ButtonState Button(MouseButton button) const;
    bool IsHeld(MouseButton button) const { return Button(button).held; }
    bool WasPressedThisFrame(MouseButton button) const { return Button(button).pressedThisFrame; }
    bool WasReleasedThisFrame(MouseButton button) const { return Button(button).releasedThisFrame; }
    ButtonState KeyState(Key key) const;
    bool IsHeld(Key key) const { return KeyState(key).held; }
    bool WasPressedThisFrame(Key key) const { return KeyState(key).pressedThisFrame; }
    bool WasReleasedThisFrame(Key key) const { return KeyState(key).releasedThisFrame; }
    // Any key or button went down this frame.
    bool AnyPressedThisFrame() const;
    float WheelDelta() const { return wheel_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* FindTouch(int id) const;
    const std::string& TextThisFrame() const { return text_; }

    InputInjector& Injector() { return injector_; }

private:
    static void Set(ButtonState& state, bool down);

    Vec2 pointer_;
    Vec2 pointerDelta_;
    bool pointerKnown_ = false;
    std::array<ButtonState, kMouseButtonCount> buttons_{};
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys_{};
    float wheel_ = 0.0f;
    std::vector<Touch> touches_;
    std::string text_;
    InputInjector injector_;
};

}  // namespace engine

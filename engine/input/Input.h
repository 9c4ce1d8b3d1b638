/*
 * Forwards static calls to one InputState that State() fetches from the engine, so this class
 * holds no data and needs an engine to exist. Queries read what the current frame has gathered,
 * while Injector() queues events for frames still to come.
 */
#pragma once
// Static access to the current engine's input, for game code:
// Input::WasPressedThisFrame(Key::Escape), Input::PointerPosition().
#include "engine/input/InputState.h"

namespace engine {

class Input {
public:
    static InputState& State();
    static InputInjector& Injector() { return State().Injector(); }

    static Vec2 PointerPosition() { return State().PointerPosition(); }
    static Vec2 PointerDelta() { return State().PointerDelta(); }
    static bool IsHeld(MouseButton button) { return State().IsHeld(button); }
    static bool WasPressedThisFrame(MouseButton button) { return State().WasPressedThisFrame(button); }
    static bool WasReleasedThisFrame(MouseButton button) { return State().WasReleasedThisFrame(button); }
    static bool IsHeld(Key key) { return State().IsHeld(key); }
    static bool WasPressedThisFrame(Key key) { return State().WasPressedThisFrame(key); }
    static bool WasReleasedThisFrame(Key key) { return State().WasReleasedThisFrame(key); }
    static bool AnyPressedThisFrame() { return State().AnyPressedThisFrame(); }
    static float WheelDelta() { return State().WheelDelta(); }
    // This is a reference to the live list, which the next BeginFrame edits; copy it to keep
    // touches across frames.
    static const std::vector<Touch>& Touches() { return State().Touches(); }
    static const std::string& TextThisFrame() { return State().TextThisFrame(); }
};

}  // namespace engine

/*
 * Turns device events into held flags plus edges that last one frame. BeginFrame wipes the
 * previous frame's edges, deltas, wheel and text, then has the injector replay one queued frame
 * through the same On... handlers that take direct events. Handlers must therefore run after
 * BeginFrame, or their edges are erased before the game reads them. Several events in one frame
 * add up rather than replace each other.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {

// Entries are indexed by the numeric value of Key, so their order must follow the enum exactly; a
// key inserted in one place only shifts the names after it.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Unknown", "Escape", "Space", "Enter", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown", "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::size_t KeyIndex(Key key) { return static_cast<std::size_t>(key); }
// Excludes both ends of the enum: Unknown shares slot 0 of the key array but is never set, and
// Count would index one past its end.
bool ValidKey(Key key) { return key > Key::Unknown && key < Key::Count; }

}  // namespace

std::string_view KeyName(Key key) {
    return key >= Key::Unknown && key < Key::Count ? kKeyNames[KeyIndex(key)] : kKeyNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 so that the text "Unknown" gives nullopt instead of a key.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i)
        if (SameIgnoringCase(kKeyNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

void InputInjector::Schedule(Device device, std::vector<std::vector<std::function<void(InputState&)>>> steps) {
    std::size_t base = 0;
    // Scans from the back for the last frame used by this device; base becomes the index just
    // after it, or 0 if there is none. With a click queued in frames 0 and 1, a key press gets
    // base 0 and shares them, while a second click gets base 2 and grows the queue to 4.
    for (std::size_t i = frames_.size(); i > 0; --i) {
        const auto& frame = frames_[i - 1];
        if (std::any_of(frame.begin(), frame.end(), [&](const Injected& e) { return e.device == device; })) {
            base = i;
            break;
        }
    }
    // Only ever grows the queue: a short sequence must not cut off frames that another device has
    // already filled.
    if (frames_.size() < base + steps.size()) frames_.resize(base + steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (auto& apply : steps[s]) frames_[base + s].push_back({device, std::move(apply)});
}

void InputInjector::MovePointer(Vec2 position) {
    Schedule(Device::Pointer, {{[position](InputState& in) { in.OnPointerMove(position); }}});
}

void InputInjector::Click(Vec2 position, MouseButton button) {
    // Events within a step run in list order, so the move comes first and the press lands at the
    // new position. The release sits in its own step so the button reads as held for a frame.
    Schedule(Device::Pointer, {{[position](InputState& in) { in.OnPointerMove(position); },
                                [button](InputState& in) { in.OnButton(button, true); }},
                               {[button](InputState& in) { in.OnButton(button, false); }}});
}

void InputInjector::Hold(Vec2 position, MouseButton button) {
    Schedule(Device::Pointer, {{[position](InputState& in) { in.OnPointerMove(position); },
                                [button](InputState& in) { in.OnButton(button, true); }}});
}

void InputInjector::Release(MouseButton button) {
    Schedule(Device::Pointer, {{[button](InputState& in) { in.OnButton(button, false); }}});
}

void InputInjector::Scroll(float delta) {
    Schedule(Device::Pointer, {{[delta](InputState& in) { in.OnWheel(delta); }}});
}

void InputInjector::PressKey(Key key) {
    Schedule(Device::Keyboard, {{[key](InputState& in) { in.OnKey(key, true); }},
                                {[key](InputState& in) { in.OnKey(key, false); }}});
}

void InputInjector::HoldKey(Key key) {
    Schedule(Device::Keyboard, {{[key](InputState& in) { in.OnKey(key, true); }}});
}

void InputInjector::ReleaseKey(Key key) {
    Schedule(Device::Keyboard, {{[key](InputState& in) { in.OnKey(key, false); }}});
}

void InputInjector::TypeText(std::string_view utf8) {
    // The text is copied into the closure because it runs in a later frame, when the caller's view
    // may no longer be valid.
    Schedule(Device::Keyboard, {{[text = std::string(utf8)](InputState& in) { in.OnTextInput(text); }}});
}

void InputInjector::SetTouch(int id, Vec2 position, TouchPhase phase) {
    Schedule(Device::Touch, {{[id, position, phase](InputState& in) { in.OnTouch(id, position, phase); }}});
}

void InputInjector::ApplyNextFrame(InputState& input) {
    if (frames_.empty()) return;
    // The batch leaves the queue before it runs, so the loop does not depend on frames_ staying
    // unchanged. An empty batch still uses up its frame.
    std::vector<Injected> due = std::move(frames_.front());
    frames_.pop_front();
    for (Injected& e : due) e.apply(input);
}

void InputState::BeginFrame() {
    for (ButtonState& b : buttons_) b.pressedThisFrame = b.releasedThisFrame = false;
    for (ButtonState& k : keys_) k.pressedThisFrame = k.releasedThisFrame = false;
    wheel_ = 0.0f;
    pointerDelta_ = Vec2{};
    text_.clear();
    // Finished touches are dropped here and not in OnTouch, which lets the game see Ended or
    // Canceled for one frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2{};
    }
    // Must stay last: the resets above would wipe the edges and deltas that these events set.
    injector_.ApplyNextFrame(*this);
}

void InputState::Set(ButtonState& state, bool down) {
    // Edges come only from a real change, so key repeat adds no press. Down then up within one
    // frame leaves held false with both edges set, so a quick tap is not lost.
    if (down == state.held) return;
    state.held = down;
    if (down)
        state.pressedThisFrame = true;
    else
        state.releasedThisFrame = true;
}

void InputState::OnPointerMove(Vec2 position) {
    // Sums the moves of a frame: going from x 10 to 13 and then to 18 gives a delta of 8, not 5.
    pointerDelta_ += position - pointer_;
    pointer_ = position;
    pointerKnown_ = true;
}

void InputState::OnButton(MouseButton button, bool down) {
    auto index = static_cast<std::size_t>(button);
    if (index < buttons_.size()) Set(buttons_[index], down);
    pointerKnown_ = true;
}

void InputState::OnKey(Key key, bool down) {
    if (ValidKey(key)) Set(keys_[KeyIndex(key)], down);
}

void InputState::OnWheel(float delta) {
    wheel_ += delta;
    pointerKnown_ = true;
}

void InputState::OnTouch(int id, Vec2 position, TouchPhase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    // A Began for an id already in the list replaces the old entry, which keeps one entry per id.
    if (phase == TouchPhase::Began || (it == touches_.end() && phase == TouchPhase::Moved)) {
        // A move for a finger we never saw go down counts as its touch-down.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({id, position, Vec2{}, TouchPhase::Began});
        return;
    }
    // Ended, Canceled or Stationary for an unknown finger is ignored.
    if (it == touches_.end()) return;
    it->delta += position - it->position;
    it->position = position;
    if (phase == TouchPhase::Moved) {
        // A finger that lands and moves in the same frame stays Began, otherwise the game would
        // miss the touch-down; its delta still grows.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else if (phase != TouchPhase::Stationary) {
        // An end does override Began, so a tap that fits in one frame is seen only as Ended or
        // Canceled.
        it->phase = phase;
    }
}

void InputState::OnTextInput(std::string_view utf8) { text_ += utf8; }

void InputState::OnFocusLost() {
    // Going through Set gives a release edge to whatever was held and leaves the rest untouched.
    for (ButtonState& b : buttons_) Set(b, false);
    for (ButtonState& k : keys_) Set(k, false);
    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
}

ButtonState InputState::Button(MouseButton button) const {
    auto index = static_cast<std::size_t>(button);
    // An out-of-range button reads as neither held nor changed.
    return index < buttons_.size() ? buttons_[index] : ButtonState{};
}

ButtonState InputState::KeyState(Key key) const { return ValidKey(key) ? keys_[KeyIndex(key)] : ButtonState{}; }

bool InputState::AnyPressedThisFrame() const {
    auto pressed = [](const ButtonState& s) { return s.pressedThisFrame; };
    // Tests edges and not held, so a key kept down counts only in the frame it went down.
    return std::any_of(buttons_.begin(), buttons_.end(), pressed) || std::any_of(keys_.begin(), keys_.end(), pressed);
}

// The pointer refers into touches_, so use it before the next OnTouch or BeginFrame, which may
// move or remove entries.
const Touch* InputState::FindTouch(int id) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

}  // namespace engine

#include "engine/app/Display.h"

namespace engine {

namespace {
struct DisplayState {
    bool vsync = true;
    int targetFrameRate = Display::kNoTargetFrameRate;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}
}  // namespace

void Display::SetVSync(bool on) {
    if (State().vsync == on) return;
    State().vsync = on;
    Changed().Invoke();
}

bool Display::VSync() { return State().vsync; }

void Display::SetTargetFrameRate(int framesPerSecond) {
    int value = framesPerSecond > 0 ? framesPerSecond : kNoTargetFrameRate;
    if (State().targetFrameRate == value) return;
    State().targetFrameRate = value;
    Changed().Invoke();
}

int Display::TargetFrameRate() { return State().targetFrameRate; }

void Display::Reset() {
    State() = DisplayState{};
    Changed().Invoke();
}

Event<>& Display::Changed() {
    static Event<> changed;
    return changed;
}

}  // namespace engine

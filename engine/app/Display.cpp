/*
 * Keeps vertical sync and the target frame rate in the current host services, raising one shared
 * change event when a setter alters a stored value.
 */
#include "engine/app/Display.h"

#include "engine/app/HostServices.h"

namespace engine {

namespace {
DisplayState& State() { return HostServices::Instance().display; }
}  // namespace

void Display::SetVSync(bool on) {
    if (State().vsync == on) return;
    State().vsync = on;
    Changed().Invoke();
}

bool Display::VSync() { return State().vsync; }

void Display::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negatives collapse to -1, so going from 0 to -5 raises no event.
    int value = framesPerSecond > 0 ? framesPerSecond : kNoTargetFrameRate;
    if (State().targetFrameRate == value) return;
    State().targetFrameRate = value;
    Changed().Invoke();
}

int Display::TargetFrameRate() { return State().targetFrameRate; }

Event<>& Display::Changed() { return State().changed; }

}  // namespace engine

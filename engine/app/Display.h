#pragma once
// Frame pacing of the display: vertical sync and a target frame rate. The game
// sets them (the pause menu's frame-rate setting); the window backend's frame
// loop reads them each frame. Headless and null backends ignore them.
#include "engine/event/Event.h"

namespace engine {

class Display {
public:
    static constexpr int kNoTargetFrameRate = -1;

    static void SetVSync(bool on);
    static bool VSync();
    // Frames per second the loop sleeps toward; kNoTargetFrameRate (or any value
    // of 0 or less) means no target.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    // Raised after any change, so a backend can re-apply its swap interval.
    static Event<>& Changed();
};

// One engine's display settings.
struct DisplayState {
    bool vsync = true;
    int targetFrameRate = Display::kNoTargetFrameRate;
    Event<> changed;
};

}  // namespace engine
